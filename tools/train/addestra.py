"""Trains one of the two networks for a given time and writes its weights file.

  addestra.py denoise|dopo --minuti M --uscita FILE [--dati DIR] [--fili N]
              [--riprendi FILE.pt] [--canali C...] [--lr LR] [--lato N]
              [--perdita l1|psnr]

The weights file is rewritten whenever the held-out loss improves (checked
every few minutes), so a run stopped at any time leaves usable weights.

The loss is L1 in the stabilised domain, or with --perdita psnr the figure
the held-out tables are made of: the squared error of the linear image, as a
PSNR gain in dB, every patch counting alike (see perdita_psnr).
"""

import argparse
import os
import time

import numpy as np
import torch
import torch.nn.functional as F

import dati
import reti

DENOISE_CANALI = [24, 48, 96]
DOPO_FORMA = dict(larghezza=16, enc=[1, 1, 2], medio=2, dec=[1, 1, 1])


def iso_casuale(rng, basso, alto):
    return float(np.exp(rng.uniform(np.log(basso), np.log(alto))))


def ritaglio(img, lato, rng):
    h, w = img.shape[:2]
    y = rng.integers(0, (h - lato) // 2 + 1) * 2
    x = rng.integers(0, (w - lato) // 2 + 1) * 2
    t = img[y:y + lato, x:x + lato]
    # Flips of the camera image keep the mosaic RGGB because it is taken after.
    if rng.random() < 0.5:
        t = t[:, ::-1]
    if rng.random() < 0.5:
        t = t[::-1]
    if rng.random() < 0.5:
        t = t.transpose(1, 0, 2)
    t = t * rng.uniform(0.35, 1.6)  # exposure
    return np.clip(t, 0, 1).astype(np.float32)


def esempio(tipo, img, lato, rng, iso=None):
    """(input, target) tensors of one patch, both in the stabilised domain."""
    pulita = ritaglio(img, lato, rng)
    if iso is None:
        # The denoise network also sees the lowest ISO, where its job is to
        # leave fine texture alone.
        iso = iso_casuale(rng, 100, 25600) if tipo == "denoise" else iso_casuale(rng, 400, 25600)
    p, q = dati.modello_iso(iso)
    m = dati.mosaico(pulita)
    rumorosa, _ = dati.rumore(m, p, q, rng)
    # The program measures the model from the photo itself, and texture makes
    # the measure high by up to about two times: the networks learn to work
    # with a model that is off.
    pm = p * float(np.exp(rng.uniform(np.log(0.8), np.log(2.5))))
    qm = q * float(np.exp(rng.uniform(np.log(0.5), np.log(3.0))))
    if tipo == "denoise":
        f, e = reti.costanti_denoise(pm, qm)
        x = 2 * np.sqrt(np.maximum(f * dati.piani(rumorosa) + e, 0))
        y = 2 * np.sqrt(np.maximum(f * dati.piani(m) + e, 0))
        return torch.from_numpy(x.astype(np.float32)), torch.from_numpy(y.astype(np.float32))
    a, fondo = reti.costanti_dopo(pm, qm)
    ingresso = reti.malvar(torch.from_numpy(rumorosa)[None, None])[0]
    x = reti.anscombe(ingresso, a, fondo)
    y = reti.anscombe(torch.from_numpy(pulita.transpose(2, 0, 1).copy()), a, fondo)
    return x, y


def perdita_psnr(uscita, ingresso, obiettivo):
    """Minus the PSNR gain in dB of the output over the noisy input, averaged
    over the patches, all three in the stabilised domain 2 sqrt(x / a + e).

    The tables measure the linear image's squared error per image and ISO, and
    the gain of a level is a mean of logarithms: a patch's share of it does not
    depend on its noise level, as it would with one mean squared error of the
    whole batch (the high ISO patches would take all of it). The inverse is
    a (z^2 / 4 - e), so the linear error is a (z - t)(z + t) / 4, and a and e
    cancel in the ratio of the two errors."""
    def errore(z):
        z = torch.clamp(z, min=0)  # as the inverse does
        return ((z - obiettivo) * (z + obiettivo)).square().flatten(1).mean(1)

    rapporto = errore(uscita) / errore(ingresso).clamp(min=1e-12)
    return (10 * torch.log10(rapporto.clamp(min=1e-6))).mean()


def lotto(tipo, immagini, lato, n, rng):
    coppie = [esempio(tipo, immagini[rng.integers(len(immagini))], lato, rng) for _ in range(n)]
    return torch.stack([c[0] for c in coppie]), torch.stack([c[1] for c in coppie])


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("tipo", choices=["denoise", "dopo"])
    ap.add_argument("--minuti", type=float, default=45)
    ap.add_argument("--uscita", required=True)
    ap.add_argument("--dati", default=os.path.join(dati.RADICE, "build", "train"))
    ap.add_argument("--fili", type=int, default=4)
    ap.add_argument("--seme", type=int, default=1)
    ap.add_argument("--riprendi", help="weights (.pt) to start from")
    ap.add_argument("--lotto", type=int, default=8, help="patches per step")
    ap.add_argument("--canali", type=int, nargs="+", default=DENOISE_CANALI,
                    help="the denoise network's channels per level; more per level, or one "
                    "level more, than the resumed weights' starts from the same function")
    ap.add_argument("--lr", type=float, help="the learning rate at the start of the schedule")
    ap.add_argument("--lato", type=int, help="side of the training patches (mosaic samples)")
    ap.add_argument("--perdita", choices=["l1", "psnr"], default="l1",
                    help="the loss trained and the held-out one that picks the weights kept")
    # Starts on the photographs alone and takes in each camera sample as soon
    # as its binned image is in the data folder (made by dati.py meanwhile).
    ap.add_argument("--senza-campioni", action="store_true")
    a = ap.parse_args()
    torch.set_num_threads(a.fili)
    torch.manual_seed(a.seme)
    rng = np.random.default_rng(a.seme)

    tutte = dati.immagini(a.dati, np.random.default_rng(0), campioni=not a.senza_campioni)
    addestramento = [v[0] for k, v in tutte.items() if k not in dati.VALUTAZIONE]
    tenute = [v[0] for k, v in tutte.items() if k in dati.VALUTAZIONE]
    # A fixed held-out set: crops of the evaluation images at the five ISO levels.
    rv = np.random.default_rng(123)
    lato = a.lato or (192 if a.tipo == "denoise" else 128)
    if lato > min(min(v.shape[:2]) for v in addestramento):
        ap.error(f"--lato {lato} is larger than the smallest training image")
    if a.tipo == "denoise" and lato % 2 ** len(a.canali):
        # the planes are halved once per level below the first
        ap.error(f"--lato {lato} is not a multiple of {2 ** len(a.canali)}")
    livelli = [iso for iso in dati.ISO_VALUTAZIONE if a.tipo == "denoise" or iso >= 1600]
    valida = [esempio(a.tipo, tenute[i % len(tenute)], 256, rv, iso)
              for i in range(12) for iso in livelli]
    vx = torch.stack([v[0] for v in valida])
    vy = torch.stack([v[1] for v in valida])
    livello_di = torch.tensor([iso for _ in range(12) for iso in livelli])

    if a.tipo == "denoise":
        rete = reti.ReteDenoise(a.canali)
    else:
        rete = reti.ReteDopo(**DOPO_FORMA)
    # The denoise network has no normalisation: its output moves with the
    # input's scale (hundreds in the stabilised domain), so it takes smaller steps.
    lr = a.lr or (2e-4 if a.tipo == "denoise" else 5e-4)
    if a.riprendi:
        pesi = torch.load(a.riprendi)
        if a.tipo == "denoise" and reti.ReteDenoise.canali_di(pesi) != rete.canali:
            rete.cresci_da(pesi)
        else:
            rete.load_state_dict(pesi)
    ottimo = torch.optim.Adam(rete.parameters(), lr=lr)
    inizio = time.time()
    fine = inizio + a.minuti * 60
    migliore = float("inf")
    passo = 0
    prossimo_controllo = inizio + 120
    diario = open(a.uscita + ".log", "a")

    def controlla():
        nonlocal migliore
        for nome in dati.CAMPIONI:
            cache = os.path.join(a.dati, nome + ".npz")
            if nome not in tutte and nome not in dati.VALUTAZIONE and os.path.exists(cache):
                tutte[nome] = None
                addestramento.append(np.load(cache)["img"])
                print(f"preso {nome}", file=diario, flush=True)
        rete.eval()
        with torch.no_grad():
            uscite = torch.cat([rete(vx[i:i + 8]) for i in range(0, len(vx), 8)])
        rete.train()
        if a.perdita == "l1":
            perdita = F.l1_loss(uscite, vy).item()
            riga = f"{time.time() - inizio:7.0f}s passo {passo:6d} tenute {perdita:.5f}"
        else:
            # The mean of the levels' gains, each level's shown too.
            guadagni = [-perdita_psnr(uscite[livello_di == iso], vx[livello_di == iso],
                                      vy[livello_di == iso]).item() for iso in livelli]
            perdita = -float(np.mean(guadagni))
            riga = (f"{time.time() - inizio:7.0f}s passo {passo:6d} tenute {perdita:.4f} dB ("
                    + " ".join(f"{iso}: {g:.3f}" for iso, g in zip(livelli, guadagni)) + ")")
        if perdita < migliore:
            migliore = perdita
            rete.scrivi(a.uscita + ".tmp")
            os.replace(a.uscita + ".tmp", a.uscita)
            torch.save(rete.state_dict(), a.uscita + ".pt")
            riga += " scritto"
        print(riga, file=diario, flush=True)

    controlla()
    while time.time() < fine:
        frazione = (time.time() - inizio) / (fine - inizio)
        for g in ottimo.param_groups:
            g["lr"] = lr * (0.5 + 0.5 * np.cos(np.pi * min(frazione, 1.0))) + 1e-6
            if a.riprendi:
                # Adam starts without its moments: full steps at once would
                # throw resumed weights back.
                g["lr"] *= min(1.0, (passo + 1) / 1000)
        x, y = lotto(a.tipo, addestramento, lato, a.lotto, rng)
        perdita = F.l1_loss(rete(x), y) if a.perdita == "l1" else perdita_psnr(rete(x), x, y)
        ottimo.zero_grad()
        perdita.backward()
        torch.nn.utils.clip_grad_norm_(rete.parameters(), 1.0)
        ottimo.step()
        passo += 1
        if passo % 20 == 0:
            print(f"{time.time() - inizio:7.0f}s passo {passo:6d} perdita {perdita.item():.5f}",
                  file=diario, flush=True)
        if time.time() >= prossimo_controllo:
            controlla()
            prossimo_controllo = time.time() + 180
    controlla()


if __name__ == "__main__":
    main()
