#include "platform/RiservaMappe.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#include "platform/Parallel.h"

namespace zafolvi::platform {

namespace {

// The kept pages are zeroed again in runs of this many bytes, one per index
// of a parallel loop.
constexpr std::size_t kStriscia = std::size_t{1} << 20;

struct Pezzo {
  char* dati;
  std::size_t byte;
};

struct Stato {
  std::mutex guardia;
  std::multimap<std::size_t, char*> liberi;  // size -> start, each aligned and whole granules
  std::size_t riservati = 0;                 // bytes in `liberi`
  std::size_t vivi = 0;                      // bytes of mappings handed out and not back
  std::size_t esterni = 0;                   // buffers of the running conversions
  std::size_t picco = 0;                     // most of vivi + esterni since they began
  int conversioni = 0;
};

Stato& stato() {
  static Stato s;
  return s;
}

thread_local UsoRiserva* corrente = nullptr;

// Whole granules for `byte` (at least one); the caller has checked that the
// sum does not wrap.
std::size_t arrotonda(std::size_t byte) {
  return (std::max<std::size_t>(byte, 1) + kGranaMappa - 1) / kGranaMappa * kGranaMappa;
}

// A fresh range of `byte` (whole granules) aligned to a granule, in large
// pages up to the last granule that `usati` fills whole: a large page for
// the few samples in the last one would make most of it resident for nothing.
char* mappaNuova(std::size_t byte, std::size_t usati) {
  void* m = ::mmap(nullptr, byte + kGranaMappa, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                   -1, 0);
  if (m == MAP_FAILED) throw std::bad_alloc();
  char* inizio = static_cast<char*>(m);
  const auto a = reinterpret_cast<std::uintptr_t>(inizio);
  char* allineato = inizio + (kGranaMappa - a % kGranaMappa) % kGranaMappa;
  if (allineato > inizio) ::munmap(inizio, static_cast<std::size_t>(allineato - inizio));
  const std::size_t coda = static_cast<std::size_t>(inizio + byte + kGranaMappa - allineato) - byte;
  if (coda > 0) ::munmap(allineato + byte, coda);
  const std::size_t grandi = usati / kGranaMappa * kGranaMappa;
  if (grandi > 0) ::madvise(allineato, grandi, MADV_HUGEPAGE);
  return allineato;
}

// Pieces over the bound, taken out of the pool (the caller unmaps them
// outside the lock). Smallest first: the large ones serve more asks.
std::vector<Pezzo> oltreIlLimite(Stato& s) {
  std::vector<Pezzo> via;
  const std::size_t usati = s.vivi + s.esterni;
  const std::size_t ammessi = s.picco > usati ? s.picco - usati : 0;
  while (s.riservati > ammessi && !s.liberi.empty()) {
    const auto it = s.liberi.begin();
    via.push_back({it->second, it->first});
    s.riservati -= it->first;
    s.liberi.erase(it);
  }
  return via;
}

// Takes up to `byte` (whole granules) out of the kept pieces: the smallest
// piece that holds all of it, else as many pieces as it takes, largest
// first, the last one cut to what is missing. Called with the lock held.
std::vector<Pezzo> togliPezzi(Stato& s, std::size_t byte) {
  std::vector<Pezzo> presi;
  std::size_t mancano = byte;
  auto it = s.liberi.lower_bound(byte);
  if (it == s.liberi.end() && !s.liberi.empty()) it = std::prev(s.liberi.end());
  while (mancano > 0 && it != s.liberi.end()) {
    Pezzo p{it->second, it->first};
    s.liberi.erase(it);
    s.riservati -= p.byte;
    if (p.byte > mancano) {
      s.liberi.emplace(p.byte - mancano, p.dati + mancano);
      s.riservati += p.byte - mancano;
      p.byte = mancano;
    }
    presi.push_back(p);
    mancano -= p.byte;
    it = s.liberi.empty() ? s.liberi.end() : std::prev(s.liberi.end());
  }
  return presi;
}

void smappa(const std::vector<Pezzo>& pezzi) {
  for (const Pezzo& p : pezzi) ::munmap(p.dati, p.byte);
}

// Zeroes the kept pieces' pages among the first `byte` of `mappa`; those past them
// go back to the kernel, which leaves them zero and takes them out of the
// resident memory (the last granule of an ask is mostly not used).
void azzera(const char* mappa, std::size_t byte, const std::vector<Pezzo>& sporchi) {
  const char* fine = mappa + byte;
  const auto pagina = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  std::vector<Pezzo> strisce;
  for (const Pezzo& p : sporchi) {
    const std::size_t usati =
        fine > p.dati ? std::min(p.byte, static_cast<std::size_t>(fine - p.dati)) : 0;
    const std::size_t tenuti = std::min(p.byte, (usati + pagina - 1) / pagina * pagina);
    if (tenuti < p.byte) ::madvise(p.dati + tenuti, p.byte - tenuti, MADV_DONTNEED);
    for (std::size_t d = 0; d < usati; d += kStriscia)
      strisce.push_back({p.dati + d, std::min(kStriscia, usati - d)});
  }
  parallelFor(static_cast<std::ptrdiff_t>(strisce.size()), [&](std::ptrdiff_t i) {
    std::memset(strisce[static_cast<std::size_t>(i)].dati, 0,
                strisce[static_cast<std::size_t>(i)].byte);
  });
}

}  // namespace

void* prendiMappa(std::size_t byte) {
  if (byte > std::numeric_limits<std::size_t>::max() / 2) throw std::bad_alloc();
  const std::size_t intero = arrotonda(byte);
  Stato& s = stato();
  std::vector<Pezzo> presi;
  {
    std::lock_guard<std::mutex> lock(s.guardia);
    presi = togliPezzi(s, intero);
    s.vivi += intero;
    s.picco = std::max(s.picco, s.vivi + s.esterni);
  }

  char* mappa = nullptr;
  std::vector<Pezzo> sporchi;
  if (presi.size() == 1 && presi[0].byte == intero) {
    mappa = presi[0].dati;
    sporchi.push_back({mappa, intero});
  } else {
    // A fresh range; the kept pieces take its first bytes, the rest stays
    // fresh zero pages.
    try {
      mappa = mappaNuova(intero, byte);
    } catch (...) {
      smappa(presi);
      std::lock_guard<std::mutex> lock(s.guardia);
      s.vivi -= intero;
      throw;
    }
    std::size_t a = 0;
    for (std::size_t i = 0; i < presi.size(); ++i) {
      const Pezzo& p = presi[i];
      void* m = ::mremap(p.dati, p.byte, p.byte, MREMAP_MAYMOVE | MREMAP_FIXED, mappa + a);
      if (m == MAP_FAILED) {
        // The piece goes back to the kernel and that part of the range is
        // mapped fresh again (the failed move may have unmapped it already).
        ::munmap(p.dati, p.byte);
        ::munmap(mappa + a, p.byte);
        if (::mmap(mappa + a, p.byte, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0) != mappa + a) {
          ::munmap(mappa, intero);
          smappa({presi.begin() + static_cast<std::ptrdiff_t>(i) + 1, presi.end()});
          std::lock_guard<std::mutex> lock(s.guardia);
          s.vivi -= intero;
          throw std::bad_alloc();
        }
      } else {
        sporchi.push_back({mappa + a, p.byte});
      }
      a += p.byte;
    }
  }
  azzera(mappa, byte, sporchi);
  return mappa;
}

void rendiMappa(void* mappa, std::size_t byte) noexcept {
  if (!mappa) return;
  const std::size_t intero = arrotonda(byte);
  Stato& s = stato();
  std::vector<Pezzo> via;
  {
    std::lock_guard<std::mutex> lock(s.guardia);
    s.vivi -= intero;
    if (s.conversioni > 0) {
      s.liberi.emplace(intero, static_cast<char*>(mappa));
      s.riservati += intero;
      via = oltreIlLimite(s);
    } else {
      via.push_back({static_cast<char*>(mappa), intero});
    }
  }
  smappa(via);
}

std::size_t cediPezzi(void* inizio, std::size_t byte) noexcept {
  Stato& s = stato();
  std::vector<Pezzo> presi;
  {
    std::lock_guard<std::mutex> lock(s.guardia);
    presi = togliPezzi(s, byte / kGranaMappa * kGranaMappa);
  }
  auto* dove = static_cast<char*>(inizio);
  std::size_t coperti = 0;
  for (std::size_t i = 0; i < presi.size(); ++i) {
    const Pezzo& p = presi[i];
    if (::mremap(p.dati, p.byte, p.byte, MREMAP_MAYMOVE | MREMAP_FIXED, dove + coperti) !=
        MAP_FAILED) {
      coperti += p.byte;
      continue;
    }
    // The piece goes back to the kernel, and the range that the failed move
    // may have unmapped is mapped fresh again: the buffer must stay whole.
    ::munmap(p.dati, p.byte);
    if (::mmap(dove + coperti, p.byte, PROT_READ | PROT_WRITE,
               MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) == MAP_FAILED)
      std::abort();  // no memory for page tables: nothing sound is left to do
    smappa({presi.begin() + static_cast<std::ptrdiff_t>(i) + 1, presi.end()});
    break;
  }
  return coperti;
}

void annotaBufferEsterno(std::size_t byte) noexcept {
  UsoRiserva* uso = corrente;
  if (!uso) return;
  Stato& s = stato();
  std::vector<Pezzo> via;
  {
    std::lock_guard<std::mutex> lock(s.guardia);
    uso->esterni_ += byte;
    s.esterni += byte;
    via = oltreIlLimite(s);
    s.picco = std::max(s.picco, s.vivi + s.esterni);
  }
  smappa(via);
}

UsoRiserva::UsoRiserva() : precedente_(corrente) {
  Stato& s = stato();
  std::lock_guard<std::mutex> lock(s.guardia);
  if (s.conversioni++ == 0) s.picco = s.vivi + s.esterni;
  corrente = this;
}

UsoRiserva::~UsoRiserva() {
  corrente = precedente_;
  Stato& s = stato();
  std::vector<Pezzo> via;
  {
    std::lock_guard<std::mutex> lock(s.guardia);
    s.esterni -= esterni_;
    if (--s.conversioni == 0) {
      for (const auto& [byte, dati] : s.liberi) via.push_back({dati, byte});
      s.liberi.clear();
      s.riservati = 0;
    } else {
      via = oltreIlLimite(s);
    }
  }
  smappa(via);
}

std::size_t byteRiservati() {
  Stato& s = stato();
  std::lock_guard<std::mutex> lock(s.guardia);
  return s.riservati;
}

}  // namespace zafolvi::platform
