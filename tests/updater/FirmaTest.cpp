/*
 * Checks verificaFirma against signatures made by ChiaviProva and, where it is installed, by the
 * minisign tool. The signed data is passed as a path and has to be on disk first, while the
 * signature and the key are passed as text. The outcomes tell a wrong signature from another key's
 * and from input that can't be read.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "FirmaProva.h"
#include "updater/Firma.h"

using namespace zafolvi;
using zafolvi::test::ChiaviProva;

namespace {

std::string scrivi(const QTemporaryDir& dir, const QString& nome, const QByteArray& dati) {
  QFile f(dir.filePath(nome));
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(dati);
  return f.fileName().toStdString();
}

TEST(Firma, OnlyTheRightKeysSignatureOfTheSameBytesHolds) {
  QTemporaryDir dir;
  const ChiaviProva chiavi;
  // This pair has its own random id, so its signature is reported as altraChiave and not just as
  // nonValida.
  const ChiaviProva altre;
  const QByteArray dati = "contenuto dell'archivio";
  const std::string file = scrivi(dir, "a.tar.xz", dati);
  const std::string firma = chiavi.firma(dati);
  const std::string legacy = chiavi.firma(dati, false);

  std::string commentoCambiato = firma;
  // The replaced text is 20 characters long and only its last digit changes. The signature of the
  // data still holds, so only the second signature, which covers the comment, can reveal the
  // change.
  commentoCambiato.replace(commentoCambiato.find("timestamp:1700000000"), 20,
                           "timestamp:1700000001");
  std::string firmaCambiata = firma;
  // This is character 19, counting from zero, of the second line. In base64 it falls in byte 14,
  // past the ten bytes of algorithm and key id, so the signature itself is damaged and the key
  // still matches. Swapping A and B keeps the line decodable.
  const auto riga2 = firmaCambiata.find('\n') + 20;
  firmaCambiata[riga2] = firmaCambiata[riga2] == 'A' ? 'B' : 'A';

  // A shortened file can still be read and is therefore nonValida, while a missing one is
  // fileIllegibile. The key is accepted both as a bare line and as a whole key file with its
  // comment.
  struct Caso {
    const char* nome;
    std::string file;
    std::string firma;
    std::string chiave;
    EsitoFirma atteso;
  } casi[] = {
      {"prehashed", file, firma, chiavi.pubblica, EsitoFirma::valida},
      {"legacy", file, legacy, chiavi.pubblica, EsitoFirma::valida},
      {"key file with its comment line", file, firma,
       "untrusted comment: minisign public key\n" + chiavi.pubblica + "\n", EsitoFirma::valida},
      {"other bytes", scrivi(dir, "b", dati + "x"), firma, chiavi.pubblica, EsitoFirma::nonValida},
      {"truncated file", scrivi(dir, "c", dati.left(10)), firma, chiavi.pubblica,
       EsitoFirma::nonValida},
      {"another key's signature", file, altre.firma(dati), chiavi.pubblica,
       EsitoFirma::altraChiave},
      {"changed trusted comment", file, commentoCambiato, chiavi.pubblica, EsitoFirma::nonValida},
      {"changed signature bytes", file, firmaCambiata, chiavi.pubblica, EsitoFirma::nonValida},
      {"not a signature", file, "ciao\n", chiavi.pubblica, EsitoFirma::firmaIllegibile},
      {"empty signature", file, "", chiavi.pubblica, EsitoFirma::firmaIllegibile},
      {"placeholder key", file, firma, "chiave-pubblica-di-esempio", EsitoFirma::chiaveNonValida},
      {"missing file", dir.filePath("assente").toStdString(), firma, chiavi.pubblica,
       EsitoFirma::fileIllegibile},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(verificaFirma(c.file, c.firma, c.chiave, 1 << 20), c.atteso);
  }
}

// The signature is good and the file is one byte over the cap of 999, so the refusal comes from
// the cap alone. The legacy form signs the data itself and not a hash, which is why its size
// matters.
TEST(Firma, TheLegacyFormIsReadOnlyUpToTheCap) {
  QTemporaryDir dir;
  const ChiaviProva chiavi;
  const QByteArray dati(1000, 'x');
  const std::string file = scrivi(dir, "a", dati);
  EXPECT_EQ(verificaFirma(file, chiavi.firma(dati, false), chiavi.pubblica, 999),
            EsitoFirma::fileIllegibile);
}

// minisign itself, where it is installed, signs what we verify.
TEST(Firma, SignaturesOfTheMinisignToolVerify) {
  const QString minisign = QStandardPaths::findExecutable("minisign");
  if (minisign.isEmpty()) GTEST_SKIP() << "minisign is not installed";
  QTemporaryDir dir;
  const QString pub = dir.filePath("k.pub");
  const QString sec = dir.filePath("k.key");
  const std::string file = scrivi(dir, "a.tar.xz", QByteArray(100000, 'z'));
  // -W makes a key without a password, so no prompt can hold up the test.
  ASSERT_EQ(QProcess::execute(minisign, {"-G", "-W", "-p", pub, "-s", sec}), 0);
  for (bool legacy : {false, true}) {
    SCOPED_TRACE(legacy ? "legacy" : "prehashed");
    QStringList argomenti{
        "-S", "-s", sec, "-m", QString::fromStdString(file), "-t", "versione di prova"};
    if (legacy) argomenti << "-l";
    ASSERT_EQ(QProcess::execute(minisign, argomenti), 0);
    // minisign writes the signature beside the signed file with this suffix, so each round reads
    // its own signature from the same path.
    QFile firma(QString::fromStdString(file) + ".minisig");
    QFile chiave(pub);
    ASSERT_TRUE(firma.open(QIODevice::ReadOnly) && chiave.open(QIODevice::ReadOnly));
    EXPECT_EQ(
        verificaFirma(file, firma.readAll().toStdString(), chiave.readAll().toStdString(), 1 << 20),
        EsitoFirma::valida);
  }
}

}  // namespace
