/*
 * Builds small ICC profiles byte by byte and checks which ones ProfiloICC::controlla accepts,
 * which reason it gives for the others and which description it returns. Most cases start from
 * matrixTags, a complete set for an RGB matrix profile, alter one detail and pass the result
 * through profile, which lays out header, tag table and data. A refusal arrives as an exception
 * that verdict turns into a value; an accepted profile gives its description, or nothing if it has
 * no usable one. Real profiles from the platform's colour spaces go through the same check.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/Lingua.h"
#include "core/ProfiloICC.h"
#include "platform/ColorSpace.h"
#include "platform/Defaults.h"
#include "tests/tools/TestData.h"

namespace zafolvi {
namespace {

// A profile assembled tag by tag, so each case changes exactly one thing.
struct Tag {
  std::string sig;
  std::vector<std::uint8_t> data;
};

// ICC numbers are big-endian, so the highest byte goes first: 12345 is stored as 00 00 30 39. The
// four bytes must already exist, as nothing here grows the vector.
void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  b[at] = static_cast<std::uint8_t>(v >> 24);
  b[at + 1] = static_cast<std::uint8_t>(v >> 16);
  b[at + 2] = static_cast<std::uint8_t>(v >> 8);
  b[at + 3] = static_cast<std::uint8_t>(v);
}

// Copies exactly four bytes, so shorter signatures are padded with blanks by the caller, as in
// "RGB " and "XYZ ".
void put4(std::vector<std::uint8_t>& b, std::size_t at, const std::string& s) {
  std::memcpy(b.data() + at, s.data(), 4);
}

// The type signature takes the first four bytes and the rest is zero, so size must be at least 4.
std::vector<std::uint8_t> typed(const std::string& type, std::size_t size) {
  std::vector<std::uint8_t> d(size, 0);
  put4(d, 0, type);
  return d;
}

// The order matters, because cases below change tags by position: t[0] is rXYZ, t[3] is rTRC, and
// pop_back drops bTRC. An XYZ tag needs 20 bytes, 8 of type header and three 4-byte numbers. The
// curves mix "curv" and "para" because both types are accepted.
std::vector<Tag> matrixTags() {
  return {{"rXYZ", typed("XYZ ", 20)}, {"gXYZ", typed("XYZ ", 20)}, {"bXYZ", typed("XYZ ", 20)},
          {"rTRC", typed("curv", 12)}, {"gTRC", typed("para", 12)}, {"bTRC", typed("curv", 14)}};
}

std::vector<std::uint8_t> profile(const std::vector<Tag>& tags, const std::string& cls = "mntr",
                                  const std::string& space = "RGB ",
                                  const std::string& pcs = "XYZ ") {
  // 128 bytes of header, 4 for the tag count and 12 for each table entry. With the six matrix tags
  // the data starts at 132 + 72 = 204.
  std::vector<std::uint8_t> b(132 + 12 * tags.size(), 0);
  put4(b, 12, cls);
  put4(b, 16, space);
  put4(b, 20, pcs);
  put4(b, 36, "acsp");
  put32(b, 128, static_cast<std::uint32_t>(tags.size()));
  for (std::size_t i = 0; i < tags.size(); ++i) {
    const std::size_t e = 132 + 12 * i;
    put4(b, e, tags[i].sig);
    // The size before the insert is the offset at which this tag's data will start: 204 for rXYZ,
    // then 224 for gXYZ. Reading it after the insert would point past the data.
    put32(b, e + 4, static_cast<std::uint32_t>(b.size()));
    put32(b, e + 8, static_cast<std::uint32_t>(tags[i].data.size()));
    b.insert(b.end(), tags[i].data.begin(), tags[i].data.end());
  }
  // Written last, when the final length is known.
  put32(b, 0, static_cast<std::uint32_t>(b.size()));
  return b;
}

// The declared character count is separate from the real text, so a case can claim 200 characters
// for a text of 6. The text starts at byte 12, after the type header and the count.
std::vector<std::uint8_t> textDesc(const std::string& text, std::uint32_t declaredCount) {
  auto d = typed("desc", 12 + text.size());
  put32(d, 8, declaredCount);
  std::memcpy(d.data() + 12, text.data(), text.size());
  return d;
}

// Each 12-byte record stores its text length in bytes and its offset from the start of the tag;
// the language and country codes stay zero. With two records the texts begin at 16 + 24 = 40, so
// "Arbeitsfarbraum", 15 units or 30 bytes, puts the second at 70.
std::vector<std::uint8_t> mluc(const std::vector<std::u16string>& records) {
  std::vector<std::uint8_t> d = typed("mluc", 16 + 12 * records.size());
  put32(d, 8, static_cast<std::uint32_t>(records.size()));
  put32(d, 12, 12);
  for (std::size_t i = 0; i < records.size(); ++i) {
    const std::size_t r = 16 + 12 * i;
    put32(d, r + 4, static_cast<std::uint32_t>(records[i].size() * 2));
    put32(d, r + 8, static_cast<std::uint32_t>(d.size()));
    for (char16_t c : records[i]) {
      // The text is UTF-16 with the high byte first.
      d.push_back(static_cast<std::uint8_t>(c >> 8));
      d.push_back(static_cast<std::uint8_t>(c));
    }
  }
  return d;
}

// An empty result means that the profile was accepted; its description is dropped here and checked
// by a separate test.
std::optional<ErroreProfilo::Caso> verdict(const std::vector<std::uint8_t>& b) {
  try {
    ProfiloICC::controlla(b);
    return std::nullopt;
  } catch (const ErroreProfilo& e) {
    return e.caso();
  }
}

TEST(ProfiloICCTest, Verdicts) {
  using C = std::optional<ErroreProfilo::Caso>;
  struct Case {
    const char* name;
    std::function<std::vector<std::uint8_t>()> make;
    C expected;
  };
  // Some cases also fix the order of the checks. The grey profile has no tags, which alone would
  // be nonICC, and the CMYK one has the printer class, which alone would be aTabelle; both must
  // report nonRGB, so the colour space is judged before either.
  const std::vector<Case> cases = {
      {"matrix display profile", [] { return profile(matrixTags()); }, std::nullopt},
      {"colour-space class", [] { return profile(matrixTags(), "spac"); }, std::nullopt},
      {"131 bytes", [] { return std::vector<std::uint8_t>(131, 0); }, ErroreProfilo::nonICC},
      {"no acsp",
       [] {
         auto b = profile(matrixTags());
         put4(b, 36, "xxxx");
         return b;
       },
       ErroreProfilo::nonICC},
      {"tag count 0", [] { return profile({}); }, ErroreProfilo::nonICC},
      {"CMYK", [] { return profile(matrixTags(), "prtr", "CMYK"); }, ErroreProfilo::nonRGB},
      {"grey", [] { return profile({}, "mntr", "GRAY"); }, ErroreProfilo::nonRGB},
      {"Lab connection", [] { return profile(matrixTags(), "mntr", "RGB ", "Lab "); },
       ErroreProfilo::aTabelle},
      {"printer class", [] { return profile(matrixTags(), "prtr"); }, ErroreProfilo::aTabelle},
      {"scanner class", [] { return profile(matrixTags(), "scnr"); }, ErroreProfilo::aTabelle},
      {"display with A2B0",
       [] {
         auto t = matrixTags();
         // The matrix tags are still complete: the presence of a lookup table is enough for
         // refusal.
         t.push_back({"A2B0", typed("mAB ", 32)});
         return profile(t);
       },
       ErroreProfilo::aTabelle},
      {"missing bTRC",
       [] {
         auto t = matrixTags();
         t.pop_back();
         return profile(t);
       },
       ErroreProfilo::aTabelle},
      {"short rXYZ",
       [] {
         auto t = matrixTags();
         // One byte short of the 20 that an XYZ tag needs.
         t[0].data.resize(19);
         return profile(t);
       },
       ErroreProfilo::aTabelle},
      {"TRC of wrong type",
       [] {
         auto t = matrixTags();
         // The length stays at 12, as it was for the curve, so only the type is wrong.
         t[3].data = typed("XYZ ", 12);
         return profile(t);
       },
       ErroreProfilo::aTabelle},
      {"tag one byte past the end",
       [] {
         auto b = profile(matrixTags());
         put32(b, 132 + 8, 21);  // rXYZ size, its data being the first 20 of the tail
         // Cuts the profile to 132 + 72 + 20 = 224 bytes, right after the data of rXYZ. That tag
         // starts at 204 and now claims 21 bytes, so it would end at 225.
         b.resize(b.size() - (b.size() - (132 + 12 * 6 + 20)));
         // The other tags lost their data in the cut. Offset 0 puts them back inside the file,
         // leaving rXYZ as the only one that runs past the end.
         put32(b, 132 + 12 * 1 + 4, 0);
         put32(b, 132 + 12 * 2 + 4, 0);
         for (int i = 3; i < 6; ++i) put32(b, 132 + 12 * i + 4, 0);
         return b;
       },
       ErroreProfilo::nonICC},
      {"declared size differs",
       [] {
         auto b = profile(matrixTags());
         // The header now claims 12345 bytes while the profile has 302; the two are not compared.
         put32(b, 0, 12345);
         return b;
       },
       std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(verdict(c.make()), c.expected) << c.name;
}

TEST(ProfiloICCTest, TagCountLimit) {
  // 199 entries pass the count check (and then the table must fit).
  auto t = matrixTags();
  while (t.size() < 199) t.push_back({"zzzz", typed("zzzz", 4)});
  // The added tags share one unknown signature, so neither unknown nor repeated tags are a reason
  // to refuse. One more tag makes 200, and that is refused.
  EXPECT_EQ(verdict(profile(t)), std::nullopt);
  t.push_back({"zzzz", typed("zzzz", 4)});
  EXPECT_EQ(verdict(profile(t)), ErroreProfilo::nonICC);
}

TEST(ProfiloICCTest, Descriptions) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> desc;
    std::optional<std::string> expected;
  };
  std::u16string german = u"Arbeitsfarbraum", english = u"Working space";
  // A description that cannot be used never makes the profile invalid: the result is just empty.
  // Text is read up to the first zero or the end of the tag, whatever count is declared, then
  // converted from Latin-1 to UTF-8 (E9 becomes C3 A9) and trimmed. The "Ab" case passes its
  // length explicitly, because the string would otherwise stop at the embedded zero.
  const std::vector<Case> cases = {
      {"text", textDesc("My Space", 9), "My Space"},
      {"count larger than the tag", textDesc("Longer", 200), "Longer"},
      {"cut at zero", textDesc(std::string("Ab\0cd", 5), 5), "Ab"},
      {"latin-1", textDesc("Caf\xe9", 4), "Caf\xc3\xa9"},
      {"blanks only", textDesc("  \t\n ", 5), std::nullopt},
      {"trimmed", textDesc("\n  Wide  \r\n", 11), "Wide"},
      {"first mluc record", mluc({german, english}), "Arbeitsfarbraum"},
      {"unpaired surrogate", mluc({std::u16string(1, char16_t(0xD800)) + u"x"}), std::nullopt},
      {"other type", typed("text", 20), std::nullopt},
  };
  for (const auto& c : cases) {
    auto t = matrixTags();
    t.push_back({"desc", c.desc});
    EXPECT_EQ(ProfiloICC::controlla(profile(t)), c.expected) << c.name;
  }
  EXPECT_EQ(ProfiloICC::controlla(profile(matrixTags())), std::nullopt);
}

TEST(ProfiloICCTest, LittleCmsProfilesPass) {
  using platform::ColorSpace;
  for (auto n : {ColorSpace::Named::sRGB, ColorSpace::Named::adobeRGB1998,
                 ColorSpace::Named::rommRGB, ColorSpace::Named::linearITUR2020}) {
    const auto& icc = ColorSpace::named(n)->iccData();
    EXPECT_NO_THROW(ProfiloICC::controlla(icc));
    // The description read here must agree with the one the colour space itself reports.
    EXPECT_EQ(ProfiloICC::controlla(icc), ColorSpace::named(n)->description());
  }
}

TEST(ProfiloICCTest, MessagesInBothLanguages) {
  test::ScratchFolder dir;
  platform::Defaults store{dir.file("p.json")};
  Lingua::imposta("it", store);
  EXPECT_EQ(ErroreProfilo(ErroreProfilo::nonICC).messaggio(),
            "Questo file non è un profilo ICC valido.");
  Lingua::imposta("en", store);
  EXPECT_EQ(ErroreProfilo(ErroreProfilo::nonRGB).messaggio(),
            "The profile is not RGB (for example it is CMYK or greyscale): RGB profiles are "
            "needed.");
  // This test has no fixture to restore the language, and the setting is shared by the process, so
  // it goes back to Italian here.
  Lingua::imposta("it", store);
}

}  // namespace
}  // namespace zafolvi
