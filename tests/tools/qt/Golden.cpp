/*
 * Decides whether a run rewrites goldens, provides the folder for failed results, and checks text
 * against a golden byte for byte. The environment is read again at each check, so a run either
 * writes its goldens or compares with them.
 */
#include "tests/tools/qt/Golden.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cstdlib>

namespace zafolvi::test {

bool riscriviGolden() {
  const char* v = std::getenv("ZAFOLVI_AGGIORNA_GOLDEN");
  // Only the exact value 1 turns rewriting on; unset, empty or "true" leaves the run comparing.
  return v && std::string(v) == "1";
}

QString cartellaGoldenFalliti() {
  const QString cartella = QString(ZAFOLVI_BINARY_DIR) + "/golden-falliti";
  QDir().mkpath(cartella);
  return cartella;
}

namespace {

bool scrivi(const QString& file, const std::string& testo) {
  QFile f(file);
  // A short write counts as a failure too, since the number of bytes written must equal the size
  // of the text.
  return f.open(QIODevice::WriteOnly) &&
         f.write(testo.data(), qint64(testo.size())) == qint64(testo.size());
}

}  // namespace

void verificaGoldenTesto(const std::string& testo, const QString& nome) {
  const QString file = QString(ZAFOLVI_GOLDEN_DIR) + "/" + nome + ".txt";
  if (riscriviGolden()) {
    QDir().mkpath(ZAFOLVI_GOLDEN_DIR);
    ASSERT_TRUE(scrivi(file, testo)) << file.toStdString();
    return;
  }
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly))
      << "missing golden " << file.toStdString() << " (scripts/goldens writes it)";
  const std::string atteso = f.readAll().toStdString();
  // The result of this save is ignored: the expectation below reports the mismatch either way.
  if (testo != atteso) scrivi(cartellaGoldenFalliti() + "/" + nome + ".txt", testo);
  EXPECT_EQ(testo, atteso) << nome.toStdString();
}

}  // namespace zafolvi::test
