#pragma once
// The developer's image buffers are hundreds of megabytes, touched once
// each: in 4 KiB pages that is tens of thousands of page faults, which cost
// as much as the work itself. They are asked for in 2 MiB pages where the
// kernel offers them (transparent huge pages on request); elsewhere this
// changes nothing.
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace zafolvi::platform::rawmemory {

// Marks [data, data + bytes) as preferring huge pages, before it is touched.
void preferHugePages(void* data, std::size_t bytes);

// An allocator that leaves its elements uninitialised: a buffer that a
// parallel loop fills first, so that its pages are first touched (and
// zeroed by the kernel) by the threads that fill them, not by one serial
// zero fill.
template <typename T>
struct Uninitialised : std::allocator<T> {
  using std::allocator<T>::allocator;
  template <typename U>
  struct rebind {
    using other = Uninitialised<U>;
  };
  template <typename U>
  void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
    ::new (static_cast<void*>(p)) U;
  }
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

template <typename T>
using LargeBuffer = std::vector<T, Uninitialised<T>>;

// v.resize(count) from empty, with its storage marked before it is filled.
template <typename T, typename A>
void resizeLarge(std::vector<T, A>& v, std::size_t count) {
  v = std::vector<T, A>();
  v.reserve(count);
  preferHugePages(v.data(), count * sizeof(T));
  v.resize(count);
}

}  // namespace zafolvi::platform::rawmemory
