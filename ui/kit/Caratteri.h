#pragma once
// The kit's fonts and its three text styles. Sizes are the design's points,
// taken as logical pixels, so layouts do not depend on the screen's DPI.
#include <QFont>
#include <QLabel>

#include "ui/kit/Rilievo.h"

namespace zafolvi::ui {

// The pinned family (Inter) at `punti` logical pixels, falling back to the
// system sans.
QFont fontKit(qreal punti, QFont::Weight peso = QFont::Normal, bool corsivo = false);
QFont fontMono(qreal punti);
// The whole pixel size a font of `punti` points gets (halves round up).
int pixelDelCarattere(qreal punti);

// Text shown verbatim in a palette colour, wrapping where the style wraps.
class TestoRilievo : public QLabel {
 public:
  TestoRilievo(const QString& testo, QFont font, ColoreRilievo colore, bool aCapo,
               QWidget* parent = nullptr);
  void impostaColore(ColoreRilievo colore);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  ColoreRilievo colore_;
};

// Box title: 13.5 semibold, Rilievo.testo.
class TitoloRiquadro : public TestoRilievo {
 public:
  explicit TitoloRiquadro(const QString& testo, QWidget* parent = nullptr);
};

// Label: 12 regular, Rilievo.testo2, wraps and never truncates.
class Etichetta : public TestoRilievo {
 public:
  explicit Etichetta(const QString& testo, QWidget* parent = nullptr);
};

// Help text: 11.5 regular, Rilievo.tenue unless told otherwise, wraps.
class Spiegazione : public TestoRilievo {
 public:
  explicit Spiegazione(const QString& testo, ColoreRilievo colore = Rilievo::tenue,
                       QWidget* parent = nullptr);
};

}  // namespace zafolvi::ui
