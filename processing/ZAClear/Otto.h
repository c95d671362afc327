#pragma once
// Eight floats at a time for the pixel loops whose comparisons the
// compiler's vectoriser does not take (they might raise floating-point
// exceptions, so it will not run them unconditionally). A loop is written
// once as a template over V, then run with V = Otto over the row and with V =
// float over the pixels past the last eight: the same operations in the same
// order either way, so both give the same bits as the plain loop.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

// The baseline clone passes these vectors in two halves; they never cross a
// call into another object file. (The warning comes at the end of the file,
// so it stays off for the rest of it.)
#pragma GCC diagnostic ignored "-Wpsabi"

// For everything that the loops call: a function left out of line would be
// built for the baseline only, not for the vector clones that call it.
#define ZAFOLVI_IN_LINEA [[gnu::always_inline]] inline

namespace zafolvi::ZAClear::detail {

using Otto = float __attribute__((vector_size(32)));
using OttoInteri = std::int32_t __attribute__((vector_size(32)));
inline constexpr std::ptrdiff_t kOtto = sizeof(Otto) / sizeof(float);

ZAFOLVI_IN_LINEA std::int32_t intero(float v) { return static_cast<std::int32_t>(v); }
ZAFOLVI_IN_LINEA float reale(std::int32_t v) { return static_cast<float>(v); }
ZAFOLVI_IN_LINEA OttoInteri intero(const Otto& v) { return __builtin_convertvector(v, OttoInteri); }
ZAFOLVI_IN_LINEA Otto reale(const OttoInteri& v) { return __builtin_convertvector(v, Otto); }

template <class V>
ZAFOLVI_IN_LINEA V carica(const float* p) {
  V v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
template <class V>
ZAFOLVI_IN_LINEA void salva(float* p, const V& v) {
  std::memcpy(p, &v, sizeof v);
}

// std::max and std::min, with their results when a value is not a number.
template <class V>
ZAFOLVI_IN_LINEA V massimo(const V& a, const V& b) {
  return a < b ? b : a;
}
template <class V>
ZAFOLVI_IN_LINEA V minimo(const V& a, const V& b) {
  return b < a ? b : a;
}
// std::fabs.
ZAFOLVI_IN_LINEA float assoluto(float v) { return std::fabs(v); }
ZAFOLVI_IN_LINEA Otto assoluto(const Otto& v) {
  return __builtin_bit_cast(Otto, __builtin_bit_cast(OttoInteri, v) & 0x7fffffff);
}
// std::clamp(v, lo, hi).
template <class V>
ZAFOLVI_IN_LINEA V limita(const V& v, const V& lo, const V& hi) {
  return minimo(massimo(v, lo), hi);
}

// passo<V>(j) for j = 0, 8, ... while eight fit in n, then one by one;
// passo's operator() is to be marked ZAFOLVI_IN_LINEA_LAMBDA.
#define ZAFOLVI_IN_LINEA_LAMBDA __attribute__((always_inline))
template <class Passo>
ZAFOLVI_IN_LINEA void perOgni(std::ptrdiff_t n, Passo&& passo) {
  std::ptrdiff_t j = 0;
  for (; j + kOtto <= n; j += kOtto) passo.template operator()<Otto>(j);
  for (; j < n; ++j) passo.template operator()<float>(j);
}

}  // namespace zafolvi::ZAClear::detail
