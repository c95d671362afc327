/*
 * Turns a width into the list of columns to show and the width of each. Columns are removed until
 * the minimum widths and gaps fit, then the spare width is split by weight. The enum's order, the
 * table of measures and the titles must stay in step.
 */
#include "ui/windows/ColonnaCoda.h"

#include <algorithm>

#include "core/Lingua.h"

namespace zafolvi::ui {

std::string Colonne::titolo(ColonnaCoda c) {
  switch (c) {
    case ColonnaCoda::nome:
      return L("Nome file");
    case ColonnaCoda::iso:
      return "ISO";
    case ColonnaCoda::spazioRaw:
      return T("Spazio colore RAW", "RAW color space");
    case ColonnaCoda::data:
      return L("Data di scatto");
    case ColonnaCoda::formato:
      return L("Formato");
    case ColonnaCoda::demosaic:
      return L("Demosaicizzazione");
    case ColonnaCoda::stato:
      return L("Stato");
    case ColonnaCoda::uscita:
      return L("File convertito");
  }
  return {};
}

namespace {

struct Misure {
  double minimo, peso;
};
// By column, in on-screen order.
constexpr Misure misure[] = {{190, 2}, {56, 0},  {140, 0.8}, {140, 1},
                             {74, 0},  {200, 1}, {190, 1.4}, {170, 1.6}};

}  // namespace

// The enum value is the index, so a column moved or added in the enum needs the same change in the
// table.
double Colonne::minimo(ColonnaCoda c) { return misure[int(c)].minimo; }
double Colonne::peso(ColonnaCoda c) { return misure[int(c)].peso; }

namespace {

// Needs at least one column, as the gap count is size minus one, unsigned; the four never dropped
// guarantee it.
double necessaria(const std::vector<ColonnaCoda>& colonne) {
  double somma = 0;
  for (ColonnaCoda c : colonne) somma += Colonne::minimo(c);
  return somma + Colonne::spazio * double(colonne.size() - 1);
}

}  // namespace

DisposizioneColonne disposizione(double w) {
  std::vector<ColonnaCoda> restanti(Colonne::tutte.begin(), Colonne::tutte.end());
  // The need is measured again after each removal. All eight take 1202; at 1100 uscita goes, the
  // rest need 1026, and the spare 74 is shared over weights of 6.2, so nome gets 190 + 74 * 2 /
  // 6.2, about 213.9.
  for (ColonnaCoda c : Colonne::ordineDaTogliere)
    if (w < necessaria(restanti)) std::erase(restanti, c);

  const double avanzo = std::max(0.0, w - necessaria(restanti));
  double pesi = 0;
  for (ColonnaCoda c : restanti) pesi += Colonne::peso(c);

  DisposizioneColonne fuori;
  for (ColonnaCoda c : restanti) {
    const double extra = pesi > 0 ? avanzo * Colonne::peso(c) / pesi : 0;
    fuori.push_back({c, Colonne::minimo(c) + extra});
  }
  return fuori;
}

}  // namespace zafolvi::ui
