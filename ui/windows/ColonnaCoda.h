#pragma once
// The queue's columns and their widths. The layout is a pure function of the
// width the columns get: columns are dropped in a fixed order while their
// minimum widths do not fit, and the spare width is shared by weight. It is
// computed once per width and shared by the title line and every row.
#include <array>
#include <string>
#include <vector>

namespace zafolvi::ui {

// In on-screen order, left to right.
enum class ColonnaCoda { nome, iso, spazioRaw, data, formato, demosaic, stato, uscita };

struct Colonne {
  static constexpr std::array<ColonnaCoda, 8> tutte{
      ColonnaCoda::nome,    ColonnaCoda::iso,      ColonnaCoda::spazioRaw, ColonnaCoda::data,
      ColonnaCoda::formato, ColonnaCoda::demosaic, ColonnaCoda::stato,     ColonnaCoda::uscita};
  // The gap between two adjacent columns.
  static constexpr double spazio = 6;
  // The columns that go, in this order, when the list is too narrow.
  static constexpr std::array<ColonnaCoda, 4> ordineDaTogliere{
      ColonnaCoda::uscita, ColonnaCoda::spazioRaw, ColonnaCoda::data, ColonnaCoda::formato};

  static std::string titolo(ColonnaCoda c);  // in the interface language
  static double minimo(ColonnaCoda c);
  static double peso(ColonnaCoda c);
};

struct LarghezzaColonna {
  ColonnaCoda colonna;
  double larghezza;
  bool operator==(const LarghezzaColonna&) const = default;
};
using DisposizioneColonne = std::vector<LarghezzaColonna>;

// `w` is the width the columns share (the list's content width less the
// rows' 12-point insets on both sides). Below the four columns that always
// stay, they keep their minimum widths and overflow.
DisposizioneColonne disposizione(double w);

}  // namespace zafolvi::ui
