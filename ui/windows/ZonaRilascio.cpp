/*
 * Paints the drop zone in one pass: sunken surface, dashed border, then a block of centred texts
 * that is measured first and drawn second. The large form adds a symbol and a heading above the
 * two lines of the small one.
 */
#include "ui/windows/ZonaRilascio.h"

#include <QFontMetricsF>
#include <QPainter>

#include "core/Lingua.h"
#include "ui/kit/Caratteri.h"
#include "ui/kit/Simboli.h"
#include "ui/kit/Superfici.h"

namespace zafolvi::ui {
namespace {

struct Riga {
  QString testo;
  QFont font;
  QColor colore;
};

QFont titolo3() { return fontKit(15, QFont::DemiBold); }
QFont principale() { return fontKit(13, QFont::DemiBold); }
QFont secondario() { return fontKit(12); }

QString q(const std::string& s) { return QString::fromStdString(s); }

QString trascina() {
  return q(T("Trascina qui file o cartelle RAW", "Drag RAW files or folders here"));
}
QString oppure() {
  return q(T("oppure sull'icona di ZAFolvi nella barra delle applicazioni, o usa +",
             "or onto the ZAFolvi icon in the taskbar, or use +"));
}

}  // namespace

// Counts one line per text: with line heights of 16 and 15 this gives 16 + 16 + 3 + 15 + 16 = 66.
// The fonts and the gap of 3 have to match those disegnaZonaRilascio uses for the small form.
double altezzaZonaPiccola() {
  return 16 + QFontMetricsF(principale()).height() + 3 + QFontMetricsF(secondario()).height() + 16;
}

void disegnaZonaRilascio(QPainter& p, const QRectF& r, bool grande, bool evidenziata,
                         Schema schema) {
  const Forma forma = Forma::arrotondata(14);
  QColor fondo = Rilievo::sfondo.in(schema);
  if (evidenziata) {
    fondo = Rilievo::arancio.in(schema);
    fondo.setAlphaF(0.12);
  }
  incavato(p, r, forma,
           ColoriIncavo{fondo, Rilievo::ombra.in(schema), Rilievo::luce.in(schema),
                        Rilievo::bordo.in(schema)});
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  // Dividing by the width keeps the dashes equal in both states: 6 and 4 at width 1, 3 and 2 at
  // width 2.
  const double spessore = evidenziata ? 2 : 1;
  QPen tratteggio(evidenziata ? Rilievo::arancio.in(schema) : Rilievo::bordo.in(schema), spessore);
  // The pattern is in pen widths: 6 on, 4 off in points.
  tratteggio.setDashPattern({6 / spessore, 4 / spessore});
  // Qt's default square cap would lengthen each dash by a whole pen width and eat into the gaps.
  tratteggio.setCapStyle(Qt::FlatCap);
  tratteggio.setJoinStyle(Qt::MiterJoin);
  tratteggio.setMiterLimit(10);
  p.setPen(tratteggio);
  p.setBrush(Qt::NoBrush);
  // A stroke is centred on its path, so half its width inwards keeps the border within r.
  const double m = spessore / 2;
  p.drawPath(forma.percorso(r.adjusted(m, m, -m, -m)));

  std::vector<Riga> righe;
  if (grande) righe.push_back({q(L("Nessun file in coda")), titolo3(), Rilievo::testo2.in(schema)});
  righe.push_back({trascina(), principale(), Rilievo::testo2.in(schema)});
  righe.push_back({oppure(), secondario(), Rilievo::tenue.in(schema)});

  const double spazio = grande ? 10 : 3;
  const double simbolo = grande ? 46 : 0;
  const double larghezza = std::max(1.0, r.width() - 2 * (grande ? 30 : 16));
  std::vector<double> altezze;
  double totale = grande ? simbolo + spazio : 0;
  for (const auto& riga : righe) {
    // The same width and flags as in drawText below, so the measured wrapping is the drawn one;
    // the huge height leaves the text unconstrained.
    const QRectF b = QFontMetricsF(riga.font).boundingRect(
        QRectF(0, 0, larghezza, 1e6), Qt::AlignHCenter | Qt::TextWordWrap, riga.testo);
    altezze.push_back(b.height());
    totale += b.height();
  }
  // Gaps go between texts only. Large, with heights 18, 16 and 15: 46 + 10 + 49 + 20 = 125, so y
  // starts 62.5 above the centre.
  totale += spazio * double(righe.size() - 1);
  double y = r.center().y() - totale / 2;
  if (grande) {
    QColor arancio = Rilievo::arancio.in(schema);
    arancio.setAlphaF(0.8);
    disegnaSimbolo(p, Simbolo::fotoSuRettangolo,
                   QRectF(r.center().x() - simbolo / 2 * 1.2, y, simbolo * 1.2, simbolo), arancio);
    y += simbolo + spazio;
  }
  for (std::size_t i = 0; i < righe.size(); ++i) {
    p.setFont(righe[i].font);
    p.setPen(righe[i].colore);
    p.drawText(QRectF(r.center().x() - larghezza / 2, y, larghezza, altezze[i]),
               Qt::AlignHCenter | Qt::TextWordWrap, righe[i].testo);
    y += altezze[i] + spazio;
  }
  p.restore();
}

}  // namespace zafolvi::ui
