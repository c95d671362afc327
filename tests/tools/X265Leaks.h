#pragma once
// x265 (inside libheif) keeps about 1 KiB per 10-bit encoder it never frees;
// that leak is not ours, so tests that write HEIF files do not count it.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define ZAFOLVI_X265_LEAKS_IGNORED __lsan::ScopedDisabler x265Leaks
#else
#define ZAFOLVI_X265_LEAKS_IGNORED
#endif
