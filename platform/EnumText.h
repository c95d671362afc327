#pragma once
// Enumerations whose cases have text raw values (their stored form and their
// command-line words). Each such enum specialises RawValues<E> with the table
// of (case, raw value) in declaration order.
#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace zafolvi {

template <class E>
struct RawValues;  // static constexpr std::array<std::pair<E, std::string_view>, N> table

template <class E>
constexpr std::string_view rawValue(E e) {
  for (const auto& [c, text] : RawValues<E>::table)
    if (c == e) return text;
  return {};
}

// Exact, case-sensitive match; anything else gives no value.
template <class E>
constexpr std::optional<E> fromRawValue(std::string_view text) {
  for (const auto& [c, raw] : RawValues<E>::table)
    if (raw == text) return c;
  return std::nullopt;
}

template <class E>
constexpr auto allCases() {
  constexpr auto& t = RawValues<E>::table;
  std::array<E, t.size()> cases{};
  for (std::size_t i = 0; i < t.size(); ++i) cases[i] = t[i].first;
  return cases;
}

}  // namespace zafolvi
