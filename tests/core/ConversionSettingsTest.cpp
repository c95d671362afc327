/*
 * Checks how conversion settings are read from a stored dictionary, written back, merged after an
 * edit and resolved into the values a conversion uses. Loading is tested mostly one key at a time
 * against the defaults, while the round trip goes through a store in a scratch folder. The sensor
 * mode is checked over the product of modes, sensitivities and formats, against a rule restated in
 * the test. Short tables cover the words accepted for modes, adjustments and colour spaces.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "core/ConversionSettings.h"
#include "tests/tools/TestData.h"

namespace zafolvi {
namespace {

using platform::Value;
using Modo = Regolazione::Modo;

// Taking a Value lets a literal such as "format" be passed directly as a JSON string.
ConversionSettings load(const Value& d) { return ConversionSettings::daDizionario(d); }

TEST(ConversionSettingsTest, DefaultsWhenNothingUsableIsStored) {
  const ConversionSettings defaults;
  EXPECT_EQ(ConversionSettings::daDizionario(std::nullopt), defaults);
  // An array, a bare string, an empty object and an object with only an unknown key all count as
  // nothing stored, and none of them raises an error.
  EXPECT_EQ(load(Value::array({1, 2})), defaults);
  EXPECT_EQ(load("format"), defaults);
  EXPECT_EQ(load(Value::object()), defaults);
  EXPECT_EQ(load(Value{{"sconosciuta", 1}}), defaults);
  EXPECT_EQ(defaults.format, OutputFormat::tiff16);
  EXPECT_EQ(defaults.denoiseParametri, ZADenoise::Parametri());
  EXPECT_EQ(defaults.detail, (Regolazione{Modo::auto_, 1.0}));
  test::ScratchFolder dir;
  // Nothing has been saved to this path yet, so the store has no settings entry to offer.
  platform::Defaults store(dir.file("p.json"));
  EXPECT_EQ(ConversionSettings::caricate(store), defaults);
}

// One row of the loading table: the dictionary to load and a predicate on the result. A row looks
// only at the field it is about, and its label is printed when the predicate fails.
struct LoadCase {
  const char* what;
  Value dictionary;
  std::function<bool(const ConversionSettings&)> holds;
};

// Numbers outside a field's range move to the nearest bound, while a wrong type or an unknown word
// keeps the default. For example "jpeg" as -3 gives 0.0, but "jpeg" as the text "0.5" gives the
// default 0.97. The lower bounds differ: 0.2 is raised to 0.5 for "qm" and kept for "jpeg".
TEST(ConversionSettingsTest, LoadsLenientlyWithTheListedClamps) {
  const ConversionSettings d;
  // Case matters for some stored words and not for others: "Lossy" under "dngc" is not recognised,
  // while "ADOBErgb" under "color" is. Under "sens" the exact spelling "macOS" loads as auto_,
  // whereas "macos" loads as zademosaic; modoDaTesto, tested below, maps "macOS" to zademosaic
  // instead.
  const LoadCase cases[] = {
      {"qm low", {{"qm", 0.2}}, [](auto& s) { return s.qualitaModerna == 0.5; }},
      {"qm high", {{"qm", 1.7}}, [](auto& s) { return s.qualitaModerna == 1.0; }},
      {"hdinc high", {{"hdinc", 5}}, [](auto& s) { return s.hdIncisivita == 2.0; }},
      {"hdinc low", {{"hdinc", -1}}, [](auto& s) { return s.hdIncisivita == 0.0; }},
      {"dnl high", {{"dnl", 1.4}}, [](auto& s) { return s.denoiseParametri.luminanza == 1.0; }},
      {"dnc low", {{"dnc", -0.4}}, [](auto& s) { return s.denoiseParametri.crominanza == 0.0; }},
      {"dnd", {{"dnd", 0.25}}, [](auto& s) { return s.denoiseParametri.dettaglio == 0.25; }},
      {"jpeg unclamped", {{"jpeg", 0.2}}, [](auto& s) { return s.jpegQuality == 0.2; }},
      {"jpeg negative", {{"jpeg", -3}}, [](auto& s) { return s.jpegQuality == 0.0; }},
      {"jpeg above one", {{"jpeg", 7}}, [](auto& s) { return s.jpegQuality == 1.0; }},
      {"dngq low", {{"dngq", -2}}, [](auto& s) { return s.dngQuality == 0.5; }},
      {"dngq high", {{"dngq", 1.7}}, [](auto& s) { return s.dngQuality == 1.0; }},
      {"dngq inside", {{"dngq", 0.75}}, [](auto& s) { return s.dngQuality == 0.75; }},
      {"scale unclamped", {{"scale", 3}}, [](auto& s) { return s.scale == 3.0; }},
      {"bad format", {{"format", "png"}}, [](auto& s) { return s.format == OutputFormat::tiff16; }},
      {"format", {{"format", "jxl"}}, [](auto& s) { return s.format == OutputFormat::jxl; }},
      {"bad tiff",
       {{"tiff", "zip"}},
       [](auto& s) { return s.tiffCompression == TiffCompression::none; }},
      {"tiff",
       {{"tiff", "lzw"}},
       [](auto& s) { return s.tiffCompression == TiffCompression::lzw; }},
      {"dngc case",
       {{"dngc", "Lossy"}},
       [](auto& s) { return s.dngCompression == DNGCompression::lossless; }},
      {"dngx", {{"dngx", "jxl"}}, [](auto& s) { return s.dngCodifica == DNGCodifica::jxl; }},
      {"sens macOS", {{"sens", "macOS"}}, [](auto& s) { return s.sensore == ModoSensore::auto_; }},
      {"sens macos",
       {{"sens", "macos"}},
       [](auto& s) { return s.sensore == ModoSensore::zademosaic; }},
      {"sens HD", {{"sens", "HD"}}, [](auto& s) { return s.sensore == ModoSensore::zaclear; }},
      {"sens cfa", {{"sens", "cfa"}}, [](auto& s) { return s.sensore == ModoSensore::mosaico; }},
      {"sens bad", {{"sens", "nessuno"}}, [](auto& s) { return s.sensore == ModoSensore::auto_; }},
      {"text under number", {{"jpeg", "0.5"}}, [](auto& s) { return s.jpegQuality == 0.97; }},
      {"number under text",
       {{"format", 3}},
       [](auto& s) { return s.format == OutputFormat::tiff16; }},
      {"bool is no number", {{"scale", true}}, [](auto& s) { return s.scale == 1.0; }},
      {"number is no bool", {{"dn", 0}}, [](auto& s) { return s.denoise; }},
      {"dn false", {{"dn", false}}, [](auto& s) { return !s.denoise; }},
      {"hdlis false", {{"hdlis", false}}, [](auto& s) { return !s.hdLisciaIsoAlti; }},
      {"detail bare number",
       {{"detail", 2}},
       [](auto& s) {
         // A number in place of the object means mode on with that value, and 2 is not cut down to
         // 1.
         return s.detail == Regolazione{Modo::on, 2};
       }},
      {"detail off no v",
       {{"detail", {{"m", "off"}}}},
       [](auto& s) {
         // Without "v" the value stays at the default, 1.0 for this adjustment.
         return s.detail == Regolazione{Modo::off, 1.0};
       }},
      {"sharp bad m",
       {{"sharp", {{"m", "forte"}, {"v", 0.3}}}},
       [](auto& s) {
         // Mode and value load independently: the unknown "forte" leaves auto_, yet 0.3 is still
         // taken.
         return s.sharpness == Regolazione{Modo::auto_, 0.3};
       }},
      {"nr text",
       {{"nr", "on"}},
       [](auto& s) {
         // A bare word is not read as a mode, so "on" changes nothing here; a mode needs the
         // object form with "m".
         return s.luminanceNoiseReduction == Regolazione{Modo::auto_, 0.5};
       }},
      {"cnr on",
       {{"cnr", {{"m", "on"}, {"v", 0.1}}}},
       [](auto& s) {
         return s.colorNoiseReduction == Regolazione{Modo::on, 0.1};
       }},
      {"color case",
       {{"color", "ADOBErgb"}},
       [](auto& s) { return s.colorSpace == OutputColorSpace::adobeRGB(); }},
      {"color icc",
       {{"color", "icc:Mio.icc"}},
       [](auto& s) { return s.colorSpace.rawValue == "icc:Mio.icc"; }},
      {"color bad",
       {{"color", "cmyk"}},
       [](auto& s) { return s.colorSpace == OutputColorSpace::sRGB(); }},
      {"folder missing",
       {{"folder", "/non/esiste/affatto"}},
       [](auto& s) { return !s.outputFolder; }},
      {"folder exists", {{"folder", "/"}}, [](auto& s) { return s.outputFolder == "/"; }},
  };
  for (const auto& c : cases) {
    const auto s = load(c.dictionary);
    EXPECT_TRUE(c.holds(s)) << c.what;
  }
  // One bad key does not spoil the others.
  const auto mixed = load(Value{{"format", 7}, {"jpeg", 0.5}, {"tiff", "lzw"}});
  // The number stored under "format" is skipped, and the keys beside it still load.
  EXPECT_EQ(mixed.format, d.format);
  EXPECT_EQ(mixed.jpegQuality, 0.5);
  EXPECT_EQ(mixed.tiffCompression, TiffCompression::lzw);
}

// A field skipped by either the writer or the reader would come back with its default, as
// jpegQuality 0.97 instead of 0.61, and break the equality. A new field needs a line here with a
// value other than its default.
TEST(ConversionSettingsTest, StoreAndLoadRoundTripEveryField) {
  test::ScratchFolder dir;
  platform::Defaults store(dir.file("p.json"));
  ConversionSettings s;
  s.format = OutputFormat::heif;
  s.tiffCompression = TiffCompression::lzw;
  s.jpegQuality = 0.61;
  s.qualitaModerna = 0.77;
  s.dngCompression = DNGCompression::lossy;
  s.dngQuality = 0.55;
  s.dngCodifica = DNGCodifica::jxl;
  s.sensore = ModoSensore::superpixel;
  s.hdLisciaIsoAlti = false;
  s.hdIncisivita = 0.3;
  s.denoise = false;
  // The method has to be the one that loading gives, rete, because it is not stored and the
  // equality below includes it.
  s.denoiseParametri = {0.1, 0.2, 0.3, ZADenoise::Metodo::rete};
  s.detail = {Modo::on, 2.5};
  s.sharpness = {Modo::off, 0.7};
  s.moireReduction = {Modo::on, 0.2};
  s.luminanceNoiseReduction = {Modo::off, 0.9};
  s.colorNoiseReduction = {Modo::on, 0.0};
  s.scale = 0.25;
  s.colorSpace = OutputColorSpace::proPhoto();
  // The folder has to exist, since loading drops a folder that is missing.
  s.outputFolder = dir.path();
  s.salva(store);
  // A second Defaults on the same path makes the values come from what was saved, not from the
  // first object's state. The 22 entries are the 20 members assigned above, with denoiseParametri
  // spread over three keys.
  EXPECT_EQ(platform::Defaults(dir.file("p.json")).value("impostazioniConversione")->size(), 22u);
  EXPECT_EQ(ConversionSettings::caricate(platform::Defaults(dir.file("p.json"))), s);

  // The method is never stored; no folder means no key.
  s.denoiseParametri.metodo = ZADenoise::Metodo::classico;
  s.outputFolder.reset();
  s.salva(store);
  const auto back = ConversionSettings::caricate(store);
  EXPECT_EQ(back.denoiseParametri.metodo, ZADenoise::Metodo::rete);
  // The earlier save wrote this key, so its absence shows that salva replaces the old entry
  // instead of merging into it.
  EXPECT_FALSE(store.value("impostazioniConversione")->contains("folder"));
  EXPECT_EQ((*store.value("impostazioniConversione"))["sens"], "superpixel");
}

// The merge compares two settings, before and after, and copies into the target only what differs
// between them. Everything else keeps the target's own value, even where that value matches
// neither of the two.
TEST(ConversionSettingsTest, ApplyCarriesOnlyChangedFields) {
  ConversionSettings target;
  target.format = OutputFormat::jpeg;
  target.sharpness = {Modo::off, 0.9};
  target.scale = 0.5;
  const ConversionSettings before;
  const ConversionSettings beforeCopy = target;
  // No difference between the arguments means no change, although the target differs from them in
  // format, sharpness and scale.
  target.applica(before, before);
  EXPECT_EQ(target, beforeCopy);

  ConversionSettings after = before;
  after.sharpness.valore = 0.8;  // only the value was edited
  target.applica(before, after);
  // An adjustment is one unit: editing only the value turns the target's {off, 0.9} into {auto_,
  // 0.8}, so the mode is replaced too.
  EXPECT_EQ(target.sharpness, (Regolazione{Modo::auto_, 0.8})) << "the whole adjustment is copied";
  EXPECT_EQ(target.format, OutputFormat::jpeg);
  EXPECT_EQ(target.scale, 0.5);

  ConversionSettings after2 = before;
  after2.denoiseParametri.crominanza = 0.1;
  after2.outputFolder = "/tmp";
  // Set so that a merge of single denoise parameters would show: this 0.3 has to be lost when
  // crominanza alone was edited.
  target.denoiseParametri.luminanza = 0.3;
  target.applica(before, after2);
  EXPECT_EQ(target.denoiseParametri, after2.denoiseParametri) << "copied as a whole";
  EXPECT_EQ(target.outputFolder, "/tmp");
}

// The parameters are handed out only while the switch is on; off gives no value, not parameters
// set to zero.
TEST(ConversionSettingsTest, DenoiseActiveFollowsTheSwitch) {
  ConversionSettings s;
  EXPECT_EQ(s.denoiseAttivo(), s.denoiseParametri);
  s.denoise = false;
  EXPECT_EQ(s.denoiseAttivo(), std::nullopt);
}

TEST(ModoSensoreTest, EffectiveModeForEveryModeIsoAndFormat) {
  using M = ModoSensore;
  // The last two values sit on either side of the limit: 1600 still counts as low and 1601 as
  // high. A missing sensitivity is treated as low.
  const std::optional<std::int64_t> isos[] = {std::nullopt, 1600, 1601};
  for (bool rete : {false, true}) {
    for (M scelto : allCases<M>()) {
      for (auto iso : isos) {
        for (OutputFormat f : allCases<OutputFormat>()) {
          const bool alto = iso && *iso > 1600;
          const bool dng = f == OutputFormat::dng;
          M atteso = scelto;
          // With the network present, or at low sensitivity, auto_ becomes zaclear. Otherwise the
          // format decides: at 1601 without the network a DNG keeps the mosaic and a JPEG gets
          // zademosaic.
          if (scelto == M::auto_)
            atteso = (rete || !alto) ? M::zaclear : (dng ? M::mosaico : M::zademosaic);
          // Looks at the chosen mode, not at the result so far. An explicit mosaic survives only
          // in a DNG; in other formats it becomes zademosaic.
          if (scelto == M::mosaico) atteso = dng ? M::mosaico : M::zademosaic;
          EXPECT_EQ(effettivo(scelto, iso, f, rete), atteso)
              << rawValue(scelto) << " iso " << (iso ? *iso : -1) << " " << rawValue(f) << " rete "
              << rete;
          // Holds whatever the rule above says: a format other than DNG must not end up with a
          // bare mosaic, so an error copied into the restated rule would still be caught here.
          if (f != OutputFormat::dng) {
            EXPECT_NE(effettivo(scelto, iso, f, rete), M::mosaico);
          }
        }
      }
    }
  }
  // Without weights installed the network is absent.
  EXPECT_EQ(effettivo(M::auto_, 3200, OutputFormat::dng), M::mosaico);
}

// Several words lead to the same mode and case is ignored, but the match is otherwise exact:
// "AUTO" is accepted and "auto " with a trailing space is not.
TEST(ModoSensoreTest, Words) {
  const std::pair<const char*, std::optional<ModoSensore>> cases[] = {
      {"auto", ModoSensore::auto_},
      {"AUTO", ModoSensore::auto_},
      {"ZADemosaicHD", ModoSensore::zaclear},
      {"hd", ModoSensore::zaclear},
      {"clear", ModoSensore::zaclear},
      {"zaclear", ModoSensore::zaclear},
      {"macOS", ModoSensore::zademosaic},
      {"zademosaic", ModoSensore::zademosaic},
      {"CFA", ModoSensore::mosaico},
      {"mosaico", ModoSensore::mosaico},
      {"Superpixel", ModoSensore::superpixel},
      {"bilineare", std::nullopt},
      {"", std::nullopt},
      {"auto ", std::nullopt},
  };
  for (auto [word, mode] : cases) EXPECT_EQ(modoDaTesto(word), mode) << word;
  // Unlike modoDaTesto, the raw value lookup distinguishes case.
  EXPECT_EQ(fromRawValue<ModoSensore>("ZACLEAR"), std::nullopt);
}

TEST(RegolazioneTest, EffectiveValueAndCommandLineWords) {
  EXPECT_EQ((Regolazione{Modo::off, 0.8}).effettivo(), 0.0f);
  // With auto_ the stored 0.8 is not reported: no value is different from off, which gives a real
  // 0.
  EXPECT_EQ((Regolazione{Modo::auto_, 0.8}).effettivo(), std::nullopt);
  EXPECT_EQ((Regolazione{Modo::on, 0.8}).effettivo(), 0.8f);
  const std::pair<const char*, Regolazione> cases[] = {
      {"OFF", {Modo::off, 0.5}},  {"Auto", {Modo::auto_, 0.5}}, {"0.75", {Modo::on, 0.75}},
      {"forte", {Modo::on, 0.5}}, {"nan", {Modo::on, 0.5}},     {"1,5", {Modo::on, 0.5}},
  };
  for (const auto& [word, expected] : cases) {
    // Starting from {on, 0.5} makes a refused word visible as no change. "OFF" switches the mode
    // and keeps 0.5, "0.75" sets the value with mode on, and "1,5" is refused whole, not read as
    // 1.
    Regolazione r{Modo::on, 0.5};
    r.caricaArgomento(word);
    EXPECT_EQ(r, expected) << word;
  }
}

TEST(OutputColorSpaceTest, StoredIds) {
  EXPECT_EQ(OutputColorSpace::salvato("srgb"), OutputColorSpace::sRGB());
  EXPECT_EQ(OutputColorSpace::salvato("REC2020"), OutputColorSpace::rec2020());
  // The prefix alone is accepted, with an empty file name behind it. The prefix must be lower
  // case, as the next check shows, while built-in names such as "REC2020" ignore case.
  EXPECT_EQ(OutputColorSpace::salvato("icc:"), OutputColorSpace{"icc:"});
  EXPECT_EQ(OutputColorSpace::salvato("ICC:x.icc"), std::nullopt);
  // An empty name still marks an imported profile; only a built-in space gives no value.
  EXPECT_EQ(OutputColorSpace{"icc:"}.fileImportato(), "");
  EXPECT_EQ(OutputColorSpace::sRGB().fileImportato(), std::nullopt);
  EXPECT_EQ(OutputColorSpace::proPhoto().label(), "ProPhoto RGB");
}

}  // namespace
}  // namespace zafolvi
