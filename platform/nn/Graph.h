#pragma once
// A small inference graph on the processor, over oneDNN. Tensors hold one
// image in NHWC order (height × width × channels, channels fastest), 32-bit
// floats. A graph is built once for fixed shapes: every primitive, every
// weight reorder and every intermediate buffer is made while building, so a
// run only binds the caller's input and output buffers and executes.
//
// Intermediate buffers are shared between tensors whose lifetimes do not
// overlap; the total is checked against a memory budget while building.
// Runs of all graphs in the process are serialised and use a capped number of
// OpenMP threads, so concurrent conversions never oversubscribe the machine.
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

namespace zafolvi::platform::nn {

// Raised while building when a shape, a weight count or the memory budget does
// not agree, or when the library refuses an operation.
struct GraphError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Shape {
  int h = 0, w = 0, c = 0;
  std::int64_t count() const { return std::int64_t(h) * w * c; }
  bool operator==(const Shape&) const = default;
};

// Order of the caller's buffer for the graph's input and output.
enum class Layout {
  nhwc,    // channels fastest
  planar,  // channel planes one after another (CHW)
};

// Channel order of a 2 × 2 block folded into channels, for a block offset
// (a, b) = (row, column) and a channel ch of k:
enum class BlockOrder {
  offsetMajor,   // channel (2a + b) × k + ch
  pixelShuffle,  // channel 4 × ch + 2a + b
};

enum class WeightOrder {
  oihw,  // output, input per group, kernel row, kernel column
  hwio,  // kernel row, kernel column, input, output (one group only)
};

using Tensor = int;

// What follows a convolution inside the same primitive, in order.
struct PostOp {
  enum class Kind { relu, add, mul } kind = Kind::relu;
  Tensor other = -1;  // add/mul: a tensor of the output's shape, or [1, 1, c]
};

struct Convolution {
  int outputs = 0;
  int kernelH = 1, kernelW = 1;
  int stride = 1;
  int pad = 0;  // zero padding on every side
  int groups = 1;
  WeightOrder order = WeightOrder::oihw;
  std::span<const float> weights;  // outputs × (inputs / groups) × kernelH × kernelW values
  std::span<const float> bias;     // empty, or `outputs` values
  std::vector<PostOp> post;
};

class Graph {
 public:
  // A shapes-only graph makes no primitive, copies no weight and holds no
  // buffer: it checks what a full build checks of shapes and counts, plans
  // the buffers (bytes() and the memory limit, as if every convolution
  // took its post-operations inside) and counts flops(); it cannot run.
  enum class Build { full, shapesOnly };
  explicit Graph(Build build = Build::full);
  ~Graph();
  Graph(const Graph&) = delete;
  Graph& operator=(const Graph&) = delete;

  // The one input, read from the caller's buffer at each run.
  Tensor input(Shape shape, Layout layout = Layout::nhwc);
  // A constant: [h, w, c] values in NHWC order, copied.
  Tensor constant(Shape shape, std::span<const float> values);

  Tensor convolution(Tensor x, const Convolution& c);
  Tensor relu(Tensor x);
  Tensor add(Tensor a, Tensor b);  // b may be [1, 1, c]
  Tensor mul(Tensor a, Tensor b);  // b may be [1, 1, c]
  // 2 × 2 average, stride 2, no padding; sides must be even.
  Tensor averagePool2(Tensor x);
  // Mean over height and width: [1, 1, c].
  Tensor meanSpatial(Tensor x);
  // Per pixel over the channels: (x − μ) / √(σ² + eps) × scale + shift, with the
  // population variance; scale and shift hold one value per channel.
  Tensor layerNorm(Tensor x, std::span<const float> scale, std::span<const float> shift, float eps);
  Tensor depthToSpace(Tensor x, BlockOrder order);  // [h, w, 4k] → [2h, 2w, k]
  Tensor spaceToDepth(Tensor x, BlockOrder order);  // [2h, 2w, k] → [h, w, 4k]
  Tensor concat(Tensor a, Tensor b);                // along channels, a first

  Shape shape(Tensor t) const;

  // Marks the result and plans the buffers; no operation may follow.
  void finish(Tensor output, Layout layout = Layout::nhwc);

  // Runs the graph: `in` holds the input's values in its layout, `out`
  // receives the output's. Returns false when the library fails.
  bool run(const float* in, float* out);

  // The most intermediate memory a graph may hold: a quarter of the physical
  // memory, at least 1 GiB and at most 2 GiB. A weights file is outside
  // input, and a network that asks for more is refused rather than built.
  static std::int64_t memoryLimit();

  // Bytes of intermediate buffers the graph holds.
  std::int64_t bytes() const;
  // Floating-point operations of the convolutions in one run (a multiply-add
  // counts two), for throughput figures.
  std::int64_t flops() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The OpenMP threads a run uses, and setting the calling thread to it (for
// measurements that compare with the library alone).
int threadCap();
void applyThreadCap();

}  // namespace zafolvi::platform::nn
