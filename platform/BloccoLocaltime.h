#pragma once
// LibRaw and Exiv2 turn the times stored in files into dates with the C
// library's localtime(), whose result is one buffer shared by every thread:
// two files parsed at once could swap or mix their dates. Every call into
// them that parses a file holds this lock.
#include <mutex>

namespace zafolvi::platform {

std::mutex& bloccoLocaltime();

}  // namespace zafolvi::platform
