/*
 * Wraps the folder text into at most three lines and draws them beside a symbol on a sunken field.
 * Measuring and painting both go through righe(), so the height reported to the layout fits the
 * lines that paintEvent draws at that width. The text is the only state kept; lines are worked out
 * again at each call.
 */
#include "ui/windows/RigaCartella.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

#include "ui/kit/Caratteri.h"
#include "ui/kit/Rilievo.h"
#include "ui/kit/Simboli.h"
#include "ui/kit/Superfici.h"

namespace zafolvi::ui {

namespace {
constexpr int kMargineX = 12, kMargineY = 8, kSpazio = 8, kSimbolo = 15, kRighe = 3;
constexpr int kMinima = 32;

// Between words where it can (the words for "beside the original"), anywhere
// inside a path that has no room.
QStringList spezza(const QString& testo, const QFont& font, int larghezza) {
  QTextLayout layout(testo, font);
  QTextOption opzioni;
  opzioni.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(opzioni);
  QStringList righe;
  layout.beginLayout();
  for (QTextLine linea = layout.createLine(); linea.isValid(); linea = layout.createLine()) {
    // The line has no text range until it gets a width, so this must come before textStart and
    // textLength are read.
    linea.setLineWidth(larghezza);
    righe.append(testo.mid(linea.textStart(), linea.textLength()));
  }
  layout.endLayout();
  return righe;
}
}  // namespace

QStringList righeTroncateInMezzo(const QString& testo, const QFont& font, int larghezza,
                                 int massimo) {
  // A narrow widget gives a negative text width: at 20 pixels, 20 - 24 - 15 - 8 = -27.
  larghezza = std::max(larghezza, 1);
  QStringList tutte = spezza(testo, font, larghezza);
  if (tutte.size() <= massimo) return tutte;
  // The longest start + "…" + end that fits, halves as equal as they come.
  auto con = [&](int tenuti) {
    // The start gets the odd character: 7 kept means 4 in front and 3 at the end.
    const int inizio = (tenuti + 1) / 2;
    return testo.left(inizio) + QChar(0x2026) + testo.right(tenuti - inizio);
  };
  // Binary search over the characters kept. Keeping all of them has just failed, so the upper end
  // is one less; 0 leaves the ellipsis alone.
  int basso = 0, alto = static_cast<int>(testo.size()) - 1;
  while (basso < alto) {
    // Rounded up so that the range always shrinks: with 4 and 5 left it tries 5, while rounding
    // down would try 4 forever.
    const int medio = (basso + alto + 1) / 2;
    if (spezza(con(medio), font, larghezza).size() <= massimo)
      basso = medio;
    else
      alto = medio - 1;
  }
  return spezza(con(basso), font, larghezza).mid(0, massimo);
}

RigaCartella::RigaCartella(QWidget* parent) : QWidget(parent) {
  setObjectName("cartella.percorso");
  setFont(fontKit(13));
  QSizePolicy p(QSizePolicy::Expanding,
                QSizePolicy::Preferred);  // height for width, never squeezed
  p.setHeightForWidth(true);
  setSizePolicy(p);
}

void RigaCartella::imposta(const QString& testo, const QString& suggerimento) {
  // Set before the early return, since the tooltip may change while the text stays the same.
  setToolTip(suggerimento);
  if (testo == testo_) return;
  testo_ = testo;
  // The wrapped height depends on the text, so the layout has to ask for it again.
  updateGeometry();
  update();
}

int RigaCartella::larghezzaTesto(int larghezza) const {
  return larghezza - 2 * kMargineX - kSimbolo - kSpazio;
}

QStringList RigaCartella::righe(int larghezza) const {
  return righeTroncateInMezzo(testo_, font(), larghezzaTesto(larghezza), kRighe);
}

int RigaCartella::heightForWidth(int w) const {
  const int n = std::max<int>(1, static_cast<int>(righe(w).size()));
  // With a line spacing of 16, one line gives 16 + 16 = 32 and three give 48 + 16 = 64.
  return std::max(kMinima, n * QFontMetrics(font()).lineSpacing() + 2 * kMargineY);
}

void RigaCartella::paintEvent(QPaintEvent*) {
  QPainter p(this);
  incavato(p, QRectF(rect()), Forma::arrotondata(11), schemaDi(this));
  const QFontMetrics fm(font());
  const QStringList linee = righe(width());
  const int altezzaTesto = std::max<int>(1, static_cast<int>(linee.size())) * fm.lineSpacing();
  // Centres the block in a taller widget; in a shorter one it starts at the margin and runs out at
  // the bottom, so the start of the path stays visible.
  const int y0 = std::max(kMargineY, (height() - altezzaTesto) / 2);
  // The symbol sits on the first line (top alignment).
  disegnaSimbolo(p, Simbolo::cartella,
                 QRectF(kMargineX, y0 + (fm.height() - kSimbolo) / 2.0, kSimbolo, kSimbolo),
                 Rilievo::testo2.per(this));
  p.setFont(font());
  p.setPen((isEnabled() ? Rilievo::testo : Rilievo::tenue).per(this));
  const int x = kMargineX + kSimbolo + kSpazio;
  for (int i = 0; i < linee.size(); ++i)
    p.drawText(QPointF(x, y0 + i * fm.lineSpacing() + fm.ascent()), linee[i]);
}

}  // namespace zafolvi::ui
