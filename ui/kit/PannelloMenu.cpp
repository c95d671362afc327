/*
 * Computes the geometry and looks of menu rows without needing a widget. disponi() gets each
 * text's size from the caller's function, pads it with misuraRiga() and stacks the rows; rigaIn()
 * maps a point in that list back to a row index. Texts should be measured as fontRiga() and
 * testoRiga() give them, since checked rows are bolder and titles are in upper case.
 */
#include "ui/kit/PannelloMenu.h"

#include <QFont>
#include <QPainterPath>
#include <algorithm>

#include "ui/kit/Caratteri.h"

namespace zafolvi::ui::menu {

QSizeF misuraRiga(VoceMenu::Tipo tipo, QSizeF testo) {
  switch (tipo) {
    case VoceMenu::Tipo::separatore:
      return {16, 1 + 8};
    case VoceMenu::Tipo::titolo:
      return {testo.width() + 24, testo.height() + 6 + 1};
    case VoceMenu::Tipo::voce:
      break;
  }
  return {testo.width() + 24, testo.height() + 14};
}

Lista disponi(const std::vector<VoceMenu>& voci, double larghezzaMinima,
              const std::function<QSizeF(const VoceMenu&)>& testo) {
  Lista l;
  double larghezza = 0;
  std::vector<double> altezze;
  for (const VoceMenu& v : voci) {
    // Separators have no text, so the measuring function isn't called for them.
    const QSizeF m = misuraRiga(v.tipo, v.tipo == VoceMenu::Tipo::separatore ? QSizeF() : testo(v));
    larghezza = std::max(larghezza, m.width());
    altezze.push_back(m.height());
  }
  // The common width is known only after all rows are measured, hence the second loop. A widest
  // text of 100 makes a row of 124 and a list of 140.
  const double w = std::max(larghezza + 2 * imbottituraLista, larghezzaMinima);
  double y = imbottituraLista;
  for (std::size_t i = 0; i < altezze.size(); ++i) {
    // The gap goes between rows only: two rows of 30 start at 8 and 41, and the list is 79 high.
    if (i > 0) y += spazioRighe;
    l.righe.emplace_back(imbottituraLista, y, w - 2 * imbottituraLista, altezze[i]);
    y += altezze[i];
  }
  l.dimensione = QSizeF(w, y + imbottituraLista);
  return l;
}

int rigaIn(const Lista& lista, QPointF p) {
  for (std::size_t i = 0; i < lista.righe.size(); ++i) {
    QPainterPath forma;
    forma.addRoundedRect(lista.righe[i], raggioRiga, raggioRiga);
    // Points in the gaps, the padding or the cut-off corners hit nothing. Titles and separators do
    // return their index, so callers must check the kind of row themselves.
    if (lista.righe[i].contains(p) && forma.contains(p)) return int(i);
  }
  return -1;
}

ColoreRilievo coloreTesto(const VoceMenu& v) {
  if (!v.attiva) return Rilievo::tenue;
  if (v.spunta) return Rilievo::arancioTesto;
  if (v.pericolo) return Rilievo::rosso;
  return Rilievo::testo;
}

Fondo fondo(const VoceMenu& v, bool sopra) {
  if (v.tipo != VoceMenu::Tipo::voce) return Fondo::nessuno;
  if (v.spunta) return Fondo::incavato;
  if (sopra && v.attiva) return Fondo::rilievo;
  return Fondo::nessuno;
}

QFont fontRiga(const VoceMenu& v) {
  if (v.tipo == VoceMenu::Tipo::titolo) {
    QFont f = fontMono(10);
    f.setWeight(QFont::DemiBold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    return f;
  }
  return fontKit(13, v.spunta ? QFont::DemiBold : QFont::Normal);
}

QString testoRiga(const VoceMenu& v) {
  return v.tipo == VoceMenu::Tipo::titolo ? v.testo.toUpper() : v.testo;
}

}  // namespace zafolvi::ui::menu
