#pragma once
// ZAFOLVI_TSAN is 1 in a ThreadSanitizer build (GCC or clang), else 0; and
// the hand-over marks such a build needs where one thread passes work to
// another inside a library the sanitizer cannot see into (TBB's task queues,
// Qt's event queue): what a thread did before consegna(&x) comes before
// what another does after ricevi(&x). In other builds they do nothing.
#if defined(__SANITIZE_THREAD__)
#define ZAFOLVI_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define ZAFOLVI_TSAN 1
#endif
#endif
#ifndef ZAFOLVI_TSAN
#define ZAFOLVI_TSAN 0
#endif

#if ZAFOLVI_TSAN
#include <sanitizer/tsan_interface.h>
#endif

namespace zafolvi::platform {

inline void consegna([[maybe_unused]] const void* segno) {
#if ZAFOLVI_TSAN
  __tsan_release(const_cast<void*>(segno));
#endif
}

inline void ricevi([[maybe_unused]] const void* segno) {
#if ZAFOLVI_TSAN
  __tsan_acquire(const_cast<void*>(segno));
#endif
}

}  // namespace zafolvi::platform
