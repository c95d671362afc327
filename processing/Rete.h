#pragma once
// The mosaic denoise network: a small U-Net over the four half-resolution
// Bayer planes in the variance-stabilised domain. Its description (levels,
// channel counts, layers) and its weights file:
//
//   "ZADN", u32 version 1, u32 n (2 … 5 levels), n × u32 channel counts,
//   then every layer's weights as f32, layer after layer, HWIO (output channel
//   fastest), no biases. The file's size is exactly what the counts imply.
//
// Layers, for levels i: "e{i}a", "e{i}b" (encoder), "fa", "fb", "fc"
// (bottom), "su{i}", "d{i}a", "d{i}b" (decoder), "fine" (to 4 channels).
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/nn/Graph.h"

namespace zafolvi {

struct Rete {
  struct Strato {
    std::string nome;
    int lato = 0;      // kernel side, 3 or 1
    int ingresso = 0;  // input channels
    int uscita = 0;    // output channels
  };

  std::vector<int> canali;     // channels of each level, finest first
  std::vector<Strato> strati;  // in evaluation order

  // Builds the layers; 2 … 5 levels (anything else is a programming error).
  explicit Rete(std::vector<int> canali);

  static std::int64_t numero(const Strato& s);  // its weight count
  std::int64_t numeroPesi() const;
  int multiplo() const;  // input sides must divide by it
  int raggio() const;    // receptive radius in plane samples

  // The description and the bytes of its weights, or nothing when the file is
  // not a valid weights file.
  static std::optional<std::pair<Rete, std::span<const std::uint8_t>>> leggi(
      std::span<const std::uint8_t> file);

  // Adds the network to `g` after `ingresso` (any even-enough size) and returns
  // its output tensor; `pesi` maps each layer's name to its HWIO weights.
  platform::nn::Tensor costruisci(platform::nn::Graph& g, platform::nn::Tensor ingresso,
                                  const std::map<std::string, std::vector<float>>& pesi) const;
};

}  // namespace zafolvi
