// Detail stage of ZADemosaicHD.
//
// The noise of the photo is measured on its own luminance (median absolute
// deviation from a local Gaussian mean in a dark and a middle band of levels,
// MAD / 0.6745 being the deviation of a normal distribution), the variance is
// stabilised with a square root, and Richardson-Lucy rounds under the same
// 7-tap Gaussian restore what lens and sensor blurred. Observed, smoothed and
// deconvolved luminance then meet in one gain per pixel: detail comes back
// where the texture stands well above the grain, flat areas are smoothed, and
// grainy photos also get their colour differences pulled towards a wide blur.
#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/CloniCPU.h"
#include "platform/Diagnostics.h"
#include "platform/Parallel.h"
#include "platform/Selezione.h"
#include "processing/ZAClear/Grana.h"
#include "processing/ZAClear/Otto.h"
#include "processing/ZAClear/Rumore.h"
#include "processing/ZAClear/Stadi.h"

namespace zafolvi::ZAClear::detail {
namespace {

// Rows per band of the gain pass, which remakes a halo of rows around each
// band in buffers of its thread: short bands keep those buffers small while
// every working plane is alive (the peak of the conversion); at 16 rows the
// horizontal pass of a band and its halo fits the blurs' scratch.
constexpr std::ptrdiff_t kBandaGuadagno = 16;
// Bands of the gain pass that one thread runs one after another: only the
// rows of D around each such stretch need copying before the pass.
constexpr std::ptrdiff_t kBandePerTratto = 12;

template <class V>
ZAFOLVI_IN_LINEA V smoothstep(const V& z) {
  return z * z * (3 - 2 * z);
}

std::string numero(double v, std::chars_format formato, int cifre) {
  char testo[64];
  auto fine = std::to_chars(testo, testo + sizeof testo, v, formato, cifre).ptr;
  return std::string(testo, fine);
}

// The frame of 3 pixels that the Gaussian never writes.
template <class F>
void cornice(const Geometria& g, F&& f) {
  const std::ptrdiff_t W = g.W, H = g.H;
  righe(0, H, [&](std::ptrdiff_t y) {
    if (y < 3 || y >= H - 3) {
      for (std::ptrdiff_t x = 0; x < W; ++x) f(y * W + x);
      return;
    }
    for (std::ptrdiff_t x :
         {std::ptrdiff_t{0}, std::ptrdiff_t{1}, std::ptrdiff_t{2}, W - 3, W - 2, W - 1})
      f(y * W + x);
  });
}

// Block means of the grain map over 4 x 4 cells, then a fixed Gaussian
// (standard deviation 1 block) with the edge block repeated.
struct Blocchi {
  std::ptrdiff_t bw = 0, bh = 0;
  std::vector<float> M;
  float at(std::ptrdiff_t a, std::ptrdiff_t i) const { return M[a * bw + i]; }
};

// The means of block row a, from rows 4a .. 4a + 3 of the map (riga(y)).
template <class Riga>
void mediaRiga(Blocchi& b, std::ptrdiff_t a, std::ptrdiff_t W, std::ptrdiff_t H, Riga&& riga) {
  const std::ptrdiff_t y1 = std::min(4 * a + 4, H);
  for (std::ptrdiff_t i = 0; i < b.bw; ++i) {
    const std::ptrdiff_t x1 = std::min(4 * i + 4, W);
    float somma = 0;
    for (std::ptrdiff_t y = 4 * a; y < y1; ++y) {
      const float* g = riga(y);
      for (std::ptrdiff_t x = 4 * i; x < x1; ++x) somma += g[x];
    }
    b.M[a * b.bw + i] = somma / static_cast<float>((y1 - 4 * a) * (x1 - 4 * i));
  }
}

void sfocaBlocchi(Blocchi& b) {
  static constexpr float kappa[7] = {0.004433048f, 0.054005578f, 0.24203622f, 0.39905027f,
                                     0.24203622f,  0.054005578f, 0.004433048f};
  std::vector<float> M2(b.M.size(), 0.0f);
  const std::ptrdiff_t bw = b.bw, bh = b.bh;
  float* M = b.M.data();
  platform::parallelFor(bh, [&](std::ptrdiff_t a) {
    for (std::ptrdiff_t i = 0; i < bw; ++i) {
      float somma = 0;
      for (int k = 0; k < 7; ++k)
        somma += kappa[k] * M[a * bw + std::clamp<std::ptrdiff_t>(i + k - 3, 0, bw - 1)];
      M2[a * bw + i] = somma;
    }
  });
  platform::parallelFor(bh, [&](std::ptrdiff_t a) {
    for (std::ptrdiff_t i = 0; i < bw; ++i) {
      float somma = 0;
      for (int k = 0; k < 7; ++k)
        somma += kappa[k] * M2[std::clamp<std::ptrdiff_t>(a + k - 3, 0, bh - 1) * bw + i];
      M[a * bw + i] = somma;
    }
  });
}

// What the passes need of the whole grain map before they run: the median of
// the map on a grid of every seventh pixel, before its blurs, and the block
// means of the blurred map (when `conBlocchi`). Made stretch by stretch from
// S; the stretches and the map's steps start at multiples of 4, so that each
// block row lies within one step.
struct Riassunto {
  float grana = 0;
  Blocchi blocchi;
};

Riassunto riassumiGrana(platform::ConstPlaneView S, const Gauss& k, bool conBlocchi,
                        Scorta& scorta) {
  static_assert(MappaGrana::kPasso % 4 == 0 && kBanda % 4 == 0);
  const std::ptrdiff_t W = S.width(), H = S.height();
  const std::ptrdiff_t nx = (W - 16 + 6) / 7, ny = (H - 16 + 6) / 7;
  assert(nx > 0 && ny > 0);
  // The map's samples as keys, for their median.
  std::vector<std::uint32_t> grani(static_cast<std::size_t>(nx * ny));
  Riassunto r;
  Blocchi& b = r.blocchi;
  if (conBlocchi) {
    b.bw = (W + 3) / 4;
    b.bh = (H + 3) / 4;
    b.M.assign(static_cast<std::size_t>(b.bw * b.bh), 0.0f);
  }
  const Bande tratti{0, H, kBanda * kBandeDiTratto};
  platform::parallelFor(tratti.quante(), [&](std::ptrdiff_t t) {
    const auto [t0, t1] = tratti.limiti(t);
    Scorta::Prestito memoria = scorta.presta();
    const platform::PlaneView lavoro(
        lavoroDelThread(static_cast<std::size_t>(MappaGrana::kLavoro * W)), W, MappaGrana::kLavoro);
    MappaGrana mappa(S, k, t0, memoria.view(), lavoro);
    for (std::ptrdiff_t y0 = t0; y0 < t1; y0 += MappaGrana::kPasso) {
      const std::ptrdiff_t y1 = std::min(y0 + MappaGrana::kPasso, t1);
      mappa.avanza(y1);
      for (std::ptrdiff_t y = y0; y < y1; ++y) {
        if (y < 8 || y >= H - 8 || (y - 8) % 7 != 0) continue;
        const float* g = mappa.grezza(y);
        std::uint32_t* riga = grani.data() + (y - 8) / 7 * nx;
        for (std::ptrdiff_t j = 0; j < nx; ++j) riga[j] = platform::chiaveOrdinata(g[8 + 7 * j]);
      }
      if (conBlocchi)
        for (std::ptrdiff_t a = y0 / 4; a < (y1 + 3) / 4; ++a)
          mediaRiga(b, a, W, H, [&](std::ptrdiff_t y) { return mappa.liscia(y); });
    }
  });
  r.grana = platform::medianaAlta(grani);
  if (conBlocchi) sfocaBlocchi(b);
  return r;
}

// How much texture the blurred grain map finds at a pixel, 0 .. 1.
struct Tessitura {
  float s0, s1;
  template <class V>
  ZAFOLVI_IN_LINEA V di(const V& grana) const {
    const V zero{};
    return smoothstep(limita((grana - s0) / (s1 - s0), zero, zero + 1));
  }
};

// One row of tiraColore: x towards v, blur(Z) on the row, g being the row of
// the blurred grain map.
ZAFOLVI_CLONI_SIMD void tiraRiga(float* __restrict x, const float* __restrict v,
                                 const float* __restrict g, std::ptrdiff_t W, Tessitura trama,
                                 float peso, float t, float bordi) {
  perOgni(W - 6, [&]<class V>(std::ptrdiff_t j) ZAFOLVI_IN_LINEA_LAMBDA {
    const std::ptrdiff_t c = 3 + j;
    const V d = peso * trama.di(carica<V>(g + c));
    const V xc = carica<V>(x + c);
    salva(x + c, xc + t * (1 - bordi * d) * (carica<V>(v + c) - xc));
  });
}

// X pulled towards blur(Z) by t, less where the grain map finds texture: by
// t (1 - bordi * peso * texture), peso * texture being the share of the
// restored detail that the gain takes there. Each stretch remakes the map's
// rows from S.
void tiraColore(platform::PlaneView X, platform::ConstPlaneView Z, platform::ConstPlaneView S,
                const Gauss& k, const Tessitura& trama, float peso, float t, float bordi,
                Scorta& scorta) {
  const std::ptrdiff_t W = X.width(), H = X.height();
  const Bande tratti{3, H - 3, kBanda * kBandeDiTratto};
  platform::parallelFor(tratti.quante(), [&](std::ptrdiff_t b) {
    const auto [t0, t1] = tratti.limiti(b);
    constexpr std::ptrdiff_t n = MappaGrana::kPasso;
    // The rows of blur(Z), then the scratch of the blurs.
    float* lavoro = lavoroDelThread(static_cast<std::size_t>((n + MappaGrana::kLavoro) * W));
    const platform::PlaneView lavoroBlur(lavoro + n * W, W, MappaGrana::kLavoro);
    Scorta::Prestito memoria = scorta.presta();
    MappaGrana mappa(S, k, t0, memoria.view(), lavoroBlur);
    for (std::ptrdiff_t y0 = t0; y0 < t1; y0 += n) {
      const std::ptrdiff_t y1 = std::min(y0 + n, t1);
      mappa.avanza(y1);
      const platform::PlaneView v(lavoro, W, y1 - y0);
      sfocaTratto(Z.rows(y0 - 3, y1 - y0 + 6), y0 - 3, v, y0, H, k,
                  lavoroBlur.rows(0, y1 - y0 + 6));
      for (std::ptrdiff_t y = y0; y < y1; ++y)
        tiraRiga(X.row(y), v.row(y - y0), mappa.liscia(y), W, trama, peso, t, bordi);
    }
  });
}

// Where a point falls between block centres, for bilinear reading.
struct Posizione {
  std::ptrdiff_t i0, i1;
  float f;
};

Posizione posizione(std::ptrdiff_t x, std::ptrdiff_t n) {
  const float p =
      std::clamp((static_cast<float>(x) + 0.5f) / 4 - 0.5f, 0.0f, static_cast<float>(n - 1));
  const auto i0 = static_cast<std::ptrdiff_t>(p);
  return {i0, std::min(i0 + 1, n - 1), p - static_cast<float>(i0)};
}

// s = sqrt(fondo + max(s, 0)) over n samples. The compiler does not
// vectorise std::sqrt, which may set errno; SSE's square root of four is
// correctly rounded just as std::sqrt is.
ZAFOLVI_CLONI_SIMD void radici(float* __restrict s, std::ptrdiff_t n, float fondo) {
  std::ptrdiff_t x = 0;
#if defined(__SSE2__)
  using Quattro = float __attribute__((vector_size(16)));
  for (; x + 4 <= n; x += 4) {
    Quattro v;
    std::memcpy(&v, s + x, sizeof v);
    const Quattro zero{};
    v = __builtin_ia32_sqrtps(fondo + (v < zero ? zero : v));
    std::memcpy(s + x, &v, sizeof v);
  }
#endif
  for (; x < n; ++x) s[x] = std::sqrt(fondo + std::max(s[x], 0.0f));
}

// What the gain of every pixel is made from.
struct Guadagno {
  Tessitura trama;
  float u, lambda, fattoreK, inc, pesoBasso, b0, b1;
};

// The rows of a band of the gain pass: of S (h), of its local mean (e), of
// the blurred grain map, of D before the pass (d) and, with the
// low-frequency term, of F (f) and of the block means blended across the
// columns for the block rows above and below (m0, m1; fy between them).
struct RigheGuadagno {
  const float *h, *e, *mappa, *d, *f, *m0, *m1;
  float fy;
};

template <bool kBasso, class V>
ZAFOLVI_IN_LINEA void guadagno(const Guadagno& c, const RigheGuadagno& r, std::ptrdiff_t x,
                               float* out) {
  const V tessitura = c.trama.di(carica<V>(r.mappa + x));
  V peso{};
  if constexpr (kBasso) {
    const V m = (1 - r.fy) * carica<V>(r.m0 + x) + r.fy * carica<V>(r.m1 + x);
    const V zero{};
    const V z = limita((m - c.b0) / (c.b1 - c.b0), zero, zero + 1);
    peso = c.u * ((1 - tessitura) * (c.pesoBasso * smoothstep(z)));
  }
  const V h = carica<V>(r.h + x);
  const V J = h + c.lambda * (carica<V>(r.e + x) - h);
  V K = J;
  if constexpr (kBasso) K = J + c.fattoreK * carica<V>(r.f + x);
  const V uf = c.u * tessitura;
  const V nuovo =
      ((1 - uf - peso) * J + (uf * (h + c.inc * (carica<V>(r.d + x) - h)) + peso * K)) / h;
  salva(out + x, massimo(minimo(nuovo * nuovo, V{} + 4.0f), V{} + 0.25f));
}

// Columns 3 .. W-4 of a row of the gain into out, which may be r.d.
ZAFOLVI_CLONI_SIMD void rigaGuadagno(const Guadagno& c, bool basso, const RigheGuadagno& r,
                                     std::ptrdiff_t W, float* out) {
  if (basso)
    perOgni(W - 6, [&]<class V>(std::ptrdiff_t j)
                       ZAFOLVI_IN_LINEA_LAMBDA { guadagno<true, V>(c, r, 3 + j, out); });
  else
    perOgni(W - 6, [&]<class V>(std::ptrdiff_t j)
                       ZAFOLVI_IN_LINEA_LAMBDA { guadagno<false, V>(c, r, 3 + j, out); });
}

// Block row a of the block means, blended across the columns.
void bloccoSulleColonne(const Blocchi& blocchi, const std::vector<Posizione>& colonne,
                        std::ptrdiff_t a, float* riga) {
  for (std::ptrdiff_t x = 3; x < static_cast<std::ptrdiff_t>(colonne.size()) - 3; ++x) {
    const Posizione& cx = colonne[static_cast<std::size_t>(x)];
    riga[x] = (1 - cx.f) * blocchi.at(a, cx.i0) + cx.f * blocchi.at(a, cx.i1);
  }
}

}  // namespace

void dettaglio(Piani& p, const ParametriZAclear& par) {
  const Geometria& g = p.g;
  const std::ptrdiff_t W = g.W, H = g.H;
  float* S = p.S.data();
  float* D = p.D.data();
  const Gauss k = pesiGauss(par.sigma);

  // Noise model: variance = pendenza * (level + fondo). The local mean goes
  // to D, which the luminance step has finished with.
  sfoca(p.S, p.D, k);
  const auto [buia, media] = fasceRumore(p.S, p.D);
  const float pendenza =
      std::max((media.varianza - buia.varianza) / std::max(media.luce - buia.luce, 1e-4f), 1e-7f);
  float fondo = buia.varianza / pendenza - buia.luce;
  fondo = std::min(fondo, par.fondoMassimo);
  fondo = std::max(fondo, 1e-5f);

  // Square root: the noise becomes about equal at every level.
  righe(0, H, [&](std::ptrdiff_t y) { radici(S + y * W, W, fondo); });

  // Grain map: deviation from the local mean, of S alone; no plane holds it,
  // the passes below make its rows again where they read them.
  const bool basso = par.basso > 0;
  // The map's buffers, shared by its passes.
  Scorta scorta(W, MappaGrana::kRighe);
  const Riassunto riassunto = riassumiGrana(p.S, k, basso, scorta);
  float grana = riassunto.grana;
  const Blocchi& blocchi = riassunto.blocchi;

  const float gB = par.granaBassa, gA = par.granaAlta;
  grana = std::max(grana, 1e-5f);
  float t = 0;
  if (par.lisciaIsoAlti) {
    t = std::min((grana - gB) / (gA - gB), 1.0f);
    if (t < 0) t = 0;
  }
  const float tP = (par.granaPrima - gB) / (gA - gB);
  float freno = tP >= 1 ? par.freno : par.freno * std::max(tP, 0.0f);
  freno = std::max(freno, t);
  const float rho = std::max(grana, par.granaPrima * par.residuo);

  if (platform::diagnosticsOn())
    platform::diagnostic("ZADemosaicHD: grana " + numero(grana, std::chars_format::fixed, 4) +
                         ", prima di ZADenoise " +
                         numero(par.granaPrima, std::chars_format::fixed, 4) + ", pendenza " +
                         numero(pendenza, std::chars_format::general, 3) + " fondo " +
                         numero(fondo, std::chars_format::general, 3));

  const Tessitura trama{par.soglia0 * (freno + 1) * rho, par.soglia1 * (freno + 1) * rho};
  const float u = 1 - 0.5f * freno;

  // Colour noise of grainy photos, kept where the gain finds texture. Only A
  // and B change, which the passes below do not read, so it runs while D is
  // free: D is the blurs' scratch, whose frame they read as 1. The last blur
  // of each plane writes its result straight into it.
  if (t > 0) {
    cornice(g, [&](std::ptrdiff_t i) { D[i] = 1; });
    const float bordi = par.coloreBordi;
    for (platform::Plane* X : {&p.A, &p.B}) {
      const int giri = std::max(par.passateColore, 0);
      if (giri > 0) {
        sfoca(*X, p.D, k);
        for (int i = 0; i < giri - 1; ++i) sfoca(p.D, p.D, k);
      } else {
        // The last blur reads the plane as it was.
        std::copy(X->data(), X->data() + X->size(), D);
      }
      tiraColore(*X, p.D, p.S, k, trama, u, t, bordi, scorta);
    }
  }

  // Richardson-Lucy from S itself; the Gaussian is symmetric, so it is its
  // own adjoint.
  for (int round = 0; round < par.passate; ++round)
    passataRL(p.S, round == 0 ? p.S.view() : p.D.view(), p.D, k);

  // Gain, band by band, into D. Each band makes the rows it needs of the
  // grain map (and with it of the local mean of S) and of what the
  // deconvolution added,
  // low frequencies only (F = blur^sfocaMorbido(D - S)), from rows of D as
  // they were before the pass: the pass overwrites D. The bands run in
  // stretches, each stretch on one thread from the top down; a band holds
  // back its last `alone` rows of D until the next band of its stretch has
  // read them, so only the rows around the stretches are copied.
  {
    const std::ptrdiff_t giri = basso ? std::max(par.sfocaMorbido, 0) : 0;
    const std::ptrdiff_t alone = 3 * giri;
    // A halo taller than a band would reach past the band held back.
    const std::ptrdiff_t perTratto = alone <= kBandaGuadagno ? kBandePerTratto : 1;
    const Bande tratti{3, H - 3, kBandaGuadagno * perTratto};
    // Rows of D within `alone` of each stretch, before the pass.
    const Aloni aloni(p.D, tratti, alone);

    const float lambda = par.liscia + t * (0.85f - par.liscia);
    const float b0 = par.basso0 * rho, b1 = par.basso1 * rho;
    const float pesoBasso = std::min(par.basso, 1.0f);
    const float fattoreK = std::max(par.basso, 1.0f) * par.incisivita;
    const Guadagno costanti{trama, u, lambda, fattoreK, par.incisivita, pesoBasso, b0, b1};
    std::vector<Posizione> colonne;
    if (basso)
      for (std::ptrdiff_t x = 0; x < W; ++x) colonne.push_back(posizione(x, blocchi.bw));
    platform::parallelFor(tratti.quante(), [&](std::ptrdiff_t b) {
      const auto [t0, t1] = tratti.limiti(b);
      // The new D of rows [trattenuteFino - alone, trattenuteFino), the last
      // rows of the band before, held back until this band has read the old.
      std::vector<float> trattenute(static_cast<std::size_t>(alone * W));
      std::ptrdiff_t trattenuteFino = t0 - 1;
      // Band buffers sized for the tallest band and shared by the bands of
      // the stretch (made for each band, they cost every band fresh page
      // faults). They live only as long as the stretch, so no thread keeps
      // them for the passes after this one; a band reads only rows it has
      // written itself. The horizontal passes go to the thread's scratch.
      const std::ptrdiff_t righeLavoro =
          std::max(kBandaGuadagno + 2 * alone + 6, MappaGrana::kLavoro);
      const platform::PlaneView lavori(lavoroDelThread(static_cast<std::size_t>(righeLavoro * W)),
                                       W, righeLavoro);
      // The local mean of S, which the grain map is made from.
      platform::Plane medie(W, MappaGrana::kMedie);
      platform::Plane tutteBasse =
          basso ? platform::Plane(W, kBandaGuadagno + 2 * alone) : platform::Plane();
      // The block rows that a band's rows fall between, blended across the
      // columns, from block row primoBlocco on.
      platform::Plane sulleColonne =
          basso ? platform::Plane(W, kBandaGuadagno / 4 + 3) : platform::Plane();
      std::ptrdiff_t primoBlocco = 0;
      static_assert(kBandaGuadagno <= MappaGrana::kPasso);
      Scorta::Prestito memoria = scorta.presta();
      MappaGrana mappa(p.S, k, t0, memoria.view(), lavori, medie.view());
      for (std::ptrdiff_t y0 = t0; y0 < t1; y0 += kBandaGuadagno) {
        const std::ptrdiff_t y1 = std::min(y0 + kBandaGuadagno, t1);
        std::ptrdiff_t a0 = std::max<std::ptrdiff_t>(y0 - alone, 0);
        std::ptrdiff_t a1 = std::min(y1 + alone, H);
        const std::ptrdiff_t base = a0;  // the plane row of the first row of `basse`
        const platform::PlaneView lavoro = lavori.rows(0, a1 - a0 + 6);
        platform::PlaneView basse;
        mappa.avanza(y1);
        if (basso) {
          primoBlocco = posizione(y0, blocchi.bh).i0;
          const std::ptrdiff_t ultimoBlocco = posizione(y1 - 1, blocchi.bh).i1;
          assert(ultimoBlocco - primoBlocco < sulleColonne.height());
          for (std::ptrdiff_t a = primoBlocco; a <= ultimoBlocco; ++a)
            bloccoSulleColonne(blocchi, colonne, a, sulleColonne.row(a - primoBlocco));
          // D - S over the band and its halo, then the rounds of blur, each
          // one reaching 3 rows less beyond the band.
          basse = tutteBasse.view().rows(0, a1 - a0);
          for (std::ptrdiff_t r = a0; r < a1; ++r) {
            const float* d = aloni.riga(b, r);
            const float* s = S + r * W;
            float* o = basse.data() + (r - a0) * W;
            for (std::ptrdiff_t x = 0; x < W; ++x) o[x] = d[x] - s[x];
          }
          for (std::ptrdiff_t giro = 1; giro <= giri; ++giro) {
            const std::ptrdiff_t r0 = std::max<std::ptrdiff_t>(y0 - 3 * (giri - giro), 0);
            const std::ptrdiff_t r1 = std::min(y1 + 3 * (giri - giro), H);
            sfocaTratto(basse.rows(a0 - base, a1 - a0), a0, basse.rows(r0 - base, r1 - r0), r0, H,
                        k, lavoro);
            a0 = r0;
            a1 = r1;
          }
        }
        // This band has read the rows held back: they go into D now.
        for (std::ptrdiff_t r = std::max(trattenuteFino - alone, t0); r < trattenuteFino; ++r) {
          const float* q = trattenute.data() + (r - (trattenuteFino - alone)) * W;
          std::copy(q + 3, q + W - 3, D + r * W + 3);
        }
        // Rows from here on are read by the next band of the stretch.
        const std::ptrdiff_t daTrattenere = y1 < t1 ? y1 - alone : y1;
        trattenuteFino = y1;
        for (std::ptrdiff_t y = y0; y < y1; ++y) {
          // Row y of the local mean, of the grain map and of F.
          const float* e = mappa.media(y);
          const float* mappaY = mappa.liscia(y);
          float* uscitaD =
              y < daTrattenere ? D + y * W : trattenute.data() + (y - (y1 - alone)) * W;
          const float* f = basso ? basse.row(y - base) : nullptr;
          RigheGuadagno riga{S + y * W, e, mappaY, D + y * W, f, nullptr, nullptr, 0};
          if (basso) {
            const Posizione ry = posizione(y, blocchi.bh);
            riga.m0 = sulleColonne.row(ry.i0 - primoBlocco);
            riga.m1 = sulleColonne.row(ry.i1 - primoBlocco);
            riga.fy = ry.f;
          }
          rigaGuadagno(costanti, basso, riga, W, uscitaD);
        }
      }
    });
  }

  p.G = std::move(p.D);
}

}  // namespace zafolvi::ZAClear::detail
