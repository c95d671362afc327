/*
 * Describes an encoder-decoder network by its channel counts, checks a weights file against that
 * description and builds the network in a graph. The constructor turns the counts into an ordered
 * list of layers; the weight count is summed from this list, and costruisci() walks it with a
 * running index. The constructor's push order and the order of use in costruisci() must therefore
 * change together. costruisci() leaves the call of finish() to its caller.
 */
#include "processing/Rete.h"

#include <cassert>
#include <cstdlib>
#include <cstring>

#include "platform/ByteReader.h"

namespace zafolvi {

namespace nn = platform::nn;

namespace {
// No network of this kind needs more; larger counts would only let a file ask
// for products that overflow or for tiles of many gigabytes.
constexpr std::uint32_t kCanaliMassimi = 65535;
}  // namespace

Rete::Rete(std::vector<int> c) : canali(std::move(c)) {
  const int n = static_cast<int>(canali.size());
  // leggi() tests the same range first, so a bad file is turned away there and does not reach the
  // abort.
  if (n < 2 || n > 5) std::abort();
  for (int i = 0; i + 1 < n; ++i) {
    const std::string l = std::to_string(i);
    strati.push_back({"e" + l + "a", 3, i == 0 ? 4 : canali[i - 1], canali[i]});
    strati.push_back({"e" + l + "b", 3, canali[i], canali[i]});
  }
  strati.push_back({"fa", 3, canali[n - 2], canali[n - 1]});
  strati.push_back({"fb", 3, canali[n - 1], canali[n - 1]});
  strati.push_back({"fc", 3, canali[n - 1], canali[n - 2]});
  for (int i = n - 2; i >= 0; --i) {
    const std::string l = std::to_string(i);
    // k is what arrives from below: the output of "fc" at the deepest step, else that of the
    // previous decoder level. The 4k channels of "su" fold back to k at twice the side, and the
    // skip adds canali[i]. With counts {32, 64, 128}, "d1a" takes 64 + 64 = 128 channels and "d0a"
    // takes 64 + 32 = 96.
    const int k = i == n - 2 ? canali[n - 2] : canali[i + 1];
    strati.push_back({"su" + l, 1, k, 4 * k});
    strati.push_back({"d" + l + "a", 3, k + canali[i], canali[i]});
    strati.push_back({"d" + l + "b", 3, canali[i], canali[i]});
  }
  strati.push_back({"fine", 3, canali[0], 4});
}

std::int64_t Rete::numero(const Strato& s) {
  return std::int64_t(s.lato) * s.lato * s.ingresso * s.uscita;
}

std::int64_t Rete::numeroPesi() const {
  std::int64_t n = 0;
  for (const auto& s : strati) n += numero(s);
  return n;
}

// Each of the n − 1 poolings halves the sides and refuses odd ones, so three levels need multiples
// of 4.
int Rete::multiplo() const { return 1 << (canali.size() - 1); }

int Rete::raggio() const {
  const int n = static_cast<int>(canali.size());
  int r = 3;
  // A step at level i spans 2^i input pixels, hence the shifts. Three levels give 3 + 5 + 10 + 16
  // = 34.
  for (int i = 0; i + 1 < n; ++i) r += 5 << i;
  return r + (4 << (n - 1));
}

std::optional<std::pair<Rete, std::span<const std::uint8_t>>> Rete::leggi(
    std::span<const std::uint8_t> file) {
  try {
    platform::ByteReader r(file);
    if (file.size() < 12 || r.text(4) != "ZADN" || r.u32() != 1) return std::nullopt;
    const std::uint32_t n = r.u32();
    if (n < 2 || n > 5) return std::nullopt;
    std::vector<int> c;
    for (std::uint32_t i = 0; i < n; ++i) {
      const std::uint32_t v = r.u32();  // a file shorter than 12 + 4n ends here
      // A level without channels computes nothing; see kCanaliMassimi.
      if (v == 0 || v > kCanaliMassimi) return std::nullopt;
      c.push_back(static_cast<int>(v));
    }
    Rete rete(std::move(c));
    // Below the limit above, every count fits 64 bits comfortably.
    if (static_cast<std::uint64_t>(r.remaining()) !=
        4 * static_cast<std::uint64_t>(rete.numeroPesi()))
      return std::nullopt;
    auto pesi = r.take(r.remaining());
    return std::make_pair(std::move(rete), pesi);
  } catch (const platform::Truncated&) {
    return std::nullopt;
  }
}

nn::Tensor Rete::costruisci(nn::Graph& g, nn::Tensor x,
                            const std::map<std::string, std::vector<float>>& pesi) const {
  const int n = static_cast<int>(canali.size());
  auto conv = [&](nn::Tensor t, const Strato& s, bool relu) {
    auto it = pesi.find(s.nome);
    if (it == pesi.end()) throw nn::GraphError("missing layer " + s.nome);
    nn::Convolution c;
    c.outputs = s.uscita;
    c.kernelH = c.kernelW = s.lato;
    // Half the kernel side keeps height and width unchanged: 1 for a 3 × 3 kernel, 0 for a 1 × 1.
    c.pad = s.lato / 2;
    c.order = nn::WeightOrder::hwio;
    c.weights = it->second;
    if (relu) c.post.push_back({nn::PostOp::Kind::relu, -1});
    if (g.shape(t).c != s.ingresso) throw nn::GraphError("channels of " + s.nome);
    return g.convolution(t, c);
  };
  std::size_t l = 0;  // next layer of `strati`
  std::vector<nn::Tensor> skip;
  nn::Tensor h = x;
  for (int i = 0; i + 1 < n; ++i) {
    if (i > 0) h = g.averagePool2(h);
    h = conv(h, strati[l++], true);
    h = conv(h, strati[l++], true);
    skip.push_back(h);
  }
  h = g.averagePool2(h);
  for (int k = 0; k < 3; ++k) h = conv(h, strati[l++], true);
  for (int i = n - 2; i >= 0; --i) {
    h = conv(h, strati[l++], true);
    h = g.depthToSpace(h, nn::BlockOrder::offsetMajor);
    // Level i was saved before the pooling that the unfolding has just reversed, so the sides
    // agree.
    h = g.concat(h, skip[static_cast<std::size_t>(i)]);
    h = conv(h, strati[l++], true);
    h = conv(h, strati[l++], true);
  }
  // The final residual: input plus "fine", added inside the convolution.
  const Strato& fine = strati[l];
  auto it = pesi.find(fine.nome);
  if (it == pesi.end()) throw nn::GraphError("missing layer fine");
  nn::Convolution c;
  c.outputs = 4;
  c.kernelH = c.kernelW = 3;
  c.pad = 1;
  c.order = nn::WeightOrder::hwio;
  c.weights = it->second;
  // There is no relu here, so the correction may be negative. x needs four channels to match this
  // output.
  c.post.push_back({nn::PostOp::Kind::add, x});
  return g.convolution(h, c);
}

}  // namespace zafolvi
