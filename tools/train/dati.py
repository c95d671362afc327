"""Training data made here: clean linear camera images from photographs and
from 2x2-binned camera samples, mosaics made from them, and sensor noise.

A photograph (sRGB, 8 bits) is taken back to a camera's raw response by
inverting a simple camera pipeline: the sRGB tone curve, a camera-to-sRGB
colour matrix, the white balance, an exposure; then the RGGB mosaic is taken
and noise of variance buio + pendenza * level is added (the noise model the
program measures), with the level of a given ISO.
"""

import os
import subprocess
import struct

import numpy as np
from PIL import Image
from scipy.ndimage import gaussian_filter

QUI = os.path.dirname(os.path.abspath(__file__))
RADICE = os.path.normpath(os.path.join(QUI, "..", ".."))

SFOCATURA = 0.7  # pixels, the optics' blur of the photographs

NERO = 512.0  # raw black and white of the mosaics the training makes (14 bits)
BIANCO = 16383.0

# Photographs from Debian packages (see SOURCES.md): name -> path.
SFONDI = "/usr/share/wallpapers"
SKIMAGE = "/usr/lib/python3/dist-packages/skimage/data"
FOTO = {
    "Autumn": SFONDI + "/Autumn/contents/images/2560x1600.jpg",
    "BytheWater": SFONDI + "/BytheWater/contents/images/2560x1600.jpg",
    "Canopee": SFONDI + "/Canopee/contents/images/3840x2160.png",
    "ColorfulCups": SFONDI + "/ColorfulCups/contents/images/2560x1600.jpg",
    "EveningGlow": SFONDI + "/EveningGlow/contents/images/2560x1600.jpg",
    "FallenLeaf": SFONDI + "/FallenLeaf/contents/images/2560x1600.jpg",
    "Kokkini": SFONDI + "/Kokkini/contents/images/3840x2160.png",
    "OneStandsOut": SFONDI + "/OneStandsOut/contents/images/2560x1600.jpg",
    "Path": SFONDI + "/Path/contents/images/2560x1600.jpg",
    "Shell": SFONDI + "/Shell/contents/images/5120x2880.jpg",
    "summer_1am": SFONDI + "/summer_1am/contents/images/2560x1600.jpg",
    "Grey": SFONDI + "/Grey/contents/images/2560x1600.jpg",
    "astronaut": SKIMAGE + "/astronaut.png",
    "chelsea": SKIMAGE + "/chelsea.png",
    "coffee": SKIMAGE + "/coffee.png",
    "rocket": SKIMAGE + "/rocket.jpg",
    "motorcycle_left": SKIMAGE + "/motorcycle_left.png",
}
# Camera samples of the repository, binned 2x2 (true sensor colours).
CAMPIONI = {
    "canon-eos-d30": "tests/data/raw/canon-eos-d30.crw",
    "canon-powershot-g2": "tests/data/raw/canon-powershot-g2.crw",
    "nikon-d1": "tests/data/raw/nikon-d1.nef",
    "canon-eos-kiss-x4": "tests/data/raw/canon-eos-kiss-x4.dng",
}
# The fixed split: never seen in training, used for the figures.
VALUTAZIONE = ["Kokkini", "Shell", "coffee", "canon-eos-kiss-x4"]

ISO_VALUTAZIONE = [100, 400, 1600, 6400, 12800]


def modello_iso(iso):
    """(pendenza, buio) of a full-frame-like sensor at an ISO: shot noise of a
    well of 40 000 electrons at ISO 100, read noise falling with gain."""
    pendenza = 2.5e-5 * iso / 100.0
    elettroni_lettura = 2.0 + 25.0 * (100.0 / iso)
    buio = (elettroni_lettura * pendenza) ** 2
    return pendenza, buio


def aiuto():
    """The helper executable built by CMake."""
    return os.environ.get("ZAFOLVI_AIUTO", os.path.join(RADICE, "build", "tools", "zafolvi-addestra"))


def esegui(argomenti, ambiente):
    """Runs the helper with more environment variables; its standard output."""
    r = subprocess.run([aiuto()] + argomenti, check=True, capture_output=True, text=True,
                       env=dict(os.environ, **ambiente))
    return r.stdout.strip()


# --- the mosaic files shared with the helper ---------------------------------------------


def scrivi_mosaico(percorso, cfa, neutro=(1, 1, 1), verso=None, nero=NERO, bianco=BIANCO,
                   pattern=(0, 1, 1, 2)):
    h, w = cfa.shape
    verso = np.eye(3) if verso is None else np.asarray(verso)
    with open(percorso, "wb") as f:
        f.write(b"ZAM1" + struct.pack("<ii", w, h) + bytes(pattern))
        f.write(struct.pack("<4d", *([nero] * 4)) + struct.pack("<d", bianco))
        f.write(struct.pack("<3d", *neutro) + struct.pack("<9d", *verso.reshape(-1)))
        f.write(np.ascontiguousarray(cfa, dtype="<u2").tobytes())


def leggi_mosaico(percorso):
    b = open(percorso, "rb").read()
    assert b[:4] == b"ZAM1"
    w, h = struct.unpack_from("<ii", b, 4)
    pattern = tuple(b[12:16])
    nero = struct.unpack_from("<4d", b, 16)
    bianco = struct.unpack_from("<d", b, 48)[0]
    cfa = np.frombuffer(b, dtype="<u2", offset=56 + 24 + 72, count=w * h).reshape(h, w)
    return cfa, pattern, nero, bianco


def leggi_immagine(percorso):
    b = open(percorso, "rb").read()
    assert b[:4] == b"ZAR1"
    w, h = struct.unpack_from("<ii", b, 4)
    return np.frombuffer(b, dtype="<u2", offset=12, count=w * h * 3).reshape(h, w, 3)


# --- clean camera images ----------------------------------------------------------------


def srgb_lineare(v):
    return np.where(v <= 0.04045, v / 12.92, ((v + 0.055) / 1.055) ** 2.4)


# A camera-to-sRGB matrix of white-balanced camera RGB (rows sum to 1), like a
# typical CMOS sensor's; inverted to go from the photograph back to the camera.
VERSO_SRGB = np.array([[1.72, -0.58, -0.14], [-0.20, 1.52, -0.32], [0.04, -0.52, 1.48]])


def da_foto(percorso, rng):
    """A clean linear camera image (H x W x 3, not white balanced, white 1) of a
    photograph, with the neutral and matrix that describe it."""
    img = np.asarray(Image.open(percorso).convert("RGB"), dtype=np.float64) / 255.0
    # Halving the size averages away most of the compression's blocks and noise.
    h, w = img.shape[0] // 4 * 2, img.shape[1] // 4 * 2
    if max(img.shape[:2]) >= 1400:
        img = img[: 2 * h, : 2 * w].reshape(h, 2, w, 2, 3).mean(axis=(1, 3))
    else:
        img = img[: img.shape[0] // 2 * 2, : img.shape[1] // 2 * 2]
    lin = srgb_lineare(img)
    # The lens: a downsized photograph is sharper at the pixel than a camera's
    # mosaic ever is.
    lin = gaussian_filter(lin, sigma=(SFOCATURA, SFOCATURA, 0), mode="mirror")
    matrice = VERSO_SRGB + rng.normal(0, 0.03, (3, 3))
    matrice /= matrice.sum(axis=1, keepdims=True)
    camera = np.clip(lin @ np.linalg.inv(matrice).T, 0, None)
    guadagni = np.array([rng.uniform(1.7, 2.5), 1.0, rng.uniform(1.25, 1.9)])
    camera = camera / guadagni
    camera *= rng.uniform(0.55, 0.95) / max(np.percentile(camera, 99.9), 1e-6)
    return np.clip(camera, 0, 1).astype(np.float32), tuple(1 / guadagni), matrice


def da_campione(nome, cartella):
    """A sample's mosaic binned 2x2: R, mean of the greens, B, black 0 white 1."""
    percorso = os.path.join(cartella, nome + ".zam")
    if not os.path.exists(percorso):
        subprocess.run([aiuto(), "mosaico", os.path.join(RADICE, CAMPIONI[nome]), percorso],
                       check=True)
    cfa, pattern, nero, bianco = leggi_mosaico(percorso)
    h, w = cfa.shape[0] // 2 * 2, cfa.shape[1] // 2 * 2
    v = [(cfa[k // 2:h:2, k % 2:w:2].astype(np.float32) - nero[k]) / (bianco - nero[k])
         for k in range(4)]
    r = v[pattern.index(0)]
    b = v[pattern.index(2)]
    g = [v[k] for k in range(4) if pattern[k] == 1]
    img = np.stack([r, 0.5 * (g[0] + g[1]), b], axis=-1)
    # A margin that some cameras leave dark or repeated.
    img = img[8:-8, 8:-8]
    img = img[: img.shape[0] // 2 * 2, : img.shape[1] // 2 * 2]
    return np.clip(img, 0, 1).astype(np.float32)


def immagini(cartella, rng, campioni=True):
    """name -> (clean camera image, neutral, matrix), cached in `cartella`."""
    os.makedirs(cartella, exist_ok=True)
    tutte = {}
    for nome, percorso in FOTO.items():
        cache = os.path.join(cartella, nome + ".npz")
        if not os.path.exists(cache):
            img, neutro, matrice = da_foto(percorso, rng)
            np.savez(cache, img=img, neutro=neutro, matrice=matrice)
        z = np.load(cache)
        tutte[nome] = (z["img"], tuple(z["neutro"]), z["matrice"])
    for nome in CAMPIONI if campioni else []:
        cache = os.path.join(cartella, nome + ".npz")
        if not os.path.exists(cache):
            np.savez(cache, img=da_campione(nome, cartella))
        tutte[nome] = (np.load(cache)["img"], (1, 1, 1), VERSO_SRGB)
    return tutte


# --- mosaics and noise ------------------------------------------------------------------


def mosaico(img):
    """RGGB mosaic (H x W) of a camera image (H x W x 3)."""
    m = np.empty(img.shape[:2], dtype=img.dtype)
    m[0::2, 0::2] = img[0::2, 0::2, 0]
    m[0::2, 1::2] = img[0::2, 1::2, 1]
    m[1::2, 0::2] = img[1::2, 0::2, 1]
    m[1::2, 1::2] = img[1::2, 1::2, 2]
    return m


def rumore(m, pendenza, buio, rng):
    """The mosaic with sensor noise, rounded to whole raw samples (normalised)."""
    varianza = buio + pendenza * np.clip(m, 0, None)
    y = m + rng.standard_normal(m.shape).astype(np.float32) * np.sqrt(varianza).astype(np.float32)
    grezzo = np.clip(np.round(y * (BIANCO - NERO) + NERO), 0, BIANCO)
    return ((grezzo - NERO) / (BIANCO - NERO)).astype(np.float32), grezzo.astype(np.uint16)


def piani(m):
    """The four half-resolution planes R, G1, G2, B of an RGGB mosaic."""
    return np.stack([m[0::2, 0::2], m[0::2, 1::2], m[1::2, 0::2], m[1::2, 1::2]])


if __name__ == "__main__":
    import sys

    cartella = sys.argv[1] if len(sys.argv) > 1 else os.path.join(RADICE, "build", "train")
    for nome, (img, _, _) in immagini(cartella, np.random.default_rng(0)).items():
        print(f"{nome}: {img.shape[1]} x {img.shape[0]}")
