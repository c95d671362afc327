/*
 * Draws the logo from artwork if an image for the widget's scheme loads, otherwise as two words of
 * text. sizeHint() and paintEvent() make the same choice through immagineLogo() and
 * posaLogoTesto(), so the size asked for matches what is drawn. Images go through a cache keyed by
 * file path.
 */
#include "ui/kit/LogoZA.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>
#include <map>

#include "ui/kit/Caratteri.h"

namespace zafolvi::ui {

namespace {
QFont fontZA(qreal h) { return fontKit(h, QFont::Black); }
QFont fontFolvi(qreal h) { return fontKit(h, QFont::Bold, true); }

QString& cartellaRisorse() {
  static QString c;
  return c;
}

QString cartellaInstallata() {
  // A folder set by hand wins; an empty one means the place relative to the program.
  if (!cartellaRisorse().isEmpty()) return cartellaRisorse();
  return QCoreApplication::applicationDirPath() + "/../share/zafolvi";
}

// Images are read once: the artwork does not change while the program runs.
std::map<QString, QImage>& letti() {
  static std::map<QString, QImage> m;
  return m;
}

QImage leggi(const QString& file) {
  auto& m = letti();
  if (auto it = m.find(file); it != m.end()) return it->second;
  QImage img;
  if (QFileInfo::exists(file)) img.load(file);
  // Failures are stored too, as null images, so a missing file isn't looked for at every paint.
  // One that appears later stays unseen until the cache is cleared.
  m[file] = img;
  return img;
}
}  // namespace

PosaLogo posaLogoTesto(qreal altezza) {
  const QFontMetricsF za(fontZA(altezza)), folvi(fontFolvi(altezza));
  // The gap grows with the height: 7 at a height of 28.
  return {za.horizontalAdvance("ZA"), 0.25 * altezza, folvi.horizontalAdvance("Folvi"),
          std::max(za.height(), folvi.height())};
}

QString nomeImmagineLogo(Schema s) { return s == Schema::scuro ? "logo-scuro" : "logo-chiaro"; }

QImage immagineLogo(Schema s) {
  const QString nome = nomeImmagineLogo(s) + ".png";
  QImage img = leggi(":/zafolvi/" + nome);
  if (img.isNull()) img = leggi(cartellaInstallata() + "/" + nome);
  return img;
}

void LogoZA::impostaCartellaRisorse(const QString& cartella) {
  cartellaRisorse() = cartella;
  // Also forgets the null images, so files are looked up again even if the same folder is set
  // twice.
  letti().clear();
}

LogoZA::LogoZA(qreal altezza, QWidget* parent) : QWidget(parent), altezza_(altezza) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize LogoZA::sizeHint() const {
  const QImage img = immagineLogo(schemaDi(this));
  // The width keeps the artwork's proportions: 200 × 50 at height 28 gives 112. The height check
  // guards the division.
  if (!img.isNull() && img.height() > 0)
    return QSize(int(std::ceil(altezza_ * img.width() / img.height())), int(std::ceil(altezza_)));
  const PosaLogo posa = posaLogoTesto(altezza_);
  return QSize(int(std::ceil(posa.larghezza())), int(std::ceil(posa.altezzaRiga)));
}

void LogoZA::paintEvent(QPaintEvent*) {
  // The artwork follows the scheme, and so may the size.
  if (sizeHint() != ultimaMisura_) {
    // Remembered before asking for a new layout, so the request isn't repeated at every paint. The
    // member starts as an invalid size, so the first paint always asks once.
    ultimaMisura_ = sizeHint();
    updateGeometry();
  }
  QPainter p(this);
  const Schema s = schemaDi(this);
  const QImage img = immagineLogo(s);
  if (!img.isNull() && img.height() > 0) {
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF misura(altezza_ * img.width() / img.height(), altezza_);
    const QRectF r(QPointF(0, (height() - misura.height()) / 2), misura);
    p.drawImage(r, img);
    return;
  }
  p.setRenderHint(QPainter::TextAntialiasing);
  const PosaLogo posa = posaLogoTesto(altezza_);
  // Both words centred on the row's middle line.
  const qreal y = (height() - posa.altezzaRiga) / 2;
  p.setFont(fontZA(altezza_));
  p.setPen(Rilievo::testo.in(s));
  // The extra width here and for the second word is spare room against clipping; with left
  // alignment it doesn't move the text.
  p.drawText(QRectF(0, y, posa.larghezzaZA + 1, posa.altezzaRiga), Qt::AlignVCenter | Qt::AlignLeft,
             "ZA");
  p.setFont(fontFolvi(altezza_));
  p.setPen(zaRed());
  p.drawText(
      QRectF(posa.larghezzaZA + posa.spazio, y, posa.larghezzaFolvi + altezza_, posa.altezzaRiga),
      Qt::AlignVCenter | Qt::AlignLeft, "Folvi");
}

}  // namespace zafolvi::ui
