// main() of the widget test suites: one QApplication on the offscreen
// platform at scale 1, the pinned font, animations at their end state.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>

#include "ui/kit/Animazione.h"
#include "ui/kit/Caratteri.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_SCALE_FACTOR", "1");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  QApplication::setFont(zafolvi::ui::fontKit(13));
  zafolvi::ui::Animazione::spegni(true);
  return RUN_ALL_TESTS();
}
