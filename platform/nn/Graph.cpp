/*
 * Turns calls that describe a network into a list of oneDNN steps, then replays that list on the
 * caller's buffers. Each operation checks shapes, adds a node for its result and appends a step
 * naming the nodes it reads and writes; a Tensor is an index into the node list. finish() appends
 * the copy to the output, closes the graph and has plan() lay internal nodes over shared buffers.
 * After that only the caller's two pointers are open, and run() sets them. Both the plan and the
 * runs rely on steps staying in the order they were added.
 */
#include "platform/nn/Graph.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <oneapi/dnnl/dnnl.hpp>
#include <string>

#include "platform/OpenMPTeam.h"
#include "platform/SystemInfo.h"

namespace zafolvi::platform::nn {

namespace {

using dnnl::memory;
using Tag = memory::format_tag;
using Type = memory::data_type;

// oneDNN runs on OpenMP. The thread count is a per-thread setting of the
// OpenMP runtime, so it is set on the calling thread before every run.

// Below this many multiply-adds a convolution runs on the calling thread: the
// fork and join of a parallel region would cost more than the work, and far
// more when other jobs keep the cores busy.
constexpr std::int64_t kSmallWork = std::int64_t(1) << 17;

}  // namespace

// Half the physical cores. Conversions run beside the network on the same
// machine, and OpenMP's barriers wait for every thread: when a single thread
// of a region is preempted, the whole region waits a scheduling slice. With
// all cores asked for, a network slowed down five- to eightfold as soon as
// other jobs kept the machine busy; half of them loses at most half the speed
// of an idle machine.
int threadCap() {
  // Worked out once per process. The division rounds down, so 8 cores give 4 threads and 7 give 3;
  // a single core gives 0, which the maximum lifts to 1.
  static const int threads = std::max(1, physicalCores() / 2);
  return threads;
}

void applyThreadCap() { setOpenMPTeamSize(threadCap()); }

namespace {

// Every run in the process goes one at a time, so the networks never hold
// more than threadCap() threads together.
std::mutex& runLock() {
  static std::mutex m;
  return m;
}

// Dimensions are listed in oneDNN's logical order (batch, channels, height, width) whatever the
// memory layout; the tag alone says that channels vary fastest. Channels are therefore axis 1
// wherever an axis number is asked for, as in concat().
memory::desc nhwc(Shape s) { return memory::desc({1, s.c, s.h, s.w}, Type::f32, Tag::nhwc); }

// A substring test on the implementation name oneDNN reports; its slow generic kernels carry "ref"
// in theirs. convolution() uses it to see whether fusing the post-operations has cost it a fast
// kernel.
bool isReference(const char* impl) { return std::string(impl).find("ref") != std::string::npos; }

// A view of a [h, w, 4k] buffer as (h, a, w, b, k) and of the [2h, 2w, k]
// buffer as the same five axes, so one reorder moves every sample.
memory::desc foldedView(Shape small, BlockOrder order) {
  // k is the channel count after unfolding, so small.c must be a multiple of 4: depthToSpace()
  // checks this, and spaceToDepth() gets it by multiplying by 4.
  const memory::dim h = small.h, w = small.w, k = small.c / 4;
  // Strides count floats; only those of a, b and the channel differ between the orders. With k =
  // 3, the sample a = 1, b = 0, channel 2 lies at 1 × 6 + 0 × 3 + 2 = 8 here, and at 1 × 2 + 0 × 1
  // + 2 × 4 = 10 in the other order.
  if (order == BlockOrder::offsetMajor)
    return memory::desc({h, 2, w, 2, k}, Type::f32, memory::dims{w * 4 * k, 2 * k, 4 * k, k, 1});
  return memory::desc({h, 2, w, 2, k}, Type::f32, memory::dims{w * 4 * k, 2, 4 * k, 1, 4});
}

// Takes the folded shape, not the large one, so that both views list the same extents. One step in
// h skips two rows of the large image, one in a a single row, one in w two pixels and one in b one
// pixel. With w = 5 and k = 3 the strides are 60, 30, 6, 3 and 1.
memory::desc unfoldedView(Shape small) {
  const memory::dim h = small.h, w = small.w, k = small.c / 4;
  return memory::desc({h, 2, w, 2, k}, Type::f32, memory::dims{4 * w * k, 2 * w * k, 2 * k, k, 1});
}

}  // namespace

struct Graph::Impl {
  // Decides where a tensor's memory comes from: a planned buffer for internal, the caller's
  // pointer at each run for input and output, the node's own memory for constant.
  enum class Kind { internal, input, output, constant };
  struct Node {
    Shape shape;
    Kind kind = Kind::internal;
    memory::desc md;
    memory owned;     // constants
    // An index into buffers rather than a pointer, because plan() assigns it before anything is
    // allocated; -1 means not placed yet.
    int buffer = -1;  // internal tensors, after planning
  };
  struct Arg {
    int arg;
    Tensor t;
    // May differ from the node's own descriptor as long as it covers the same floats: layerNorm()
    // sees rows of pixels, the block operations see five axes.
    memory::desc md;  // the view this step uses
    bool writes;
  };
  struct Step {
    dnnl::primitive prim;
    std::vector<Arg> tensors;
    // dnnl::memory is a shared handle, so the copy that plan() makes into args refers to the same
    // storage and duplicates no weights.
    std::unordered_map<int, memory> fixed;  // weights, bias, statistics
    std::unordered_map<int, memory> args;   // all of them, after planning
    // Has to agree with the thread count under which the primitive was made, because run() picks
    // the count for this step from it.
    bool single = false;                    // runs on the calling thread
  };

  // Must stay ahead of the stream: members are initialised in declaration order, and the stream is
  // made from the engine.
  dnnl::engine engine{dnnl::engine::kind::cpu, 0};
  dnnl::stream stream{engine};
  std::vector<Node> nodes;
  std::vector<Step> steps;
  Tensor inputTensor = -1, outputTensor = -1;
  std::vector<std::pair<std::size_t, int>> inputArgs, outputArgs;  // (step, arg)
  struct Buffer {
    std::size_t floats = 0;
    float* p = nullptr;
  };
  std::vector<Buffer> buffers;
  std::int64_t flops = 0;
  bool finished = false;
  bool shapesOnly = false;

  ~Impl() {
    // The memory objects made over these pointers do not own them, so they are released here. If
    // plan() threw before allocating a buffer, its pointer is still null, which free accepts.
    for (auto& b : buffers) std::free(b.p);
  }

  const Node& node(Tensor t) const {
    // A PostOp whose operand was left at its default of -1 ends here too.
    if (t < 0 || t >= static_cast<Tensor>(nodes.size())) throw GraphError("unknown tensor");
    return nodes[static_cast<std::size_t>(t)];
  }

  Tensor add(Shape s, Kind kind, memory::desc md) {
    if (finished) throw GraphError("graph already finished");
    if (s.h <= 0 || s.w <= 0 || s.c <= 0) throw GraphError("empty tensor");
    // Growing the vector may move the nodes, so a reference from node() must not be kept across
    // this call. The operations copy the Shape they need before adding their result.
    nodes.push_back({s, kind, md, {}, -1});
    return static_cast<Tensor>(nodes.size() - 1);
  }
  Tensor add(Shape s) { return add(s, Kind::internal, nhwc(s)); }

  // A step without a primitive: a shapes-only graph keeps only which tensors
  // each step reads and writes, for the buffer plan.
  void stepOfShapes(std::vector<Arg> tensors) { steps.push_back({{}, std::move(tensors), {}, {}}); }

  // dst must already be a node with the shape of a. Nothing special is done for a [1, 1, c]
  // operand: its descriptor has height and width 1, and oneDNN repeats it over the extents of a.
  void binaryTo(dnnl::algorithm alg, Tensor a, Tensor b, Tensor dst) {
    if (shapesOnly) {
      stepOfShapes({{DNNL_ARG_SRC_0, a, node(a).md, false},
                    {DNNL_ARG_SRC_1, b, node(b).md, false},
                    {DNNL_ARG_DST, dst, node(dst).md, true}});
      return;
    }
    dnnl::binary::primitive_desc pd({alg, node(a).md, node(b).md, node(dst).md}, engine);
    steps.push_back({dnnl::binary(pd),
                     {{DNNL_ARG_SRC_0, a, node(a).md, false},
                      {DNNL_ARG_SRC_1, b, node(b).md, false},
                      {DNNL_ARG_DST, dst, node(dst).md, true}},
                     {},
                     {}});
  }

  void checkOperand(Shape full, Tensor b) const {
    const Shape s = node(b).shape;
    // For a 32 × 32 × 16 tensor, b may be 32 × 32 × 16 or 1 × 1 × 16, but not 32 × 1 × 16.
    if (!(s == full) && !(s.h == 1 && s.w == 1 && s.c == full.c))
      throw GraphError("operand shapes do not agree");
  }

  // The two views must list the same logical extents. The primitive copies each index of that
  // common space, so differing strides alone produce a layout change or the folding of blocks.
  void reorder(Tensor from, memory::desc fromView, Tensor to, memory::desc toView) {
    if (shapesOnly) {
      stepOfShapes({{DNNL_ARG_FROM, from, fromView, false}, {DNNL_ARG_TO, to, toView, true}});
      return;
    }
    dnnl::reorder::primitive_desc pd(engine, fromView, engine, toView);
    steps.push_back({dnnl::reorder(pd),
                     {{DNNL_ARG_FROM, from, fromView, false}, {DNNL_ARG_TO, to, toView, true}},
                     {},
                     {}});
  }

  // Gives every internal tensor a buffer, reusing buffers whose tensors are dead.
  void plan() {
    // Later steps overwrite earlier ones, so an entry ends as the last step that names the tensor,
    // as reader or writer. A result that nobody reads keeps its writing step and gives its buffer
    // back right after it.
    std::vector<std::size_t> lastUse(nodes.size(), 0);
    for (std::size_t i = 0; i < steps.size(); ++i)
      for (const auto& a : steps[i].tensors) lastUse[static_cast<std::size_t>(a.t)] = i;
    std::vector<int> free;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      for (const auto& a : steps[i].tensors) {
        Node& n = nodes[static_cast<std::size_t>(a.t)];
        // A tensor gets its buffer at the step that first writes it, which keeps its lifetime as
        // short as the step order allows.
        if (!a.writes || n.kind != Kind::internal || n.buffer >= 0) continue;
        const auto need = static_cast<std::size_t>(n.shape.count());
        // Smallest free buffer that fits, else the largest one grown.
        int best = -1;
        // For 200 floats, free buffers of 300 and 400 yield the 300 one; free buffers of 100 and
        // 150 yield the 150 one, grown to 200. Growing costs no copy, since buffers are only sizes
        // until the plan is complete.
        for (int f : free) {
          const auto cap = buffers[static_cast<std::size_t>(f)].floats;
          if (best < 0) {
            best = f;
            continue;
          }
          const auto bestCap = buffers[static_cast<std::size_t>(best)].floats;
          const bool fits = cap >= need, bestFits = bestCap >= need;
          if ((fits && (!bestFits || cap < bestCap)) || (!fits && !bestFits && cap > bestCap))
            best = f;
        }
        if (best < 0) {
          buffers.push_back({need, nullptr});
          best = static_cast<int>(buffers.size() - 1);
        } else {
          free.erase(std::find(free.begin(), free.end(), best));
          auto& cap = buffers[static_cast<std::size_t>(best)].floats;
          cap = std::max(cap, need);
        }
        n.buffer = best;
      }
      for (const auto& a : steps[i].tensors) {
        Node& n = nodes[static_cast<std::size_t>(a.t)];
        if (n.kind != Kind::internal || lastUse[static_cast<std::size_t>(a.t)] != i) continue;
        // The search keeps a buffer out of the list when it is already there, as when one step
        // names a tensor twice in add(x, x). Listed twice, it could be given to two live tensors.
        if (n.buffer >= 0 && std::find(free.begin(), free.end(), n.buffer) == free.end())
          free.push_back(n.buffer);
      }
    }
    // A buffer that is freed while a later step of the same tensor list still
    // names it cannot happen: a step's own outputs are placed before its inputs
    // are released.
    std::int64_t total = 0;
    // Counts the shared buffers only, not weights or constants. The check precedes the first
    // allocation, so a refused graph has claimed none of them.
    for (const auto& b : buffers) total += static_cast<std::int64_t>(b.floats) * 4;
    if (total > memoryLimit()) throw GraphError("network needs too much memory");
    if (shapesOnly) return;
    for (auto& b : buffers) {
      // aligned_alloc wants a size that is a multiple of the alignment: 17 floats are 68 bytes and
      // become 128.
      const std::size_t bytes = (b.floats * 4 + 63) / 64 * 64;
      b.p = static_cast<float*>(std::aligned_alloc(64, bytes));
      if (!b.p) throw GraphError("out of memory");
    }
    for (std::size_t i = 0; i < steps.size(); ++i) {
      Step& s = steps[i];
      s.args = s.fixed;
      for (const auto& a : s.tensors) {
        const Node& n = nodes[static_cast<std::size_t>(a.t)];
        // Input and output arguments are made without memory and noted as (step, argument) pairs,
        // so run() can find each place that needs the caller's pointer. Several steps may read the
        // input, hence a list.
        void* p = DNNL_MEMORY_NONE;
        if (n.kind == Kind::internal) p = buffers[static_cast<std::size_t>(n.buffer)].p;
        if (n.kind == Kind::constant) p = n.owned.get_data_handle();
        s.args.insert_or_assign(a.arg, memory(a.md, engine, p));
        if (n.kind == Kind::input) inputArgs.emplace_back(i, a.arg);
        if (n.kind == Kind::output) outputArgs.emplace_back(i, a.arg);
      }
    }
  }
};

Graph::Graph(Build build) : impl_(std::make_unique<Impl>()) {
  impl_->shapesOnly = build == Build::shapesOnly;
  // The OpenMP setting belongs to the thread, so this covers the thread that constructs the graph.
  // Operations added from there make their primitives under the cap; convolution() chooses its own
  // count.
  applyThreadCap();
}
Graph::~Graph() = default;

Tensor Graph::input(Shape s, Layout layout) {
  if (impl_->inputTensor >= 0) throw GraphError("second input");
  if (layout == Layout::nhwc) {
    impl_->inputTensor = impl_->add(s, Impl::Kind::input, nhwc(s));
    return impl_->inputTensor;
  }
  // The planar node is read by one reorder step, and the caller gets the NHWC tensor behind it.
  // The operations can then assume NHWC for the tensors they are given.
  impl_->inputTensor =
      impl_->add(s, Impl::Kind::input, memory::desc({1, s.c, s.h, s.w}, Type::f32, Tag::nchw));
  const Tensor t = impl_->add(s);
  impl_->reorder(impl_->inputTensor, impl_->node(impl_->inputTensor).md, t, nhwc(s));
  return t;
}

Tensor Graph::constant(Shape s, std::span<const float> values) {
  // The maximum keeps a negative count from turning into a huge unsigned size. A shape with a zero
  // side and no values passes this test and is refused by add().
  if (values.size() != static_cast<std::size_t>(std::max<std::int64_t>(s.count(), 0)))
    throw GraphError("constant size");
  const Tensor t = impl_->add(s, Impl::Kind::constant, nhwc(s));
  if (impl_->shapesOnly) return t;
  auto& n = impl_->nodes[static_cast<std::size_t>(t)];
  n.owned = memory(n.md, impl_->engine);
  // The NHWC descriptor is dense, so one copy moves all values, and the caller's span is not
  // needed after this call.
  std::memcpy(n.owned.get_data_handle(), values.data(), values.size_bytes());
  return t;
}

// Validates everything first, then picks a kernel, converts the weights to that kernel's layout
// and appends the step. The result is the convolution's own tensor when the post-operations are
// fused, else the tensor of the last separate step.
Tensor Graph::convolution(Tensor x, const Convolution& c) {
  const Shape in = impl_->node(x).shape;
  if (c.outputs <= 0 || c.kernelH <= 0 || c.kernelW <= 0 || c.stride <= 0 || c.pad < 0 ||
      c.groups <= 0 || in.c % c.groups != 0 || c.outputs % c.groups != 0)
    throw GraphError("convolution parameters");
  if (c.order == WeightOrder::hwio && c.groups != 1) throw GraphError("grouped HWIO weights");
  const std::int64_t perGroup = in.c / c.groups;
  // The weights are later read through a bare pointer whose extent comes from the descriptor, so a
  // short span has to be caught here.
  if (static_cast<std::int64_t>(c.weights.size()) !=
      std::int64_t(c.outputs) * perGroup * c.kernelH * c.kernelW)
    throw GraphError("weight count");
  if (!c.bias.empty() && static_cast<int>(c.bias.size()) != c.outputs)
    throw GraphError("bias count");
  if (in.h + 2 * c.pad < c.kernelH || in.w + 2 * c.pad < c.kernelW)
    throw GraphError("kernel larger than its input");
  // Rounds down, so a last partial stride is dropped: side 64 with pad 1, kernel 3 and stride 2
  // gives 63 / 2 + 1 = 32.
  const Shape out{(in.h + 2 * c.pad - c.kernelH) / c.stride + 1,
                  (in.w + 2 * c.pad - c.kernelW) / c.stride + 1, c.outputs};
  // relu has no operand, so its other field is not looked at.
  for (const auto& p : c.post)
    if (p.kind != PostOp::Kind::relu) impl_->checkOperand(out, p.other);
  if (impl_->shapesOnly) {
    // As the fused form: the library's choice of kernel is not asked for.
    const Tensor y = impl_->add(out);
    std::vector<Impl::Arg> args{{DNNL_ARG_SRC, x, impl_->node(x).md, false},
                                {DNNL_ARG_DST, y, nhwc(out), true}};
    for (std::size_t i = 0; i < c.post.size(); ++i)
      if (c.post[i].kind != PostOp::Kind::relu)
        args.push_back({DNNL_ARG_ATTR_MULTIPLE_POST_OP(static_cast<int>(i)) | DNNL_ARG_SRC_1,
                        c.post[i].other, impl_->node(c.post[i].other).md, false});
    impl_->stepOfShapes(std::move(args));
    impl_->flops += 2 * out.count() * perGroup * c.kernelH * c.kernelW;
    return y;
  }
  auto& eng = impl_->engine;

  // Logical extents stay output, input, height, width even for HWIO weights, where only the tag
  // changes. Groups add a leading axis: 8 inputs and 8 outputs in 4 groups give {4, 2, 2, kernelH,
  // kernelW}.
  const memory::dims wdims =
      c.groups == 1 ? memory::dims{c.outputs, in.c, c.kernelH, c.kernelW}
                    : memory::dims{c.groups, c.outputs / c.groups, perGroup, c.kernelH, c.kernelW};
  // Leaves the weight layout to the library; the choice is read back from weights_desc() once the
  // kernel is known.
  const memory::desc wAny(wdims, Type::f32, Tag::any);
  const memory::desc wUser(wdims, Type::f32,
                           c.groups != 1                  ? Tag::goihw
                           : c.order == WeightOrder::hwio ? Tag::hwio
                                                          : Tag::oihw);
  const memory::desc bMd({c.outputs}, Type::f32, Tag::a);
  const memory::desc srcMd = impl_->node(x).md;
  const memory::desc dstMd = nhwc(out);
  const memory::dims strides{c.stride, c.stride}, pads{c.pad, c.pad};

  // Describes the convolution with or without its post-operations, so the two kernels can be
  // compared by name before a primitive is made. The bias has to be left out of the description
  // when there is none.
  auto makePd = [&](bool fused) {
    dnnl::post_ops po;
    if (fused)
      for (const auto& p : c.post) {
        if (p.kind == PostOp::Kind::relu)
          po.append_eltwise(1.f, dnnl::algorithm::eltwise_relu, 0.f, 0.f);
        else
          po.append_binary(p.kind == PostOp::Kind::add ? dnnl::algorithm::binary_add
                                                       : dnnl::algorithm::binary_mul,
                           impl_->node(p.other).md);
      }
    dnnl::primitive_attr attr;
    attr.set_post_ops(po);
    using Conv = dnnl::convolution_forward;
    if (c.bias.empty())
      return Conv::primitive_desc(
          {dnnl::prop_kind::forward_inference, dnnl::algorithm::convolution_direct, srcMd, wAny,
           dstMd, strides, pads, pads},
          attr, eng);
    return Conv::primitive_desc(
        {dnnl::prop_kind::forward_inference, dnnl::algorithm::convolution_direct, srcMd, wAny, bMd,
         dstMd, strides, pads, pads},
        attr, eng);
  };
  // Post-ops ride inside the convolution when the library has a fast kernel
  // for that combination; otherwise they become steps of their own.
  const std::int64_t work = out.count() * perGroup * c.kernelH * c.kernelW;
  // An 8 × 8 × 16 result from 16 channels with a 3 × 3 kernel takes 1024 × 16 × 9 = 147456
  // multiply-adds and runs in parallel; a 4 × 4 × 64 result from 64 channels with a 1 × 1 kernel
  // takes 65536 and stays on one thread.
  const bool single = work < kSmallWork;
  // Kernels fix their thread split when they are made.
  ScopedOpenMPTeamSize threads(single ? 1 : threadCap());
  auto pd = makePd(!c.post.empty());
  bool fused = !c.post.empty();
  // Fusion is given up only if that gains a fast kernel. When both forms are reference kernels the
  // fused one stays, which saves the extra steps and tensors.
  if (fused && isReference(pd.impl_info_str())) {
    auto plain = makePd(false);
    if (!isReference(plain.impl_info_str())) {
      pd = plain;
      fused = false;
    }
  }

  // The primitive is made here, while the thread count is still the one its step will run with;
  // the weight reorder below changes it for a moment.
  Impl::Step step{dnnl::convolution_forward(pd), {}, {}, {}};
  step.single = single;
  // The cast only satisfies the library's interface: this memory is the source of the reorder. The
  // converted copy in w is what the step keeps, so the caller's weights may go once this call
  // returns.
  memory userW(wUser, eng, const_cast<float*>(c.weights.data()));
  memory w(pd.weights_desc(), eng);
  {
    // Weights are small: reordering them in parallel costs more than it saves.
    threads.set(1);
    dnnl::reorder(userW, w).execute(impl_->stream, userW, w);
    impl_->stream.wait();
    threads.set(single ? 1 : threadCap());
  }
  step.fixed.emplace(DNNL_ARG_WEIGHTS, w);
  if (!c.bias.empty()) {
    memory b(bMd, eng);
    std::memcpy(b.get_data_handle(), c.bias.data(), c.bias.size_bytes());
    step.fixed.emplace(DNNL_ARG_BIAS, b);
  }
  const Tensor y = impl_->add(out);
  step.tensors.push_back({DNNL_ARG_SRC, x, srcMd, false});
  step.tensors.push_back({DNNL_ARG_DST, y, dstMd, true});
  if (fused)
    for (std::size_t i = 0; i < c.post.size(); ++i)
      if (c.post[i].kind != PostOp::Kind::relu)
        step.tensors.push_back(
            {DNNL_ARG_ATTR_MULTIPLE_POST_OP(static_cast<int>(i)) | DNNL_ARG_SRC_1, c.post[i].other,
             impl_->node(c.post[i].other).md, false});
  impl_->steps.push_back(std::move(step));
  impl_->flops += 2 * out.count() * perGroup * c.kernelH * c.kernelW;

  Tensor r = y;
  // Each separate step reads the result of the one before, which keeps the order of c.post.
  if (!fused)
    for (const auto& p : c.post)
      r = p.kind == PostOp::Kind::relu  ? relu(r)
          : p.kind == PostOp::Kind::add ? add(r, p.other)
                                        : mul(r, p.other);
  return r;
}

Tensor Graph::relu(Tensor x) {
  const Shape s = impl_->node(x).shape;
  const Tensor y = impl_->add(s);
  if (impl_->shapesOnly) {
    impl_->stepOfShapes(
        {{DNNL_ARG_SRC, x, impl_->node(x).md, false}, {DNNL_ARG_DST, y, nhwc(s), true}});
    return y;
  }
  dnnl::eltwise_forward::primitive_desc pd(
      {dnnl::prop_kind::forward_inference, dnnl::algorithm::eltwise_relu, nhwc(s), 0.f, 0.f},
      impl_->engine);
  impl_->steps.push_back(
      {dnnl::eltwise_forward(pd),
       {{DNNL_ARG_SRC, x, impl_->node(x).md, false}, {DNNL_ARG_DST, y, nhwc(s), true}},
       {},
       {}});
  return y;
}

// The result takes the shape of a, so only b can be the per-channel operand. The same holds for
// mul().
Tensor Graph::add(Tensor a, Tensor b) {
  const Shape s = impl_->node(a).shape;
  impl_->checkOperand(s, b);
  const Tensor y = impl_->add(s);
  impl_->binaryTo(dnnl::algorithm::binary_add, a, b, y);
  return y;
}

Tensor Graph::mul(Tensor a, Tensor b) {
  const Shape s = impl_->node(a).shape;
  impl_->checkOperand(s, b);
  const Tensor y = impl_->add(s);
  impl_->binaryTo(dnnl::algorithm::binary_mul, a, b, y);
  return y;
}

// Halving an odd side would leave a row or column outside every window, so such sizes are refused.
Tensor Graph::averagePool2(Tensor x) {
  const Shape s = impl_->node(x).shape;
  if (s.h % 2 != 0 || s.w % 2 != 0) throw GraphError("pooling an odd side");
  const Shape o{s.h / 2, s.w / 2, s.c};
  const Tensor y = impl_->add(o);
  if (impl_->shapesOnly) {
    impl_->stepOfShapes(
        {{DNNL_ARG_SRC, x, impl_->node(x).md, false}, {DNNL_ARG_DST, y, nhwc(o), true}});
    return y;
  }
  dnnl::pooling_forward::primitive_desc pd({dnnl::prop_kind::forward_inference,
                                            dnnl::algorithm::pooling_avg_exclude_padding,
                                            impl_->node(x).md,
                                            nhwc(o),
                                            {2, 2},
                                            {2, 2},
                                            {0, 0},
                                            {0, 0}},
                                           impl_->engine);
  impl_->steps.push_back(
      {dnnl::pooling_forward(pd),
       {{DNNL_ARG_SRC, x, impl_->node(x).md, false}, {DNNL_ARG_DST, y, nhwc(o), true}},
       {},
       {}});
  return y;
}

// One window covers the image, so each channel yields one value. The [1, 1, c] result has the form
// that add() and mul() accept as their second operand.
Tensor Graph::meanSpatial(Tensor x) {
  const Shape s = impl_->node(x).shape;
  const Shape o{1, 1, s.c};
  const Tensor y = impl_->add(o);
  if (impl_->shapesOnly) {
    impl_->stepOfShapes(
        {{DNNL_ARG_SRC, x, impl_->node(x).md, false}, {DNNL_ARG_DST, y, nhwc(o), true}});
    return y;
  }
  // A pooling window over the whole image has a fast kernel; the reduction
  // primitive has none for this layout.
  dnnl::pooling_forward::primitive_desc pd({dnnl::prop_kind::forward_inference,
                                            dnnl::algorithm::pooling_avg_exclude_padding,
                                            impl_->node(x).md,
                                            nhwc(o),
                                            {s.h, s.w},
                                            {s.h, s.w},
                                            {0, 0},
                                            {0, 0}},
                                           impl_->engine);
  impl_->steps.push_back(
      {dnnl::pooling_forward(pd),
       {{DNNL_ARG_SRC, x, impl_->node(x).md, false}, {DNNL_ARG_DST, y, nhwc(o), true}},
       {},
       {}});
  return y;
}

Tensor Graph::layerNorm(Tensor x, std::span<const float> scale, std::span<const float> shift,
                        float eps) {
  const Shape s = impl_->node(x).shape;
  if (scale.size() != static_cast<std::size_t>(s.c) || shift.size() != scale.size())
    throw GraphError("normalisation parameters");
  const Tensor y = impl_->add(s);
  if (impl_->shapesOnly) {
    impl_->stepOfShapes(
        {{DNNL_ARG_SRC, x, impl_->node(x).md, false}, {DNNL_ARG_DST, y, nhwc(s), true}});
    return y;
  }
  // With one image, NHWC is a table of pixels × channels: normalise its rows.
  const memory::desc rows({memory::dim(s.h) * s.w, s.c}, Type::f32, Tag::ab);
  auto& eng = impl_->engine;
  dnnl::layer_normalization_forward::primitive_desc pd(
      {dnnl::prop_kind::forward_inference, rows, eps,
       dnnl::normalization_flags::use_scale | dnnl::normalization_flags::use_shift},
      eng);
  Impl::Step step{dnnl::layer_normalization_forward(pd),
                  {{DNNL_ARG_SRC, x, rows, false}, {DNNL_ARG_DST, y, rows, true}},
                  {},
                  {}};
  const memory::desc perChannel({s.c}, Type::f32, Tag::a);
  memory sc(perChannel, eng), sh(perChannel, eng);
  std::memcpy(sc.get_data_handle(), scale.data(), scale.size_bytes());
  std::memcpy(sh.get_data_handle(), shift.data(), shift.size_bytes());
  step.fixed.emplace(DNNL_ARG_SCALE, sc);
  step.fixed.emplace(DNNL_ARG_SHIFT, sh);
  // These are bound only if the primitive reports a size for them. They belong to the step and are
  // reused by each run.
  if (pd.mean_desc().get_size() > 0) step.fixed.emplace(DNNL_ARG_MEAN, memory(pd.mean_desc(), eng));
  if (pd.variance_desc().get_size() > 0)
    step.fixed.emplace(DNNL_ARG_VARIANCE, memory(pd.variance_desc(), eng));
  if (pd.scratchpad_desc().get_size() > 0)
    step.fixed.emplace(DNNL_ARG_SCRATCHPAD, memory(pd.scratchpad_desc(), eng));
  impl_->steps.push_back(std::move(step));
  return y;
}

// Nothing is computed: the same five-axis index is read through the folded strides and written
// through the unfolded ones. spaceToDepth() swaps the two views and so undoes it for the same
// order.
Tensor Graph::depthToSpace(Tensor x, BlockOrder order) {
  const Shape s = impl_->node(x).shape;
  if (s.c % 4 != 0) throw GraphError("depth to space needs 4k channels");
  const Tensor y = impl_->add({s.h * 2, s.w * 2, s.c / 4});
  impl_->reorder(x, foldedView(s, order), y, unfoldedView(s));
  return y;
}

Tensor Graph::spaceToDepth(Tensor x, BlockOrder order) {
  const Shape s = impl_->node(x).shape;
  if (s.h % 2 != 0 || s.w % 2 != 0) throw GraphError("space to depth needs even sides");
  // Both views are derived from the folded shape, which here is the result's, not the operand's.
  const Shape small{s.h / 2, s.w / 2, s.c * 4};
  const Tensor y = impl_->add(small);
  impl_->reorder(x, unfoldedView(small), y, foldedView(small, order));
  return y;
}

Tensor Graph::concat(Tensor a, Tensor b) {
  const Shape sa = impl_->node(a).shape, sb = impl_->node(b).shape;
  if (sa.h != sb.h || sa.w != sb.w) throw GraphError("concatenating different sizes");
  const Shape o{sa.h, sa.w, sa.c + sb.c};
  const Tensor y = impl_->add(o);
  if (impl_->shapesOnly) {
    impl_->stepOfShapes({{DNNL_ARG_MULTIPLE_SRC, a, impl_->node(a).md, false},
                         {DNNL_ARG_MULTIPLE_SRC + 1, b, impl_->node(b).md, false},
                         {DNNL_ARG_DST, y, nhwc(o), true}});
    return y;
  }
  // Axis 1 is the channel axis of the logical order, although channels come last in memory.
  dnnl::concat::primitive_desc pd(nhwc(o), 1, {impl_->node(a).md, impl_->node(b).md},
                                  impl_->engine);
  impl_->steps.push_back({dnnl::concat(pd),
                          {{DNNL_ARG_MULTIPLE_SRC, a, impl_->node(a).md, false},
                           {DNNL_ARG_MULTIPLE_SRC + 1, b, impl_->node(b).md, false},
                           {DNNL_ARG_DST, y, nhwc(o), true}},
                          {},
                          {}});
  return y;
}

Shape Graph::shape(Tensor t) const { return impl_->node(t).shape; }

void Graph::finish(Tensor result, Layout layout) {
  if (impl_->inputTensor < 0) throw GraphError("graph without input");
  const Shape s = impl_->node(result).shape;
  const memory::desc md =
      layout == Layout::nhwc ? nhwc(s) : memory::desc({1, s.c, s.h, s.w}, Type::f32, Tag::nchw);
  // The result is copied even if the layouts agree, because it may be the input or a constant, or
  // be read by other steps as well. The output node is thus written by this step alone.
  impl_->outputTensor = impl_->add(s, Impl::Kind::output, md);
  impl_->reorder(result, impl_->node(result).md, impl_->outputTensor, md);
  // Has to follow the last reorder, since add() refuses new nodes from here on; plan() adds none.
  impl_->finished = true;
  impl_->plan();
}

bool Graph::run(const float* in, float* out) {
  assert(impl_->finished);
  if (impl_->shapesOnly) return false;
  // Taken before the pointers are bound, not just before execution: they are stored in the steps,
  // and the intermediate buffers are shared as well, so overlapping runs of one graph would mix
  // their data.
  std::lock_guard<std::mutex> lock(runLock());
  try {
    ScopedOpenMPTeamSize threads(threadCap());
    for (auto [i, arg] : impl_->inputArgs)
      impl_->steps[i].args.at(arg).set_data_handle(const_cast<float*>(in));
    for (auto [i, arg] : impl_->outputArgs) impl_->steps[i].args.at(arg).set_data_handle(out);
    for (auto& s : impl_->steps) {
      // Restores the count for which the kernel was made, then returns to the cap for the next
      // step.
      if (s.single) threads.set(1);
      s.prim.execute(impl_->stream, s.args);
      if (s.single) threads.set(threadCap());
    }
    impl_->stream.wait();
    return true;
  } catch (const dnnl::error&) {
    return false;
  }
}

std::int64_t Graph::memoryLimit() {
  // A machine with 2 GiB gets the floor of 1 GiB, one with 6 GiB gets 1.5 GiB, and from 8 GiB up
  // the limit stays at 2 GiB.
  const auto quarter = static_cast<std::int64_t>(physicalMemory() / 4);
  return std::clamp<std::int64_t>(quarter, std::int64_t(1) << 30, std::int64_t(2) << 30);
}

// Stays zero until finish() has planned the buffers. It sums the planned sizes, without the
// rounding to 64 bytes.
std::int64_t Graph::bytes() const {
  std::int64_t total = 0;
  for (const auto& b : impl_->buffers) total += static_cast<std::int64_t>(b.floats) * 4;
  return total;
}

std::int64_t Graph::flops() const { return impl_->flops; }

}  // namespace zafolvi::platform::nn
