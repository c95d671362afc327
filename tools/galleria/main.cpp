// zafolvi-galleria [FOLDER]: paints every gallery page in both schemes at
// device pixel ratios 1 and 2 into FOLDER (default: screens/ beside the
// program) as <page>-<scheme>@<ratio>x.png, then prints the shadow cache's
// size.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <memory>

#include "tools/galleria/Pagine.h"
#include "ui/kit/Animazione.h"
#include "ui/kit/Caratteri.h"
#include "ui/kit/Rilievo.h"
#include "ui/kit/Superfici.h"

using namespace zafolvi;

namespace {
// The same word serves as the value of the scheme property and as part of the file name.
QString nomeSchema(ui::Schema s) { return s == ui::Schema::scuro ? "scuro" : "chiaro"; }

bool salva(const galleria::Pagina& pagina, ui::Schema schema, int rapporto, const QDir& cartella) {
  // Owns the page for this one image; its child widgets are deleted with it on every return.
  std::unique_ptr<QWidget> w(pagina.costruisci(schema));
  w->setProperty("zafolvi.schema", nomeSchema(schema));
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, ui::Rilievo::sfondo.in(schema));
  w->setPalette(pal);
  w->setAutoFillBackground(true);
  w->ensurePolished();
  w->adjustSize();
  // The image has `rapporto` times the pixels, and the ratio set next keeps its logical size equal
  // to the page's: a 400 × 300 page at ratio 2 gives 800 × 600 pixels, which render() fills
  // completely.
  QImage img(w->size() * rapporto, QImage::Format_ARGB32_Premultiplied);
  img.setDevicePixelRatio(rapporto);
  img.fill(ui::Rilievo::sfondo.in(schema));
  w->render(&img);
  const QString file = cartella.filePath(
      QString("%1-%2@%3x.png").arg(pagina.nome, nomeSchema(schema)).arg(rapporto));
  if (!img.save(file)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    return false;
  }
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  // Qt reads both variables while QApplication is constructed, so they must be set before it. The
  // platform is only a default the caller can override; the scale is forced to 1, so that the
  // ratio comes from salva() alone.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_SCALE_FACTOR", "1");
  QApplication app(argc, argv);
  QApplication::setFont(ui::fontKit(13));
  ui::Animazione::spegni(true);
  const QString cartella = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                    : QCoreApplication::applicationDirPath() + "/screens";
  QDir dir;
  if (!dir.mkpath(cartella)) {
    std::fprintf(stderr, "cannot make %s\n", qPrintable(cartella));
    return 1;
  }
  int fatte = 0;
  for (const auto& pagina : galleria::pagine())
    for (ui::Schema s : {ui::Schema::scuro, ui::Schema::chiaro})
      for (int rapporto : {1, 2}) {
        // The first image that cannot be written ends the run with status 1; otherwise each page
        // adds four to the count, two schemes times two ratios.
        if (!salva(pagina, s, rapporto, QDir(cartella))) return 1;
        ++fatte;
      }
  const auto cache = ui::statoCacheOmbre();
  std::printf("%d images in %s; shadow cache: %zu entries, %zu bytes\n", fatte,
              qPrintable(cartella), cache.voci, cache.byte);
  return 0;
}
