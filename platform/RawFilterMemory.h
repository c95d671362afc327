#pragma once
// The developer's image buffers are hundreds of megabytes, touched once
// each: in 4 KiB pages that is tens of thousands of page faults, which cost
// as much as the work itself. They are asked for in 2 MiB pages where the
// kernel offers them (transparent huge pages on request); elsewhere this
// changes nothing.
#include <cstddef>
#include <vector>

namespace zafolvi::platform::rawmemory {

// Marks [data, data + bytes) as preferring huge pages, before it is touched.
void preferHugePages(void* data, std::size_t bytes);

// v.resize(count) from empty, with its storage marked before it is filled.
template <typename T>
void resizeLarge(std::vector<T>& v, std::size_t count) {
  v = std::vector<T>();
  v.reserve(count);
  preferHugePages(v.data(), count * sizeof(T));
  v.resize(count);
}

}  // namespace zafolvi::platform::rawmemory
