#pragma once
// The one parser for numbers that come from outside (command line, environment,
// settings): plain decimal only, whatever the process locale says. No NaN, no
// infinity, no hexadecimal, no leading or trailing garbage.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zafolvi::platform {

// "12", "-0.5", "+3.", ".25", "1e-3" parse; "", "nan", "inf", "0x10", "1,5", " 2" do not.
std::optional<double> parseDecimal(std::string_view text);

// Decimal integer with optional sign; fails on overflow or anything else.
std::optional<std::int64_t> parseInteger(std::string_view text);

// Numbers written into files and metadata, never in the process locale's
// form (the windowed application runs with the user's locale, where the
// decimal point may be a comma): the shortest text that reads back to the
// same double, and a fixed number of decimals.
std::string formatNumber(double value);
std::string formatFixed(double value, int decimals);

// A double as a float, values beyond the float range limited to its ends
// (a plain cast of such a value is undefined); NaN stays NaN.
float toFloatClamped(double value);

}  // namespace zafolvi::platform
