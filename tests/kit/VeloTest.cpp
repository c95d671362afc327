/*
 * Checks a veil laid over a root widget: in one theme it darkens all that lies beneath, and it
 * keeps the root's size, lets clicks through and follows the stored theme. The first case renders
 * the root and compares pixels with a blend computed here. The last one starts Tema on a temporary
 * store, changes the theme key and lets the event loop run before asking the veil again.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <nlohmann/json.hpp>

#include "platform/Defaults.h"
#include "tests/tools/qt/ConfrontoImmagini.h"
#include "ui/kit/AspettoRadice.h"
#include "ui/kit/Rilievo.h"

using namespace zafolvi;
using namespace zafolvi::ui;

namespace {

// The veil over a plain background of `fondo`: the colour seen through it.
QColor attraverso(QColor fondo) {
  // The veil counts as black with opacity a, so a channel keeps 1 - a of its light: with a at
  // 0.25, 0.8 would become 0.6.
  const double a = Aspetti::veloZandoro().alphaF();
  return QColor::fromRgbF(float(fondo.redF() * (1 - a)), float(fondo.greenF() * (1 - a)),
                          float(fondo.blueF() * (1 - a)));
}

// The largest difference among red, green and blue; alpha is not compared.
int scarto(QColor a, QColor b) {
  return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                   std::abs(a.blue() - b.blue())});
}

TEST(Velo, LightThemeDarkensTheWholeContentByItsVeil) {
  for (Aspetto a : Aspetti::tutti()) {
    SCOPED_TRACE(Aspetti::testo(a));
    QWidget radice;
    radice.resize(80, 50);
    const QColor fondo = Rilievo::sfondo.in(Schema::chiaro);
    QPalette pal = radice.palette();
    pal.setColor(QPalette::Window, fondo);
    radice.setPalette(pal);
    radice.setAutoFillBackground(true);
    Velo velo(&radice, a);
    // A child added after the veil still lies beneath it.
    auto* figlio = new QWidget(&radice);
    // The child inherits the root's palette, so the same colour is expected inside and outside it.
    figlio->setGeometry(10, 10, 30, 20);
    figlio->setAutoFillBackground(true);
    figlio->show();
    radice.show();
    EXPECT_EQ(velo.geometry(), radice.rect());
    radice.resize(120, 70);
    EXPECT_EQ(velo.geometry(), radice.rect()) << "the veil follows its root's size";
    const QImage img = test::resa(radice, 1);
    const QColor atteso = a == Aspetto::zandoro ? attraverso(fondo) : fondo;
    // Bare root, inside the child, and a corner that exists only since the resize. A difference of
    // 1 allows for rounding.
    for (QPoint punto : {QPoint(2, 2), QPoint(20, 20), QPoint(118, 68)})
      EXPECT_LE(scarto(img.pixelColor(punto), atteso), 1) << punto.x() << "," << punto.y();
  }
}

TEST(Velo, ClicksPassThroughToTheContent) {
  QWidget radice;
  radice.resize(100, 60);
  auto* bottone = new QPushButton("ok", &radice);
  bottone->setGeometry(10, 10, 60, 30);
  int premuto = 0;
  QObject::connect(bottone, &QPushButton::clicked, [&] { ++premuto; });
  Velo velo(&radice, Aspetto::zandoro);
  radice.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&radice));
  EXPECT_TRUE(velo.testAttribute(Qt::WA_TransparentForMouseEvents));
  // childAt skips widgets that are transparent for mouse events, so it finds the button beneath
  // the veil.
  EXPECT_EQ(radice.childAt(30, 20), bottone);
  QTest::mouseClick(bottone, Qt::LeftButton);
  EXPECT_EQ(premuto, 1);
}

TEST(Velo, RootFollowsTheStoredThemeUnlessItsVeilIsOff) {
  QTemporaryDir cartella;
  platform::Defaults store((cartella.path() + "/p.json").toStdString());
  store.set(Aspetti::key, "zandoro");
  Tema::avvia(&store);
  QWidget principale, altra;
  // With false no veil is made, even though the stored theme is the one that has it.
  EXPECT_EQ(aspettoZA(&principale, false), nullptr);
  Velo* velo = aspettoZA(&altra);
  ASSERT_NE(velo, nullptr);
  EXPECT_TRUE(velo->steso());
  store.set(Aspetti::key, "scuro");
  QApplication::processEvents();
  EXPECT_FALSE(velo->steso());
  // Stopped while the store is still alive, because Tema was given its address.
  Tema::ferma();
}

}  // namespace
