#include "ui/kit/Caratteri.h"

#include <QPalette>

namespace zafolvi::ui {

int pixelDelCarattere(qreal punti) { return std::max(1, int(std::lround(punti))); }

QFont fontKit(qreal punti, QFont::Weight peso, bool corsivo) {
  QFont f(QStringLiteral("Inter"));
  f.setStyleHint(QFont::SansSerif);
  // Widget fonts come in whole pixels: Inter asks for integer sizes in its
  // header and FreeType honours it, so a fractional size set through
  // setPointSizeF (13.5 × 72 / 96) still lays out and draws at 14. Only
  // glyphs painted through a scaled painter could be 13.5, with metrics no
  // label or line edit would share; the half sizes of the kit (11.5, 12.5,
  // 13.5) therefore round up.
  f.setPixelSize(pixelDelCarattere(punti));
  f.setWeight(peso);
  f.setItalic(corsivo);
  return f;
}

QFont fontMono(qreal punti) {
  QFont f(QStringLiteral("monospace"));
  f.setStyleHint(QFont::Monospace);
  f.setPixelSize(pixelDelCarattere(punti));
  return f;
}

TestoRilievo::TestoRilievo(const QString& testo, QFont font, ColoreRilievo colore, bool aCapo,
                           QWidget* parent)
    : QLabel(testo, parent), colore_(colore) {
  setFont(font);
  setTextFormat(Qt::PlainText);
  setWordWrap(aCapo);
  if (aCapo) {
    // Layouts ask wrapped text for its height at their width; a policy set
    // without the flag would drop the one setWordWrap gave.
    QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Minimum);
    p.setHeightForWidth(true);
    setSizePolicy(p);
  }
}

void TestoRilievo::impostaColore(ColoreRilievo colore) {
  colore_ = colore;
  update();
}

void TestoRilievo::paintEvent(QPaintEvent* e) {
  // The colour is resolved at paint time, so a theme change needs no rebuild.
  QPalette p = palette();
  p.setColor(QPalette::WindowText, colore_.per(this));
  setPalette(p);
  QLabel::paintEvent(e);
}

TitoloRiquadro::TitoloRiquadro(const QString& testo, QWidget* parent)
    : TestoRilievo(testo, fontKit(13.5, QFont::DemiBold), Rilievo::testo, false, parent) {}

Etichetta::Etichetta(const QString& testo, QWidget* parent)
    : TestoRilievo(testo, fontKit(12), Rilievo::testo2, true, parent) {}

Spiegazione::Spiegazione(const QString& testo, ColoreRilievo colore, QWidget* parent)
    : TestoRilievo(testo, fontKit(11.5), colore, true, parent) {}

}  // namespace zafolvi::ui
