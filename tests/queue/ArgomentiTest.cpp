/*
 * Checks how command-line words become a mode and conversion settings: scegli picks the mode and
 * the place of its option, and the other functions change a ConversionSettings or pick out batch
 * files and the job count. The tests feed literal argument lists and compare the outcome with
 * fixed values or with untouched defaults. Malformed or incomplete options are mostly expected to
 * leave the settings alone, while numbers out of range are limited where a range applies.
 */
#include <gtest/gtest.h>

#include "queue/Argomenti.h"

namespace zafolvi::Argomenti {
namespace {

using Args = std::vector<std::string>;

TEST(ArgomentiTest, ModeSelectionOrder) {
  // The number is the position of the deciding option in the list: in the third case --spazio-raw
  // is word 6 and still wins over --batch. --batch needs files after its count and --convert needs
  // three words; short of that the window opens, unless another mode fits. Spelling is exact, so
  // --Convert and --convert=a do not count.
  const std::tuple<Args, Modo, std::size_t> cases[] = {
      {{"zafolvi"}, Modo::finestra, 0},
      {{"zafolvi", "--spazio-raw"}, Modo::spazioRaw, 1},
      {{"zafolvi", "--batch", "out", "dng", "2", "a.nef", "--spazio-raw"}, Modo::spazioRaw, 6},
      {{"zafolvi", "--batch", "out", "dng", "2"}, Modo::finestra, 0},
      {{"zafolvi", "--batch", "out", "dng", "2", "--convert", "a", "b", "c"}, Modo::batch, 1},
      {{"zafolvi", "--batch", "out", "dng", "--convert", "a", "b", "c"}, Modo::batch, 1},
      {{"zafolvi", "--convert", "a", "b", "c", "--batch", "o"}, Modo::convert, 1},
      {{"zafolvi", "--convert", "a", "b"}, Modo::finestra, 0},
      {{"zafolvi", "--convert", "a", "b", "c"}, Modo::convert, 1},
      {{"zafolvi", "--Convert", "a", "b", "c"}, Modo::finestra, 0},
      {{"zafolvi", "--convert=a", "b", "c", "d"}, Modo::finestra, 0},
  };
  for (const auto& [args, modo, indice] : cases) {
    const auto s = scegli(args);
    EXPECT_EQ(s.modo, modo) << args.size();
    // For the window no option was chosen, so the position is not compared.
    if (modo != Modo::finestra) {
      EXPECT_EQ(s.indice, indice);
    }
  }
}

TEST(ArgomentiTest, FormatWords) {
  struct Case {
    const char* word;
    bool single;
    OutputFormat format;
    DNGCompression dngc;
    DNGCodifica dngx;
    TiffCompression tiff;
  };
  const auto none = DNGCompression::none, lossless = DNGCompression::lossless,
             lossy = DNGCompression::lossy;
  const auto jpg = DNGCodifica::jpeg, jxl = DNGCodifica::jxl;
  const auto tn = TiffCompression::none, lzw = TiffCompression::lzw;
  // Names are case-sensitive, and an unknown word falls back to 16-bit TIFF, as "JPEG" and "png"
  // show. Plain dng means no compression, unlike the other DNG words. tiff-lzw selects LZW only
  // when single is true; otherwise the TIFF stays uncompressed.
  const Case cases[] = {
      {"jpeg", true, OutputFormat::jpeg, lossless, jpg, tn},
      {"heif", false, OutputFormat::heif, lossless, jpg, tn},
      {"jxl", true, OutputFormat::jxl, lossless, jpg, tn},
      {"dng", true, OutputFormat::dng, none, jpg, tn},
      {"dng-lossless", false, OutputFormat::dng, lossless, jpg, tn},
      {"dng-lossy", true, OutputFormat::dng, lossy, jpg, tn},
      {"dng-jxl-lossless", true, OutputFormat::dng, lossless, jxl, tn},
      {"dng-jxl-lossy", false, OutputFormat::dng, lossy, jxl, tn},
      {"tiff-lzw", true, OutputFormat::tiff16, lossless, jpg, lzw},
      {"tiff-lzw", false, OutputFormat::tiff16, lossless, jpg, tn},
      {"JPEG", true, OutputFormat::tiff16, lossless, jpg, tn},
      {"png", true, OutputFormat::tiff16, lossless, jpg, tn},
  };
  for (const auto& c : cases) {
    // Fresh settings for each word, so a field set by one case cannot carry over into the next.
    ConversionSettings s;
    applicaFormato(s, c.word, c.single);
    EXPECT_EQ(s.format, c.format) << c.word;
    EXPECT_EQ(s.dngCompression, c.dngc) << c.word;
    EXPECT_EQ(s.dngCodifica, c.dngx) << c.word;
    EXPECT_EQ(s.tiffCompression, c.tiff) << c.word << " single " << c.single;
  }
}

TEST(ArgomentiTest, SensorAndDenoiseOptions) {
  ConversionSettings s;
  // The three strengths are limited to 0...1, so 2 becomes 1 and -1 becomes 0. The word after
  // --sensore is accepted in capitals.
  sensoreDaArgomenti(s, {"x", "--sensore", "CFA", "--zadenoise", "2", "-1", "0.3"});
  EXPECT_EQ(s.sensore, ModoSensore::mosaico);
  EXPECT_EQ(s.denoiseParametri, (ZADenoise::Parametri{1, 0, 0.3, ZADenoise::Metodo::rete}));

  ConversionSettings c;
  // Denoising starts switched off, to show that the options turn it on. The classic method, chosen
  // first, must survive the --zadenoise that follows.
  c.denoise = false;
  sensoreDaArgomenti(c, {"x", "--zadenoise-classico", "--zadenoise", "0.5", "1", "0.4"});
  EXPECT_TRUE(c.denoise);
  EXPECT_EQ(c.denoiseParametri.metodo, ZADenoise::Metodo::classico);

  ConversionSettings u;
  // One unreadable number discards the whole triple, not just that value. The same settings serve
  // the next two calls, since each must leave them at the defaults: a triple cut short by another
  // option, then one with nan and inf.
  sensoreDaArgomenti(u, {"x", "--zadenoise", "0.5", "a", "0.3", "--sensore", "bilineare"});
  EXPECT_EQ(u, ConversionSettings());
  sensoreDaArgomenti(u, {"x", "--zadenoise", "0.5", "0.5", "--sensore"});
  EXPECT_EQ(u, ConversionSettings());
  sensoreDaArgomenti(u, {"x", "--zadenoise", "nan", "inf", "0"});
  EXPECT_EQ(u, ConversionSettings());
}

TEST(ArgomentiTest, SingleFileOptions) {
  ConversionSettings s;
  // The value 3 is limited to 2, and "OFF" in capitals does not switch smoothing off, whereas the
  // lower-case word does further down. Switching --rumore off changes its mode and leaves the
  // amount at 0.5. "auto", an unknown word and a final option without a value keep the defaults.
  opzioniFileSingolo(
      s, {"x", "--hd-incisivita", "3", "--hd-liscia", "OFF", "--rumore", "off", "--dettaglio",
          "2.5", "--nitidezza", "auto", "--moire", "forte", "--rumore-colore"});
  EXPECT_EQ(s.hdIncisivita, 2.0);
  EXPECT_TRUE(s.hdLisciaIsoAlti);
  EXPECT_EQ(s.luminanceNoiseReduction, (Regolazione{Regolazione::Modo::off, 0.5}));
  EXPECT_EQ(s.detail, (Regolazione{Regolazione::Modo::on, 2.5}));
  EXPECT_EQ(s.sharpness, ConversionSettings().sharpness);
  EXPECT_EQ(s.moireReduction, ConversionSettings().moireReduction);
  EXPECT_EQ(s.colorNoiseReduction, ConversionSettings().colorNoiseReduction);
  opzioniFileSingolo(s, {"x", "--hd-liscia", "off", "--hd-incisivita", "-1e9"});
  EXPECT_FALSE(s.hdLisciaIsoAlti);
  EXPECT_EQ(s.hdIncisivita, 0.0);
}

TEST(ArgomentiTest, ScaleAndQuality) {
  const std::tuple<Args, double> cases[] = {
      {{"x", "--convert", "in", "out", "jpeg", "0.5", "--rumore", "off"}, 0.5},
      {{"x", "--convert", "in", "out", "jpeg", "--rumore", "off"}, 1.0},
      {{"x", "--convert", "in", "out", "jpeg"}, 1.0},
      {{"x", "--convert", "in", "out", "jpeg", "metà"}, 1.0},
      {{"x", "--convert", "in", "out", "jpeg", "nan"}, 1.0},
      {{"x", "--convert", "in", "out", "jpeg", "-2"}, -2.0},  // unchecked, as documented
  };
  for (const auto& [args, scale] : cases) {
    ConversionSettings s;
    // The 1 is the position of --convert; the scale is the fourth word after it, word 5. If that
    // word is missing, is another option or is not a finite number, the scale stays 1.
    applicaScala(s, args, 1);
    EXPECT_EQ(s.scale, scale);
  }
  ConversionSettings q;
  applicaQualita(q, "0.6");
  EXPECT_EQ(q.qualitaModerna, 0.6);
  EXPECT_EQ(q.dngQuality, 0.6);
  // The JPEG quality is separate and keeps its default.
  EXPECT_EQ(q.jpegQuality, 0.97);
  // Quality is limited to 0.5...1, so 0.2 rises to 0.5 and 3 drops to 1.
  for (const auto& [testo, atteso] : {std::pair{"-5", 0.5}, {"3", 1.0}, {"0.2", 0.5}}) {
    ConversionSettings l;
    applicaQualita(l, testo);
    EXPECT_EQ(l.qualitaModerna, atteso) << testo;
    EXPECT_EQ(l.dngQuality, atteso) << testo;
  }
  ConversionSettings r;
  // Neither a word that is no number nor a missing value changes anything.
  applicaQualita(r, "alta");
  applicaQualita(r, std::nullopt);
  EXPECT_EQ(r, ConversionSettings());
}

TEST(ArgomentiTest, BatchFilesLeaveOutTheOptions) {
  const Args args{"x",
                  "--batch",
                  "out",
                  "dng",
                  "2",
                  "a.nef",
                  "--sensore",
                  "cfa",
                  "b.nef",
                  "--zadenoise",
                  "0.5",
                  "1",
                  "0.4",
                  "--zadenoise-classico",
                  "c.nef",
                  "--rumore",
                  "--zadenoise-classico"};
  // Files start after the optional job count. --sensore is dropped with one value, --zadenoise
  // with three and --zadenoise-classico alone. --rumore is not among the options removed here, so
  // it stays in the list as if it were a file.
  EXPECT_EQ(fileDelBatch(args, 1), (Args{"a.nef", "b.nef", "c.nef", "--rumore"}));
  EXPECT_EQ(fileDelBatch({"x", "--batch", "o", "dng", "--sensore", "cfa", "b.dng"}, 1),
            (Args{"b.dng"}));
  // The position of --batch is 3 here, and words before it are not taken for files.
  EXPECT_EQ(fileDelBatch({"x", "--sensore", "cfa", "--batch", "o", "dng", "2", "a.nef"}, 3),
            (Args{"a.nef"}));
  // Just whole numbers above zero are accepted; a very large one is cut to 65536 instead of being
  // refused.
  EXPECT_EQ(lavori("4"), 4);
  EXPECT_EQ(lavori("0"), std::nullopt);
  EXPECT_EQ(lavori("-2"), std::nullopt);
  EXPECT_EQ(lavori("due"), std::nullopt);
  EXPECT_EQ(lavori("2.5"), std::nullopt);
  EXPECT_EQ(lavori("99999999999999"), 1 << 16);
}

}  // namespace
}  // namespace zafolvi::Argomenti
