/*
 * Makes random weights for two networks, serialises them, and evaluates the same networks with
 * plain loops in double precision. A test can feed the bytes to the code under test and compare
 * its output with the reference. The denoise layers are a list whose order is the file layout,
 * while the restoration tensors are a map looked up by name. In both cases the generator and the
 * reference must agree on layer names, widths and channel order. Values come from one seeded
 * generator per weight set, so the order in which layers are created decides what each receives.
 */
#include "tests/tools/WeightFiles.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <random>
#include <stdexcept>

namespace zafolvi::test {

namespace {

// Shifts make the bytes little-endian on any host: 0x01020304 becomes 04 03 02 01.
void u32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void u16(std::vector<std::uint8_t>& b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void f32(std::vector<std::uint8_t>& b, float v) { u32(b, std::bit_cast<std::uint32_t>(v)); }

// Advances the caller's generator, so adding or moving a layer changes the values of those created
// after it.
std::vector<float> casuali(std::mt19937& g, std::size_t n, double scala, double media = 0) {
  std::normal_distribution<double> d(media, scala);
  std::vector<float> v(n);
  for (auto& x : v) x = static_cast<float>(d(g));
  return v;
}

// Zero-padded convolution, HWIO weights, stride 1.
Immagine convHWIO(const Immagine& x, const PesiDenoise::Strato& s, bool relu) {
  if (x.c != s.ingresso) throw std::logic_error("channels of " + s.nome);
  Immagine y(x.h, x.w, s.uscita);
  // Half the side keeps the image size for odd kernels: 1 for side 3, 0 for side 1.
  const int p = s.lato / 2;
  for (int r = 0; r < x.h; ++r)
    for (int q = 0; q < x.w; ++q)
      for (int o = 0; o < s.uscita; ++o) {
        double t = 0;
        for (int ky = 0; ky < s.lato; ++ky)
          for (int kx = 0; kx < s.lato; ++kx) {
            const int yy = r + ky - p, xx = q + kx - p;
            // Skipping a position outside the image is the same as reading a zero there.
            if (yy < 0 || yy >= x.h || xx < 0 || xx >= x.w) continue;
            // The output index runs fastest in the weights. For side 3, 4 inputs and 16 outputs,
            // ky = 1, kx = 0, i = 2, o = 5 is value ((3 + 0) * 4 + 2) * 16 + 5 = 229.
            for (int i = 0; i < s.ingresso; ++i)
              t += x.at(yy, xx, i) *
                   s.valori[((std::size_t(ky) * s.lato + kx) * s.ingresso + i) * s.uscita + o];
          }
        y.at(r, q, o) = relu ? std::max(t, 0.0) : t;
      }
  return y;
}

// Averages 2x2 blocks; an odd last row or column is dropped by the integer division.
Immagine media2(const Immagine& x) {
  Immagine y(x.h / 2, x.w / 2, x.c);
  for (int r = 0; r < y.h; ++r)
    for (int q = 0; q < y.w; ++q)
      for (int k = 0; k < x.c; ++k)
        y.at(r, q, k) = 0.25 * (x.at(2 * r, 2 * q, k) + x.at(2 * r, 2 * q + 1, k) +
                                x.at(2 * r + 1, 2 * q, k) + x.at(2 * r + 1, 2 * q + 1, k));
  return y;
}

// The channels of a come first, then those of b. The size is taken from a, so b must have the same
// sides.
Immagine concatena(const Immagine& a, const Immagine& b) {
  Immagine y(a.h, a.w, a.c + b.c);
  for (int r = 0; r < a.h; ++r)
    for (int q = 0; q < a.w; ++q) {
      for (int k = 0; k < a.c; ++k) y.at(r, q, k) = a.at(r, q, k);
      for (int k = 0; k < b.c; ++k) y.at(r, q, a.c + k) = b.at(r, q, k);
    }
  return y;
}

// Adds the flat arrays, so both images must have the same shape; nothing checks it.
Immagine somma(const Immagine& a, const Immagine& b) {
  Immagine y = a;
  for (std::size_t i = 0; i < y.v.size(); ++i) y.v[i] += b.v[i];
  return y;
}

// ---- restoration reference, channel semantics of the weights' NCHW world ----

Immagine unshuffle(const Immagine& x) {
  // Each 2x2 block becomes four adjacent channels: row 1, column 0 of channel 2 goes to channel 4
  // * 2 + 2 * 1 + 0 = 10.
  Immagine y(x.h / 2, x.w / 2, x.c * 4);
  for (int r = 0; r < y.h; ++r)
    for (int q = 0; q < y.w; ++q)
      for (int c = 0; c < x.c; ++c)
        for (int dy = 0; dy < 2; ++dy)
          for (int dx = 0; dx < 2; ++dx)
            y.at(r, q, 4 * c + 2 * dy + dx) = x.at(2 * r + dy, 2 * q + dx, c);
  return y;
}

// The exact inverse of unshuffle(), for a channel count divisible by 4.
Immagine shuffle(const Immagine& x) {
  Immagine y(x.h * 2, x.w * 2, x.c / 4);
  for (int r = 0; r < x.h; ++r)
    for (int q = 0; q < x.w; ++q)
      for (int c = 0; c < y.c; ++c)
        for (int dy = 0; dy < 2; ++dy)
          for (int dx = 0; dx < 2; ++dx)
            y.at(2 * r + dy, 2 * q + dx, c) = x.at(r, q, 4 * c + 2 * dy + dx);
  return y;
}

// Layers of the restoration network, finding their weights by name prefix. It holds only a
// reference, so the weights must outlive it.
struct Dopo {
  const PesiDopo& p;

  const TensoreProva& t(const std::string& n) const {
    auto it = p.tensori.find(n);
    if (it == p.tensori.end()) throw std::logic_error("missing " + n);
    return it->second;
  }
  // Null means the tensor is absent, which conv() takes as no bias; a missing weight throws
  // through t() instead.
  const TensoreProva* opzionale(const std::string& n) const {
    auto it = p.tensori.find(n);
    return it == p.tensori.end() ? nullptr : &it->second;
  }

  Immagine conv(const Immagine& x, const std::string& pre, int passo, int pad, int gruppi = 1,
                bool conBias = true) const {
    const auto& w = t(pre + ".weight");
    const TensoreProva* b = conBias ? opzionale(pre + ".bias") : nullptr;
    const int O = w.forma[0], I = w.forma[1], kh = w.forma[2], kw = w.forma[3];
    // For 8 samples, side 3 with pad 1 and stride 1 keeps 8, while side 2 or side 1 with stride 2
    // and no pad both give 4.
    Immagine y((x.h + 2 * pad - kh) / passo + 1, (x.w + 2 * pad - kw) / passo + 1, O);
    const int opg = O / gruppi;
    for (int r = 0; r < y.h; ++r)
      for (int q = 0; q < y.w; ++q)
        for (int o = 0; o < O; ++o) {
          const int g = o / opg;
          double s = b ? b->valori[std::size_t(o)] : 0.0;
          for (int i = 0; i < I; ++i)
            for (int ky = 0; ky < kh; ++ky)
              for (int kx = 0; kx < kw; ++kx) {
                const int yy = r * passo + ky - pad, xx = q * passo + kx - pad;
                if (yy < 0 || yy >= x.h || xx < 0 || xx >= x.w) continue;
                s += x.at(yy, xx, g * I + i) *
                     w.valori[((std::size_t(o) * I + i) * kh + ky) * kw + kx];
              }
          y.at(r, q, o) = s;
        }
    return y;
  }

  // Normalises each pixel across its channels, with no mixing between positions. The 1e-6 inside
  // the root avoids a division by zero: a pixel whose channels are all equal comes out as b.
  Immagine norma(const Immagine& x, const std::string& pre) const {
    const auto& w = t(pre + ".w").valori;
    const auto& b = t(pre + ".b").valori;
    Immagine y(x.h, x.w, x.c);
    for (int r = 0; r < x.h; ++r)
      for (int q = 0; q < x.w; ++q) {
        double m = 0, v = 0;
        for (int k = 0; k < x.c; ++k) m += x.at(r, q, k);
        m /= x.c;
        for (int k = 0; k < x.c; ++k) v += (x.at(r, q, k) - m) * (x.at(r, q, k) - m);
        v /= x.c;
        for (int k = 0; k < x.c; ++k)
          y.at(r, q, k) =
              (x.at(r, q, k) - m) / std::sqrt(v + 1e-6) * w[std::size_t(k)] + b[std::size_t(k)];
      }
    return y;
  }

  // Multiplies the first c channels by the next c, so the input needs 2c and the result has half
  // as many.
  static Immagine gate(const Immagine& x, int c) {
    Immagine y(x.h, x.w, c);
    for (int r = 0; r < x.h; ++r)
      for (int q = 0; q < x.w; ++q)
        for (int k = 0; k < c; ++k) y.at(r, q, k) = x.at(r, q, k) * x.at(r, q, c + k);
    return y;
  }

  // y = x + t × s, s one value per channel.
  static Immagine piuScalato(const Immagine& x, const Immagine& t, const std::vector<float>& s) {
    Immagine y = x;
    for (int r = 0; r < x.h; ++r)
      for (int q = 0; q < x.w; ++q)
        for (int k = 0; k < x.c; ++k) y.at(r, q, k) += t.at(r, q, k) * s[std::size_t(k)];
    return y;
  }

  // Two residual halves that keep the shape of x: the first mixes neighbours and weighs channels,
  // the second works on each pixel alone. c must be the channel count of x.
  Immagine blocco(const Immagine& x, const std::string& pre, int c) const {
    Immagine t = norma(x, pre + ".n1");
    t = conv(t, pre + ".c1", 1, 0);
    // As many groups as channels makes this depthwise; pad 1 keeps the size with a side of 3.
    t = conv(t, pre + ".c2", 1, 1, 2 * c);
    t = gate(t, c);
    // Starts at zero and becomes the mean of each channel over the image, which .sca turns into
    // one factor per channel.
    Immagine a(1, 1, c);
    for (int r = 0; r < t.h; ++r)
      for (int q = 0; q < t.w; ++q)
        for (int k = 0; k < c; ++k) a.at(0, 0, k) += t.at(r, q, k);
    for (auto& v : a.v) v /= double(t.h) * t.w;
    a = conv(a, pre + ".sca", 1, 0);
    for (int r = 0; r < t.h; ++r)
      for (int q = 0; q < t.w; ++q)
        for (int k = 0; k < c; ++k) t.at(r, q, k) *= a.at(0, 0, k);
    t = conv(t, pre + ".c3", 1, 0);
    // The local t hides the lookup method of the same name, hence this->t.
    const Immagine y = piuScalato(x, t, this->t(pre + ".beta").valori);
    t = norma(y, pre + ".n2");
    t = conv(t, pre + ".c4", 1, 0);
    t = gate(t, c);
    t = conv(t, pre + ".c5", 1, 0);
    return piuScalato(y, t, this->t(pre + ".gamma").valori);
  }
};

}  // namespace

// Returns the first match by linear search. The reference points into strati and is lost if that
// vector grows.
PesiDenoise::Strato& PesiDenoise::strato(const std::string& nome) {
  for (auto& s : strati)
    if (s.nome == nome) return s;
  throw std::logic_error("no layer " + nome);
}

// Adds the layers in file order, so reordering these calls changes the format as well as the
// random values. At least two widths are needed, since c[n - 2] is read.
PesiDenoise pesiDenoiseCasuali(const std::vector<int>& c, std::uint32_t seme) {
  std::mt19937 g(seme);
  PesiDenoise p;
  p.canali = c;
  const int n = static_cast<int>(c.size());
  auto aggiungi = [&](std::string nome, int lato, int in, int out) {
    // A variance of 2 over the fan-in keeps magnitudes steady through ReLU layers: side 3 with 4
    // inputs gives sqrt(2 / 36), about 0.236.
    const double scala = std::sqrt(2.0 / (lato * lato * in));
    p.strati.push_back(
        {std::move(nome), lato, in, out, casuali(g, std::size_t(lato) * lato * in * out, scala)});
  };
  for (int i = 0; i + 1 < n; ++i) {
    aggiungi("e" + std::to_string(i) + "a", 3, i == 0 ? 4 : c[i - 1], c[i]);
    aggiungi("e" + std::to_string(i) + "b", 3, c[i], c[i]);
  }
  aggiungi("fa", 3, c[n - 2], c[n - 1]);
  aggiungi("fb", 3, c[n - 1], c[n - 1]);
  aggiungi("fc", 3, c[n - 1], c[n - 2]);
  for (int i = n - 2; i >= 0; --i) {
    // The width arriving from below: fc's output at the deepest level, the previous decoder
    // layer's after that. Widths {8, 16, 32} give su1 16 to 64, d1a 32 to 16, su0 16 to 64, d0a 24
    // to 8.
    const int k = i == n - 2 ? c[n - 2] : c[i + 1];
    aggiungi("su" + std::to_string(i), 1, k, 4 * k);
    aggiungi("d" + std::to_string(i) + "a", 3, k + c[i], c[i]);
    aggiungi("d" + std::to_string(i) + "b", 3, c[i], c[i]);
  }
  aggiungi("fine", 3, c[0], 4);
  for (auto& v : p.strati.back().valori) v *= 0.1f;  // a residual, as trained
  return p;
}

// No layer names or shapes are stored, so a reader must derive them from the widths and take the
// values in the order of strati.
std::vector<std::uint8_t> fileDenoise(const PesiDenoise& p) {
  std::vector<std::uint8_t> b{'Z', 'A', 'D', 'N'};
  u32(b, 1);
  u32(b, static_cast<std::uint32_t>(p.canali.size()));
  for (int c : p.canali) u32(b, static_cast<std::uint32_t>(c));
  for (const auto& s : p.strati)
    for (float v : s.valori) f32(b, v);
  return b;
}

Immagine riferimentoDenoise(const PesiDenoise& pesi, const Immagine& x) {
  // Needed because strato() is not const; the weights are only read here.
  PesiDenoise& p = const_cast<PesiDenoise&>(pesi);
  const int n = static_cast<int>(p.canali.size());
  std::vector<Immagine> skip;
  Immagine h = x;
  for (int i = 0; i + 1 < n; ++i) {
    // Pooling precedes every level but the first, so skip[i] has the input's sides divided by 2^i.
    if (i > 0) h = media2(h);
    h = convHWIO(h, p.strato("e" + std::to_string(i) + "a"), true);
    h = convHWIO(h, p.strato("e" + std::to_string(i) + "b"), true);
    skip.push_back(h);
  }
  h = media2(h);
  for (const char* nome : {"fa", "fb", "fc"}) h = convHWIO(h, p.strato(nome), true);
  for (int i = n - 2; i >= 0; --i) {
    h = convHWIO(h, p.strato("su" + std::to_string(i)), true);
    // The four sub-pixels are whole runs of k channels, unlike in shuffle(). With k = 16, row 1,
    // column 0, channel 3 reads channel 2 * 16 + 3 = 35, where shuffle() would read 14.
    const int k = h.c / 4;
    Immagine su(h.h * 2, h.w * 2, k);
    for (int r = 0; r < h.h; ++r)
      for (int q = 0; q < h.w; ++q)
        for (int a = 0; a < 2; ++a)
          for (int b = 0; b < 2; ++b)
            for (int ch = 0; ch < k; ++ch)
              su.at(2 * r + a, 2 * q + b, ch) = h.at(r, q, (2 * a + b) * k + ch);
    h = concatena(su, skip[std::size_t(i)]);
    h = convHWIO(h, p.strato("d" + std::to_string(i) + "a"), true);
    h = convHWIO(h, p.strato("d" + std::to_string(i) + "b"), true);
  }
  // No ReLU on the last layer, so the correction added to x can be negative.
  return somma(x, convHWIO(h, p.strato("fine"), false));
}

PesiDopo pesiDopoCasuali(int c0, const std::vector<int>& enc, int medio,
                         const std::vector<int>& dec, std::uint32_t seme, bool bias, int latoGiu) {
  std::mt19937 g(seme);
  PesiDopo p;
  p.larghezza = c0;
  p.enc = enc;
  p.medio = medio;
  p.dec = dec;
  auto metti = [&](const std::string& nome, std::vector<int> forma, double scala,
                   double media = 0) {
    std::size_t n = 1;
    for (int d : forma) n *= std::size_t(d);
    // Values are drawn in call order, but the map keeps tensors sorted by name, which is the order
    // fileDopo() writes.
    p.tensori[nome] = {std::move(forma), casuali(g, n, scala, media)};
  };
  auto conv = [&](const std::string& pre, int o, int i, int k, bool conBias = true) {
    metti(pre + ".weight", {o, i, k, k}, std::sqrt(1.0 / (i * k * k)));
    // A bias needs both flags, so the up layers have none even when bias is true.
    if (bias && conBias) metti(pre + ".bias", {o}, 0.05);
  };
  auto blocco = [&](const std::string& pre, int c) {
    for (const char* n : {".n1", ".n2"}) {
      // Scales are drawn around 1 and offsets around 0, which keeps the normalisation close to
      // neutral.
      metti(pre + n + ".w", {1, c, 1, 1}, 0.1, 1.0);
      metti(pre + n + ".b", {1, c, 1, 1}, 0.05);
    }
    conv(pre + ".c1", 2 * c, c, 1);
    // Depthwise, so each filter has one input: the second dimension is 1.
    metti(pre + ".c2.weight", {2 * c, 1, 3, 3}, 0.3);
    if (bias) metti(pre + ".c2.bias", {2 * c}, 0.05);
    conv(pre + ".sca", c, c, 1);
    conv(pre + ".c3", c, c, 1);
    conv(pre + ".c4", 2 * c, c, 1);
    conv(pre + ".c5", c, c, 1);
    metti(pre + ".beta", {1, c, 1, 1}, 0.3);
    metti(pre + ".gamma", {1, c, 1, 1}, 0.3);
  };
  // The 12 inputs are the 3 image channels after unshuffle() has multiplied them by 4.
  conv("su", c0, 12, 3);
  int c = c0;
  for (std::size_t i = 0; i < enc.size(); ++i) {
    for (int j = 0; j < enc[i]; ++j)
      blocco("enc." + std::to_string(i) + "." + std::to_string(j), c);
    conv("down." + std::to_string(i), 2 * c, c, latoGiu);
    c *= 2;
  }
  for (int i = 0; i < medio; ++i) blocco("medio." + std::to_string(i), c);
  for (std::size_t i = 0; i < dec.size(); ++i) {
    // Doubling before shuffle() divides by 4 halves the width overall: 64 channels become 128,
    // then 32.
    conv("up." + std::to_string(i) + ".0", 2 * c, c, 1, false);
    c /= 2;
    for (int j = 0; j < dec[i]; ++j)
      blocco("dec." + std::to_string(i) + "." + std::to_string(j), c);
  }
  // Expects c0 channels, so dec must have as many levels as enc for the width to be back there.
  conv("giu", 12, c0, 3);
  for (auto& v : p.tensori["giu.weight"].valori) v *= 0.1f;
  return p;
}

std::string testaDopo(const PesiDopo& p) {
  auto lista = [](const std::vector<int>& v) {
    std::string s = "[";
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (i) s += ',';
      s += std::to_string(v[i]);
    }
    return s + "]";
  };
  return "{\"larghezza\":" + std::to_string(p.larghezza) + ",\"enc\":" + lista(p.enc) +
         ",\"medio\":" + std::to_string(p.medio) + ",\"dec\":" + lista(p.dec) + "}";
}

// Gives the bit pattern, 1.0 being 0x3C00, while arrotondaMezzo() gives the rounded value back as
// a float. Values too large for a half become infinity.
std::uint16_t mezzo(float v) { return std::bit_cast<std::uint16_t>(static_cast<_Float16>(v)); }
float arrotondaMezzo(float v) { return static_cast<float>(static_cast<_Float16>(v)); }

std::vector<std::uint8_t> fileDopo(const PesiDopo& p, bool half, const std::string& testa) {
  std::vector<std::uint8_t> b;
  for (char ch : std::string(half ? "ZAH1" : "ZAN1")) b.push_back(static_cast<std::uint8_t>(ch));
  // A caller's header is written as it is, without checking it against the tensors, so the two can
  // be made to disagree.
  const std::string t = testa.empty() ? testaDopo(p) : testa;
  u32(b, static_cast<std::uint32_t>(t.size()));
  b.insert(b.end(), t.begin(), t.end());
  u32(b, static_cast<std::uint32_t>(p.tensori.size()));
  // Each entry is its name length in 16 bits, the name, the rank in one byte, the dimensions in 32
  // bits, then the values with no padding.
  for (const auto& [nome, tensore] : p.tensori) {
    u16(b, static_cast<std::uint16_t>(nome.size()));
    b.insert(b.end(), nome.begin(), nome.end());
    b.push_back(static_cast<std::uint8_t>(tensore.forma.size()));
    for (int d : tensore.forma) u32(b, static_cast<std::uint32_t>(d));
    for (float v : tensore.valori) half ? u16(b, mezzo(v)) : f32(b, v);
  }
  return b;
}

// Works at half the image's resolution between unshuffle() and the last shuffle(), and adds the
// result to x as a correction.
Immagine riferimentoDopo(const PesiDopo& p, const Immagine& x) {
  Dopo d{p};
  const Immagine u = unshuffle(x);
  Immagine h = d.conv(u, "su", 1, 1);
  int c = p.larghezza;
  std::vector<Immagine> skip;
  for (std::size_t i = 0; i < p.enc.size(); ++i) {
    for (int j = 0; j < p.enc[i]; ++j)
      h = d.blocco(h, "enc." + std::to_string(i) + "." + std::to_string(j), c);
    skip.push_back(h);
    // Stride 2 without padding halves even sides whether the kernel side is 1 or 2.
    h = d.conv(h, "down." + std::to_string(i), 2, 0);
    c *= 2;
  }
  for (int i = 0; i < p.medio; ++i) h = d.blocco(h, "medio." + std::to_string(i), c);
  for (std::size_t i = 0; i < p.dec.size(); ++i) {
    h = d.conv(h, "up." + std::to_string(i) + ".0", 1, 0, 1, false);
    h = shuffle(h);
    // Skips are used deepest first and are added, not concatenated. dec must not have more levels
    // than enc, or the index wraps below zero.
    h = somma(h, skip[p.enc.size() - 1 - i]);
    c /= 2;
    for (int j = 0; j < p.dec[i]; ++j)
      h = d.blocco(h, "dec." + std::to_string(i) + "." + std::to_string(j), c);
  }
  h = shuffle(d.conv(h, "giu", 1, 1));
  return somma(x, h);
}

void scriviFile(const std::string& percorso, const std::vector<std::uint8_t>& byte) {
  // An existing file is replaced. A failed open leaves the stream in a failed state, so the test
  // after the write reports that too.
  std::ofstream f(percorso, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(byte.data()), static_cast<std::streamsize>(byte.size()));
  if (!f) throw std::runtime_error("cannot write " + percorso);
}

}  // namespace zafolvi::test
