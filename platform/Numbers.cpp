/*
 * Turns text into numbers and numbers into text with from_chars and to_chars, which ignore the
 * locale. Both parsers check the whole text against their own grammar first, then let from_chars
 * convert it and report what is out of range. Failure comes back as an empty optional from the
 * parsers and as an empty string from the formatters.
 */
#include "platform/Numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace zafolvi::platform {

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Checks the grammar [sign] digits [. digits] [e [sign] digits] before
// from_chars sees it, so only plain decimal forms get through.
bool plainDecimal(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < s.size() && isDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && isDigit(s[i])) ++i, ++digits;
  }
  // Digits on either side of the point count together, so "3." and ".25" pass while "." and "-"
  // stop here.
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t expDigits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++expDigits;
    if (expDigits == 0) return false;
  }
  return i == s.size();
}
}  // namespace

std::optional<double> parseDecimal(std::string_view text) {
  if (!plainDecimal(text)) return std::nullopt;
  std::string_view s = text;
  if (s.front() == '+') s.remove_prefix(1);  // from_chars refuses a plus sign
  double value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The grammar sets no bound on the exponent, so "1e999" gets this far and is refused by the
  // range error.
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<std::int64_t> parseInteger(std::string_view text) {
  std::string_view s = text;
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  // One sign at most: "+-5" is not a number.
  if (text.size() > s.size() && !s.empty() && s.front() == '-') return std::nullopt;
  // Catches "", "+" and "-"; the calls to front() below rely on s not being empty.
  if (s.empty() || (s.front() == '-' && s.size() == 1)) return std::nullopt;
  for (std::size_t i = (s.front() == '-') ? 1 : 0; i < s.size(); ++i)
    if (!isDigit(s[i])) return std::nullopt;
  std::int64_t value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // Overflow ends here: 9223372036854775808 is refused, while the same digits after a minus sign
  // are the lowest int64 and parse.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

float toFloatClamped(double value) {
  if (std::isnan(value)) return static_cast<float>(value);
  constexpr double kMax = std::numeric_limits<float>::max();
  // Infinities are limited too: 1e39 and +infinity both become the largest float.
  return static_cast<float>(value < -kMax ? -kMax : (value > kMax ? kMax : value));
}

std::string formatNumber(double value) {
  char buf[64];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : std::string();
}

std::string formatFixed(double value, int decimals) {
  // The largest double has 309 digits before the point, so with sign and point 89 decimals still
  // fit; a longer result makes to_chars fail and gives an empty string.
  char buf[400];  // room for the widest double in fixed form
  const auto [end, ec] =
      std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  return ec == std::errc() ? std::string(buf, end) : std::string();
}

}  // namespace zafolvi::platform
