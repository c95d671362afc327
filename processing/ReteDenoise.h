#pragma once
// Runs the mosaic denoise network (processing/Rete.h) over the four
// half-resolution Bayer planes, tile by tile, in the generalised Anscombe
// domain. One runner per process, made on first use from the weights file;
// absent without a valid file, and then the denoiser uses its classic method.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>

#include "platform/nn/Graph.h"
#include "processing/Rete.h"
#include "processing/ZADenoiseComune.h"
#include "processing/ZADenoiseModello.h"

namespace zafolvi {

class ReteDenoise {
 public:
  static constexpr int kLato = 768;  // tile side in plane samples

  // The process-wide runner; nullptr when absent.
  static ReteDenoise* condivisa();

  // Where the weights file is: "ZAFOLVI_PESI" when set (and only there), else
  // "ZADenoise.pesi" among the installed resources, else beside the executable.
  static std::optional<std::string> filePesi();

  // A runner for the given weights file's bytes; nullptr when they are not a
  // valid file or the network cannot be built.
  static std::unique_ptr<ReteDenoise> carica(std::span<const std::uint8_t> file);

  // Denoises the planes R, G1, G2, B (black 0, white 1) into `uscita` (same
  // size, distinct buffers). modello.pendenza must be above 1e-9. False when a
  // tile could not be computed; `uscita` then holds only part of the result.
  bool ripulisci(const ZADenoise::PianiLetti& ingresso, const ZADenoise::Piani& uscita,
                 const ZADenoise::ModelloRumore& modello);

  const Rete& rete() const { return rete_; }
  int lato() const { return kLato; }
  int bordo() const { return bordo_; }
  // Convolution operations of one tile, for throughput figures.
  std::int64_t operazioniPerTassello() const { return grafo_->flops(); }
  // Bytes of working memory the network holds for its life.
  std::uint64_t memoria() const { return static_cast<std::uint64_t>(grafo_->bytes()); }

 private:
  ReteDenoise(Rete rete, std::unique_ptr<platform::nn::Graph> grafo);

  Rete rete_;
  int bordo_;
  std::unique_ptr<platform::nn::Graph> grafo_;
  std::mutex lock_;
};

}  // namespace zafolvi
