"""The two networks as the program computes them, and their weights files.

ReteDenoise: the U-Net over the four Bayer planes (ReLU, no biases, 2x2
average pooling, depth-to-space in offset-major order, concatenation of the
upsampled tensor first and the skip second, a residual "fine").

ReteDopo: NAFNet-style blocks at half resolution behind a pixel unshuffle.

Both forward passes follow processing/Rete.cpp and processing/ReteDopo.cpp
operation for operation; tests/processing/RetePythonTest.cpp checks the
program's output against values computed here.
"""

import json
import struct

import numpy as np
import torch
import torch.nn as nn
import torch.nn.functional as F

# --- the mosaic denoise network ---------------------------------------------------------


def segmenti_denoise(canali):
    """(name, side, input parts, output parts) of every layer, in the file's
    order: a layer's input is the concatenation of its parts (the upsampled
    tensor, then the skip), "su"'s output the four offsets of depth to space."""
    n = len(canali)
    s = []
    for i in range(n - 1):
        s.append((f"e{i}a", 3, [4 if i == 0 else canali[i - 1]], [canali[i]]))
        s.append((f"e{i}b", 3, [canali[i]], [canali[i]]))
    s.append(("fa", 3, [canali[n - 2]], [canali[n - 1]]))
    s.append(("fb", 3, [canali[n - 1]], [canali[n - 1]]))
    s.append(("fc", 3, [canali[n - 1]], [canali[n - 2]]))
    for i in range(n - 2, -1, -1):
        k = canali[n - 2] if i == n - 2 else canali[i + 1]
        s.append((f"su{i}", 1, [k], [k] * 4))
        s.append((f"d{i}a", 3, [k, canali[i]], [canali[i]]))
        s.append((f"d{i}b", 3, [canali[i]], [canali[i]]))
    s.append(("fine", 3, [canali[0]], [4]))
    return s


def strati_denoise(canali):
    """(name, side, inputs, outputs) of every layer, in the file's order."""
    return [(nome, lato, sum(i), sum(o)) for nome, lato, i, o in segmenti_denoise(canali)]


def profondo_a_spazio_offset(t):
    """Depth to space, block 2: output (2y + a, 2x + b, ch) takes input channel
    (2a + b) * k + ch."""
    n, c4, h, w = t.shape
    k = c4 // 4
    return t.view(n, 2, 2, k, h, w).permute(0, 3, 4, 1, 5, 2).reshape(n, k, 2 * h, 2 * w)


class ReteDenoise(nn.Module):
    def __init__(self, canali):
        super().__init__()
        self.canali = list(canali)
        self.strati = strati_denoise(self.canali)
        self.conv = nn.ModuleDict(
            {nome: nn.Conv2d(i, o, lato, padding=lato // 2, bias=False)
             for nome, lato, i, o in self.strati})
        # Without biases or normalisation the signal keeps its scale through
        # the ReLU layers only with He's initialisation; "fine" starts at zero,
        # so the untrained network returns its input.
        for nome, conv in self.conv.items():
            if nome == "fine":
                nn.init.zeros_(conv.weight)
            else:
                nn.init.kaiming_normal_(conv.weight, nonlinearity="relu")

    def forward(self, x):
        """x: N x 4 x H x W in the stabilised domain; H, W divisible by 2^(n-1)."""
        n = len(self.canali)
        c = self.conv
        skip = []
        h = x
        for i in range(n - 1):
            if i > 0:
                h = F.avg_pool2d(h, 2)
            h = F.relu(c[f"e{i}a"](h))
            h = F.relu(c[f"e{i}b"](h))
            skip.append(h)
        h = F.avg_pool2d(h, 2)
        for nome in ("fa", "fb", "fc"):
            h = F.relu(c[nome](h))
        for i in range(n - 2, -1, -1):
            h = profondo_a_spazio_offset(F.relu(c[f"su{i}"](h)))
            h = torch.cat([h, skip[i]], dim=1)
            h = F.relu(c[f"d{i}a"](h))
            h = F.relu(c[f"d{i}b"](h))
        return x + c["fine"](h)

    @staticmethod
    def canali_di(pesi):
        """The channel counts of a state dict of this network."""
        n = sum(1 for k in pesi if k.startswith("conv.e") and k.endswith("a.weight")) + 1
        return ([pesi[f"conv.e{i}a.weight"].shape[0] for i in range(n - 1)]
                + [pesi["conv.fa.weight"].shape[0]])

    def cresci_da(self, pesi):
        """Starts from the weights of a smaller network so that this one computes
        the same function. The smaller one may have fewer channels per level,
        and one level fewer: its bottleneck's first two layers become the new
        last encoder level, its third the last decoder level's second, and the
        new first decoder layer passes the skip through unchanged (an identity
        kernel: the skip is past a ReLU already; the new bottleneck's output
        enters with zero weights). The trained weights
        keep their places, every weight leaving a new channel is zero and every
        weight entering one from an old channel random (He's, as a new
        network's), so the new channels are alive and learn as soon as the
        training gives their outgoing weights a value; the new bottleneck
        starts as a new network's."""
        vecchi = ReteDenoise.canali_di(pesi)
        n, m = len(vecchi), len(self.canali)
        # The old channels of every level, in the new network's levels.
        sotto = vecchi if m == n else vecchi[:-1] + [vecchi[-1], 0]
        if (m not in (n, n + 1) or any(v > c for v, c in zip(sotto, self.canali))
                or (m == n + 1 and vecchi[-2] > self.canali[-2])):
            raise ValueError(f"channels {vecchi} do not grow to {self.canali}")
        ereditati = {nome: (pesi[f"conv.{nome}.weight"], i, o)
                     for nome, _, i, o in segmenti_denoise(vecchi)}
        if m == n + 1:
            livello = {"fa": f"e{n - 1}a", "fb": f"e{n - 1}b", "fc": f"d{n - 1}b"}
            ereditati = {livello.get(k, k): v for k, v in ereditati.items()}
            c = vecchi[-1]
            identita = torch.zeros(c, c, 3, 3)
            identita[torch.arange(c), torch.arange(c), 1, 1] = 1
            ereditati[f"d{n - 1}a"] = (identita, [0, c], [c])

        def posti(parti_vecchie, parti_nuove):
            """Where each old channel of a concatenation sits in the new one."""
            inizi = np.cumsum([0] + parti_nuove[:-1])
            return torch.from_numpy(
                np.concatenate([s + np.arange(v) for s, v in zip(inizi, parti_vecchie)]))

        with torch.no_grad():
            for nome, lato, i_n, o_n in segmenti_denoise(self.canali):
                if nome not in ereditati:
                    continue  # a new layer, initialised as in a new network
                vecchio, iv, ov = ereditati[nome]
                w = self.conv[nome].weight
                entrate, uscite = posti(iv, i_n), posti(ov, o_n)
                nuovo = torch.randn_like(w) * np.sqrt(2.0 / (sum(iv) * lato * lato))
                vive = torch.zeros(w.shape[1], dtype=torch.bool)
                vive[entrate] = True
                nuovo[:, ~vive] = 0
                nuovo[uscite[:, None], entrate[None, :]] = vecchio
                w.copy_(nuovo)

    def scrivi(self, percorso):
        """The "ZADN" file: header, then every layer's weights HWIO, f32."""
        with open(percorso, "wb") as f:
            f.write(b"ZADN" + struct.pack("<II", 1, len(self.canali)))
            f.write(struct.pack(f"<{len(self.canali)}I", *self.canali))
            for nome, _, _, _ in self.strati:
                w = self.conv[nome].weight.detach().cpu().numpy()  # O I H W
                f.write(np.ascontiguousarray(w.transpose(2, 3, 1, 0), dtype="<f4").tobytes())


# --- the restoration network ------------------------------------------------------------


class Norma(nn.Module):
    def __init__(self, c):
        super().__init__()
        self.w = nn.Parameter(torch.ones(1, c, 1, 1))
        self.b = nn.Parameter(torch.zeros(1, c, 1, 1))

    def forward(self, t):
        mu = t.mean(dim=1, keepdim=True)
        d = t - mu
        v = (d * d).mean(dim=1, keepdim=True)
        return d * (1 / torch.sqrt(v + 1e-6)) * self.w + self.b


class Blocco(nn.Module):
    def __init__(self, c):
        super().__init__()
        self.c = c
        self.n1 = Norma(c)
        self.c1 = nn.Conv2d(c, 2 * c, 1)
        self.c2 = nn.Conv2d(2 * c, 2 * c, 3, padding=1, groups=2 * c)
        self.sca = nn.Conv2d(c, c, 1)
        self.c3 = nn.Conv2d(c, c, 1)
        self.n2 = Norma(c)
        self.c4 = nn.Conv2d(c, 2 * c, 1)
        self.c5 = nn.Conv2d(c, c, 1)
        self.beta = nn.Parameter(torch.zeros(1, c, 1, 1))
        self.gamma = nn.Parameter(torch.zeros(1, c, 1, 1))

    def forward(self, x):
        c = self.c
        t = self.c2(self.c1(self.n1(x)))
        t = t[:, :c] * t[:, c:]
        t = t * self.sca(t.mean(dim=(2, 3), keepdim=True))
        y = x + self.c3(t) * self.beta
        t = self.c4(self.n2(y))
        t = t[:, :c] * t[:, c:]
        return y + self.c5(t) * self.gamma


class ReteDopo(nn.Module):
    def __init__(self, larghezza, enc, medio, dec):
        super().__init__()
        self.testata = {"larghezza": larghezza, "enc": list(enc), "medio": medio, "dec": list(dec)}
        c = larghezza
        self.su = nn.Conv2d(12, c, 3, padding=1)
        self.enc = nn.ModuleList()
        self.down = nn.ModuleList()
        for n in enc:
            self.enc.append(nn.ModuleList([Blocco(c) for _ in range(n)]))
            self.down.append(nn.Conv2d(c, 2 * c, 2, stride=2))
            c *= 2
        self.medio = nn.ModuleList([Blocco(c) for _ in range(medio)])
        self.up = nn.ModuleList()
        self.dec = nn.ModuleList()
        for n in dec:
            self.up.append(nn.Sequential(nn.Conv2d(c, 2 * c, 1, bias=False)))
            c //= 2
            self.dec.append(nn.ModuleList([Blocco(c) for _ in range(n)]))
        self.giu = nn.Conv2d(larghezza, 12, 3, padding=1)
        nn.init.zeros_(self.giu.weight)
        nn.init.zeros_(self.giu.bias)

    def forward(self, x):
        """x: N x 3 x H x W, H and W divisible by 2^(levels + 1)."""
        h = self.su(F.pixel_unshuffle(x, 2))
        skip = []
        for blocchi, giu in zip(self.enc, self.down):
            for b in blocchi:
                h = b(h)
            skip.append(h)
            h = giu(h)
        for b in self.medio:
            h = b(h)
        for i, (su, blocchi) in enumerate(zip(self.up, self.dec)):
            h = F.pixel_shuffle(su(h), 2) + skip[len(skip) - 1 - i]
            for b in blocchi:
                h = b(h)
        return x + F.pixel_shuffle(self.giu(h), 2)

    def scrivi(self, percorso):
        """The "ZAN1" file: JSON header and the named tensors, f32."""
        testata = json.dumps(self.testata).encode()
        tensori = [(nome, p.detach().cpu().numpy())
                   for nome, p in self.state_dict().items()]
        with open(percorso, "wb") as f:
            f.write(b"ZAN1" + struct.pack("<I", len(testata)) + testata)
            f.write(struct.pack("<I", len(tensori)))
            for nome, v in tensori:
                n = nome.encode()
                f.write(struct.pack("<H", len(n)) + n + struct.pack("<B", v.ndim))
                f.write(struct.pack(f"<{v.ndim}i", *v.shape))
                f.write(np.ascontiguousarray(v, dtype="<f4").tobytes())


# --- the restoration network's input: Malvar-He-Cutler and the transform -------------


def _kernel(prese):
    k = np.zeros((5, 5), dtype=np.float32)
    for dy, dx, w in prese:
        k[dy + 2, dx + 2] = w
    return k * 0.125


K_G = _kernel([(-2, 0, -1), (-1, 0, 2), (0, -2, -1), (0, -1, 2), (0, 0, 4), (0, 1, 2), (0, 2, -1),
               (1, 0, 2), (2, 0, -1)])
K_RIGA = _kernel([(-2, 0, 0.5), (-1, -1, -1), (-1, 1, -1), (0, -2, -1), (0, -1, 4), (0, 0, 5),
                  (0, 1, 4), (0, 2, -1), (1, -1, -1), (1, 1, -1), (2, 0, 0.5)])
K_COL = K_RIGA.T.copy()
K_DIAG = _kernel([(-2, 0, -1.5), (-1, -1, 2), (-1, 1, 2), (0, -2, -1.5), (0, 0, 6), (0, 2, -1.5),
                  (1, -1, 2), (1, 1, 2), (2, 0, -1.5)])
_KERNELS = torch.from_numpy(np.stack([K_G, K_RIGA, K_COL, K_DIAG])[:, None])


def malvar(m):
    """RGGB mosaic N x 1 x H x W (H, W even) -> N x 3 x H x W, borders mirrored."""
    p = F.pad(m, (2, 2, 2, 2), mode="reflect")
    g, riga, col, diag = F.conv2d(p, _KERNELS.to(m.dtype)).unbind(1)
    m = m[:, 0]
    rgb = torch.empty(m.shape[0], 3, *m.shape[1:], dtype=m.dtype)
    # site 0: red; 1: green of the red row; 2: green of the blue row; 3: blue
    s = [(slice(0, None, 2), slice(0, None, 2)), (slice(0, None, 2), slice(1, None, 2)),
         (slice(1, None, 2), slice(0, None, 2)), (slice(1, None, 2), slice(1, None, 2))]
    tabella = [(m, g, diag), (riga, m, col), (col, m, riga), (diag, g, m)]
    for (ry, rx), colori in zip(s, tabella):
        for ch, sorgente in enumerate(colori):
            rgb[:, ch, ry, rx] = sorgente[:, ry, rx]
    return rgb


def anscombe(v, a, fondo):
    return 2 * torch.sqrt(torch.clamp(fondo + v * (1 / a), min=0))


def inversa(z, a, fondo):
    z = torch.clamp(z, min=0)
    return a * (z * (z * 0.25) - fondo)


def costanti_dopo(pendenza, buio):
    """(a, fondo) of the restoration network's transform, as the program sets them."""
    a = max(pendenza, 2e-6)
    return np.float32(a), np.float32(np.float32(buio / (a * a)) + np.float32(0.375))


def costanti_denoise(pendenza, buio):
    """(f, e) of the denoise network's transform: 2 sqrt(f x + e)."""
    return np.float32(1 / pendenza), np.float32(np.float32(buio / (pendenza * pendenza)) + np.float32(0.375))
