#pragma once
// The settings file's own form of the store's values. JSON texts must be
// UTF-8, but a stored text may be any bytes (a Linux folder name): such a text
// is written as the one-member object {"zafolvi.byte": "<hex of its bytes>"}
// and read back into the same bytes. Nesting is measured on the raw text, so
// a file too deep for the parser's and writer's recursion is refused before
// it is parsed.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string_view>

namespace zafolvi::platform::defaultsfile {

bool validUtf8(std::string_view text);

nlohmann::json toFile(const nlohmann::json& value);
nlohmann::json fromFile(nlohmann::json value);

// The deepest nesting of arrays and objects in a JSON text (strings skipped).
int nesting(std::string_view json);

}  // namespace zafolvi::platform::defaultsfile
