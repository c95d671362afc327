// A slider of the side panel dragged across its track for a second: every
// pointer move writes the value into the queue model, which publishes it at
// once, while the stored settings file is written only a few times.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTest>
#include <cstdio>

#include "platform/Defaults.h"
#include "queue/QueueModel.h"
#include "tests/queue/FintoMotore.h"
#include "tests/tools/TestData.h"
#include "ui/kit/CursoreRilievo.h"

namespace zafolvi::test {
namespace {

void sposta(QWidget* w, QPointF p) {
  QMouseEvent e(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

TEST(CursoreSalvataggio, ADragOfOneSecondStoresTheSettingsAFewTimes) {
  ScratchFolder dir;
  platform::Defaults store(dir.file("preferenze.json"));
  QueueModel::Dipendenze d;
  d.motore = std::make_shared<FintoMotore>();
  d.store = &store;
  auto model = std::make_unique<QueueModel>(std::move(d));
  int scritture = 0, pubblicati = 0;
  store.observe(ConversionSettings::chiave, [&](const std::string&) { ++scritture; });
  QObject::connect(model.get(), &QueueModel::pannelloChanged, [&] { ++pubblicati; });

  QueueModel* m = model.get();
  ui::CursoreRilievo cursore({[m] { return m->pannello().jpegQuality; },
                              [m](double v) {
                                ConversionSettings p = m->pannello();
                                p.jpegQuality = v;
                                m->setPannello(p);
                              }},
                             0.5, 1);
  cursore.resize(300, cursore.sizeHint().height());
  cursore.show();
  const QRectF a = cursore.area();
  const int y = int(a.center().y());

  QTest::mousePress(&cursore, Qt::LeftButton, Qt::NoModifier, QPoint(int(a.left()) + 11, y));
  QElapsedTimer orologio;
  orologio.start();
  int mosse = 0;
  double ultimo = 0;
  // At least a second and at least 200 moves, back and forth along the track.
  while (orologio.elapsed() < 1000 || mosse < 200) {
    const double x = a.left() + 11 + (mosse % 100) / 99.0 * (a.width() - 22);
    sposta(&cursore, QPointF(x, y));
    ultimo = m->pannello().jpegQuality;
    ++mosse;
    QCoreApplication::processEvents();
  }
  const double secondi = orologio.elapsed() / 1000.0;
  QTest::mouseRelease(&cursore, Qt::LeftButton, Qt::NoModifier, QPoint(int(a.right()) - 11, y));
  const int scrittureDuranteIlTrascinamento = scritture;

  std::printf(
      "[ figures  ] %d pointer moves in %.2f s: %d values published, %d stored-settings "
      "writes (%.1f per second)\n",
      mosse, secondi, pubblicati, scrittureDuranteIlTrascinamento,
      scrittureDuranteIlTrascinamento / secondi);
  ::testing::Test::RecordProperty(
      "writesPerSecond",
      QString::number(scrittureDuranteIlTrascinamento / secondi, 'f', 1).toStdString());

  // Every move wrote its value and was published; the file was written far less often.
  EXPECT_EQ(pubblicati, mosse + 1);
  EXPECT_GE(scrittureDuranteIlTrascinamento, 1);
  EXPECT_LT(scrittureDuranteIlTrascinamento * 4, mosse);
  // Nothing is lost: the last value reaches the store when the model goes.
  model.reset();
  EXPECT_DOUBLE_EQ(ConversionSettings::caricate(store).jpegQuality, ultimo);
}

}  // namespace
}  // namespace zafolvi::test
