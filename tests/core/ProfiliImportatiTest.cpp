/*
 * Imports ICC profiles into a folder under XDG_DATA_HOME and follows them through loading,
 * listing, use as an output colour space and removal. Source files are written in one scratch
 * folder and the imported copies land in another, so a test can tell what was really copied. An
 * imported profile is known by an id made of "icc:" and its stored file name, and that id must
 * stay usable after the file is gone. Other cases feed in files that must be refused and names
 * that try to leave the folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/OutputColorSpace.h"
#include "core/ProfiliImportati.h"
#include "core/ProfiloICC.h"
#include "platform/ColorSpace.h"
#include "platform/Random.h"
#include "tests/tools/TestData.h"

namespace zafolvi {
namespace {

namespace fs = std::filesystem;
using platform::ColorSpace;

// Each test gets its own data folder; the process-wide cache is keyed by file
// name only, so every test also uses names of its own.
class ProfiliImportatiTest : public ::testing::Test {
 protected:
  // saved_ stays empty when the variable was not set, so TearDown can tell "unset" from "set to an
  // empty string" and restore either.
  void SetUp() override {
    if (const char* v = std::getenv("XDG_DATA_HOME")) saved_ = v;
    setenv("XDG_DATA_HOME", data_.path().c_str(), 1);
    // Eight characters of a fresh UUID go in front of the file names, keeping them apart from
    // those of other tests in the same process.
    tag_ = platform::uuidText().substr(0, 8);
  }
  void TearDown() override {
    if (saved_)
      setenv("XDG_DATA_HOME", saved_->c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
  }
  std::string source(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const std::string path = files_.file(name);
    // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
    // before its path is returned.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  std::string unique(const std::string& name) { return tag_ + "-" + name; }

  test::ScratchFolder data_, files_;
  std::optional<std::string> saved_;
  std::string tag_;
};

const std::vector<std::uint8_t>& adobe() {
  return ColorSpace::named(ColorSpace::Named::adobeRGB1998)->iccData();
}

// Returns the reason importa gave for refusing the file. If the file is accepted, the test is
// marked as failed and aTabelle is returned only to have a value; no caller here expects it, so
// the comparison fails too.
ErroreProfilo::Caso refusal(const std::string& path) {
  try {
    ProfiliImportati::importa(path);
  } catch (const ErroreProfilo& e) {
    return e.caso();
  }
  ADD_FAILURE() << "accepted " << path;
  return ErroreProfilo::aTabelle;
}

TEST_F(ProfiliImportatiTest, ImportLoadListRemove) {
  EXPECT_TRUE(ProfiliImportati::elenco().empty());  // no folder yet
  const auto id = ProfiliImportati::importa(source(unique("wide.icc"), adobe()));
  EXPECT_EQ(id.rawValue, "icc:" + unique("wide.icc"));
  EXPECT_TRUE(fs::is_regular_file(ProfiliImportati::cartella() + "/" + unique("wide.icc")));
  EXPECT_EQ(ProfiliImportati::cartella(), data_.path() + "/ZandoroApps/ZAFolvi Profili");

  const auto p = ProfiliImportati::carica(unique("wide.icc"));
  ASSERT_TRUE(p);
  // The name comes from the description inside the profile, not from the file name.
  EXPECT_EQ(p->nome, "Adobe RGB (1998)");
  EXPECT_EQ(id.label(), "Adobe RGB (1998)");
  EXPECT_EQ(id.cgColorSpace()->iccData(), adobe());
  EXPECT_EQ(ProfiliImportati::elenco(), std::vector<OutputColorSpace>{id});

  ProfiliImportati::rimuovi(id);
  EXPECT_FALSE(fs::exists(ProfiliImportati::cartella() + "/" + unique("wide.icc")));
  // The profile was loaded just before, so this also shows that a cached copy is not served once
  // the file is removed.
  EXPECT_FALSE(ProfiliImportati::carica(unique("wide.icc")));
  // An id can outlive its profile, for example in saved settings: its label then falls back to the
  // file name and its colour space to sRGB, instead of failing.
  EXPECT_EQ(id.label(), unique("wide.icc"));
  EXPECT_EQ(id.cgColorSpace()->iccData(), ColorSpace::named(ColorSpace::Named::sRGB)->iccData());
  EXPECT_TRUE(ProfiliImportati::elenco().empty());
}

TEST_F(ProfiliImportatiTest, StoredNames) {
  const auto plain = ProfiliImportati::importa(source(unique("noext"), adobe()));
  // A name without an extension gains ".icc", while ".ICM" is recognised and keeps its capitals.
  // Three imports under two names leave two entries.
  EXPECT_EQ(plain.rawValue, "icc:" + unique("noext") + ".icc");
  const auto upper = ProfiliImportati::importa(source(unique("UP.ICM"), adobe()));
  EXPECT_EQ(upper.rawValue, "icc:" + unique("UP.ICM"));
  // Importing the same name again replaces the stored copy.
  EXPECT_EQ(ProfiliImportati::importa(source(unique("UP.ICM"), adobe())), upper);
  EXPECT_EQ(ProfiliImportati::elenco().size(), 2u);
}

TEST_F(ProfiliImportatiTest, Refusals) {
  EXPECT_EQ(refusal(files_.file("missing.icc")), ErroreProfilo::nonICC);
  EXPECT_EQ(refusal(files_.path()), ErroreProfilo::nonICC);
  // Devices and pipes are refused without being read: /dev/zero never ends.
  EXPECT_EQ(refusal("/dev/zero"), ErroreProfilo::nonICC);
  const std::string fifo = files_.file("pipe.icc");
  // Nobody writes to this pipe, so an ordinary blocking open for reading would hang the test.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(refusal(fifo), ErroreProfilo::nonICC);

  // 8 MiB is one byte too many; the profile is otherwise valid.
  auto big = adobe();
  // The limit itself is excluded: a file of kLimite bytes is refused and one of kLimite - 1 is
  // accepted. The zero padding leaves the size declared in the header too small, which is no
  // reason to refuse the profile.
  big.resize(ProfiliImportati::kLimite, 0);
  EXPECT_EQ(refusal(source("big.icc", big)), ErroreProfilo::nonICC);
  big.resize(ProfiliImportati::kLimite - 1);
  // This is the one entry that the final count finds.
  EXPECT_NO_THROW(ProfiliImportati::importa(source(unique("big.icc"), big)));

  auto cmyk = adobe();
  // Bytes 16 to 19 of an ICC header name the colour space of the data. All else stays valid, so
  // the refusal can come only from this field.
  std::memcpy(cmyk.data() + 16, "CMYK", 4);
  EXPECT_EQ(refusal(source("cmyk.icc", cmyk)), ErroreProfilo::nonRGB);
  // Nothing refused reached the folder.
  EXPECT_EQ(ProfiliImportati::elenco().size(), 1u);
}

TEST_F(ProfiliImportatiTest, NamesStayInsideTheFolder) {
  // The import also creates the folder. Without it the names below could fail just because there
  // is nothing to look in.
  ProfiliImportati::importa(source(unique("keep.icc"), adobe()));
  // A profile one level up must not be reachable through "..".
  const std::string outside = unique("outside.icc");
  // The file outside is a valid profile, so a name that reached it would load. Only the handling
  // of the name can make carica return nothing.
  std::ofstream(fs::path(ProfiliImportati::cartella()).parent_path() / outside, std::ios::binary)
      .write(reinterpret_cast<const char*>(adobe().data()),
             static_cast<std::streamsize>(adobe().size()));
  for (const std::string& name :
       std::vector<std::string>{"", ".", "..", "../" + outside, "/etc/passwd"})
    EXPECT_FALSE(ProfiliImportati::carica(name)) << name;
  for (const std::string& id :
       std::vector<std::string>{"icc:", "icc:.", "icc:..", "icc:../" + outside}) {
    // "icc:" and "icc:." would resolve to the folder itself and "icc:.." to its parent, so removal
    // must leave them alone. The checks after the loop confirm that the folder, the outside file
    // and the imported profile are all still there.
    ProfiliImportati::rimuovi(OutputColorSpace{id});
    EXPECT_EQ(OutputColorSpace{id}.cgColorSpace()->iccData(),
              ColorSpace::named(ColorSpace::Named::sRGB)->iccData());
  }
  EXPECT_TRUE(fs::is_directory(ProfiliImportati::cartella()));
  EXPECT_TRUE(fs::exists(fs::path(ProfiliImportati::cartella()).parent_path() / outside));
  EXPECT_TRUE(ProfiliImportati::carica(unique("keep.icc")));
  // A built-in id does nothing.
  ProfiliImportati::rimuovi(OutputColorSpace::sRGB());
  EXPECT_EQ(ProfiliImportati::elenco().size(), 1u);
}

// File names and labels sort differently: by file name the order would be ROMM, Adobe, sRGB.
TEST_F(ProfiliImportatiTest, ListSortedByLabelIgnoringCase) {
  // Labels come from the descriptions: "Adobe RGB (1998)", "ROMM RGB", "sRGB IEC61966-2.1".
  ProfiliImportati::importa(
      source(unique("c.icc"), ColorSpace::named(ColorSpace::Named::sRGB)->iccData()));
  ProfiliImportati::importa(
      source(unique("a.icc"), ColorSpace::named(ColorSpace::Named::rommRGB)->iccData()));
  ProfiliImportati::importa(source(unique("b.icc"), adobe()));
  // Placed in the folder directly, without importa: a file that is no profile must not appear in
  // the list.
  std::ofstream(ProfiliImportati::cartella() + "/" + unique("notes.txt")) << "x";
  std::vector<std::string> labels;
  for (const auto& id : ProfiliImportati::elenco()) labels.push_back(id.label());
  EXPECT_EQ(labels,
            (std::vector<std::string>{"Adobe RGB (1998)", "ROMM RGB", "sRGB IEC61966-2.1"}));
}

TEST(OutputColorSpaceTest, BuiltInSpaces) {
  EXPECT_EQ(OutputColorSpace::adobeRGB().cgColorSpace()->description(), "Adobe RGB (1998)");
  EXPECT_EQ(OutputColorSpace::proPhoto().cgColorSpace()->description(), "ROMM RGB");
  EXPECT_EQ(OutputColorSpace::rec2020().cgColorSpace()->description(), "ITU-R BT.2020");
  EXPECT_EQ(OutputColorSpace::displayP3().cgColorSpace()->description(), "Display P3");
  // An unknown id gives the sRGB space and not a null one.
  EXPECT_EQ(OutputColorSpace{"whatever"}.cgColorSpace(), OutputColorSpace::sRGB().cgColorSpace());
  // The label is the program's own name for the space and differs from the profile's description,
  // "ROMM RGB".
  EXPECT_EQ(OutputColorSpace::proPhoto().label(), "ProPhoto RGB");
}

}  // namespace
}  // namespace zafolvi
