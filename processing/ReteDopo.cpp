#include "processing/ReteDopo.h"

#include "platform/Environment.h"
#include "processing/ReteFile.h"

namespace zafolvi {

namespace nn = platform::nn;

namespace {

using Pesi = ReteDopoFile::Pesi;

// Builds the graph and remembers a missing required weight instead of
// stopping at it, as the file's rules ask; forms are checked exactly.
struct Costruttore {
  nn::Graph& g;
  const Pesi& pesi;

  const ReteDopoFile::Tensore& richiesto(const std::string& nome,
                                         const std::vector<int>& forma) const {
    auto it = pesi.tensori.find(nome);
    if (it == pesi.tensori.end()) throw nn::GraphError("missing weight " + nome);
    if (it->second.forma != forma) throw nn::GraphError("form of " + nome);
    return it->second;
  }

  // The bias of a layer of k outputs, or nothing when the file has none.
  std::span<const float> bias(const std::string& p, int k) const {
    auto it = pesi.tensori.find(p + ".bias");
    if (it == pesi.tensori.end()) return {};
    const auto& f = it->second.forma;
    if (f.empty() || f[0] != k || it->second.valori.size() != static_cast<std::size_t>(k))
      throw nn::GraphError("form of " + p + ".bias");
    return it->second.valori;
  }

  // A [1, c, 1, 1] weight as a per-channel constant.
  nn::Tensor perCanale(const std::string& nome, int c) const {
    return g.constant({1, 1, c}, richiesto(nome, {1, c, 1, 1}).valori);
  }

  nn::Tensor conv(nn::Tensor t, std::span<const float> w, std::span<const float> b, int uscite,
                  int lato, int passo, int pad, int gruppi, std::vector<nn::PostOp> post = {}) {
    nn::Convolution c;
    c.outputs = uscite;
    c.kernelH = c.kernelW = lato;
    c.stride = passo;
    c.pad = pad;
    c.groups = gruppi;
    c.weights = w;
    c.bias = b;
    c.post = std::move(post);
    return g.convolution(t, c);
  }

  nn::Tensor norma(nn::Tensor t, const std::string& p, int c) {
    return g.layerNorm(t, richiesto(p + ".w", {1, c, 1, 1}).valori,
                       richiesto(p + ".b", {1, c, 1, 1}).valori, 1e-6f);
  }

  // A 1 × 1 convolution c → 2c followed by the simple gate, computed as its
  // two halves (the gate multiplies output channel j by output channel c + j).
  // With `dw`, each half also passes its half of a 3 × 3 depthwise layer.
  nn::Tensor gate(nn::Tensor t, const std::string& p1, const std::string* dw, int c) {
    const auto& w1 = richiesto(p1 + ".weight", {2 * c, c, 1, 1}).valori;
    const auto b1 = bias(p1, 2 * c);
    const std::size_t n1 = std::size_t(c) * c;
    auto parte = [&](auto& v, std::size_t n, int h) {
      return std::span<const float>(v).subspan(h * n, n);
    };
    auto bParte = [&](std::span<const float> b, int h) {
      return b.empty() ? b : b.subspan(std::size_t(h) * c, std::size_t(c));
    };
    if (!dw) {
      const nn::Tensor a = conv(t, parte(w1, n1, 0), bParte(b1, 0), c, 1, 1, 0, 1);
      return conv(t, parte(w1, n1, 1), bParte(b1, 1), c, 1, 1, 0, 1, {{nn::PostOp::Kind::mul, a}});
    }
    const auto& w2 = richiesto(*dw + ".weight", {2 * c, 1, 3, 3}).valori;
    const auto b2 = bias(*dw, 2 * c);
    const std::size_t n2 = std::size_t(c) * 9;
    const nn::Tensor a0 = conv(t, parte(w1, n1, 0), bParte(b1, 0), c, 1, 1, 0, 1);
    const nn::Tensor a = conv(a0, parte(w2, n2, 0), bParte(b2, 0), c, 3, 1, 1, c);
    const nn::Tensor b0 = conv(t, parte(w1, n1, 1), bParte(b1, 1), c, 1, 1, 0, 1);
    return conv(b0, parte(w2, n2, 1), bParte(b2, 1), c, 3, 1, 1, c, {{nn::PostOp::Kind::mul, a}});
  }

  nn::Tensor blocco(nn::Tensor x, const std::string& p, int c) {
    nn::Tensor t = norma(x, p + ".n1", c);
    const std::string c2 = p + ".c2";
    t = gate(t, p + ".c1", &c2, c);
    nn::Tensor a = g.meanSpatial(t);
    a = conv(a, richiesto(p + ".sca.weight", {c, c, 1, 1}).valori, bias(p + ".sca", c), c, 1, 1, 0,
             1);
    t = g.mul(t, a);
    const nn::Tensor beta = perCanale(p + ".beta", c);
    const nn::Tensor y =
        conv(t, richiesto(p + ".c3.weight", {c, c, 1, 1}).valori, bias(p + ".c3", c), c, 1, 1, 0, 1,
             {{nn::PostOp::Kind::mul, beta}, {nn::PostOp::Kind::add, x}});
    t = norma(y, p + ".n2", c);
    t = gate(t, p + ".c4", nullptr, c);
    const nn::Tensor gamma = perCanale(p + ".gamma", c);
    return conv(t, richiesto(p + ".c5.weight", {c, c, 1, 1}).valori, bias(p + ".c5", c), c, 1, 1, 0,
                1, {{nn::PostOp::Kind::mul, gamma}, {nn::PostOp::Kind::add, y}});
  }
};

constexpr int kLivelliMassimi = 4;       // 560 halves exactly four times
constexpr int kLarghezzaMassima = 4096;  // channels of the first level

}  // namespace

nn::Tensor ReteDopo::costruisci(nn::Graph& g, nn::Tensor x, const Pesi& pesi) {
  const int livelli = static_cast<int>(pesi.enc.size());
  // Forms that cannot make a network: the decoder must climb every level the
  // encoder went down, block counts cannot be negative.
  if (livelli > kLivelliMassimi || pesi.dec.size() != pesi.enc.size())
    throw nn::GraphError("levels");
  if (pesi.larghezza < 1 || pesi.larghezza > kLarghezzaMassima) throw nn::GraphError("width");
  if (pesi.medio < 0) throw nn::GraphError("blocks");
  for (int n : pesi.enc)
    if (n < 0) throw nn::GraphError("blocks");
  for (int n : pesi.dec)
    if (n < 0) throw nn::GraphError("blocks");

  Costruttore k{g, pesi};
  const int c0 = pesi.larghezza;
  const nn::Tensor u = g.spaceToDepth(x, nn::BlockOrder::pixelShuffle);
  nn::Tensor h =
      k.conv(u, k.richiesto("su.weight", {c0, 12, 3, 3}).valori, k.bias("su", c0), c0, 3, 1, 1, 1);
  int c = c0;
  std::vector<nn::Tensor> skip;
  for (int i = 0; i < livelli; ++i) {
    for (int j = 0; j < pesi.enc[static_cast<std::size_t>(i)]; ++j)
      h = k.blocco(h, "enc." + std::to_string(i) + "." + std::to_string(j), c);
    skip.push_back(h);
    const std::string d = "down." + std::to_string(i);
    // Stride 2 without padding halves an even side exactly with kernels of 1 or 2.
    auto it = pesi.tensori.find(d + ".weight");
    const int lato =
        it != pesi.tensori.end() && it->second.forma.size() == 4 ? it->second.forma[3] : 2;
    if (lato != 1 && lato != 2) throw nn::GraphError("kernel of " + d);
    h = k.conv(h, k.richiesto(d + ".weight", {2 * c, c, lato, lato}).valori, k.bias(d, 2 * c),
               2 * c, lato, 2, 0, 1);
    c *= 2;
  }
  for (int i = 0; i < pesi.medio; ++i) h = k.blocco(h, "medio." + std::to_string(i), c);
  for (int i = 0; i < livelli; ++i) {
    const std::string up = "up." + std::to_string(i) + ".0.weight";
    h = k.conv(h, k.richiesto(up, {2 * c, c, 1, 1}).valori, {}, 2 * c, 1, 1, 0, 1);
    h = g.depthToSpace(h, nn::BlockOrder::pixelShuffle);
    h = g.add(h, skip[static_cast<std::size_t>(livelli - 1 - i)]);
    c /= 2;
    for (int j = 0; j < pesi.dec[static_cast<std::size_t>(i)]; ++j)
      h = k.blocco(h, "dec." + std::to_string(i) + "." + std::to_string(j), c);
  }
  // x + shuffle(giu(h)) is shuffle(unshuffle(x) + giu(h)): the residual rides
  // inside the last convolution.
  h = k.conv(h, k.richiesto("giu.weight", {12, c0, 3, 3}).valori, k.bias("giu", 12), 12, 3, 1, 1, 1,
             {{nn::PostOp::Kind::add, u}});
  return g.depthToSpace(h, nn::BlockOrder::pixelShuffle);
}

namespace {

std::unique_ptr<nn::Graph> grafoDi(const Pesi& pesi, nn::Graph::Build modo) {
  auto g = std::make_unique<nn::Graph>(modo);
  const nn::Tensor x = g->input({ReteDopo::kLato, ReteDopo::kLato, 3}, nn::Layout::planar);
  g->finish(ReteDopo::costruisci(*g, x, pesi), nn::Layout::planar);
  return g;
}

}  // namespace

std::unique_ptr<ReteDopo> ReteDopo::daPesi(const Pesi& pesi) {
  try {
    auto forme = grafoDi(pesi, nn::Graph::Build::shapesOnly);
    return std::unique_ptr<ReteDopo>(new ReteDopo(pesi, std::move(forme)));
  } catch (const std::exception&) {
    return nullptr;  // a missing weight, a form that does not fit, or no memory
  }
}

nn::Graph* ReteDopo::grafo() const {
  std::call_once(fatto_, [this] {
    try {
      grafo_ = grafoDi(pesi_, nn::Graph::Build::full);
    } catch (const std::exception&) {
      grafo_.reset();  // the shapes were checked: only the library or the memory can refuse
    }
  });
  return grafo_.get();
}

std::unique_ptr<ReteDopo> ReteDopo::carica(const std::string& file) {
  const auto byte = ReteFile::leggi(file);
  if (!byte) return nullptr;
  const auto pesi = ReteDopoFile::leggi(*byte);
  if (!pesi) return nullptr;
  return daPesi(*pesi);
}

const ReteDopo* ReteDopo::condivisa() {
  static const std::unique_ptr<ReteDopo> unica = []() -> std::unique_ptr<ReteDopo> {
    if (auto v = platform::envText("ZAFOLVI_DOPO")) return carica(*v);
    const std::string risorsa = ReteFile::cartellaRisorse() + "/ZADenoise.zan";
    if (!ReteFile::esiste(risorsa)) return nullptr;
    return carica(risorsa);
  }();
  return unica.get();
}

}  // namespace zafolvi
