"""The figures of the two weights files on the held-out images, computed by
the program itself (the helper runs the denoiser and the developments):

  valuta.py --pesi FILE --zan FILE [--dati DIR] [--cartella DIR]

Denoise: PSNR of the mosaic (peak = white) against the clean mosaic, for the
classic method and the network, each through the whole denoiser with its
default settings. Restoration: CPSNR of the developed camera RGB against
the clean image, ZADemosaicHD alone against zaclear with the network.
"""

import argparse
import os
import zlib

import numpy as np

import dati


def psnr(a, b):
    mse = float(np.mean((a.astype(np.float64) - b.astype(np.float64)) ** 2))
    return 10 * np.log10(1.0 / max(mse, 1e-20))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--pesi", required=True)
    ap.add_argument("--zan", required=True)
    ap.add_argument("--dati", default=os.path.join(dati.RADICE, "build", "train"))
    ap.add_argument("--cartella", default=os.path.join(dati.RADICE, "build", "train", "valuta"))
    ap.add_argument("--solo", choices=["denoise", "dopo"], default=None)
    ap.add_argument("--immagini", nargs="*", default=dati.VALUTAZIONE)
    ap.add_argument("--iso", nargs="*", type=int, default=dati.ISO_VALUTAZIONE)
    # The denoiser's strengths (luminance, colour, detail); the default ones
    # keep part of the noise on purpose, so 1 1 0 compares the two methods.
    ap.add_argument("--forze", nargs=3, default=None, metavar=("LUM", "CROM", "DETT"))
    a = ap.parse_args()
    os.makedirs(a.cartella, exist_ok=True)
    tutte = dati.immagini(a.dati, np.random.default_rng(0))
    ambiente = {"ZAFOLVI_PESI": os.path.abspath(a.pesi), "ZAFOLVI_DOPO": os.path.abspath(a.zan)}
    righe_d, righe_z = [], []
    for nome in a.immagini:
        img, neutro, matrice = tutte[nome]
        for iso in a.iso:
            rng = np.random.default_rng(zlib.crc32(f"{nome} {iso}".encode()))
            p, q = dati.modello_iso(iso)
            m = dati.mosaico(img)
            _, grezzo = dati.rumore(m, p, q, rng)
            zam = os.path.join(a.cartella, f"{nome}-{iso}.zam")
            dati.scrivi_mosaico(zam, grezzo, neutro, matrice)
            if a.solo != "dopo":
                def ridotto(metodo):
                    out = zam + f".{metodo}.zam"
                    fatto = dati.esegui(["riduci", zam, metodo, out] + (a.forze or []),
                                        ambiente).split()
                    cfa = dati.leggi_mosaico(out)[0].astype(np.float64)
                    return (cfa - dati.NERO) / (dati.BIANCO - dati.NERO), fatto
                rumorosa = (grezzo.astype(np.float64) - dati.NERO) / (dati.BIANCO - dati.NERO)
                classico, fc = ridotto("classico")
                rete, fr = ridotto("rete")
                assert fc[0] == "classico" and fr[0] == "rete", (fc, fr)
                righe_d.append((nome, iso, psnr(rumorosa, m), psnr(classico, m), psnr(rete, m),
                                float(fr[1])))
                print("denoise", *righe_d[-1], flush=True)
            if a.solo != "denoise":
                def sviluppato(modo, amb):
                    out = zam + f".{modo}.zar"
                    dati.esegui(["sviluppa", zam, modo, out], amb)
                    return dati.leggi_immagine(out).astype(np.float64) / 65535.0
                hd = sviluppato("hd", ambiente)
                rete = sviluppato("rete", ambiente)
                righe_z.append((nome, iso, psnr(hd, img), psnr(rete, img)))
                print("zaclear", *righe_z[-1], flush=True)
    if righe_d:
        print("\n| image | ISO | noisy | classic | network | gain |\n|---|---|---|---|---|---|")
        for n, iso, r, c, t, _ in righe_d:
            print(f"| {n} | {iso} | {r:.2f} | {c:.2f} | {t:.2f} | {t - c:+.2f} |")
        medie(righe_d, a.iso, 3, 4, "classic | network")
    if righe_z:
        print("\n| image | ISO | ZADemosaicHD | zaclear with network | gain |\n|---|---|---|---|---|")
        for n, iso, h, r in righe_z:
            print(f"| {n} | {iso} | {h:.2f} | {r:.2f} | {r - h:+.2f} |")
        medie(righe_z, a.iso, 2, 3, "ZADemosaicHD | zaclear with network")


def medie(righe, livelli, prima, seconda, titoli):
    """The table of the two methods' means per ISO and over all rows."""
    print(f"\n| ISO | {titoli} | gain |\n|---|---|---|---|")
    for iso, s in [(i, [x for x in righe if x[1] == i]) for i in livelli] + [("all", righe)]:
        b, n = np.mean([x[prima] for x in s]), np.mean([x[seconda] for x in s])
        print(f"| {iso} | {b:.2f} | {n:.2f} | {n - b:+.2f} |")

if __name__ == "__main__":
    main()
