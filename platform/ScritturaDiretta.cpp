#include "platform/ScritturaDiretta.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <future>
#include <system_error>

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
                           std::size_t byte) {
  Buffer buffer[2];  // mappings, aligned far beyond what direct writes need
  EsitoDiretto fatto;
  std::future<EsitoDiretto> inVolo;
  std::size_t inviati = 0, inVoloByte = 0;
  // Waits for the buffer on its way; false when it failed.
  auto attendi = [&] {
    if (!inVolo.valid()) return true;
    const EsitoDiretto e = inVolo.get();
    fatto.scritti += e.scritti;
    fatto.errore = e.errore;
    return e.errore == 0 && e.scritti == inVoloByte;
  };
  for (int i = 0; inviati < byte; i ^= 1) {
    const std::size_t n = std::min(kPezzo, byte - inviati);
    std::memcpy(buffer[i].dati, dati + inviati, n);
    if (!attendi()) return fatto;
    const std::uint8_t* b = buffer[i].dati;
    const std::uint64_t a = posizione + inviati;
    try {
      inVolo = std::async(std::launch::async, [=] { return pezzo(diretto, a, b, n); });
    } catch (const std::system_error&) {  // no thread to be had: this one writes
      std::promise<EsitoDiretto> subito;
      subito.set_value(pezzo(diretto, a, b, n));
      inVolo = subito.get_future();
    }
    inVoloByte = n;
    inviati += n;
  }
  attendi();
  return fatto;
}

}  // namespace zafolvi::platform
