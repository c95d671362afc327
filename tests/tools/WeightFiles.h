#pragma once
// Small valid weights files of both networks, with random weights of chosen
// widths and depths, and naive double-precision references of the networks
// they describe (written from the layer tables, independently of the code
// under test).
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace zafolvi::test {

// An image as height × width × channels, channels fastest.
struct Immagine {
  int h = 0, w = 0, c = 0;
  std::vector<double> v;
  Immagine() = default;
  Immagine(int h_, int w_, int c_) : h(h_), w(w_), c(c_), v(std::size_t(h_) * w_ * c_, 0.0) {}
  double& at(int y, int x, int k) { return v[(std::size_t(y) * w + x) * c + k]; }
  double at(int y, int x, int k) const { return v[(std::size_t(y) * w + x) * c + k]; }
};

// ---- mosaic denoise network ("ZADN") ----

struct PesiDenoise {
  std::vector<int> canali;
  // (name, kernel side, inputs, outputs, HWIO values), in file order.
  struct Strato {
    std::string nome;
    int lato, ingresso, uscita;
    std::vector<float> valori;
  };
  std::vector<Strato> strati;
  Strato& strato(const std::string& nome);
};

PesiDenoise pesiDenoiseCasuali(const std::vector<int>& canali, std::uint32_t seme);
std::vector<std::uint8_t> fileDenoise(const PesiDenoise& p);
// The network on an image of 4 channels (sides divisible by 2^(levels − 1)).
Immagine riferimentoDenoise(const PesiDenoise& p, const Immagine& x);

// ---- restoration network ("ZAN1" / "ZAH1") ----

struct TensoreProva {
  std::vector<int> forma;
  std::vector<float> valori;
};

struct PesiDopo {
  int larghezza = 0;
  std::vector<int> enc;
  int medio = 0;
  std::vector<int> dec;
  std::map<std::string, TensoreProva> tensori;
};

// Every tensor of the layout, random; biases too when `bias`; down-sampling
// kernels of side `latoGiu` (1 or 2).
PesiDopo pesiDopoCasuali(int larghezza, const std::vector<int>& enc, int medio,
                         const std::vector<int>& dec, std::uint32_t seme, bool bias = true,
                         int latoGiu = 2);
// The file; `mezzo` stores the values as half floats. `testa` replaces the
// JSON header when not empty.
std::vector<std::uint8_t> fileDopo(const PesiDopo& p, bool mezzo = false,
                                   const std::string& testa = "");
std::string testaDopo(const PesiDopo& p);
// The network on an image of 3 channels (sides divisible by 2^(levels + 1)).
Immagine riferimentoDopo(const PesiDopo& p, const Immagine& x);

// The value a float takes when stored as a half float (round to nearest even).
float arrotondaMezzo(float v);
std::uint16_t mezzo(float v);

void scriviFile(const std::string& percorso, const std::vector<std::uint8_t>& byte);

}  // namespace zafolvi::test
