"""Writes the small fixture of tests/processing/RetePythonTest.cpp: a weights
file of each network as this program writes them (small random networks), an
input and the output this program's forward pass computes for it.

  fixture.py [folder]          (default: tests/data/reti)

Files, little-endian:
  denoise.pesi, dopo.zan   the weights
  denoise.caso   i32 pw, i32 ph, f64 pendenza, f64 buio, f32 planes in[4][ph][pw],
                 f32 planes out[4][ph][pw] (the denoise runner's result)
  dopo.caso      i32 w, i32 h, f64 nero[4], f64 bianco, f64 pendenza, f64 buio,
                 u16 mosaic[h][w], u16 rgb[h][w][3] (the development's result, with
                 that noise model given to the preparation)
"""

import os
import struct
import sys

import numpy as np
import torch

import dati
import reti


def specchio(i, n):
    i = np.abs(i)
    i = np.where(i >= n, 2 * n - 2 - i, i)
    return np.clip(i, 0, n - 1)


def casuale(modulo, rng, scala):
    with torch.no_grad():
        for p in modulo.parameters():
            p.copy_(torch.from_numpy(rng.normal(0, scala, p.shape).astype(np.float32)))


def denoise(cartella, rng):
    rete = reti.ReteDenoise([4, 6, 8])
    casuale(rete, rng, 0.12)
    rete.scrivi(os.path.join(cartella, "denoise.pesi"))
    pw, ph, p, q = 40, 28, 1e-3, 1e-5
    ingresso = np.clip(rng.uniform(0.02, 0.9, (4, ph, pw)) +
                       rng.normal(0, 0.02, (4, ph, pw)), 0, 1).astype(np.float32)
    lato, m = 768, rete.canali
    multiplo = 2 ** (len(m) - 1)
    raggio = 9 * multiplo - 2
    bordo = -(-raggio // multiplo) * multiplo
    righe = specchio(np.arange(lato) - bordo, ph)
    colonne = specchio(np.arange(lato) - bordo, pw)
    f, e = reti.costanti_denoise(p, q)
    t = ingresso[:, righe][:, :, colonne]
    t = 2 * np.sqrt(np.maximum(f * t + e, np.float32(0)))
    with torch.no_grad():
        z = rete(torch.from_numpy(t.astype(np.float32))[None])[0].numpy()
    z = np.maximum(z[:, bordo:bordo + ph, bordo:bordo + pw], 0)
    uscita = np.float32(p) * (z * z * np.float32(0.25) - e)
    with open(os.path.join(cartella, "denoise.caso"), "wb") as fo:
        fo.write(struct.pack("<iidd", pw, ph, p, q))
        fo.write(ingresso.astype("<f4").tobytes() + uscita.astype("<f4").tobytes())


def dopo(cartella, rng):
    rete = reti.ReteDopo(4, [1, 1], 1, [1, 1])
    casuale(rete, rng, 0.25)
    rete.scrivi(os.path.join(cartella, "dopo.zan"))
    w, h, nero, bianco, p, q = 36, 28, [512.0, 510.0, 514.0, 512.0], 16383.0, 5e-4, 2e-6
    cfa = np.clip(rng.uniform(0.05, 0.8, (h, w)) * (bianco - 512) + 512 +
                  rng.normal(0, 60, (h, w)), 0, 16383).astype(np.uint16)
    # The preparation: planes normalised per position (32-bit floats).
    piani = np.zeros((h, w), dtype=np.float32)
    for k in range(4):
        s = np.float32(1 / (bianco - nero[k]))
        piani[k // 2::2, k % 2::2] = s * (cfa[k // 2::2, k % 2::2].astype(np.float32) -
                                          np.float32(nero[k]))
    qq = max(q, 1 / ((bianco - max(nero)) ** 2 * 12))
    a, fondo = reti.costanti_dopo(p, qq)
    # One tile whose top-left pixel is (-48, -48): the Malvar-He-Cutler image,
    # reached through the mirror.
    lato, bordo = 1120, 48
    rgb = reti.malvar(torch.from_numpy(piani)[None, None])[0].numpy()
    righe = specchio(np.arange(lato) - bordo, h)
    colonne = specchio(np.arange(lato) - bordo, w)
    t = rgb[:, righe][:, :, colonne]
    x = reti.anscombe(torch.from_numpy(t.copy()), a, fondo)
    with torch.no_grad():
        z = rete(x[None])[0]
    livello = reti.inversa(z, a, fondo).numpy()[:, bordo:bordo + h, bordo:bordo + w]
    v = livello * np.float32(65535)
    v = np.clip(np.sign(v) * np.floor(np.abs(v) + 0.5), 0, 65535).astype(np.uint16)
    with open(os.path.join(cartella, "dopo.caso"), "wb") as fo:
        fo.write(struct.pack("<ii4dddd", w, h, *nero, bianco, p, q))
        fo.write(cfa.astype("<u2").tobytes() + v.transpose(1, 2, 0).astype("<u2").tobytes())


def main():
    cartella = sys.argv[1] if len(sys.argv) > 1 else os.path.join(dati.RADICE, "tests", "data",
                                                                   "reti")
    os.makedirs(cartella, exist_ok=True)
    torch.set_num_threads(1)
    denoise(cartella, np.random.default_rng(7))
    dopo(cartella, np.random.default_rng(8))


if __name__ == "__main__":
    main()
