#pragma once
// Golden pictures of widgets: a rendered image against a PNG kept under
// tests/data/goldens/. Text antialiasing may move a channel by a level or
// two between runs of the same fonts, so each channel may differ by a small
// amount; a golden that differs more writes the rendered image and a
// difference map under the build folder (goldens/) for a person to look at.
// With ZAFOLVI_AGGIORNA_GOLDEN=1 the rendered images become the new goldens.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QString>
#include <cstdlib>
#include <string>

namespace zafolvi::test {

inline QString cartellaGolden(const QString& gruppo) {
  // ZAFOLVI_TESTDATA_DIR is tests/data/raw.
  return QDir::cleanPath(QString(ZAFOLVI_TESTDATA_DIR) + "/../goldens/" + gruppo);
}

struct EsitoConfronto {
  bool uguale = false;
  int pixelDiversi = 0;
  int differenzaMassima = 0;
  std::string motivo;
};

// Channels may differ by `tolleranza`; at most `pixelConcessi` pixels beyond it.
inline EsitoConfronto confronta(const QImage& ottenuta, const QImage& attesa, int tolleranza = 8,
                                int pixelConcessi = 0) {
  EsitoConfronto e;
  if (attesa.isNull()) {
    e.motivo = "no golden";
    return e;
  }
  if (ottenuta.size() != attesa.size()) {
    e.motivo = "size " + std::to_string(ottenuta.width()) + "x" +
               std::to_string(ottenuta.height()) + " instead of " + std::to_string(attesa.width()) +
               "x" + std::to_string(attesa.height());
    return e;
  }
  const QImage a = ottenuta.convertToFormat(QImage::Format_ARGB32);
  const QImage b = attesa.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < a.height(); ++y) {
    const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      const int d = std::max(
          {std::abs(qRed(ra[x]) - qRed(rb[x])), std::abs(qGreen(ra[x]) - qGreen(rb[x])),
           std::abs(qBlue(ra[x]) - qBlue(rb[x])), std::abs(qAlpha(ra[x]) - qAlpha(rb[x]))});
      e.differenzaMassima = std::max(e.differenzaMassima, d);
      if (d > tolleranza) ++e.pixelDiversi;
    }
  }
  e.uguale = e.pixelDiversi <= pixelConcessi;
  if (!e.uguale)
    e.motivo = std::to_string(e.pixelDiversi) + " pixels differ (largest difference " +
               std::to_string(e.differenzaMassima) + ")";
  return e;
}

// Compares `ottenuta` with the golden `nome`.png of `gruppo`; on a mismatch
// writes <build>/goldens/<gruppo>/<nome>.ottenuta.png and .differenza.png.
inline ::testing::AssertionResult corrispondeAlGolden(const QImage& ottenuta, const QString& gruppo,
                                                      const QString& nome) {
  const QString file = cartellaGolden(gruppo) + "/" + nome + ".png";
  if (qEnvironmentVariable("ZAFOLVI_AGGIORNA_GOLDEN") == "1") {
    QDir().mkpath(cartellaGolden(gruppo));
    if (!ottenuta.save(file))
      return ::testing::AssertionFailure() << "cannot write " << file.toStdString();
    return ::testing::AssertionSuccess();
  }
  const EsitoConfronto e = confronta(ottenuta, QImage(file));
  if (e.uguale) return ::testing::AssertionSuccess();
  const QString uscita = QString(ZAFOLVI_BINARY_DIR) + "/goldens/" + gruppo;
  QDir().mkpath(uscita);
  ottenuta.save(uscita + "/" + nome + ".ottenuta.png");
  const QImage attesa(file);
  if (!attesa.isNull() && attesa.size() == ottenuta.size()) {
    QImage diff(ottenuta.size(), QImage::Format_RGB32);
    const QImage a = ottenuta.convertToFormat(QImage::Format_ARGB32);
    const QImage b = attesa.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < diff.height(); ++y)
      for (int x = 0; x < diff.width(); ++x) {
        const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
        const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        diff.setPixel(x, y, qRgb(std::min(255, d * 8), 0, 0));
      }
    diff.save(uscita + "/" + nome + ".differenza.png");
  }
  return ::testing::AssertionFailure()
         << nome.toStdString() << ": " << e.motivo << " (golden " << file.toStdString()
         << "; set ZAFOLVI_AGGIORNA_GOLDEN=1 to accept the new picture)";
}

}  // namespace zafolvi::test
