// Whether each network is present, decided once per process from the
// environment and the installed files: every case runs in a fresh process, a
// copy of this test program placed in a scratch install tree
// (<root>/bin/program, <root>/share/zafolvi/...).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/Paths.h"
#include "processing/ReteDenoise.h"
#include "processing/ReteDopo.h"
#include "processing/ZADenoise.h"
#include "tests/tools/TestData.h"
#include "tests/tools/WeightFiles.h"

// Compares, for a table of cases, what a freshly started process reports about the two networks
// with what is expected. The same binary plays both sides: the fixture plants weights files,
// builds an environment and spawns a copy of itself filtered to the reporting test, which leaves a
// three-character string in a result file. The variable ZAFOLVI_PROVA_ESITO carries that file's
// path and marks the process as a child; without it the reporting test skips. The parent waits for
// the child to exit before it reads the string.
extern char** environ;

namespace zafolvi {
namespace {

namespace fs = std::filesystem;

// The child's side: reports what it found into the file the parent names.
TEST(ReteProcessoFiglio, Riporta) {
  const char* esito = std::getenv("ZAFOLVI_PROVA_ESITO");
  if (!esito) GTEST_SKIP() << "runs only as the child of ReteProcesso";
  std::ofstream f(esito);
  // Each bool prints as 0 or 1, so the string starts with two digits, denoise first, in the order
  // `atteso` uses.
  f << (ReteDenoise::condivisa() != nullptr) << (ReteDopo::condivisa() != nullptr);
  // Which method the denoiser then runs on a noisy mosaic.
  const int w = 512, h = 512;
  std::mt19937 g(3);
  std::vector<std::uint16_t> cfa(std::size_t(w) * h);
  for (std::size_t i = 0; i < cfa.size(); ++i) {
    const double livello = 0.05 + 0.8 * double(i % w) / w;  // shot noise over a ramp
    // The variance grows with the level: mid-ramp, at 0.45, it is 1.8e-4, a deviation of about
    // 0.0134 or 213 counts.
    std::normal_distribution<double> d(livello, std::sqrt(4e-4 * livello));
    // Level 0 maps to 512 and level 1 to 16383, so 0.45 lands near 7654. Normal samples are
    // unbounded; the clamp keeps the conversion to 16 bits in range.
    cfa[i] = static_cast<std::uint16_t>(std::clamp(512 + d(g) * (16383 - 512), 0.0, 16383.0));
  }
  const std::uint8_t pattern[4] = {0, 1, 1, 2};
  const double nero[4] = {512, 512, 512, 512}, neutro[3] = {0.5, 1, 0.6};
  const double sRGB[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  const auto e = ZADenoise::riduci(cfa, w, h, pattern, nero, 16383, neutro, sRGB, 1, {});
  f << (e.metodo == ZADenoise::Metodo::rete ? 'r' : 'c');
}

// `spedito`: the weights file the program ships (share/zafolvi).
enum class File { nessuno, valido, rotto, mancante, spedito };

struct Caso {
  const char* nome;
  // For these two, `nessuno` leaves the variable unset while `mancante` sets it to a path where no
  // file exists. For the installed files below both simply write nothing.
  File envPesi, envDopo;          // ZAFOLVI_PESI, ZAFOLVI_DOPO
  File risorsaPesi, risorsaDopo;  // share/zafolvi/ZADenoise.{pesi,zan}
  File accantoPesi, accantoDopo;  // bin/ZADenoise.{pesi,zan}
  const char* atteso;             // denoise, restoration
};

class ReteProcesso : public ::testing::Test {
 protected:
  void SetUp() override {
    radice_ = scratch_.path();
    fs::create_directories(radice_ + "/bin");
    fs::create_directories(radice_ + "/share/zafolvi");
    programma_ = radice_ + "/bin/tests_processing";
    fs::copy_file(fs::read_symlink("/proc/self/exe"), programma_);
    valido_["pesi"] = test::fileDenoise(test::pesiDenoiseCasuali({2, 4}, 1));
    valido_["zan"] = test::fileDopo(test::pesiDopoCasuali(2, {1}, 0, {1}, 1));
  }

  // Writes the file of `kind` (or nothing) at `percorso`; returns the path.
  std::string metti(File kind, const std::string& percorso, const std::string& estensione) {
    if (kind == File::valido) test::scriviFile(percorso, valido_[estensione]);
    if (kind == File::spedito)
      fs::copy_file(std::string(ZAFOLVI_RISORSE_DIR) + "/ZADenoise." + estensione, percorso,
                    fs::copy_options::overwrite_existing);
    // One byte short: the file is found and opens, but its content is incomplete.
    if (kind == File::rotto) {
      auto b = valido_[estensione];
      b.resize(b.size() - 1);
      test::scriviFile(percorso, b);
    }
    // Returned even when nothing was written, which is how a `mancante` variable gets its path.
    return percorso;
  }

  std::string esegui(const Caso& c) {
    const std::string share = radice_ + "/share/zafolvi/", bin = radice_ + "/bin/";
    // All cases share one tree, so files planted by the previous case must go first; removing an
    // absent file is not an error.
    for (const char* n : {"ZADenoise.pesi", "ZADenoise.zan"}) {
      fs::remove(share + n);
      fs::remove(bin + n);
    }
    metti(c.risorsaPesi, share + "ZADenoise.pesi", "pesi");
    metti(c.risorsaDopo, share + "ZADenoise.zan", "zan");
    metti(c.accantoPesi, bin + "ZADenoise.pesi", "pesi");
    metti(c.accantoDopo, bin + "ZADenoise.zan", "zan");
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      const std::string v = *e;
      // Settings inherited from the shell running the tests would otherwise reach the child and
      // override the case.
      if (!v.starts_with("ZAFOLVI_PESI=") && !v.starts_with("ZAFOLVI_DOPO=")) env.push_back(v);
    }
    if (c.envPesi != File::nessuno)
      env.push_back("ZAFOLVI_PESI=" + metti(c.envPesi, radice_ + "/altro.pesi", "pesi"));
    if (c.envDopo != File::nessuno)
      env.push_back("ZAFOLVI_DOPO=" + metti(c.envDopo, radice_ + "/altro.zan", "zan"));
    const std::string esito = radice_ + "/esito";
    // Without this, a child that wrote nothing would seem to report the previous case's result.
    fs::remove(esito);
    env.push_back("ZAFOLVI_PROVA_ESITO=" + esito);
    std::vector<char*> envp;
    // The pointers refer into the strings of `env`, so nothing may be added to it from here until
    // the spawn.
    for (auto& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    // The filter also stops the child from running the parent test, which would spawn further
    // children.
    std::string filtro = "--gtest_filter=ReteProcessoFiglio.*";
    char* argv[] = {programma_.data(), filtro.data(), nullptr};
    posix_spawn_file_actions_t azioni;
    posix_spawn_file_actions_init(&azioni);
    posix_spawn_file_actions_addopen(&azioni, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    // posix_spawn returns the error number itself rather than setting errno.
    const int errore = posix_spawn(&pid, programma_.c_str(), &azioni, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&azioni);
    if (errore != 0) return "spawn failed";
    int stato = 0;
    waitpid(pid, &stato, 0);
    if (!WIFEXITED(stato) || WEXITSTATUS(stato) != 0) return "child failed";
    std::ifstream f(esito);
    std::string r;
    f >> r;
    // The loop at the top clears only share and bin. A leftover here would give a later `mancante`
    // case a real file.
    for (auto& v : {radice_ + "/altro.pesi", radice_ + "/altro.zan"}) fs::remove(v);
    return r;
  }

  test::ScratchFolder scratch_;
  std::string radice_, programma_;
  // Keyed by file extension, "pesi" or "zan", the same string `metti` receives.
  std::map<std::string, std::vector<std::uint8_t>> valido_;
};

TEST_F(ReteProcesso, PresenceFollowsTheEnvironmentAndTheInstalledFiles) {
  using enum File;
  // The final letter follows the denoise network alone: "01c" has the restoration network loaded,
  // yet the denoiser does not report `rete`.
  const std::vector<Caso> casi = {
      {"nothing installed", nessuno, nessuno, nessuno, nessuno, nessuno, nessuno, "00c"},
      {"installed resources", nessuno, nessuno, valido, valido, nessuno, nessuno, "11r"},
      {"beside the program: only the denoise weights are looked for there", nessuno, nessuno,
       nessuno, nessuno, valido, valido, "10r"},
      {"broken resources", nessuno, nessuno, rotto, rotto, nessuno, nessuno, "00c"},
      {"broken resource, valid beside: the first found decides", nessuno, nessuno, rotto, nessuno,
       valido, nessuno, "00c"},
      {"environment names valid files", valido, valido, nessuno, nessuno, nessuno, nessuno, "11r"},
      {"environment names missing files, resources valid", mancante, mancante, valido, valido,
       valido, valido, "00c"},
      {"environment names broken files, resources valid", rotto, rotto, valido, valido, nessuno,
       nessuno, "00c"},
      {"the shipped restoration network installed: it loads", nessuno, nessuno, nessuno, spedito,
       nessuno, nessuno, "01c"},
  };
  for (const auto& c : casi) EXPECT_EQ(esegui(c), c.atteso) << c.nome;
}

}  // namespace
}  // namespace zafolvi
