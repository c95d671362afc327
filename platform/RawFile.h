#pragma once
// Whether a file is a camera RAW image: a regular file (never a FIFO or a
// device), whose extension is one of the RAW formats LibRaw reads (any letter
// case), and which LibRaw opens (no unpacking). A text file named .CR2 is not.
#include <string>
#include <string_view>

namespace zafolvi::platform {

bool isRawFile(const std::string& path);

// The extension test alone (without the dot; any letter case).
bool hasRawExtension(std::string_view path);

}  // namespace zafolvi::platform
