// One running copy per user: forwarding, the socket's checks, and what a
// left-over socket file does to the next launch.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QLocalSocket>
#include <filesystem>
#include <fstream>

#include "tests/queue/FintoMotore.h"
#include "tests/tools/TestData.h"
#include "ui/windows/IstanzaUnica.h"
#include "ui/windows/MessaggioIstanza.h"

namespace zafolvi::ui {
namespace {

namespace fs = std::filesystem;
using Esito = IstanzaUnica::Esito;

// A private runtime folder of the test's own, short enough for a socket path.
class Istanza : public ::testing::Test {
 protected:
  void SetUp() override { fs::permissions(dir.path(), fs::perms::owner_all); }
  std::string socket() const { return dir.file("zafolvi.socket"); }

  // A socket file nobody listens on, as a crashed copy leaves it.
  void socketAbbandonato() {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::snprintf(a.sun_path, sizeof a.sun_path, "%s", socket().c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ::close(fd);
  }

  // Sends raw bytes to the running copy and waits until it hangs up.
  QByteArray invia(const std::string& dati) {
    QLocalSocket s;
    s.connectToServer(QString::fromStdString(socket()));
    EXPECT_TRUE(s.waitForConnected(2000));
    s.write(dati.data(), qint64(dati.size()));
    s.flush();
    QByteArray risposta;
    test::aspetta([&] {
      risposta += s.readAll();
      return s.state() == QLocalSocket::UnconnectedState;
    });
    return risposta + s.readAll();
  }

  test::ScratchFolder dir;
};

TEST_F(Istanza, ASecondLaunchHandsItsFilesToTheRunningCopy) {
  IstanzaUnica prima(dir.path());
  ASSERT_EQ(prima.avvia({}), Esito::inAscolto);
  struct stat st {};
  ASSERT_EQ(lstat(socket().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 077, 0u) << "nobody else may connect";

  std::vector<std::vector<std::string>> arrivati;
  QObject::connect(&prima, &IstanzaUnica::fileArrivati,
                   [&](const std::vector<std::string>& f) { arrivati.push_back(f); });
  // The second launch blocks while it waits for the answer; the running copy
  // answers from its event loop, so the second runs on another thread here.
  Esito seconda = Esito::daSola;
  std::thread t([&] {
    IstanzaUnica s(dir.path());
    seconda = s.avvia({"/foto/a.nef", "/foto/b.nef"});
  });
  test::aspetta([&] { return !arrivati.empty(); });
  t.join();
  EXPECT_EQ(seconda, Esito::inoltrato);
  ASSERT_EQ(arrivati.size(), 1u);
  EXPECT_EQ(arrivati[0], (std::vector<std::string>{"/foto/a.nef", "/foto/b.nef"}));
}

TEST_F(Istanza, OtherUsersBadAndSlowMessagesAreCutOff) {
  IstanzaUnica prima(dir.path());
  ASSERT_EQ(prima.avvia({}), Esito::inAscolto);
  int arrivi = 0;
  QObject::connect(&prima, &IstanzaUnica::fileArrivati, [&] { ++arrivi; });

  const std::string relativo =
      std::string(MessaggioIstanza::etichetta) + std::string("\0\0\0\x06", 4) + "a.nef" + '\0';
  EXPECT_EQ(invia(relativo), QByteArray()) << "relative paths";
  const std::string enorme = std::string(MessaggioIstanza::etichetta) + "\xff\xff\xff\xff";
  EXPECT_EQ(invia(enorme), QByteArray()) << "over the size cap";
  // Half a message and then silence: the copy hangs up after its time limit.
  const std::string meta = MessaggioIstanza::componi({"/a.nef"})[0].substr(0, 14);
  EXPECT_EQ(invia(meta), QByteArray()) << "stalled sender";

  // Connections of another user are closed before anything is read.
  prima.impostaUtente(getuid() + 4242);
  EXPECT_EQ(invia(MessaggioIstanza::componi({"/a.nef"})[0]), QByteArray());
  test::lascia(100);
  EXPECT_EQ(arrivi, 0);

  prima.impostaUtente(getuid());
  EXPECT_EQ(invia(MessaggioIstanza::componi({"/a.nef"})[0]), QByteArray("OK"));
  test::aspetta([&] { return arrivi == 1; });
  EXPECT_EQ(arrivi, 1);
}

TEST_F(Istanza, AStaleSocketOfThisUserIsReplaced) {
  socketAbbandonato();
  IstanzaUnica nuova(dir.path());
  EXPECT_EQ(nuova.avvia({"/a.nef"}), Esito::inAscolto) << "the peer is gone: it runs itself";
  QLocalSocket s;
  s.connectToServer(QString::fromStdString(socket()));
  EXPECT_TRUE(s.waitForConnected(2000));
}

TEST_F(Istanza, WhatIsNotThisUsersSocketIsNeverRemoved) {
  {
    std::ofstream(socket()) << "not a socket";
    IstanzaUnica nuova(dir.path());
    EXPECT_EQ(nuova.avvia({}), Esito::daSola);
    EXPECT_TRUE(fs::is_regular_file(socket()));
    fs::remove(socket());
  }
  socketAbbandonato();
  if (chown(socket().c_str(), getuid() + 4242, getgid()) != 0)
    GTEST_SKIP() << "cannot give a file to another user here";
  IstanzaUnica nuova(dir.path());
  EXPECT_EQ(nuova.avvia({}), Esito::daSola);
  struct stat st {};
  ASSERT_EQ(lstat(socket().c_str(), &st), 0) << "another user's socket stays";
  EXPECT_EQ(st.st_uid, getuid() + 4242);
}

TEST_F(Istanza, TheSocketFolderMustBeThisUsersAlone) {
  EXPECT_TRUE(IstanzaUnica::cartellaPrivata(dir.path()));
  fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  EXPECT_FALSE(IstanzaUnica::cartellaPrivata(dir.path()));
  fs::permissions(dir.path(), fs::perms::owner_all);
  const std::string link = dir.file("collegamento");
  fs::create_directory_symlink(dir.path(), link);
  EXPECT_FALSE(IstanzaUnica::cartellaPrivata(link)) << "a link could be swapped";
  EXPECT_FALSE(IstanzaUnica::cartellaPrivata(dir.file("manca")));

  // An open runtime folder is not used; the private fallback is.
  const char* prima = std::getenv("XDG_RUNTIME_DIR");
  const std::string vecchia = prima ? prima : "";
  fs::permissions(dir.path(), fs::perms::all);
  setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);
  const std::string scelta = IstanzaUnica::cartellaUtente();
  EXPECT_NE(scelta, dir.path());
  EXPECT_TRUE(scelta.empty() || IstanzaUnica::cartellaPrivata(scelta));
  if (prima)
    setenv("XDG_RUNTIME_DIR", vecchia.c_str(), 1);
  else
    unsetenv("XDG_RUNTIME_DIR");
}

}  // namespace
}  // namespace zafolvi::ui
