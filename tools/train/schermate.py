"""Crops at 100 % of the real samples, classic method against the networks,
for people to look at, and the mean of each channel of every output:

  schermate.py --pesi FILE --zan FILE [--cartella build/screens]

Per sample: <nome>-denoise.png (input | classic | network, each developed with
ZADemosaicHD) and <nome>-zaclear.png (ZADemosaicHD | the restoration network
at full weight, "ZAFOLVI_PESO" 1, since these low-ISO samples would not
otherwise use it).
"""

import argparse
import os

import numpy as np
from PIL import Image

import dati

CAMPIONI = ["canon-eos-d30", "canon-powershot-g2", "nikon-d1", "canon-eos-kiss-x4"]
LATO = 320


def in_srgb(rgb, neutro, scala):
    """Camera RGB (0 … 1) to a viewable sRGB picture: white balance, a fixed
    matrix, the sample's exposure and the sRGB curve."""
    v = rgb / np.asarray(neutro)[None, None] @ dati.VERSO_SRGB.T * scala
    v = np.clip(v, 0, 1)
    v = np.where(v <= 0.0031308, 12.92 * v, 1.055 * v ** (1 / 2.4) - 0.055)
    return (v * 255 + 0.5).astype(np.uint8)


def neutro_grigio(rgb):
    """A grey-world neutral, green 1."""
    m = rgb.reshape(-1, 3).mean(axis=0)
    return m / m[1]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--pesi", required=True)
    ap.add_argument("--zan", required=True)
    ap.add_argument("--cartella", default=os.path.join(dati.RADICE, "build", "screens"))
    ap.add_argument("--lavoro", default=os.path.join(dati.RADICE, "build", "train", "schermate"))
    a = ap.parse_args()
    os.makedirs(a.cartella, exist_ok=True)
    os.makedirs(a.lavoro, exist_ok=True)
    amb = {"ZAFOLVI_PESI": os.path.abspath(a.pesi), "ZAFOLVI_DOPO": os.path.abspath(a.zan)}
    print("| sample | change of the mean of R, G1, G2, B: classic | network |")
    print("|---|---|---|")
    for nome in CAMPIONI:
        zam = os.path.join(a.lavoro, nome + ".zam")
        dati.esegui(["mosaico", os.path.join(dati.RADICE, dati.CAMPIONI[nome]), zam], amb)
        cfa, pattern, nero, bianco = dati.leggi_mosaico(zam)
        medie = {}
        sviluppate = {}
        for metodo in ("ingresso", "classico", "rete"):
            m = zam
            if metodo != "ingresso":
                m = zam + f".{metodo}.zam"
                fatto = dati.esegui(["riduci", zam, metodo, m], amb).split()[0]
                assert fatto == metodo, (nome, metodo, fatto)
            c = dati.leggi_mosaico(m)[0].astype(np.float64)
            medie[metodo] = np.array([c[k // 2::2, k % 2::2].mean() - nero[k] for k in range(4)])
            dati.esegui(["sviluppa", m, "hd", m + ".hd.zar"], amb)
            sviluppate[metodo] = dati.leggi_immagine(m + ".hd.zar").astype(np.float64) / 65535
        dati.esegui(["sviluppa", zam, "rete", zam + ".rete.zar"], dict(amb, ZAFOLVI_PESO="1"))
        restaurata = dati.leggi_immagine(zam + ".rete.zar").astype(np.float64) / 65535
        variazione = {k: 100 * (medie[k] / medie["ingresso"] - 1) for k in ("classico", "rete")}
        print(f"| {nome} | " + ", ".join(f"{v:+.2f} %" for v in variazione["classico"]) +
              " | " + ", ".join(f"{v:+.2f} %" for v in variazione["rete"]) + " |")
        base = sviluppate["ingresso"]
        neutro = neutro_grigio(base)
        scala = 0.85 / max(np.percentile(base / neutro, 99.5), 1e-6)
        h, w = base.shape[:2]
        y0, x0 = (h - LATO) // 2 // 2 * 2, (w - LATO) // 2 // 2 * 2
        taglio = lambda img: in_srgb(img[y0:y0 + LATO, x0:x0 + LATO], neutro, scala)
        riga = np.concatenate([taglio(sviluppate[k]) for k in ("ingresso", "classico", "rete")],
                              axis=1)
        Image.fromarray(riga).save(os.path.join(a.cartella, f"{nome}-denoise.png"))
        riga = np.concatenate([taglio(base), taglio(restaurata)], axis=1)
        Image.fromarray(riga).save(os.path.join(a.cartella, f"{nome}-zaclear.png"))
        # The mosaic's own means per colour are the reference for both developments.
        livelli = medie["ingresso"] / (bianco - np.asarray(nero))
        verde = [k for k in range(4) if pattern[k] == 1]
        vero = np.array([livelli[pattern.index(0)], livelli[verde].mean(), livelli[pattern.index(2)]])
        for chi, img in (("ZADemosaicHD", base), ("network", restaurata)):
            print(f"| {nome}, {chi}: mean of R, G, B against the mosaic's | | " +
                  ", ".join(f"{v:+.2f} %" for v in 100 * (img.reshape(-1, 3).mean(0) / vero - 1)) +
                  " |")


if __name__ == "__main__":
    main()
