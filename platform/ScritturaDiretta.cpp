#include "platform/ScritturaDiretta.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <future>
#include <new>
#include <optional>

#include "platform/RiservaMappe.h"

namespace zafolvi::platform {

namespace {

// One buffer's worth: large enough for the disk to stream, small enough to
// cost little memory beside a conversion's planes.
constexpr std::size_t kPezzo = std::size_t{8} << 20;

// All of one buffer at `posizione`; a short write goes on where it stopped.
EsitoDiretto pezzo(int fd, std::uint64_t posizione, const std::uint8_t* dati, std::size_t byte) {
  EsitoDiretto e;
  while (e.scritti < byte) {
    const ssize_t n =
        ::pwrite(fd, dati + e.scritti, byte - e.scritti, static_cast<off_t>(posizione + e.scritti));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      e.errore = n < 0 ? errno : EIO;
      return e;
    }
    e.scritti += static_cast<std::size_t>(n);
  }
  return e;
}

struct Buffer {
  std::uint8_t* dati;
  explicit Buffer() : dati(static_cast<std::uint8_t*>(prendiMappa(kPezzo))) {}
  ~Buffer() { rendiMappa(dati, kPezzo); }
  Buffer(const Buffer&) = delete;
  Buffer& operator=(const Buffer&) = delete;
};

}  // namespace

EsitoDiretto scriviDiretto(int diretto, std::uint64_t posizione, const std::uint8_t* dati,
                           std::size_t byte) noexcept {
  std::optional<Buffer> buffer[2];  // mappings, aligned far beyond what direct writes need
  try {
    buffer[0].emplace();
    buffer[1].emplace();
  } catch (const std::bad_alloc&) {
    return {0, ENOMEM};
  }
  EsitoDiretto fatto;
  // The buffer on its way: a write on a thread of its own, or one already
  // made on this thread when no thread was to be had.
  std::future<EsitoDiretto> inVolo;
  EsitoDiretto giaScritto;
  bool sincrono = false;
  std::size_t inviati = 0, inVoloByte = 0;
  // Waits for the buffer on its way; false when it failed.
  auto attendi = [&] {
    if (!inVolo.valid() && !sincrono) return true;
    const EsitoDiretto e = sincrono ? giaScritto : inVolo.get();
    sincrono = false;
    fatto.scritti += e.scritti;
    fatto.errore = e.errore;
    return e.errore == 0 && e.scritti == inVoloByte;
  };
  for (int i = 0; inviati < byte; i ^= 1) {
    const std::size_t n = std::min(kPezzo, byte - inviati);
    std::memcpy(buffer[i]->dati, dati + inviati, n);
    if (!attendi()) return fatto;
    const std::uint8_t* b = buffer[i]->dati;
    const std::uint64_t a = posizione + inviati;
    try {
      inVolo = std::async(std::launch::async, [=] { return pezzo(diretto, a, b, n); });
    } catch (...) {  // no thread (or no memory for one): this one writes
      giaScritto = pezzo(diretto, a, b, n);
      sincrono = true;
    }
    inVoloByte = n;
    inviati += n;
  }
  attendi();
  return fatto;
}

}  // namespace zafolvi::platform
