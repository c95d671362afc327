#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/SafeOutput.h"
#include "platform/SignalCleanup.h"
#include "tests/tools/TestData.h"

namespace zafolvi::platform {
namespace {

namespace fs = std::filesystem;

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

int entries(const std::string& folder) {
  int n = 0;
  for ([[maybe_unused]] auto& e : fs::directory_iterator(folder)) ++n;
  return n;
}

TEST(SafeOutputTest, FileAppearsOnlyOnCommit) {
  test::ScratchFolder dir;
  const auto dest = dir.file("out.dng");
  SafeOutput out;
  ASSERT_TRUE(out.open(dest));
  ASSERT_TRUE(out.write("abc", 3));
  EXPECT_FALSE(fs::exists(dest));
  ASSERT_TRUE(out.commit());
  EXPECT_EQ(readAll(dest), "abc");
  EXPECT_EQ(entries(dir.path()), 1);
}

TEST(SafeOutputTest, NeverReplacesAFileThatAppearedMeanwhile) {
  test::ScratchFolder dir;
  const auto dest = dir.file("out.tif");
  SafeOutput out;
  ASSERT_TRUE(out.open(dest));
  ASSERT_TRUE(out.write("new", 3));
  std::ofstream(dest) << "old";
  EXPECT_FALSE(out.commit());
  EXPECT_EQ(readAll(dest), "old");
  EXPECT_EQ(entries(dir.path()), 1) << "temporary file left behind";
}

TEST(SafeOutputTest, AbandonedOrDestroyedLeavesNothing) {
  test::ScratchFolder dir;
  {
    SafeOutput out;
    ASSERT_TRUE(out.open(dir.file("a.jpg")));
    out.write("x", 1);
  }
  EXPECT_EQ(entries(dir.path()), 0);
}

TEST(SafeOutputTest, MissingFolderOrFileAsFolderFailsCleanly) {
  test::ScratchFolder dir;
  std::ofstream(dir.file("plain")) << "x";
  SafeOutput out;
  EXPECT_FALSE(out.open(dir.file("missing/out.dng")));
  EXPECT_FALSE(out.open(dir.file("plain/out.dng")));
  EXPECT_FALSE(out.commit());
}

TEST(SafeOutputTest, WriteAtPatchesEarlierBytes) {
  test::ScratchFolder dir;
  SafeOutput out;
  ASSERT_TRUE(out.open(dir.file("p")));
  ASSERT_TRUE(out.write("hello", 5));
  ASSERT_TRUE(out.writeAt(0, "J", 1));
  ASSERT_TRUE(out.commit());
  EXPECT_EQ(readAll(dir.file("p")), "Jello");
}

// A full disk, simulated with a file size limit in a child process (root
// ignores permissions, not RLIMIT_FSIZE).
TEST(SafeOutputTest, FullDiskFailsAndRemovesTheTemporaryFile) {
  test::ScratchFolder dir;
  const auto dest = dir.file("big.dng");
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    SafeOutput out;
    if (!out.open(dest)) _exit(2);
    std::vector<std::uint8_t> block(64 * 1024, 7);
    const bool wrote = out.write(block);
    const bool committed = out.commit();
    _exit(!wrote && !committed ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_FALSE(fs::exists(dest));
  EXPECT_EQ(entries(dir.path()), 0);
}

// The temporary file takes no name of its own, so any name the file system
// allows can be written, and a longer one fails before any byte is written.
TEST(SafeOutputTest, NamesUpToTheLimitAndNoFurther) {
  test::ScratchFolder dir;
  for (const std::size_t n : {1u, 200u, 242u, 255u}) {
    const std::string name(n, 'a');
    EXPECT_TRUE(writeFileSafely(dir.file(name), std::vector<std::uint8_t>{1})) << n;
  }
  SafeOutput out;
  EXPECT_FALSE(out.open(dir.file(std::string(256, 'b'))));
  EXPECT_EQ(entries(dir.path()), 4);
}

// An unnamed file read back through its reader path, gone with its holder.
TEST(SafeOutputTest, UnnamedFilesAreReadBackAndLeaveNothing) {
  test::ScratchFolder dir;
  {
    auto file = UnnamedFile::create(OpenFolder::open(dir.path()));
    ASSERT_TRUE(file);
    SafeOutput out;
    ASSERT_TRUE(out.open(OutputPlace(file)));
    ASSERT_TRUE(out.write("dentro", 6));
    ASSERT_TRUE(out.commit());
    EXPECT_EQ(readAll(file->readerPath()), "dentro");
    EXPECT_EQ(entries(dir.path()), 0);
  }
  EXPECT_EQ(entries(dir.path()), 0);
  EXPECT_FALSE(UnnamedFile::create(OpenFolder::open(dir.file("manca"))));
}

// Where a temporary name cannot be avoided, the catchable signals remove it
// before the process dies of them.
TEST(SafeOutputTest, SignalsRemoveRegisteredTemporaryNames) {
  for (const int sig : {SIGTERM, SIGINT, SIGHUP, SIGPIPE}) {
    test::ScratchFolder dir;
    std::ofstream(dir.file("altro")) << "resta";
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      installSignalCleanup();
      auto folder = OpenFolder::open(dir.path());
      std::ofstream(dir.file(".temp")) << "x";
      if (!folder || registerTemporaryName(folder->fd(), ".temp") < 0) _exit(2);
      raise(sig);
      _exit(3);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << sig;
    EXPECT_EQ(WTERMSIG(status), sig);
    EXPECT_FALSE(fs::exists(dir.file(".temp"))) << sig;
    EXPECT_TRUE(fs::exists(dir.file("altro"))) << sig;
  }
}

TEST(SafeOutputTest, WriteFileSafelyWritesWholeBuffer) {
  test::ScratchFolder dir;
  std::vector<std::uint8_t> bytes{1, 2, 3};
  EXPECT_TRUE(writeFileSafely(dir.file("b"), bytes));
  EXPECT_FALSE(writeFileSafely(dir.file("b"), bytes));
  EXPECT_EQ(fs::file_size(dir.file("b")), 3u);
}

}  // namespace
}  // namespace zafolvi::platform
