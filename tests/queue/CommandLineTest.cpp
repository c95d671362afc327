// The headless modes through the real executable: printed lines, exit
// statuses, outputs on disk and what bad input does.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

#include "tests/tools/TestData.h"

namespace zafolvi {
namespace {

namespace fs = std::filesystem;
using test::sample;

// The build passes its folder in as ZAFOLVI_BINARY_DIR, so the tests run the freshly built
// executable and not one found on the PATH.
std::string programma() { return std::string(ZAFOLVI_BINARY_DIR) + "/zafolvi"; }

// uscita holds standard output only. stato stays -1 unless the shell ended normally, so an
// abnormal end matches neither the 0 nor the 1 the tests expect.
struct Esito {
  int stato = -1;
  std::string uscita;
};

// Runs zafolvi with the arguments (each quoted) and standard error dropped.
Esito esegui(const std::vector<std::string>& args, const std::string& ambiente = "") {
  // ambiente goes in unquoted, so a test can pass assignments or whole shell commands such as "cd
  // ... &&" or "ulimit -f 64;". The arguments are single-quoted: an empty one still counts as an
  // argument and a newline survives, but none may contain a single quote.
  std::string riga = ambiente + " '" + programma() + "'";
  for (const auto& a : args) riga += " '" + a + "'";
  Esito e;
  // Standard input comes from /dev/null, so a program that tried to read it would see the end at
  // once and not hang the test.
  FILE* p = popen((riga + " 2>/dev/null </dev/null").c_str(), "r");
  char buf[4096];
  while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) e.uscita.append(buf, n);
  // The loop above reads to the end first. Waiting for the exit earlier could block for good, with
  // the child stuck on a full pipe.
  const int s = pclose(p);
  e.stato = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
  return e;
}

// Names directly inside the folder, subfolders included. They are sorted because a directory
// iterator promises no order and callers compare the result with a fixed list.
std::vector<std::string> file(const std::string& cartella) {
  std::vector<std::string> nomi;
  for (auto& e : fs::directory_iterator(cartella)) nomi.push_back(e.path().filename().string());
  std::sort(nomi.begin(), nomi.end());
  return nomi;
}

// Each test gets its own scratch folder, with inputs placed directly in it and outputs in a
// subfolder.
class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running, so a missing executable gives one
    // clear message in place of many odd ones.
    ASSERT_TRUE(fs::exists(programma())) << "executable missing: " << programma();
    fs::create_directories(out());
  }
  // Kept apart from the input files, so that file(out()) being empty proves that nothing was
  // written.
  std::string out() const { return dir.file("uscita"); }
  test::ScratchFolder dir;
};

// Every complete Bayer sample, each DNG word and each sensor mode: the line
// printed, and a file that exiftool validates and LibRaw sees with the
// right size and pattern.
TEST_F(CommandLineTest, ConvertWritesEachDngKindAndReportsIt) {
  ZAFOLVI_REQUIRE_TOOL("exiftool");
  ZAFOLVI_REQUIRE_TOOL("raw-identify");
  const char* campioni[] = {"canon-eos-d30.crw", "canon-powershot-g2.crw", "nikon-d1.nef",
                            "canon-eos-kiss-x4.dng"};
  for (const char* c : campioni) {
    ZAFOLVI_REQUIRE_SAMPLE(c);
    std::string info;
    // The reference size is read from the source itself, so no sample's dimensions are written
    // into the test.
    test::runCommand("raw-identify -v '" + sample(c) + "'", &info);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(info, m, std::regex("Image size:  *([0-9]+) x ([0-9]+)")));
    const int w = std::stoi(m[1]), h = std::stoi(m[2]);
    // Two DNG words times four modes: eight conversions for each sample.
    for (const char* formato : {"dng", "dng-lossless"}) {
      for (const char* modo : {"mosaico", "superpixel", "zaclear", "auto"}) {
        // All eight runs of a sample produce the same file name. A shared folder would let one
        // case's file pass for another's.
        test::ScratchFolder o;
        const auto e = esegui({"--convert", sample(c), o.path(), formato, "--sensore", modo});
        const std::string nome = fs::path(c).stem().string() + ".dng";
        const std::string caso = std::string(c) + " " + formato + " " + modo;
        EXPECT_EQ(e.stato, 0) << caso;
        // The whole output is compared, so an extra line fails too. It is an ASSERT because the
        // checks below open the file named here.
        ASSERT_EQ(e.uscita, "OK " + o.file(nome) + "\n") << caso;
        std::string v;
        test::runCommand("exiftool -validate -warning -error -a '" + o.file(nome) + "'", &v);
        // The run of spaces is exiftool's own column padding and has to match exactly.
        EXPECT_NE(v.find("Validate                        : OK"), std::string::npos) << caso << v;
        std::string letto;
        test::runCommand("raw-identify -v '" + o.file(nome) + "'", &letto);
        // Only this mode must keep a filter pattern. The other three, auto included, must give
        // files without one, and the equality below checks both directions.
        const bool mosaico = std::string(modo) == "mosaico";
        // Superpixel halves each side with integer division: a source of 3000 x 2001 is expected
        // to come out as 1500 x 1000.
        const int div = std::string(modo) == "superpixel" ? 2 : 1;
        std::smatch d;
        ASSERT_TRUE(std::regex_search(letto, d, std::regex("Image size:  *([0-9]+) x ([0-9]+)")))
            << caso;
        EXPECT_EQ(std::stoi(d[1]), w / div) << caso;
        EXPECT_EQ(std::stoi(d[2]), h / div) << caso;
        EXPECT_EQ(letto.find("Filter pattern") != std::string::npos, mosaico) << caso << letto;
      }
    }
  }
}

TEST_F(CommandLineTest, BadInputGivesOneLineAndStatusOne) {
  ZAFOLVI_REQUIRE_SAMPLE("nikon-d1.nef");
  // A raw extension over plain text: the file opens, so the expected answer is unsupportedRAW and
  // not cannotOpen.
  std::ofstream(dir.file("testo.CR2")) << "nessuna foto";
  const std::string fifo = dir.file("tubo.nef");
  // Opening a pipe that has no writer normally blocks. The program has to refuse it without
  // waiting, or esegui would never return.
  mkfifo(fifo.c_str(), 0600);
  // A regular file, used below where an output folder is expected.
  std::ofstream(dir.file("unfile")) << "x";
  // Each case pairs the arguments with the exact line expected. The two saveFailed cases have a
  // readable source and fail only at the destination; the last one fails on the file given as
  // colour profile and prints a sentence in place of an error word.
  const std::tuple<std::vector<std::string>, std::string> casi[] = {
      {{"--convert", dir.file("manca.nef"), out(), "dng"}, "ERRORE cannotOpen\n"},
      {{"--convert", dir.path(), out(), "dng"}, "ERRORE cannotOpen\n"},
      {{"--convert", fifo, out(), "dng"}, "ERRORE cannotOpen\n"},
      {{"--convert", dir.file("testo.CR2"), out(), "dng"}, "ERRORE unsupportedRAW\n"},
      {{"--convert", sample("nikon-d1.nef"), dir.file("non/esiste"), "dng", "--sensore", "mosaico"},
       "ERRORE saveFailed\n"},
      {{"--convert", sample("nikon-d1.nef"), dir.file("unfile"), "dng", "--sensore", "cfa"},
       "ERRORE saveFailed\n"},
      {{"--convert", sample("nikon-d1.nef"), out(), "jpeg", "--spazio", dir.file("testo.CR2")},
       "ERRORE Questo file non è un profilo ICC valido.\n"},
  };
  for (const auto& [args, riga] : casi) {
    const auto e = esegui(args);
    EXPECT_EQ(e.stato, 1) << args[1];
    EXPECT_EQ(e.uscita, riga) << args[1];
  }
  EXPECT_TRUE(file(out()).empty()) << "nothing half-written may stay";
}

// A file-size limit and an empty output-folder argument are failures to save:
// one line, status 1, nothing left in the output, temporary or current folder.
TEST_F(CommandLineTest, SizeLimitAndEmptyFolderAreSaveFailures) {
  ZAFOLVI_REQUIRE_SAMPLE("nikon-d1.nef");
  // Two empty folders, one as the temporary folder and one as the current folder, so that a
  // leftover in either can be seen.
  const std::string tmp = dir.file("tmp"), qui = dir.file("qui");
  fs::create_directories(tmp);
  fs::create_directories(qui);
  // The shell moves into qui first; the TMPDIR assignment then applies to the program alone.
  const std::string ambiente = "cd '" + qui + "' && TMPDIR='" + tmp + "'";
  // Each case holds the arguments, a shell prefix and the expected line. The limit is 64 blocks,
  // at most 64 KiB, which these outputs exceed. Crossing it raises SIGXFSZ, which by default kills
  // a process, so getting a line and status 1 also shows that the program outlives the signal.
  const std::tuple<std::vector<std::string>, std::string, std::string> casi[] = {
      {{"--convert", sample("nikon-d1.nef"), out(), "dng"}, "ulimit -f 64;", "ERRORE saveFailed\n"},
      {{"--convert", sample("nikon-d1.nef"), out(), "jpeg", "--sensore", "zaclear"},
       "ulimit -f 64;",
       "ERRORE saveFailed\n"},
      {{"--convert", sample("nikon-d1.nef"), "", "dng"}, "", "ERRORE saveFailed\n"},
  };
  for (const auto& [args, limite, riga] : casi) {
    const auto e = esegui(args, limite + ambiente);
    EXPECT_EQ(e.stato, 1) << limite << args[3];
    EXPECT_EQ(e.uscita, riga) << limite << args[3];
  }
  // Batch mode takes the folder first, then format, job count and files. It reports the failure in
  // its closing count, not as an ERRORE line.
  const auto batch = esegui({"--batch", "", "dng", "1", sample("nikon-d1.nef")}, ambiente);
  EXPECT_EQ(batch.stato, 1);
  EXPECT_NE(batch.uscita.find("errori: 1"), std::string::npos) << batch.uscita;
  EXPECT_TRUE(file(out()).empty());
  EXPECT_TRUE(file(tmp).empty());
  // An empty folder argument joined carelessly to a file name would give a relative path, and the
  // output would land here.
  EXPECT_TRUE(file(qui).empty());
}

// A name holding a newline prints one line: its control characters escaped.
TEST_F(CommandLineTest, PrintedPathsCannotForgeLines) {
  ZAFOLVI_REQUIRE_SAMPLE("nikon-d1.nef");
  // A real newline: printed raw, the rest of the name would look like a second success line.
  const std::string nome = "a\nOK finto";
  fs::copy_file(sample("nikon-d1.nef"), dir.file(nome + ".nef"));
  const auto e = esegui({"--convert", dir.file(nome + ".nef"), out(), "dng", "--sensore", "cfa"});
  EXPECT_EQ(e.stato, 0);
  // Here the newline is expected as two characters, a backslash and an n. The file on disk,
  // checked next, keeps the true newline in its name.
  EXPECT_EQ(e.uscita, "OK " + out() + "/a\\nOK finto.dng\n");
  EXPECT_EQ(file(out()), std::vector<std::string>{nome + ".dng"});
  const auto spazi = esegui({"--spazio-raw", dir.file(nome + ".nef")});
  EXPECT_EQ(spazi.uscita, "a\\nOK finto.nef: \n");
}

TEST_F(CommandLineTest, UnreadableNumbersAndUnknownWordsNeverStopTheProgram) {
  ZAFOLVI_REQUIRE_SAMPLE("canon-eos-kiss-x4.dng");
  // Each word takes the place of the optional number after the format.
  const std::vector<std::string> scale[] = {
      {"nan"}, {"inf"}, {"-1"}, {"1e300"}, {"0x2"}, {"--rumore"},
  };
  for (const auto& s : scale) {
    std::vector<std::string> args{"--convert", sample("canon-eos-kiss-x4.dng"),
                                  out(),       "dng",
                                  s[0],        "--sensore",
                                  "mosaico",   "--zadenoise",
                                  "a",         "b"};
    const auto e = esegui(args, "ZAFOLVI_QUALITA=nan");
    // Success and a reported failure are both accepted. What is ruled out is a crash, which a
    // shell typically reports as 128 plus the signal number, such as 139 for signal 11.
    EXPECT_TRUE(e.stato == 0 || e.stato == 1) << s[0];
    // rfind with position 0 can match only at the very start, so this is a "begins with" test.
    EXPECT_TRUE(e.uscita.rfind("OK ", 0) == 0 || e.uscita.rfind("ERRORE ", 0) == 0) << e.uscita;
  }
}

// A running copy of the windowed application, as far as a new launch can
// tell: a socket in the user's runtime folder that takes one message and
// answers it.
class CopiaInCorso {
 public:
  // The socket is bound and listening before the constructor returns, so a program started
  // afterwards finds it whether or not the thread has reached accept. The folder must exist, and
  // its path must be short enough for sun_path.
  explicit CopiaInCorso(const std::string& cartella) {
    fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::snprintf(a.sun_path, sizeof a.sun_path, "%s/zafolvi.socket", cartella.c_str());
    EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ::listen(fd_, 1);
    t_ = std::thread([this] {
      const int c = ::accept(fd_, nullptr, nullptr);
      // accept fails when fine() shuts the socket down before anyone has connected; ricevuto then
      // stays empty.
      if (c < 0) return;
      char buf[4096];
      for (ssize_t n; (n = ::read(c, buf, sizeof buf)) > 0;) {
        ricevuto.append(buf, std::size_t(n));
        // Bytes 8 to 11 give the length of what follows the 12-byte header, highest byte first: 0,
        // 0, 1, 4 means 260, so reading stops at 272 bytes. Waiting for the end of the stream
        // would hang with a sender that keeps the connection open until it is answered.
        if (ricevuto.size() >= 12 &&
            ricevuto.size() >=
                12 + std::size_t((unsigned char)ricevuto[8] << 24 |
                                 (unsigned char)ricevuto[9] << 16 |
                                 (unsigned char)ricevuto[10] << 8 | (unsigned char)ricevuto[11]))
          break;
      }
      (void)!::write(c, "OK", 2);
      ::close(c);
    });
  }
  ~CopiaInCorso() { fine(); }
  // What the copy received; read only after its thread has ended, since the
  // socket gives the thread sanitizer no ordering to go by.
  std::string fine() {
    // The test calls this and the destructor calls it again; the second call finds nothing to join
    // and only returns the text. The shutdown is what wakes a thread still blocked in accept, so
    // it has to come before the join.
    if (t_.joinable()) {
      ::shutdown(fd_, SHUT_RDWR);
      ::close(fd_);
      t_.join();
    }
    return ricevuto;
  }

 private:
  std::string ricevuto;
  int fd_;
  std::thread t_;
};

TEST_F(CommandLineTest, ModeSelectionAndUsage) {
  EXPECT_EQ(esegui({"--spazio-raw"}).stato, 0);
  EXPECT_EQ(esegui({"--spazio-raw"}).uscita, "");
  {
    // Too few arguments: no headless mode runs, the launch is the windowed
    // application's, which hands its file arguments to the running copy.
    const std::string runtime = dir.file("run");
    fs::create_directories(runtime);
    // Owner-only access, as the XDG rules demand of a runtime folder.
    fs::permissions(runtime, fs::perms::owner_all);
    std::string ricevuto;
    {
      CopiaInCorso copia(runtime);
      // A folder, a format and a job count, but no file to convert. The offscreen platform lets
      // the windowed application start without a display.
      const auto senza = esegui({"--batch", out(), "dng", "2"},
                                "XDG_RUNTIME_DIR='" + runtime + "' QT_QPA_PLATFORM=offscreen");
      EXPECT_EQ(senza.stato, 0);
      EXPECT_EQ(senza.uscita, "");
      ricevuto = copia.fine();
    }
    // The path must be followed by a zero byte. It is built with a count because a "\0" literal
    // would append nothing.
    EXPECT_NE(ricevuto.find(out() + std::string(1, '\0')), std::string::npos) << ricevuto;
  }
  ZAFOLVI_REQUIRE_SAMPLE("nikon-d1.nef");
  // In this mode a missing file still gets its line, with nothing after the colon, and the status
  // stays 0.
  const auto spazi = esegui({"--spazio-raw", sample("nikon-d1.nef"), dir.file("manca.nef")});
  EXPECT_EQ(spazi.stato, 0);
  EXPECT_EQ(spazi.uscita, "nikon-d1.nef: \nmanca.nef: \n");
}

TEST_F(CommandLineTest, BatchConvertsTheGoodFilesAndCountsTheBadOnes) {
  std::vector<std::string> args{"--batch", out(), "dng-lossless", "3"};
  const char* buoni[] = {"canon-eos-d30.crw", "canon-powershot-g2.crw", "nikon-d1.nef",
                         "canon-eos-kiss-x4.dng"};
  for (const char* c : buoni) {
    ZAFOLVI_REQUIRE_SAMPLE(c);
    args.push_back(sample(c));
  }
  args.push_back(sample("nikon-d1.nef"));  // the same name twice: distinct outputs
  // The one file that must fail; it alone turns the status into 1 although the others are written.
  args.push_back(dir.file("manca.nef"));
  args.insert(args.end(), {"--sensore", "cfa"});
  const auto e = esegui(args);
  EXPECT_EQ(e.stato, 1);
  // Four samples, the repeated one and the missing one make 6 files. The GPU text and the time
  // vary by machine, so the pattern leaves them open.
  const std::regex forma("GPU: [^\n]* — file insieme: 3\n" + std::to_string(std::size(buoni) + 2) +
                         " file in [0-9]+\\.[0-9] s, errori: 1\n");
  EXPECT_TRUE(std::regex_match(e.uscita, forma)) << e.uscita;
  const auto scritti = file(out());
  // Five outputs: four samples and the second copy of nikon-d1, which must be numbered and not
  // overwrite the first.
  EXPECT_EQ(scritti.size(), std::size(buoni) + 1);
  for (const auto& n : scritti) EXPECT_EQ(fs::path(n).extension(), ".dng") << n;
  EXPECT_TRUE(std::count(scritti.begin(), scritti.end(), "nikon-d1 (2).dng") == 1);
}

TEST_F(CommandLineTest, BatchNeverStartsMoreJobsThanFilesAndAcceptsHugeJobCounts) {
  ZAFOLVI_REQUIRE_SAMPLE("nikon-d1.nef");
  // Zero, a negative, a word and a number beyond 32 bits: with each, the single file must still be
  // converted and counted.
  for (const char* jobs : {"0", "-2", "molti", "999999999999"}) {
    test::ScratchFolder o;
    const auto e = esegui({"--batch", o.path(), "dng", jobs, sample("nikon-d1.nef")});
    EXPECT_EQ(e.stato, 0) << jobs;
    EXPECT_NE(e.uscita.find("1 file in "), std::string::npos) << e.uscita;
  }
}

TEST_F(CommandLineTest, TiffLzwOnlyInTheSingleFileMode) {
  ZAFOLVI_REQUIRE_SAMPLE("canon-eos-kiss-x4.dng");
  ZAFOLVI_REQUIRE_TOOL("tiffinfo");
  // Both modes write the same file name, hence a folder for each.
  test::ScratchFolder a, b;
  ASSERT_EQ(esegui({"--convert", sample("canon-eos-kiss-x4.dng"), a.path(), "tiff-lzw", "0.25",
                    "--sensore", "zademosaic"})
                .stato,
            0);
  ASSERT_EQ(esegui({"--batch", b.path(), "tiff-lzw", "1", sample("canon-eos-kiss-x4.dng"),
                    "--sensore", "zademosaic"})
                .stato,
            0);
  std::string ia, ib;
  test::runCommand("tiffinfo '" + a.file("canon-eos-kiss-x4.tif") + "'", &ia);
  test::runCommand("tiffinfo '" + b.file("canon-eos-kiss-x4.tif") + "'", &ib);
  EXPECT_NE(ia.find("Compression Scheme: LZW"), std::string::npos) << ia;
  EXPECT_NE(ib.find("Compression Scheme: None"), std::string::npos) << ib;
}

// The build's program finds the shipped restoration network where an install
// keeps it (../share/zafolvi beside the executable) and a zaclear conversion
// runs it: its weight is reported and the image differs from one made with
// the network turned off.
TEST_F(CommandLineTest, ZaclearRunsTheShippedRestorationNetwork) {
  ZAFOLVI_REQUIRE_SAMPLE("canon-eos-kiss-x4.dng");
  const fs::path risorse = fs::path(ZAFOLVI_BINARY_DIR) / ".." / "share" / "zafolvi";
  // equivalent compares what the paths lead to, so links and ".." do not matter. It can throw on a
  // missing path, which is why exists is asked first.
  if (!fs::exists(risorse) || !fs::equivalent(risorse, ZAFOLVI_RISORSE_DIR))
    GTEST_SKIP() << "the build folder is not beside the repository's share/zafolvi";
  test::ScratchFolder rete, senza;
  // Shared by both runs, so that only the folder and the environment differ between them.
  auto args = [](const std::string& cartella) {
    return std::vector<std::string>{
        "--convert", sample("canon-eos-kiss-x4.dng"), cartella, "tiff16", "--sensore", "zaclear"};
  };
  // A low-ISO sample: its full weight is asked for, else the network would not count.
  const auto e = esegui(args(rete.path()), "ZAFOLVI_PESO=1 ZAFOLVI_DIAGNOSI=1");
  EXPECT_EQ(e.stato, 0) << e.uscita;
  EXPECT_NE(e.uscita.find("peso della rete 1.00"), std::string::npos) << e.uscita;
  const auto s = esegui(args(senza.path()), "ZAFOLVI_PESO=1 ZAFOLVI_DOPO=" + dir.file("nessuno"));
  EXPECT_EQ(s.stato, 0) << s.uscita;
  EXPECT_EQ(s.uscita.find("peso della rete"), std::string::npos) << s.uscita;
  auto byte = [](const std::string& f) {
    std::ifstream in(f, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string a = byte(rete.file("canon-eos-kiss-x4.tif"));
  const std::string b = byte(senza.file("canon-eos-kiss-x4.tif"));
  // An unreadable file comes back as an empty string. Without these two checks a single missing
  // output would pass as a difference.
  ASSERT_FALSE(a.empty());
  ASSERT_FALSE(b.empty());
  EXPECT_NE(a, b);
}

}  // namespace
}  // namespace zafolvi
