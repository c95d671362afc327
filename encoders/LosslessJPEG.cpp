#include "encoders/LosslessJPEG.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace zafolvi::LosslessJPEG {

namespace {

constexpr int kCategorie = 17;  // difference categories 0 ... 16
constexpr int kRiservato = 17;  // keeps every real code from being all 1-bits

struct Codici {
  std::array<std::uint32_t, kCategorie> codice{};
  std::array<int, kCategorie> lunghezza{};
};

// Canonical codes (T.81 Annex C) from BITS and HUFFVAL.
Codici codiciCanonici(const TabellaHuffman& t) {
  Codici c;
  std::uint32_t codice = 0;
  std::size_t k = 0;
  for (int l = 1; l <= 16; ++l) {
    for (int n = 0; n < t.bits[l]; ++n) {
      const std::uint8_t s = t.huffval[k++];
      c.codice[s] = codice++;
      c.lunghezza[s] = l;
    }
    codice <<= 1;
  }
  return c;
}

// Packs bits most significant first, stuffing a 0x00 after every 0xFF. The
// caller sizes the buffer for the worst case, so no write is checked here.
class Bit {
 public:
  explicit Bit(std::uint8_t* out) : out_(out) {}
  // n at most 31 bits.
  void put(std::uint32_t value, int n) {
    acc_ = (acc_ << n) | value;
    count_ += n;
    if (count_ < 32) return;
    count_ -= 32;
    const auto w = static_cast<std::uint32_t>(acc_ >> count_);
    // Four bytes at once unless one of them is 0xFF (then it needs its 0x00).
    if ((((~w) - 0x01010101u) & w & 0x80808080u) == 0) {
      const std::uint32_t be = __builtin_bswap32(w);
      std::memcpy(out_, &be, 4);
      out_ += 4;
    } else {
      for (int shift = 24; shift >= 0; shift -= 8) byte(static_cast<std::uint8_t>(w >> shift));
    }
  }
  // Writes the whole bytes left, then fills the last partial byte with 1-bits.
  std::uint8_t* finish() {
    while (count_ >= 8) {
      count_ -= 8;
      byte(static_cast<std::uint8_t>(acc_ >> count_));
    }
    if (count_ > 0) {
      const int pad = 8 - count_;
      byte(static_cast<std::uint8_t>((acc_ << pad) | ((1u << pad) - 1)));
      count_ = 0;
    }
    return out_;
  }

 private:
  void byte(std::uint8_t b) {
    *out_++ = b;
    if (b == 0xFF) *out_++ = 0;
  }
  std::uint64_t acc_ = 0;
  int count_ = 0;
  std::uint8_t* out_;
};

void put16(std::uint8_t*& p, unsigned v) {
  *p++ = static_cast<std::uint8_t>(v >> 8);
  *p++ = static_cast<std::uint8_t>(v);
}

// One tile with `componenti` interleaved components, `colonne` columns and
// `righe` rows; riempi(i, row) writes the colonne x componenti samples of
// coded row i.
template <class Riempi>
std::optional<std::vector<std::uint8_t>> codifica(int componenti, int colonne, int righe,
                                                  Riempi riempi) {
  assert(colonne >= 0 && colonne <= 65535 && righe >= 0 && righe <= 65535);
  if (colonne == 0 || righe == 0) return std::nullopt;
  const std::size_t perRiga = static_cast<std::size_t>(colonne) * componenti;
  // Per-thread scratch: tiles are encoded by many threads, each reuses its own.
  thread_local std::vector<std::uint16_t> riga;
  thread_local std::vector<std::int16_t> differenze;
  thread_local std::vector<std::uint8_t> uscita;
  riga.resize(perRiga);
  differenze.resize(perRiga * righe);

  std::array<std::uint32_t, kCategorie> frequenze{};
  std::array<std::uint16_t, 4> primo{};  // column 0 of the row above, per component
  for (int i = 0; i < righe; ++i) {
    riempi(i, riga.data());
    std::int16_t* d = differenze.data() + perRiga * i;
    for (int c = 0; c < componenti; ++c) {
      const std::uint16_t predetto = i == 0 ? 32768 : primo[c];
      d[c] = static_cast<std::int16_t>(static_cast<std::uint16_t>(riga[c] - predetto));
      primo[c] = riga[c];
    }
    for (std::size_t k = componenti; k < perRiga; ++k)
      d[k] = static_cast<std::int16_t>(static_cast<std::uint16_t>(riga[k] - riga[k - componenti]));
    for (std::size_t k = 0; k < perRiga; ++k) ++frequenze[categoria(d[k])];
  }

  const auto tabella = huffmanTable(frequenze);
  if (!tabella) return std::nullopt;
  const Codici codici = codiciCanonici(*tabella);

  std::uint64_t bits = 0;
  for (int s = 0; s < kCategorie; ++s)
    bits += std::uint64_t{frequenze[s]} * (codici.lunghezza[s] + (s < 16 ? s : 0));
  const std::size_t intestazione = 2 + (2 + 8 + 3 * componenti) +
                                   (2 + 19 + tabella->huffval.size()) + (2 + 6 + 2 * componenti) +
                                   2;
  // Every coded byte may be followed by a stuffed zero: twice the bytes at most.
  uscita.resize(intestazione + 2 * (bits / 8 + 2));

  std::uint8_t* p = uscita.data();
  put16(p, 0xFFD8);
  put16(p, 0xFFC3);
  put16(p, 8 + 3 * componenti);
  *p++ = 16;
  put16(p, righe);
  put16(p, colonne);
  *p++ = static_cast<std::uint8_t>(componenti);
  for (int c = 1; c <= componenti; ++c) {
    *p++ = static_cast<std::uint8_t>(c);
    *p++ = 0x11;
    *p++ = 0;
  }
  put16(p, 0xFFC4);
  put16(p, 19 + tabella->huffval.size());
  *p++ = 0x00;
  for (int l = 1; l <= 16; ++l) *p++ = tabella->bits[l];
  for (std::uint8_t s : tabella->huffval) *p++ = s;
  put16(p, 0xFFDA);
  put16(p, 6 + 2 * componenti);
  *p++ = static_cast<std::uint8_t>(componenti);
  for (int c = 1; c <= componenti; ++c) {
    *p++ = static_cast<std::uint8_t>(c);
    *p++ = 0x00;
  }
  *p++ = 1;  // Ss: predictor 1
  *p++ = 0;  // Se
  *p++ = 0;  // Ah/Al: no point transform

  Bit out(p);
  const std::size_t totale = perRiga * righe;
  for (std::size_t k = 0; k < totale; ++k) {
    const std::int32_t d = differenze[k];
    const int s = categoria(d);
    if (s == 0 || s == 16) {
      out.put(codici.codice[s], codici.lunghezza[s]);
    } else {
      // Negative differences carry the low bits of their one's complement.
      const std::uint32_t extra = static_cast<std::uint32_t>(d < 0 ? d - 1 : d) & ((1u << s) - 1);
      out.put((codici.codice[s] << s) | extra, codici.lunghezza[s] + s);
    }
  }
  p = out.finish();
  put16(p, 0xFFD9);
  assert(static_cast<std::size_t>(p - uscita.data()) <= uscita.size());
  return std::vector<std::uint8_t>(uscita.data(), p);
}

// Copies `count` samples of `channels` interleaved channels from source row
// `row`, starting at column x0 and repeating the last column past the edge.
void copiaRiga(const std::uint16_t* row, int width, int channels, int x0, int count,
               std::uint16_t* out) {
  if (x0 + count <= width) {
    std::memcpy(out, row + static_cast<std::size_t>(x0) * channels,
                sizeof(std::uint16_t) * count * channels);
    return;
  }
  for (int j = 0; j < count; ++j) {
    const std::size_t x = static_cast<std::size_t>(std::min(x0 + j, width - 1));
    for (int c = 0; c < channels; ++c) out[j * channels + c] = row[x * channels + c];
  }
}

std::optional<std::vector<std::uint8_t>> tile(std::span<const std::uint16_t> samples, int width,
                                              int height, int x0, int y0, int side, int channels,
                                              int componenti, int colonne) {
  assert(width > 0 && height > 0 && x0 >= 0 && x0 < width && y0 >= 0 && y0 < height);
  assert(samples.size() >= static_cast<std::size_t>(width) * height * channels);
  return codifica(componenti, colonne, side, [&](int i, std::uint16_t* out) {
    const std::size_t y = static_cast<std::size_t>(std::min(y0 + i, height - 1));
    copiaRiga(samples.data() + y * width * channels, width, channels, x0, side, out);
  });
}

}  // namespace

std::optional<TabellaHuffman> huffmanTable(std::span<const std::uint32_t> frequenze) {
  assert(frequenze.size() <= kCategorie);
  std::array<std::uint64_t, kCategorie + 1> freq{};
  bool qualcuno = false;
  for (std::size_t i = 0; i < frequenze.size() && i < kCategorie; ++i) {
    freq[i] = frequenze[i];
    qualcuno = qualcuno || freq[i] != 0;
  }
  if (!qualcuno) return std::nullopt;
  freq[kRiservato] = 1;

  // Annex K.2: code sizes by repeatedly merging the two least frequent
  // symbols; among equal frequencies the highest symbol goes first.
  std::array<int, kCategorie + 1> lunghezza{};
  std::array<int, kCategorie + 1> seguente;
  seguente.fill(-1);
  for (;;) {
    int v1 = -1;
    for (int i = 0; i <= kRiservato; ++i)
      if (freq[i] != 0 && (v1 < 0 || freq[i] <= freq[v1])) v1 = i;
    int v2 = -1;
    for (int i = 0; i <= kRiservato; ++i)
      if (i != v1 && freq[i] != 0 && (v2 < 0 || freq[i] <= freq[v2])) v2 = i;
    if (v2 < 0) break;
    freq[v1] += freq[v2];
    freq[v2] = 0;
    ++lunghezza[v1];
    while (seguente[v1] >= 0) {
      v1 = seguente[v1];
      ++lunghezza[v1];
    }
    seguente[v1] = v2;
    ++lunghezza[v2];
    while (seguente[v2] >= 0) {
      v2 = seguente[v2];
      ++lunghezza[v2];
    }
  }

  std::array<int, 40> bits{};
  for (int s = 0; s <= kRiservato; ++s)
    if (lunghezza[s] > 0) ++bits[lunghezza[s]];
  // Annex K.3: no code longer than 16 bits.
  for (int i = 39; i > 16; --i) {
    while (bits[i] > 0) {
      int j = i - 2;
      while (bits[j] == 0) --j;
      bits[i] -= 2;
      bits[i - 1] += 1;
      bits[j + 1] += 2;
      bits[j] -= 1;
    }
  }
  int i = 16;
  while (i > 0 && bits[i] == 0) --i;
  if (i == 0) return std::nullopt;
  --bits[i];  // the reserved code, always the last of the longest length

  TabellaHuffman t;
  for (int l = 1; l <= 16; ++l) t.bits[l] = static_cast<std::uint8_t>(bits[l]);
  for (int l = 1; l < 40; ++l)
    for (int s = 0; s < kCategorie; ++s)
      if (lunghezza[s] == l) t.huffval.push_back(static_cast<std::uint8_t>(s));
  return t;
}

std::optional<std::vector<std::uint8_t>> encodeCFA(std::span<const std::uint16_t> tileOf, int width,
                                                   int height, int x0, int y0, int side) {
  assert(side % 2 == 0);
  return tile(tileOf, width, height, x0, y0, side, 1, 2, side / 2);
}

std::optional<std::vector<std::uint8_t>> encode(std::span<const std::uint16_t> tileOf, int width,
                                                int height, int x0, int y0, int side) {
  return tile(tileOf, width, height, x0, y0, side, 3, 3, side);
}

}  // namespace zafolvi::LosslessJPEG
