#pragma once
// Paths as the command line prints them: one path can never look like more
// than one line, or move the terminal's cursor. Control characters (C0, DEL
// and the C1 range in UTF-8) become escapes, "\n", "\t", "\r" or "\xHH", and
// a backslash is doubled, so the printed text tells back the exact bytes.
// Every other byte, the path's UTF-8 included, is printed as it is.
#include <string>
#include <string_view>

namespace zafolvi {

std::string testoStampato(std::string_view path);

}  // namespace zafolvi
