#include "platform/SafeOutput.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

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

TEST(SafeOutputTest, WriteFileSafelyWritesWholeBuffer) {
  test::ScratchFolder dir;
  std::vector<std::uint8_t> bytes{1, 2, 3};
  EXPECT_TRUE(writeFileSafely(dir.file("b"), bytes));
  EXPECT_FALSE(writeFileSafely(dir.file("b"), bytes));
  EXPECT_EQ(fs::file_size(dir.file("b")), 3u);
}

}  // namespace
}  // namespace zafolvi::platform
