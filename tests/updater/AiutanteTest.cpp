/*
 * Exercises the helper that swaps a freshly unpacked version into the place of the installed one
 * after the application has ended. Each fixture test starts from two scratch installs, "vecchia"
 * in place and "nuova" in a hidden folder beside it, and from snapshots of both. The tests run the
 * helper in this process or as the real program, then compare folders, launch record, log and
 * stored error. Exit code 0 means the swap was done, 1 that the attempt failed or was cancelled,
 * and 2 that the arguments were refused.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <functional>

#include "Installazioni.h"
#include "platform/Defaults.h"
#include "tests/tools/Ambiente.h"
#include "updater/Aiutante.h"

using namespace zafolvi;

namespace {

// Waits until `condizione` holds (the relaunched program runs on its own).
bool attendi(const std::function<bool()>& condizione) {
  QElapsedTimer t;
  t.start();
  while (!condizione()) {
    // After 20 seconds the wait gives up and returns false, so a program that never starts fails
    // the test instead of hanging it.
    if (t.elapsed() > 20000) return false;
    QThread::msleep(20);
  }
  return true;
}

// A process that has ended and been reaped: the helper finds it gone.
pid_t processoFinito() {
  QProcess p;
  p.start("/bin/true");
  p.waitForStarted();
  // The id has to be read before waitForFinished, because QProcess reports 0 once the process has
  // ended.
  const pid_t pid = static_cast<pid_t>(p.processId());
  p.waitForFinished();
  return pid;
}

// HOME points into the temporary folder for the length of each test, so install folders, log,
// settings and launch record all stay inside it.
class Aiutante : public ::testing::Test {
 protected:
  Aiutante() : home_("HOME", tmp_.path().toLocal8Bit().constData()) {
    destinazione_ = tmp_.filePath("Programmi/ZAFolvi");
    radice_ = tmp_.filePath("Programmi/.ZAFolvi-nuova-1-abcdef");
    nuova_ = radice_ + "/ZAFolvi";
    avvii_ = tmp_.filePath("avvii.txt").toStdString();
    test::creaInstallazione(destinazione_, "vecchia", avvii_);
    test::creaInstallazione(nuova_, "nuova", avvii_);
    // The snapshots are taken before a test damages or swaps anything, so they describe the intact
    // old and new installs.
    vecchia_ = test::istantanea(destinazione_);
    attesa_ = test::istantanea(nuova_);
  }

  ParametriAiutante parametri(pid_t pid) const {
    ParametriAiutante p;
    p.pid = pid;
    p.nuova = nuova_.toStdString();
    p.destinazione = destinazione_.toStdString();
    p.registro = tmp_.filePath("stato/ZAFolvi/ZAFolvi-aggiornamento.log").toStdString();
    p.preferenze = tmp_.filePath("preferenze.json").toStdString();
    return p;
  }
  QString avvii() const { return QString::fromUtf8(test::leggi(QString::fromStdString(avvii_))); }
  QString registro() const {
    return QString::fromUtf8(test::leggi(tmp_.filePath("stato/ZAFolvi/ZAFolvi-aggiornamento.log")));
  }
  std::optional<std::string> erroreRegistrato() const {
    // A new Defaults object is made at each call, so the value is read from the settings file
    // after the helper has written it, not from an object opened earlier.
    return platform::Defaults(tmp_.filePath("preferenze.json").toStdString())
        .text(chiaveErroreAggiornamento);
  }

  // tmp_ must be declared before home_: members are built in this order, and home_ is initialised
  // from the path of tmp_.
  QTemporaryDir tmp_;
  test::Ambiente home_;
  QString destinazione_, radice_, nuova_;
  std::string avvii_;
  std::map<std::string, std::string> vecchia_, attesa_;
};

TEST_F(Aiutante, SwapsTheFoldersStartsTheNewVersionAndRemovesTheOld) {
  QProcess app;  // stands for the application; ends while the helper waits
  app.start("/bin/sleep", {"30"});
  ASSERT_TRUE(app.waitForStarted());
  const ParametriAiutante p = parametri(static_cast<pid_t>(app.processId()));
  int esito = -1;
  // The helper blocks until the application has ended, so it runs on a thread of its own while
  // this thread keeps the QProcess it has to end.
  QThread* aiutante = QThread::create([&] { esito = eseguiAiutante(p); });
  aiutante->start();
  QThread::msleep(100);
  EXPECT_TRUE(avvii().isEmpty());  // nothing happens while the application runs
  app.kill();
  // Waiting also reaps the killed process. Until then its id would still exist as a zombie.
  app.waitForFinished();
  // esito is written by the other thread, so it may be read only after this wait. The thread
  // object belongs to the caller and is deleted by hand.
  aiutante->wait();
  delete aiutante;

  EXPECT_EQ(esito, 0);
  EXPECT_EQ(test::istantanea(destinazione_), attesa_);
  EXPECT_FALSE(QFileInfo::exists(radice_));
  ASSERT_TRUE(attendi([&] { return !avvii().isEmpty(); }));
  // One single line shows that the new version was started once and the old one not at all.
  EXPECT_EQ(avvii(), "nuova\n");
  EXPECT_FALSE(erroreRegistrato());
  EXPECT_TRUE(registro().contains("Cartella sostituita."));
  EXPECT_TRUE(registro().contains("Completato: "));
}

TEST_F(Aiutante, AFailureAfterTheSwapPutsTheOldFolderBackAndRecordsTheLog) {
  QFile programma(nuova_ + "/zafolvi");
  ASSERT_TRUE(programma.open(QIODevice::WriteOnly | QIODevice::Truncate));
  programma.write("questo non è un programma\n");  // runnable bits, but no program
  programma.close();
  // The file is still marked runnable, so the fault shows only when the new version is started,
  // after the folders have been swapped. The helper then has to undo the swap.
  EXPECT_EQ(eseguiAiutante(parametri(processoFinito())), 1);

  EXPECT_EQ(test::istantanea(destinazione_), vecchia_);
  EXPECT_FALSE(QFileInfo::exists(radice_));
  // The stored error is the path of the log. The process id given to parametri plays no part in
  // that path, so 1 will do.
  EXPECT_EQ(erroreRegistrato(), parametri(1).registro);
  ASSERT_TRUE(attendi([&] { return !avvii().isEmpty(); }));
  EXPECT_EQ(avvii(), "vecchia\n");
  EXPECT_TRUE(registro().contains("Cartella sostituita."));
  EXPECT_TRUE(registro().contains("ERRORE: avvio della nuova versione non riuscito"));
  EXPECT_TRUE(registro().contains("Cartella di prima rimessa al suo posto."));
}

TEST_F(Aiutante, ANewFolderWithoutTheProgramIsNotSwappedIn) {
  // Here the fault is found before any swap, yet the outcome for the user is the same: unpacked
  // folder removed, error stored, old version started again.
  QFile::remove(nuova_ + "/zafolvi");
  EXPECT_EQ(eseguiAiutante(parametri(processoFinito())), 1);
  EXPECT_EQ(test::istantanea(destinazione_), vecchia_);
  EXPECT_FALSE(QFileInfo::exists(radice_));
  EXPECT_TRUE(erroreRegistrato());
  ASSERT_TRUE(attendi([&] { return !avvii().isEmpty(); }));
  EXPECT_EQ(avvii(), "vecchia\n");
}

TEST_F(Aiutante, AnApplicationThatDoesNotEndCancelsTheUpdateQuietly) {
  QProcess app;
  app.start("/bin/sleep", {"30"});
  ASSERT_TRUE(app.waitForStarted());
  ParametriAiutante p = parametri(static_cast<pid_t>(app.processId()));
  p.attesaMassima = std::chrono::milliseconds(200);
  EXPECT_EQ(eseguiAiutante(p), 1);
  app.kill();
  app.waitForFinished();
  EXPECT_EQ(test::istantanea(destinazione_), vecchia_);
  EXPECT_FALSE(QFileInfo::exists(radice_));
  // Nothing is stored and nothing is started, because the application is still running; only the
  // log tells of the cancelled update.
  EXPECT_FALSE(erroreRegistrato());
  EXPECT_TRUE(registro().contains("ZAFolvi non si è chiuso: aggiornamento annullato."));
  EXPECT_TRUE(avvii().isEmpty());
}

TEST_F(Aiutante, ArgumentsThatDescribeNoUnpackedUpdateTouchNothing) {
  struct Caso {
    const char* nome;
    std::function<void(ParametriAiutante&)> cambia;
  } casi[] = {
      {"new folder not in a folder of ours",
       [&](ParametriAiutante& p) { p.nuova = destinazione_.toStdString(); }},
      {"new folder elsewhere",
       [&](ParametriAiutante& p) {
         // The folder name is the right one, but it lies directly in the temporary folder instead
         // of in Programmi beside the destination.
         p.nuova = tmp_.filePath(".ZAFolvi-nuova-1-abcdef/ZAFolvi").toStdString();
       }},
      {"destination is the folder of ours",
       [&](ParametriAiutante& p) { p.destinazione = radice_.toStdString(); }},
  };
  // The rows share the folders of one fixture, which works only because a refused run leaves both
  // as they were; the snapshots check that after each row.
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    ParametriAiutante p = parametri(processoFinito());
    c.cambia(p);
    EXPECT_EQ(eseguiAiutante(p), 2);
    EXPECT_EQ(test::istantanea(destinazione_), vecchia_);
    EXPECT_EQ(test::istantanea(nuova_), attesa_);
    EXPECT_FALSE(erroreRegistrato());
  }
}

TEST(AiutanteArgomenti, ReadOnlyTheirOwnCompleteForm) {
  ParametriAiutante p;
  p.pid = 42;
  p.nuova = "/a/.ZAFolvi-nuova-1/ZAFolvi";
  p.destinazione = "/a/Z's folder";
  p.registro = "/l/log";
  p.preferenze = "/c/p.json";
  const auto letti = ParametriAiutante::daArgomenti(p.argomenti());
  ASSERT_TRUE(letti);
  EXPECT_EQ(letti->pid, 42);
  EXPECT_EQ(letti->destinazione, "/a/Z's folder");
  EXPECT_EQ(letti->registro, "/l/log");

  // Builds the complete argument list with one element replaced: 0 is the first flag, 1 the
  // process id and 3 the path of the new folder.
  auto con = [&](std::size_t i, std::string v) {
    auto a = p.argomenti();
    a[i] = std::move(v);
    return a;
  };
  // The process id must be a whole positive number that fits pid_t, so 0, -5, 12x and 99999999999
  // are all refused. A relative path, an unknown flag and a missing last value are refused as
  // well.
  const std::vector<std::vector<std::string>> sbagliati = {
      {},
      con(1, "0"),
      con(1, "-5"),
      con(1, "12x"),
      con(1, "99999999999"),
      con(3, "relativo/ZAFolvi"),
      con(0, "--altro"),
      [&] {
        auto a = p.argomenti();
        a.pop_back();
        return a;
      }(),
  };
  for (const auto& a : sbagliati) EXPECT_FALSE(ParametriAiutante::daArgomenti(a));
}

// The program itself, as the application starts it: arguments in argv only.
TEST_F(Aiutante, TheHelperProgramRunsFromItsArguments) {
  QStringList argomenti;
  for (const auto& a : parametri(processoFinito()).argomenti())
    argomenti << QString::fromStdString(a);
  QProcess aiutante;
  aiutante.start(QStringLiteral(ZAFOLVI_BINARY_DIR "/zafolvi-aggiorna"), argomenti);
  ASSERT_TRUE(aiutante.waitForFinished(60000));
  EXPECT_EQ(aiutante.exitCode(), 0);
  EXPECT_EQ(test::istantanea(destinazione_), attesa_);
  ASSERT_TRUE(attendi([&] { return !avvii().isEmpty(); }));
  EXPECT_EQ(avvii(), "nuova\n");

  // A valid flag with the rest missing ends with code 2, the same code that eseguiAiutante gives
  // for arguments it refuses.
  aiutante.start(QStringLiteral(ZAFOLVI_BINARY_DIR "/zafolvi-aggiorna"), {"--pid", "1"});
  ASSERT_TRUE(aiutante.waitForFinished(60000));
  EXPECT_EQ(aiutante.exitCode(), 2);
}

}  // namespace
