#pragma once
// The restoration network that works on the developed image. Present only
// when a valid weights file is installed; absent turns the feature off.
// The full network (weights reader, graph, tiled inference) lives beside
// this header; until it lands, condivisa() finds no weights.
namespace zafolvi {

class ReteDopo {
 public:
  // The process-wide instance, made on first use; nullptr when absent.
  static const ReteDopo* condivisa();
};

}  // namespace zafolvi
