#include "platform/LibRawMemoryStream.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace zafolvi::platform {

LibRawMemoryStream::LibRawMemoryStream(const MemoryFile& file) : file_(file), size_(file.size()) {}

std::size_t LibRawMemoryStream::copy(std::uint8_t* out, std::size_t n) {
  std::size_t done = 0;
  std::size_t start = 0;  // offset of the current part in the file
  for (const auto& part : file_.parts) {
    if (done == n) break;
    const std::size_t end = start + part.size();
    if (pos_ < end) {
      const std::size_t from = pos_ - start;
      const std::size_t k = std::min(n - done, part.size() - from);
      std::memcpy(out + done, part.data() + from, k);
      done += k;
      pos_ += k;
    }
    start = end;
  }
  return done;
}

int LibRawMemoryStream::read(void* out, size_t size, size_t count) {
  if (size == 0 || count == 0) return 0;
  const std::size_t left = pos_ < size_ ? size_ - pos_ : 0;
  const std::size_t whole = std::min(count, left / size);
  // LibRaw's buffer stream copies a trailing partial item too, and counts it
  // as none.
  // size * count may not fit: then it exceeds what is left.
  const std::size_t bytes = count > left / size ? left : size * count;
  copy(static_cast<std::uint8_t*>(out), bytes);
  return static_cast<int>(whole);
}

int LibRawMemoryStream::seek(INT64 offset, int whence) {
  INT64 base = 0;
  if (whence == SEEK_CUR)
    base = static_cast<INT64>(pos_);
  else if (whence == SEEK_END)
    base = static_cast<INT64>(size_);
  else if (whence != SEEK_SET)
    return -1;
  // As LibRaw's buffer stream: clamped to the file, an offset too large to
  // add included (it would wrap around to the other end).
  INT64 target = 0;
  if (__builtin_add_overflow(base, offset, &target))
    target = offset < 0 ? 0 : static_cast<INT64>(size_);
  pos_ = static_cast<std::size_t>(std::clamp<INT64>(target, 0, static_cast<INT64>(size_)));
  return 0;
}

int LibRawMemoryStream::get_char() {
  if (pos_ >= size_) return -1;
  std::uint8_t c = 0;
  copy(&c, 1);
  return c;
}

char* LibRawMemoryStream::gets(char* out, int size) {
  if (size < 1 || pos_ >= size_) return nullptr;
  int i = 0;
  while (i < size - 1 && pos_ < size_) {
    const int c = get_char();
    out[i++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  out[i] = 0;
  return out;
}

int LibRawMemoryStream::scanf_one(const char* format, void* value) {
  // One number or word from the current position, as sscanf reads it; the
  // position moves past what it took and the blank after it.
  char text[64] = {};
  const std::size_t start = pos_;
  std::size_t n = std::min<std::size_t>(sizeof text - 1, size_ - pos_);
  copy(reinterpret_cast<std::uint8_t*>(text), n);
  pos_ = start;
  int consumed = 0;
  std::string f(format);
  f += "%n";
  const int scanned = std::sscanf(text, f.c_str(), value, &consumed);
  if (scanned < 1) return scanned;
  pos_ = std::min(size_, start + static_cast<std::size_t>(consumed));
  while (pos_ < size_) {
    const int c = get_char();
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != 0) {
      --pos_;
      break;
    }
  }
  return scanned;
}

}  // namespace zafolvi::platform
