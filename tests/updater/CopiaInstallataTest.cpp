// `cmake --install` of this build: a copy installed into a prefix of its own
// is an install the updater may replace; one whose bin/ other programs share
// is not, and nothing of theirs is touched.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>

#include "Installazioni.h"
#include "tests/tools/Ambiente.h"
#include "updater/CartellaProgramma.h"

using namespace zafolvi;

namespace {

// Waits up to five minutes. A failure is recorded here with cmake's error output and also
// returned, so that the caller can stop.
bool installa(const QString& prefisso) {
  QProcess p;
  p.start(ZAFOLVI_CMAKE, {"--install", ZAFOLVI_BINARY_DIR, "--prefix", prefisso});
  const bool finito = p.waitForFinished(300000);
  EXPECT_TRUE(finito && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
      << p.readAllStandardError().toStdString();
  return finito && p.exitCode() == 0;
}

// Returns void because ASSERT_TRUE can only be used in such a function. The folder has to be made
// first, as opening a file does not create it.
void altroProgramma(const QString& bin) {
  QDir().mkpath(bin);
  QFile f(bin + "/altro");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("#!/bin/sh\n");
}

TEST(CopiaInstallata, OnlyAPrefixOfItsOwnUpdatesItself) {
  QTemporaryDir casa;
  // With HOME set here, casa/.local is the user's ~/.local for the last case, and the real home
  // stays out of the test.
  test::Ambiente home("HOME", casa.path().toLocal8Bit().constData());
  struct Caso {
    const char* nome;
    QString prefisso;
    std::function<void(const QString& prefisso)> prepara;
    bool aggiornabile;
  };
  const Caso casi[] = {
      {"a prefix of its own", casa.filePath("Applicazioni/ZAFolvi"), [](const QString&) {}, true},
      {"installed again over itself", casa.filePath("di-nuovo"),
       [](const QString& p) { installa(p); }, true},
      {"bin already holds another program", casa.filePath("condivisa"),
       [](const QString& p) { altroProgramma(p + "/bin"); }, false},
      {"another program came after the install", casa.filePath("poi-condivisa"),
       [](const QString& p) {
         // This order leaves a marker in place before the other program arrives, so the second
         // install in the loop has to end with the marker gone.
         installa(p);
         altroProgramma(p + "/bin");
       },
       false},
      // Other programs go there at any time.
      {"the user's ~/.local", casa.filePath(".local"), [](const QString&) {}, false},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    c.prepara(c.prefisso);
    const QString bin = c.prefisso + "/bin";
    // Taken before the install under test, so that altro can be compared with its earlier state;
    // cases without it skip that comparison.
    const auto prima = test::istantanea(bin);
    ASSERT_TRUE(installa(c.prefisso));
    EXPECT_TRUE(QFileInfo::exists(bin + "/zafolvi"));
    EXPECT_EQ(QFileInfo::exists(bin + "/" + CartellaProgramma::contrassegno), c.aggiornabile);
    EXPECT_EQ(CartellaProgramma::modificabile(bin.toStdString()), c.aggiornabile);
    if (prima.count("altro")) {
      EXPECT_EQ(test::istantanea(bin).at("altro"), prima.at("altro"));
    }
  }
}

}  // namespace
