#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <numeric>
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

// Bytes that tell every position apart (a misplaced run shows).
std::vector<std::uint8_t> pattern(std::size_t n, std::uint8_t seed) {
  std::vector<std::uint8_t> v(n);
  for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<std::uint8_t>(i * 131 + i / 251 + seed);
  return v;
}

// Large runs go partly past the page cache; the file must hold the same
// bytes as plain writes would give, whatever the run's start and length
// against the alignment and the buffers, with patches over the run and
// appends after it; and so for a run written at its position (the TIFF
// writer's road), after which appends go on where they were.
TEST(SafeOutputTest, LargeRunsKeepEveryByteInPlace) {
  constexpr std::size_t MiB = std::size_t{1} << 20;
  struct Case {
    std::size_t before;  // small write first: where the large run starts
    std::size_t large;
  };
  const Case cases[] = {
      {0, MiB},        {0, 4 * MiB},         {1, MiB + 4095},   {4095, 4 * MiB + 1},
      {4096, 8 * MiB}, {5000, 9 * MiB + 17}, {300000, MiB - 1}, {17, 2 * MiB + 4096 * 3},
      {0, MiB + 4095}, {4097, 12 * MiB + 5},
  };
  test::ScratchFolder dir;
  for (const bool aPosto : {false, true})
    for (const Case& c : cases) {
      std::string name = std::to_string(c.before);
      name.append("-").append(std::to_string(c.large)).append(aPosto ? "-at" : "");
      std::vector<std::uint8_t> expected = pattern(c.before, 1);
      const auto large = pattern(c.large, 2);
      const auto after = pattern(777, 3);
      SafeOutput out;
      ASSERT_TRUE(out.open(dir.file(name)));
      ASSERT_TRUE(out.write(expected));
      if (aPosto) {
        // The run at its place, then a small write at the start: the next
        // append still goes after the first write, over the run's start.
        ASSERT_TRUE(out.writeAt(c.before, large.data(), large.size())) << name;
        ASSERT_TRUE(out.write(after)) << name;
        expected.insert(expected.end(), large.begin(), large.end());
        std::copy(after.begin(), after.begin() + std::min(after.size(), large.size()),
                  expected.begin() + static_cast<std::ptrdiff_t>(c.before));
        if (after.size() > large.size())
          expected.insert(expected.end(), after.begin() + static_cast<std::ptrdiff_t>(large.size()),
                          after.end());
      } else {
        ASSERT_TRUE(out.write(large)) << name;
        ASSERT_TRUE(out.write(after)) << name;
        expected.insert(expected.end(), large.begin(), large.end());
        expected.insert(expected.end(), after.begin(), after.end());
      }
      // Patches at the start, across the run's first aligned position and near its end.
      for (const std::size_t at : {std::size_t{0}, c.before + 4090, expected.size() - 900}) {
        ASSERT_TRUE(out.writeAt(at, "PATCH", 5)) << name;
        std::memcpy(expected.data() + at, "PATCH", 5);
      }
      ASSERT_TRUE(out.commit()) << name;
      const std::string got = readAll(dir.file(name));
      ASSERT_EQ(got.size(), expected.size()) << name;
      EXPECT_TRUE(std::equal(got.begin(), got.end(), expected.begin(), [](char a, std::uint8_t b) {
        return static_cast<std::uint8_t>(a) == b;
      })) << name;
    }
}

// The point of the large-run road: a final output does not fill the page
// cache (where the file system takes direct writes at all), appended or
// written at its position.
TEST(SafeOutputTest, LargeRunsOfAFinalOutputStayOutOfThePageCache) {
  test::ScratchFolder dir;
  const int probe = ::open(dir.path().c_str(), O_TMPFILE | O_WRONLY | O_DIRECT, 0600);
  if (probe < 0) GTEST_SKIP() << "the scratch folder's file system takes no direct writes";
  ::close(probe);
  constexpr std::size_t n = std::size_t{16} << 20;
  for (const bool aPosto : {false, true}) {
    const std::string file = dir.file(aPosto ? "grande-at" : "grande");
    SafeOutput out;
    ASSERT_TRUE(out.open(file));
    const auto dati = pattern(n, 4);
    ASSERT_TRUE(aPosto ? out.writeAt(0, dati.data(), dati.size()) : out.write(dati));
    ASSERT_TRUE(out.commit());
    const int fd = ::open(file.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    void* m = ::mmap(nullptr, n, PROT_READ, MAP_SHARED, fd, 0);
    ::close(fd);
    ASSERT_NE(m, MAP_FAILED);
    std::vector<unsigned char> resident(n / 4096);
    ASSERT_EQ(::mincore(m, n, resident.data()), 0);
    ::munmap(m, n);
    const auto cached = std::accumulate(resident.begin(), resident.end(), std::size_t{0},
                                        [](std::size_t s, unsigned char r) { return s + (r & 1); });
    EXPECT_LT(cached, resident.size() / 10)
        << cached << " of " << resident.size() << " pages cached" << (aPosto ? ", at" : "");
  }
}

// A full disk, simulated with a file size limit in a child process (root
// ignores permissions, not RLIMIT_FSIZE): a small write fails at once, a
// large run on its way to the disk; neither leaves anything.
TEST(SafeOutputTest, FullDiskFailsAndRemovesTheTemporaryFile) {
  struct Case {
    rlim_t limit;
    std::size_t head, block;
  };
  for (const Case c : {Case{4096, 0, 64 * 1024}, Case{6 << 20, 4, std::size_t{12} << 20}}) {
    test::ScratchFolder dir;
    const auto dest = dir.file("big.dng");
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      signal(SIGXFSZ, SIG_IGN);
      rlimit limit{c.limit, c.limit};
      setrlimit(RLIMIT_FSIZE, &limit);
      SafeOutput out;
      if (!out.open(dest)) _exit(2);
      const std::vector<std::uint8_t> head(c.head, 1), block(c.block, 7);
      const bool headWritten = out.write(head);
      const bool wrote = out.write(block);
      const bool committed = out.commit();
      _exit(headWritten && !wrote && !committed ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << c.block;
    EXPECT_EQ(WEXITSTATUS(status), 0) << c.block;
    EXPECT_FALSE(fs::exists(dest)) << c.block;
    EXPECT_EQ(entries(dir.path()), 0) << c.block;
  }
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
