// A network's working memory is bounded whatever its weights file says, and
// what the networks hold is taken off the memory that conversions may claim.
#include <gtest/gtest.h>

#include <vector>

#include "platform/SystemInfo.h"
#include "platform/nn/Graph.h"

namespace zafolvi {
namespace {

namespace nn = platform::nn;

// One 1 × 1 convolution out to `canali` channels and one back: the wide
// tensor between them is the graph's working memory.
void costruisci(int lato, int canali, nn::Graph::Build modo = nn::Graph::Build::full) {
  nn::Graph g(modo);
  const nn::Tensor x = g.input({lato, lato, 3});
  const std::vector<float> su(static_cast<std::size_t>(canali) * 3, 0.01f);
  const std::vector<float> giu(static_cast<std::size_t>(canali) * 3, 0.01f);
  nn::Convolution a;
  a.outputs = canali;
  a.weights = su;
  nn::Convolution b;
  b.outputs = 3;
  b.weights = giu;
  g.finish(g.convolution(g.convolution(x, a), b));
}

TEST(MemoriaRetiTest, AGraphPastTheLimitIsRefusedBeforeItsBuffersExist) {
  EXPECT_LE(nn::Graph::memoryLimit(), std::int64_t(2) << 30);
  EXPECT_GE(nn::Graph::memoryLimit(), std::int64_t(1) << 30);
  // 1024 × 1024 × 600 floats: 2.4 GB, past the limit on any machine.
  // A graph of shapes only (how a network is checked before it is needed)
  // refuses the same.
  for (const auto modo : {nn::Graph::Build::full, nn::Graph::Build::shapesOnly}) {
    EXPECT_THROW(costruisci(1024, 600, modo), nn::GraphError);
    EXPECT_NO_THROW(costruisci(64, 16, modo));
  }
}

}  // namespace
}  // namespace zafolvi
