#pragma once
// The logo at a given height: the artwork for the window's scheme
// ("logo-scuro" / "logo-chiaro" among the resources) or, without artwork, the
// text logo "ZA" + "Folvi" 0.25 × height apart.
#include <QImage>
#include <QString>
#include <QWidget>

#include "ui/kit/Rilievo.h"

namespace zafolvi::ui {

// Where the parts of the text logo go, from its height: "ZA" in the kit's
// font at weight black, the gap, "Folvi" in bold italic, all at `altezza`
// pixels; the row is as high as the taller line.
struct PosaLogo {
  qreal larghezzaZA = 0;
  qreal spazio = 0;
  qreal larghezzaFolvi = 0;
  qreal altezzaRiga = 0;
  qreal larghezza() const { return larghezzaZA + spazio + larghezzaFolvi; }
};
PosaLogo posaLogoTesto(qreal altezza);

// "logo-scuro" for the dark scheme, "logo-chiaro" for the light one.
QString nomeImmagineLogo(Schema s);
// The artwork of a scheme: first among the built-in resources
// (":/zafolvi/<name>.png"), then in the installed resources folder
// (<program folder>/../share/zafolvi/<name>.png); null when neither has it.
QImage immagineLogo(Schema s);

class LogoZA : public QWidget {
 public:
  explicit LogoZA(qreal altezza = 28, QWidget* parent = nullptr);
  qreal altezza() const { return altezza_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

  // Tests point the installed-resources lookup at a folder of their own.
  static void impostaCartellaRisorse(const QString& cartella);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  qreal altezza_;
  QSize ultimaMisura_;
};

}  // namespace zafolvi::ui
