#pragma once
// A read-only file held in memory as byte ranges one after another: a header
// made for it and image samples left where they already lie. An intermediate
// file that a reader takes this way is never written anywhere.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zafolvi::platform {

struct MemoryFile {
  std::vector<std::span<const std::uint8_t>> parts;  // the holder keeps them alive

  std::size_t size() const {
    std::size_t n = 0;
    for (const auto& p : parts) n += p.size();
    return n;
  }
};

}  // namespace zafolvi::platform
