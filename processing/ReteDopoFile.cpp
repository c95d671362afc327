/*
 * Parses a weights file into its header and a map of named tensors, widening half floats on the
 * way. leggi() walks the bytes strictly in order through one reader, since each length or
 * dimension read decides where the next field starts. The JSON helpers turn a missing key, a wrong
 * type or an out-of-range number into an empty optional, and leggi() then rejects the whole file.
 * Reads past the end arrive as Truncated and give the same empty result.
 */
#include "processing/ReteDopoFile.h"

#include <bit>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/ByteReader.h"

namespace zafolvi::ReteDopoFile {

// Widens by moving the fields: the exponent bias goes from 15 to 127 and the mantissa shifts by 23
// - 10 = 13 bits. For 0x3C00 the exponent 15 becomes 127 and the result is 1.0.
float daMezzo(std::uint16_t h) {
  const std::uint32_t segno = std::uint32_t(h >> 15) << 31;
  const int esponente = (h >> 10) & 0x1f;
  const std::uint32_t mantissa = h & 0x3ff;
  if (esponente == 0) {  // zero or subnormal: mantissa × 2^-24, exact in f32
    const float v = std::ldexp(static_cast<float>(mantissa), -24);
    // Negating, rather than subtracting from zero, keeps the sign of a negative zero.
    return segno ? -v : v;
  }
  // Infinity and NaN keep an all-ones exponent; the rebias below would turn them into ordinary
  // finite numbers.
  if (esponente == 31) return std::bit_cast<float>(segno | 0x7f800000u | (mantissa << 13));
  return std::bit_cast<float>(segno | (std::uint32_t(esponente - 15 + 127) << 23) |
                              (mantissa << 13));
}

namespace {

// An integer of the header within int's range (integers beyond it cannot be
// counts of anything a file holds).
std::optional<int> comeIntero(const nlohmann::json& e) {
  if (!e.is_number_integer()) return std::nullopt;
  // Unsigned values are compared as 64-bit unsigned, because one above the signed range would wrap
  // if fetched as int64.
  if (e.is_number_unsigned()) {
    const auto x = e.get<std::uint64_t>();
    if (x > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(x);
  }
  const auto x = e.get<std::int64_t>();
  if (x < std::numeric_limits<int>::min() || x > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(x);
}

std::optional<std::vector<int>> interi(const nlohmann::json& v) {
  if (!v.is_array()) return std::nullopt;
  std::vector<int> r;
  for (const auto& e : v) {
    const auto x = comeIntero(e);
    if (!x) return std::nullopt;
    r.push_back(*x);
  }
  return r;
}

std::optional<int> intero(const nlohmann::json& o, const char* chiave) {
  auto it = o.find(chiave);
  if (it == o.end()) return std::nullopt;
  return comeIntero(*it);
}

}  // namespace

std::optional<Pesi> leggi(std::span<const std::uint8_t> file) {
  if (file.size() < 13) return std::nullopt;
  try {
    platform::ByteReader r(file);
    const std::string magia = r.text(4);
    if (magia != "ZAN1" && magia != "ZAH1") return std::nullopt;
    const std::uint64_t s = magia == "ZAN1" ? 4 : 2;

    const auto testa = r.take(r.u32());
    // The last argument turns parse exceptions off, so bad JSON comes back as a discarded value;
    // the handler below catches only Truncated.
    const auto json = nlohmann::json::parse(testa.begin(), testa.end(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    Pesi p;
    const auto larghezza = intero(json, "larghezza");
    const auto medio = intero(json, "medio");
    // The key is tested first because operator[] on a const object requires it to exist.
    auto enc = json.contains("enc") ? interi(json["enc"]) : std::nullopt;
    auto dec = json.contains("dec") ? interi(json["dec"]) : std::nullopt;
    if (!larghezza || !medio || !enc || !dec) return std::nullopt;
    p.larghezza = *larghezza;
    p.medio = *medio;
    p.enc = std::move(*enc);
    p.dec = std::move(*dec);
    if (p.dec.size() > p.enc.size()) return std::nullopt;  // a level without its skip

    const std::uint32_t n = r.u32();
    for (std::uint32_t i = 0; i < n; ++i) {
      std::string nome = r.text(r.u16());
      const int rango = r.u8();
      Tensore t;
      // Starting at 1 makes a rank 0 record a single value, while a zero dimension gives an empty
      // tensor.
      std::uint64_t elementi = 1;
      for (int d = 0; d < rango; ++d) {
        const std::int32_t dim = r.i32();
        if (dim < 0) return std::nullopt;
        t.forma.push_back(dim);
        const auto prodotto = platform::checkedMultiply(elementi, static_cast<std::uint64_t>(dim));
        if (!prodotto) return std::nullopt;
        elementi = *prodotto;
      }
      // Dimensions 12, 32, 3, 3 make 3456 values, which take 6912 bytes as f16 or 13824 as f32.
      const auto byte = platform::checkedMultiply(elementi, s);
      if (!byte) return std::nullopt;
      // take() checks that the values lie inside the file before anything is
      // allocated for them.
      platform::ByteReader valori(r.take(*byte));
      t.valori.resize(static_cast<std::size_t>(elementi));
      for (auto& v : t.valori) v = s == 4 ? valori.f32() : daMezzo(valori.u16());
      p.tensori.insert_or_assign(std::move(nome), std::move(t));
    }
    return p;
  } catch (const platform::Truncated&) {
    return std::nullopt;
  }
}

}  // namespace zafolvi::ReteDopoFile
