/*
 * Cuts the four planes into overlapping square tiles, stabilises their noise, runs the network on
 * each tile and writes back only the tile's centre. The weights are read and the graph is built
 * once, on the first call of condivisa(), which chains filePesi(), the file reading and carica().
 * ripulisci() then reuses that one graph under a lock for each image. A failed load gives nullptr
 * and a failed tile gives false.
 */
#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/ByteReader.h"
#include "platform/Environment.h"
#include "platform/Parallel.h"
#include "platform/Paths.h"
#include "processing/ReteDenoise.h"
#include "processing/ReteFile.h"
#include "processing/ZADenoiseComune.h"

namespace zafolvi {

namespace nn = platform::nn;

namespace {
constexpr std::ptrdiff_t kStriscia = 48;  // rows per parallel strip
}  // namespace

ReteDenoise::ReteDenoise(Rete rete, std::unique_ptr<nn::Graph> grafo)
    : rete_(std::move(rete)), grafo_(std::move(grafo)) {
  const int m = rete_.multiplo();
  // Rounds the radius up to a multiple of m, so tile origins stay on the network's downsampling
  // grid: radius 50 with m = 16 gives 65 / 16 * 16 = 64.
  bordo_ = (rete_.raggio() + m - 1) / m * m;
}

std::optional<std::string> ReteDenoise::filePesi() {
  // A set variable is final: if its file does not exist, the installed places are not tried.
  if (auto v = platform::envText("ZAFOLVI_PESI"))
    return ReteFile::esiste(*v) ? std::optional<std::string>(*v) : std::nullopt;
  const std::string risorsa = ReteFile::cartellaRisorse() + "/ZADenoise.pesi";
  if (ReteFile::esiste(risorsa)) return risorsa;
  const std::string accanto = platform::executableFolder() + "/ZADenoise.pesi";
  if (ReteFile::esiste(accanto)) return accanto;
  return std::nullopt;
}

std::unique_ptr<ReteDenoise> ReteDenoise::carica(std::span<const std::uint8_t> file) {
  auto letta = Rete::leggi(file);
  if (!letta) return nullptr;
  auto& [rete, byte] = *letta;
  try {
    std::map<std::string, std::vector<float>> pesi;
    // The file holds no layer names, so reading in the order of strati is what ties each weight to
    // its layer.
    platform::ByteReader r(byte);
    for (const auto& s : rete.strati) {
      std::vector<float> w(static_cast<std::size_t>(Rete::numero(s)));
      for (auto& v : w) v = r.f32();
      pesi.emplace(s.nome, std::move(w));
    }
    auto g = std::make_unique<nn::Graph>();
    const nn::Tensor x = g->input({kLato, kLato, 4});
    g->finish(rete.costruisci(*g, x, pesi));
    return std::unique_ptr<ReteDenoise>(new ReteDenoise(std::move(rete), std::move(g)));
  } catch (const std::exception&) {
    return nullptr;  // the library refused the network, or memory ran out
  }
}

ReteDenoise* ReteDenoise::condivisa() {
  // Initialised once even with concurrent first callers; a nullptr result is kept too, so a file
  // installed later is not noticed.
  static const std::unique_ptr<ReteDenoise> unica = []() -> std::unique_ptr<ReteDenoise> {
    const auto percorso = filePesi();
    if (!percorso) return nullptr;
    const auto byte = ReteFile::leggi(*percorso);
    if (!byte) return nullptr;
    return carica(*byte);
  }();
  return unica.get();
}

bool ReteDenoise::ripulisci(const ZADenoise::PianiLetti& ingresso, const ZADenoise::Piani& uscita,
                            const ZADenoise::ModelloRumore& modello) {
  const std::ptrdiff_t w = ingresso[0].width(), h = ingresso[0].height();
  if (w <= 0 || h <= 0) return true;
  const std::ptrdiff_t lato = kLato, bordo = bordo_, passo = lato - 2 * bordo;
  std::vector<float> dentro(static_cast<std::size_t>(lato * lato * 4));
  std::vector<float> fuori(dentro.size());
  // One graph serves all callers, so a second image waits until the first is finished.
  std::lock_guard<std::mutex> lock(lock_);

  const double p = modello.pendenza;
  const float f = static_cast<float>(1 / p);
  // Forward is z = 2 * sqrt(x / p + e), back is x = p * (z * z / 4 - e). With p = 0.01 and buio =
  // 0, e is 0.375: x = 0.03625 gives z = 4, and 0.01 * (4 - 0.375) returns 0.03625.
  const float e = static_cast<float>(modello.buio / (p * p)) + 0.375f;
  const float pf = static_cast<float>(p);

  for (std::ptrdiff_t y0 = 0; y0 < h; y0 += passo) {
    for (std::ptrdiff_t x0 = 0; x0 < w; x0 += passo) {
      platform::parallelStrips(lato, kStriscia, [&](std::ptrdiff_t a0, std::ptrdiff_t a1) {
        for (std::ptrdiff_t a = a0; a < a1; ++a) {
          // Tiles reach beyond the image by the margin, and the last ones further; mirroring fills
          // those positions.
          const std::ptrdiff_t y = ZADenoise::mirrorIndex(y0 - bordo + a, h);
          const float* const righe[4] = {ingresso[0].row(y), ingresso[1].row(y), ingresso[2].row(y),
                                         ingresso[3].row(y)};
          float* t = dentro.data() + a * lato * 4;
          for (std::ptrdiff_t i = 0; i < lato; ++i) {
            const std::ptrdiff_t k = ZADenoise::mirrorIndex(x0 - bordo + i, w);
            for (int c = 0; c < 4; ++c)
              t[i * 4 + c] = 2.f * std::sqrt(std::max(f * righe[c][k] + e, 0.f));
          }
        }
      });
      if (!grafo_->run(dentro.data(), fuori.data())) return false;
      // The last tile keeps only what remains: with h = 1000 and passo = 640, the tiles write 640
      // and then 360 rows.
      const std::ptrdiff_t righe = std::min(h - y0, passo), colonne = std::min(w - x0, passo);
      std::atomic<bool> finito{true};
      platform::parallelStrips(righe, kStriscia, [&](std::ptrdiff_t a0, std::ptrdiff_t a1) {
        bool ok = true;
        for (std::ptrdiff_t a = a0; a < a1; ++a) {
          // Skips the margin's rows and columns, whose results lack full context; the factor 4 is
          // the interleaved channels.
          const float* t = fuori.data() + ((bordo + a) * lato + bordo) * 4;
          float* const righe[4] = {uscita[0].row(y0 + a) + x0, uscita[1].row(y0 + a) + x0,
                                   uscita[2].row(y0 + a) + x0, uscita[3].row(y0 + a) + x0};
          for (std::ptrdiff_t i = 0; i < colonne; ++i)
            for (int c = 0; c < 4; ++c) {
              const float z = t[i * 4 + c];
              const float v = z > 0 ? z : 0.f;
              const float r = pf * (v * v * 0.25f - e);
              // z needs its own test: a NaN fails z > 0, becomes 0 and would leave r finite.
              ok = ok && std::isfinite(z) && std::isfinite(r);
              righe[c][i] = r;
            }
        }
        if (!ok) finito = false;
      });
      // A network that produced NaN or infinity has failed: the caller's
      // classic method takes over rather than letting them into the image.
      if (!finito) return false;
    }
  }
  return true;
}

}  // namespace zafolvi
