/*
 * Checks which folders the updater may replace as a whole. The tests lay out scratch installs
 * under a temporary HOME, damage one thing at a time, and expect the folder to be refused. Other
 * cases cover system paths, the home folder itself and a parent folder without write permission.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "Installazioni.h"
#include "tests/tools/Ambiente.h"
#include "updater/CartellaProgramma.h"

using namespace zafolvi;

namespace {

TEST(CartellaProgramma, OnlyACompleteInstallOfTheUsersOwnCanBeReplaced) {
  QTemporaryDir casa;
  test::Ambiente home("HOME", casa.path().toLocal8Bit().constData());
  const QString base = casa.filePath("Applicazioni/ZAFolvi");
  test::creaInstallazione(base, "v1", "/dev/null");
  // The intact install has to pass first; only then does a refusal below point to the single thing
  // that was damaged.
  EXPECT_TRUE(CartellaProgramma::contieneProgramma(base.toStdString()));
  EXPECT_TRUE(CartellaProgramma::modificabile(base.toStdString()));

  struct Caso {
    const char* nome;
    std::function<void(const QString&)> guasta;
  } casi[] = {
      {"no marker", [](const QString& c) { QFile::remove(c + "/.zafolvi-installazione"); }},
      {"no helper", [](const QString& c) { QFile::remove(c + "/zafolvi-aggiorna"); }},
      {"program not runnable",
       [](const QString& c) { chmod((c + "/zafolvi").toLocal8Bit().constData(), 0644); }},
      {"program is a link",
       [](const QString& c) {
         // The link leads to the real, runnable program, so the refusal comes from its being a
         // link and not from a missing target.
         QFile::rename(c + "/zafolvi", c + "/vero");
         QFile::link(c + "/vero", c + "/zafolvi");
       }},
      {"program is a folder",
       [](const QString& c) {
         QFile::remove(c + "/zafolvi");
         // A folder normally carries execute bits too, so a check of those bits alone would take
         // it for a program.
         QDir(c).mkdir("zafolvi");
       }},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    // Each row gets a folder of its own, named after the case, so damage from one row does not
    // reach the next.
    const QString cartella = casa.filePath(QString("altre/%1/ZAFolvi").arg(c.nome));
    test::creaInstallazione(cartella, "v1", "/dev/null");
    c.guasta(cartella);
    EXPECT_FALSE(CartellaProgramma::contieneProgramma(cartella.toStdString()));
    EXPECT_FALSE(CartellaProgramma::modificabile(cartella.toStdString()));
  }
}

TEST(CartellaProgramma, SystemFoldersAndTheHomeFolderAreNeverReplaced) {
  QTemporaryDir casa;
  test::Ambiente home("HOME", casa.path().toLocal8Bit().constData());
  // Laid out as an install, the home folder still is not one.
  test::creaInstallazione(casa.path(), "v1", "/dev/null");
  // The home folder has every file of an install here, so only its being HOME can rule it out.
  EXPECT_FALSE(CartellaProgramma::modificabile(casa.path().toStdString()));

  struct Caso {
    const char* percorso;
    bool diSistema;
  } casi[] = {
      {"/", true},
      {"/usr", true},
      {"/usr/bin", true},
      {"/usr/local/zafolvi", true},
      {"/opt/ZAFolvi", true},
      {"/bin", true},
      {"/etc/x", true},
      {"/usrx", false},
      {"/home/a/ZAFolvi", false},
      {"/tmp/ZAFolvi", false},
      {"/optional", false},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.percorso);
    // System paths match by whole folder names: /usr/bin lies under /usr, while /usrx and
    // /optional merely begin with the same letters as /usr and /opt.
    EXPECT_EQ(CartellaProgramma::diSistema(c.percorso), c.diSistema);
  }
  EXPECT_FALSE(CartellaProgramma::modificabile("/usr/bin"));
}

TEST(CartellaProgramma, AFolderTheUserCannotWriteIsNotReplaced) {
  // Root can write to a folder whatever its mode, so the refusal expected below would not come
  // about.
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  QTemporaryDir casa;
  test::Ambiente home("HOME", casa.path().toLocal8Bit().constData());
  const QString genitore = casa.filePath("sola-lettura");
  test::creaInstallazione(genitore + "/ZAFolvi", "v1", "/dev/null");
  // Only the parent loses its write permission and the install itself stays writable. Replacing a
  // folder means renaming entries in its parent, so that is enough to refuse.
  chmod(genitore.toLocal8Bit().constData(), 0555);
  EXPECT_FALSE(CartellaProgramma::modificabile((genitore + "/ZAFolvi").toStdString()));
  // Write permission is given back so that the temporary folder can be removed at the end.
  chmod(genitore.toLocal8Bit().constData(), 0755);
}

}  // namespace
