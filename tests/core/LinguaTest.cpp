/*
 * Checks the choice between Italian and English, the lookup of texts keyed by their Italian
 * wording, and the labels built on it. The current language is state shared by the whole process:
 * Lingua::imposta sets it, and L, T and label answer according to it. The tests therefore choose a
 * language before they look anything up, and the fixture puts Italian back after each. Cases that
 * depend on the system language run inside a LocaleEnv, which replaces the process environment for
 * its lifetime.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <nlohmann/json.hpp>
#include <set>

#include "core/EtichetteDNG.h"
#include "core/Lingua.h"
#include "core/ModoSensore.h"
#include "core/OutputFormat.h"
#include "platform/Defaults.h"
#include "platform/SystemLanguages.h"
#include "tests/tools/TestData.h"

namespace zafolvi {
namespace {

// Sets the locale environment for one case and restores it afterwards.
class LocaleEnv {
 public:
  // Clears all four variables before setting any, because LC_ALL or LC_MESSAGES from the host
  // would outrank LANG. A null argument leaves its variable unset, while "" sets it to empty; the
  // table of choices below uses both.
  LocaleEnv(const char* language, const char* lang) {
    for (const char* n : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
      // The value is copied into a string before unsetenv, after which the pointer from getenv may
      // no longer be used.
      if (const char* v = getenv(n)) saved_.emplace_back(n, v);
      unsetenv(n);
    }
    if (language) setenv("LANGUAGE", language, 1);
    if (lang) setenv("LANG", lang, 1);
  }
  ~LocaleEnv() {
    // Clearing first means that a variable absent at the start is absent again at the end, since
    // saved_ holds only those that were set.
    for (const char* n : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(n);
    for (auto& [n, v] : saved_) setenv(n.c_str(), v.c_str(), 1);
  }

 private:
  std::vector<std::pair<std::string, std::string>> saved_;
};

class LinguaTest : public ::testing::Test {
 protected:
  void TearDown() override {
    LocaleEnv env(nullptr, "C");
    Lingua::imposta("it", store);
  }
  test::ScratchFolder dir;
  // Declared after dir because its path comes from dir; the reverse order of destruction also ends
  // the store before its folder.
  platform::Defaults store{dir.file("p.json")};
};

TEST_F(LinguaTest, TableHasEveryPairOnce) {
  // The exact count is pinned, so adding or removing a pair in the table means changing this
  // number too.
  EXPECT_EQ(Lingua::inglesi().size(), 112u);
  EXPECT_EQ(Lingua::inglesi().at("Controllo non riuscito (internet?): "),
            "Check failed (internet?): ");
  EXPECT_EQ(Lingua::inglesi().at("Trascina qui file o cartelle RAW, oppure usa «Aggiungi»."),
            "Drag RAW files or folders here, or use “Add”.");
}

TEST_F(LinguaTest, LookupIsExact) {
  Lingua::imposta("en", store);
  EXPECT_EQ(L("Converti"), "Convert");
  // Case and trailing blanks count, and a text without a match comes back unchanged, so a missing
  // translation shows up as Italian and not as an empty string.
  EXPECT_EQ(L("converti"), "converti");
  EXPECT_EQ(L("Converti "), "Converti ");
  EXPECT_EQ(L("Testo che non c'è"), "Testo che non c'è");
  EXPECT_EQ(T("sì", "yes"), "yes");
  Lingua::imposta("it", store);
  EXPECT_EQ(L("Converti"), "Converti");
  EXPECT_EQ(T("sì", "yes"), "sì");
}

// LANGUAGE goes before LANG: "it:en" with en_US gives Italian. An empty LANGUAGE counts as unset.
// System languages match in any case, as IT_it shows, but the choice does not: "IT" is no explicit
// choice and follows the system, giving English under de_DE. With no usable locale the answer is
// English.
TEST_F(LinguaTest, ChoiceAndSystemLanguageRule) {
  struct Case {
    const char* scelta;
    const char* language;
    const char* lang;
    bool inglese;
  };
  const Case cases[] = {
      {"auto", nullptr, "it_IT.UTF-8", false}, {"auto", nullptr, "fr_FR.UTF-8", true},
      {"auto", "it:en", "en_US.UTF-8", false}, {"auto", nullptr, "C", true},
      {"auto", nullptr, nullptr, true},        {"auto", nullptr, "POSIX", true},
      {"it", nullptr, "en_US.UTF-8", false},   {"en", nullptr, "it_IT.UTF-8", true},
      {"IT", nullptr, "it_CH", false},         {"IT", nullptr, "de_DE", true},
      {"", nullptr, "IT_it", false},           {"auto", "", "it_IT@euro", false},
  };
  for (const auto& c : cases) {
    LocaleEnv env(c.language, c.lang);
    Lingua::imposta(c.scelta, store);
    EXPECT_EQ(Lingua::inglese(), c.inglese) << c.scelta << " / " << (c.lang ? c.lang : "-");
  }
}

TEST_F(LinguaTest, ExplicitChoiceIsRecordedAndAutoRemovesIt) {
  Lingua::imposta("en", store);
  ASSERT_TRUE(store.value("AppleLanguages"));
  EXPECT_EQ(*store.value("AppleLanguages"), platform::Value::array({"en"}));
  Lingua::imposta("it", store);
  EXPECT_EQ(*store.value("AppleLanguages"), platform::Value::array({"it"}));
  Lingua::imposta("auto", store);
  EXPECT_FALSE(store.value("AppleLanguages"));
  // Uppercase "IT" is handled like "auto" here as well, so nothing is recorded.
  Lingua::imposta("IT", store);
  EXPECT_FALSE(store.value("AppleLanguages"));
}

TEST(SystemLanguagesTest, LocaleNamesBecomeLanguageTags) {
  {
    LocaleEnv env("pt_BR:de", "it_IT.UTF-8");
    // LANGUAGE alone supplies the list, in its own order; it_IT from LANG is not appended.
    EXPECT_EQ(platform::systemLanguages(), (std::vector<std::string>{"pt-BR", "de"}));
  }
  {
    LocaleEnv env(nullptr, "it_IT.UTF-8@euro");
    EXPECT_EQ(platform::systemLanguages(), (std::vector<std::string>{"it-IT"}));
  }
  {
    LocaleEnv env(nullptr, "C.UTF-8");
    EXPECT_TRUE(platform::systemLanguages().empty());
  }
}

// Labels are worked out at each call, so the same enum value changes its text after imposta.
TEST_F(LinguaTest, LabelsFollowTheLanguage) {
  Lingua::imposta("en", store);
  EXPECT_EQ(label(DNGCompression::lossless), "Lossless compressed");
  EXPECT_EQ(label(TiffCompression::none), "Uncompressed");
  EXPECT_EQ(label(ModoSensore::auto_, false), "Auto (ZADemosaicHD up to ISO 1600, then CFA)");
  EXPECT_EQ(label(ModoSensore::mosaico, true), "Raw CFA (for Camera Raw or DxO)");
  EXPECT_EQ(label(ModoSensore::superpixel, false), "Superpixel (½ resolution)");
  EXPECT_EQ(breve(ModoSensore::superpixel), "Superpixel ½");
  EXPECT_EQ(label(OutputFormat::heif), "HEIF (10 bit)");
  Lingua::imposta("it", store);
  EXPECT_EQ(label(DNGCompression::lossy), "Compresso con perdita");
  EXPECT_EQ(label(ModoSensore::mosaico, false), "CFA (mosaico del sensore)");
  EXPECT_EQ(label(ModoSensore::auto_, true), "Auto (ZADemosaicHD)");
  // The bit depth depends on both arguments: JPEG is 8 bit when lossy and 16 bit when
  // uncompressed.
  EXPECT_EQ(label(DNGCodifica::jpeg, DNGCompression::lossy), "JPEG (8 bit)");
  EXPECT_EQ(label(DNGCodifica::jxl, DNGCompression::lossy), "JPEG XL (16 bit)");
  EXPECT_EQ(label(DNGCodifica::jpeg, DNGCompression::none), "JPEG (16 bit)");
}

}  // namespace
}  // namespace zafolvi
