#pragma once
// The menu panel's rows, apart from the widget: their sizes, their places in
// the list (8 of padding, 3 between rows, every row as wide as the list) and
// their looks.
#include <QRectF>
#include <QSizeF>
#include <functional>
#include <vector>

#include "ui/kit/Rilievo.h"
#include "ui/kit/VoceMenu.h"

class QFont;

namespace zafolvi::ui::menu {

inline constexpr double imbottituraLista = 8;
inline constexpr double spazioRighe = 3;
inline constexpr double raggioPannello = 16;
inline constexpr double raggioRiga = 11;

// The natural size of one row, given the size of its text as drawn.
QSizeF misuraRiga(VoceMenu::Tipo tipo, QSizeF testo);

struct Lista {
  QSizeF dimensione;          // the padded list
  std::vector<QRectF> righe;  // in list coordinates
};
// `testo` measures a row's text in the font its kind uses (fontRiga).
Lista disponi(const std::vector<VoceMenu>& voci, double larghezzaMinima,
              const std::function<QSizeF(const VoceMenu&)>& testo);
// The row at a point of the list, or -1.
int rigaIn(const Lista& lista, QPointF punto);

// Looks. Text colour: inactive faint, then checked accent text, then
// destructive red, else the text colour.
ColoreRilievo coloreTesto(const VoceMenu& v);
enum class Fondo { nessuno, incavato, rilievo };
// Checked rows are sunken (inactive ones too); a hovered active item raised.
Fondo fondo(const VoceMenu& v, bool sopra);

// The font of a row's text and the text as drawn (titles in upper case).
QFont fontRiga(const VoceMenu& v);
QString testoRiga(const VoceMenu& v);

}  // namespace zafolvi::ui::menu
