/*
 * Packs hand-made entry lists into tar.xz files, unpacks them with estraiArchivio and looks at
 * what reached the disk. An empty optional from estraiArchivio means success, a value means
 * refusal. The destination folder has to exist before the call, so the tests create one and pass
 * its canonical path. The last test asks collegamentoInterno directly, with no archive involved.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <filesystem>

#include "FirmaProva.h"
#include "updater/Estrazione.h"

using namespace zafolvi;
using zafolvi::test::VoceArchivio;
using T = VoceArchivio::Tipo;

namespace {

// canonical throws when the path does not exist, so the folder must be created first. It also
// resolves links in the temporary path itself, which keeps later path comparisons exact.
std::string reale(const QString& p) { return std::filesystem::canonical(p.toStdString()).string(); }

// The file is flushed and closed when f goes out of scope, before the caller can open it. The name
// is fixed, so a second call with the same folder replaces the first archive.
std::string scriviArchivio(const QTemporaryDir& dir, const std::vector<VoceArchivio>& voci) {
  QFile f(dir.filePath("archivio.tar.xz"));
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(test::archivioTarXz(voci));
  return f.fileName().toStdString();
}

TEST(Estrazione, AGoodArchiveUnpacksWithInnerLinksAndTamePermissions) {
  QTemporaryDir dir;
  auto voci = test::vociInstallazione("v2", "/dev/null");
  voci.push_back({T::cartella, "ZAFolvi/lib", {}, {}, 0777});
  // Mode 04777 carries the set-user-id bit and write access for everybody. The check below expects
  // 0755, which is this mode without 04000 and 022.
  voci.push_back({T::file, "ZAFolvi/lib/libx.so.1.0", "libreria", {}, 04777});
  voci.push_back({T::collegamento, "ZAFolvi/lib/libx.so.1", {}, "libx.so.1.0", 0777});
  voci.push_back({T::collegamento, "ZAFolvi/programma", {}, "zafolvi", 0777});
  // One step up from ZAFolvi/lib is ZAFolvi, so this target stays inside and must be accepted
  // despite its dot-dot.
  voci.push_back({T::collegamento, "ZAFolvi/lib/su", {}, "../zafolvi", 0777});
  const std::string archivio = scriviArchivio(dir, voci);
  QDir(dir.path()).mkdir("uscita");
  const std::string uscita = reale(dir.filePath("uscita"));

  ASSERT_EQ(estraiArchivio(archivio, uscita), std::nullopt);
  QFile programma(QString::fromStdString(uscita + "/ZAFolvi/zafolvi"));
  ASSERT_TRUE(programma.open(QIODevice::ReadOnly));
  EXPECT_TRUE(programma.readAll().startsWith("#!/bin/sh"));
  EXPECT_EQ(QFileInfo(QString::fromStdString(uscita + "/ZAFolvi/lib/libx.so.1")).symLinkTarget(),
            QString::fromStdString(uscita + "/ZAFolvi/lib/libx.so.1.0"));
  struct stat st {};
  ASSERT_EQ(stat((uscita + "/ZAFolvi/lib/libx.so.1.0").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0755u);  // no set-id bit, no write for others
  ASSERT_EQ(stat((uscita + "/ZAFolvi/lib").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0755u);
}

TEST(Estrazione, UnsafeEntriesAreRefusedAndNothingLandsOutside) {
  struct Caso {
    const char* nome;
    std::vector<VoceArchivio> voci;
  };
  // In the case that climbs after a link, s leads back to ZAFolvi itself. Read as text, s/../..
  // ends at the archive's root, but on disk s/.. is already the output folder and the next step
  // leaves it.
  const std::vector<Caso> casi = {
      {"absolute name", {{T::file, "/tmp/zafolvi-fuori", "x", {}, 0644}}},
      {"dot-dot", {{T::file, "ZAFolvi/../../fuori", "x", {}, 0644}}},
      {"dot-dot alone", {{T::file, "..", "x", {}, 0644}}},
      {"link with absolute target", {{T::collegamento, "ZAFolvi/l", {}, "/etc", 0777}}},
      {"link climbing out", {{T::collegamento, "ZAFolvi/l", {}, "../../fuori", 0777}}},
      {"link to the archive's root", {{T::collegamento, "ZAFolvi/l", {}, "..", 0777}}},
      {"link climbing after a link",
       {{T::collegamento, "ZAFolvi/s", {}, "../ZAFolvi", 0777},
        {T::collegamento, "ZAFolvi/l", {}, "s/../..", 0777}}},
      {"link at the top", {{T::collegamento, "l", {}, "ZAFolvi", 0777}}},
      {"writing through a link",
       {{T::cartella, "ZAFolvi", {}, {}, 0755},
        {T::collegamento, "ZAFolvi/d", {}, "e", 0777},
        {T::file, "ZAFolvi/d/x", "x", {}, 0644}}},
      {"hard link",
       {{T::file, "ZAFolvi/a", "x", {}, 0644},
        {T::collegamentoFisico, "ZAFolvi/b", {}, "ZAFolvi/a"}}},
      {"character device", {{T::dispositivo, "ZAFolvi/null", {}, {}, 0666}}},
      {"named pipe", {{T::fifo, "ZAFolvi/tubo", {}, {}, 0666}}},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    QTemporaryDir dir;
    const std::string archivio = scriviArchivio(dir, c.voci);
    QDir(dir.path()).mkpath("a/b/uscita");
    const std::string uscita = reale(dir.filePath("a/b/uscita"));
    EXPECT_NE(estraiArchivio(archivio, uscita), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("a/fuori")));
    // ZAFolvi/d is a link to e, so an extractor that followed it would aim x at this path.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("a/b/uscita/ZAFolvi/e/x")));
  }
  EXPECT_FALSE(QFileInfo::exists("/tmp/zafolvi-fuori"));
}

// The archive holds 6000 bytes in two entries, and the limits are given as bytes, then entries.
// 5000 bytes is too few and one entry is too few, while exactly 6000 and 2 pass, so both limits
// are inclusive. The folders are separate so that a refused attempt can't affect the next.
TEST(Estrazione, SizeAndEntryCapsHold) {
  QTemporaryDir dir;
  const std::string archivio =
      scriviArchivio(dir, {{T::file, "ZAFolvi/a", QByteArray(3000, 'a'), {}, 0644},
                           {T::file, "ZAFolvi/b", QByteArray(3000, 'b'), {}, 0644}});
  QDir(dir.path()).mkdir("u1");
  QDir(dir.path()).mkdir("u2");
  QDir(dir.path()).mkdir("u3");
  EXPECT_NE(estraiArchivio(archivio, reale(dir.filePath("u1")), {5000, 100}), std::nullopt);
  EXPECT_NE(estraiArchivio(archivio, reale(dir.filePath("u2")), {1 << 20, 1}), std::nullopt);
  EXPECT_EQ(estraiArchivio(archivio, reale(dir.filePath("u3")), {6000, 2}), std::nullopt);
}

TEST(Estrazione, TruncatedOrForeignDataIsNoArchive) {
  QTemporaryDir dir;
  // Incompressible data, so that the cut falls inside the file's bytes.
  QByteArray casuale(64 * 1024, '\0');
  quint32 x = 12345;
  // The product wraps at 32 bits by design of the unsigned type. The fixed seed gives the same
  // bytes on every run, and the top byte is taken because the low bits of such a generator repeat
  // quickly.
  for (auto& b : casuale) b = static_cast<char>((x = x * 1664525u + 1013904223u) >> 24);
  auto voci = test::vociInstallazione("v2", "/dev/null");
  voci.push_back({T::file, "ZAFolvi/dati", casuale, {}, 0644});
  const QByteArray intero = test::archivioTarXz(voci);
  for (const QByteArray& dati :
       {intero.left(intero.size() / 2), QByteArray("not an archive at all")}) {
    QFile f(dir.filePath("x.tar.xz"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(dati);
    // Closing flushes the buffer; otherwise estraiArchivio could read a file that is still
    // incomplete.
    f.close();
    QDir(dir.path()).rmdir("u");
    QDir(dir.path()).mkdir("u");
    EXPECT_NE(estraiArchivio(f.fileName().toStdString(), reale(dir.filePath("u"))), std::nullopt);
  }
}

// No files exist here: the answer comes from the two strings. From Z/lib/a, ".." ends at Z and is
// inside, "../.." ends above it and is not. From Z/a/b/c, "../../d" gives Z/d, and one more step
// up gives a d outside Z. "x/../y" is refused although it reads as Z/y, since x could itself be a
// link. A link at the top has no folder to stay inside.
TEST(Estrazione, LinkTargetsAreJudgedByTheirText) {
  struct Caso {
    const char* nome;
    const char* bersaglio;
    bool interno;
  } casi[] = {
      {"Z/lib/a", "b", true},           {"Z/lib/a", "../bin/b", true},
      {"Z/lib/a", "./b", true},         {"Z/lib/a", "..", true},
      {"Z/lib/a", "../..", false},      {"Z/a", "..", false},
      {"Z/a", "/usr/lib", false},       {"Z/a", "", false},
      {"Z/a", "x/../y", false},         {"Z/a/b/c", "../../d", true},
      {"Z/a/b/c", "../../../d", false}, {"a", "Z", false},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(std::string(c.nome) + " -> " + c.bersaglio);
    EXPECT_EQ(collegamentoInterno(c.nome, c.bersaglio), c.interno);
  }
}

}  // namespace
