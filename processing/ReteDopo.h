#pragma once
// The restoration network that works on the developed image: a U-shaped
// network of NAFNet-style blocks (layer normalisation, simple gate, channel
// attention, learned residual scales) at half resolution behind a pixel
// unshuffle. It develops a Bayer mosaic tile by tile: each tile is demosaiced
// with the Malvar-He-Cutler kernels, variance-stabilised (generalised
// Anscombe), passed through the network and transformed back.
//
// Present only when a valid weights file is installed (processing/
// ReteDopoFile.h); absent turns the feature off.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/Plane.h"
#include "platform/nn/Graph.h"
#include "processing/ReteDopoFile.h"
#include "processing/ZADenoiseComune.h"
#include "processing/ZADenoiseModello.h"

namespace zafolvi {

class ReteDopo {
 public:
  static constexpr int kLato = 1120;  // tile side in full-resolution pixels
  static constexpr int kBordo = 48;   // context margin of a tile
  static constexpr int kCentro = kLato - 2 * kBordo;
  static constexpr double sogliaHD = 2.2e-4;    // below: weight 0
  static constexpr double sogliaRete = 8.5e-4;  // from here: weight 1

  // A mosaic split into its four normalised half-resolution planes, with its
  // measured noise.
  struct Preparazione {
    std::array<platform::Plane, 4> piani;  // R, G1, G2, B; pw × ph each
    int pw = 0, ph = 0;
    float a = 0;          // noise gain: the slope, at least 2e-6
    float fondo = 0;      // offset of the variance-stabilising transform
    double pendenza = 0;  // the slope as measured
  };

  // Measures the noise of four planes (the denoiser's estimator by default).
  using Stimatore = std::function<ZADenoise::ModelloRumore(const ZADenoise::PianiLetti& piani)>;

  // The process-wide instance, made on first use; nullptr when absent.
  // "ZAFOLVI_DOPO" names the weights file when set (and nothing else is
  // tried); otherwise "ZADenoise.zan" among the installed resources.
  static const ReteDopo* condivisa();

  // The network of a weights file; nullptr on any failure.
  static std::unique_ptr<ReteDopo> carica(const std::string& file);
  static std::unique_ptr<ReteDopo> daPesi(const ReteDopoFile::Pesi& pesi);

  // Adds the network to `g` after `x` ([H, W, 3], H and W divisible by
  // 2^(levels + 1)) and returns its output. Throws nn::GraphError when a
  // required weight is missing or a form does not fit.
  static platform::nn::Tensor costruisci(platform::nn::Graph& g, platform::nn::Tensor x,
                                         const ReteDopoFile::Pesi& pesi);

  // The planes and noise of an RGGB mosaic (even sides); nothing when a side
  // is below 18. `nero` holds the black levels of the 2 × 2 cell in raster order.
  static std::optional<Preparazione> prepara(std::span<const std::uint16_t> cfa, int larghezza,
                                             int altezza, const std::array<double, 4>& nero,
                                             double bianco);
  static std::optional<Preparazione> prepara(std::span<const std::uint16_t> cfa, int larghezza,
                                             int altezza, const std::array<double, 4>& nero,
                                             double bianco, const Stimatore& stima);

  // The network's share of the final image for a noise slope, 0 … 1
  // ("ZAFOLVI_PESO" overrides it).
  static double peso(double pendenza);

  // Fills one input tile (3 planes of kLato × kLato, one after the other)
  // whose top-left pixel is (y0, x0) of the full-resolution image.
  static void ingressoTassello(const ZADenoise::PianiLetti& piani, int x0, int y0, float a,
                               float fondo, float* tassello);

  // The developed image: W × H × 3 samples (W = 2 pw, H = 2 ph), camera RGB,
  // 65535 at white; nothing when a tile could not be computed.
  std::optional<std::vector<std::uint16_t>> sviluppa(const Preparazione& p) const;

  int lato() const { return kLato; }
  int bordo() const { return kBordo; }
  std::int64_t operazioniPerTassello() const { return forme_->flops(); }
  // Bytes of working memory the network holds for its life, once it runs.
  std::uint64_t memoria() const { return static_cast<std::uint64_t>(forme_->bytes()); }

 private:
  ReteDopo(ReteDopoFile::Pesi pesi, std::unique_ptr<platform::nn::Graph> forme)
      : pesi_(std::move(pesi)), forme_(std::move(forme)) {}
  // The graph that runs, made at the first development: most photos are
  // developed without the network, and making its kernels takes a good
  // part of a small photo's time. Nothing when the library refuses it.
  platform::nn::Graph* grafo() const;

  ReteDopoFile::Pesi pesi_;
  std::unique_ptr<platform::nn::Graph> forme_;  // shapes only: checked, planned
  mutable std::once_flag fatto_;
  mutable std::unique_ptr<platform::nn::Graph> grafo_;
};

}  // namespace zafolvi
