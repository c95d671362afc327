/*
 * Pins the wording of the settings panel in Italian and in English. Tables of `Testo` rows, each
 * with a callable and its two expected strings, go to `controlla`, which makes the call once under
 * each language. Texts that depend on settings are reached through small lambdas that hold the
 * arguments. Two tests also walk lists of slider rows and compare title and target field by
 * position. Strings are matched byte for byte, so a changed space or quotation mark fails here as
 * well.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/windows/Lingue.h"
#include "ui/windows/GruppoPannello.h"
#include "ui/windows/RegolePannello.h"
#include "ui/windows/TestiPannello.h"

namespace zafolvi::ui {
namespace {

using F = OutputFormat;
using M = ModoSensore;
using C = DNGCompression;

// One text to check. `dammi` is a callable and not a finished string because the language is set
// only when `controlla` runs; a string made while the table is built would carry the same language
// into both comparisons. `nome` is a bare pointer, so it has to point to text that outlives the
// table, as the literals used here do.
struct Testo {
  const char* nome;
  std::function<std::string()> dammi;
  std::string italiano, inglese;
};

// Reports with EXPECT, so one wrong text does not hide the rest, and the trace adds the row's
// `nome` to each failure.
void controlla(const std::vector<Testo>& testi) {
  for (const auto& t : testi) {
    SCOPED_TRACE(t.nome);
    {
      // `it` lives only inside these braces, so it is gone before `en` takes over and the two
      // language scopes do not overlap.
      test::InLingua it("it");
      EXPECT_EQ(t.dammi(), t.italiano);
    }
    test::InLingua en("en");
    EXPECT_EQ(t.dammi(), t.inglese);
  }
}

TEST(TestiPannello, GroupTitlesAndHeaderTexts) {
  using G = GruppoPannello;
  // Takes a group and returns a function without arguments, the shape that `Testo` wants. `g` is
  // captured by value, since the parameter is gone by the time `controlla` makes the call.
  auto titolo = [](G g) { return [g] { return Gruppi::titolo(g); }; };
  // The `Testi` entries are passed by name, without parentheses: the function itself goes into the
  // table and is called later. "ZADenoise" is expected unchanged in both languages.
  controlla({
      {"cartella", titolo(G::cartella), "Cartella di uscita", "Output folder"},
      {"formato", titolo(G::formato), "Formato di uscita", "Output format"},
      {"demosaic", titolo(G::demosaic), "Demosaicizzazione", "Demosaicing"},
      {"denoise", titolo(G::denoise), "ZADenoise", "ZADenoise"},
      {"immagine", titolo(G::immagine), "Immagine", "Image"},
      {"dettaglio", titolo(G::dettaglio), "Dettaglio e rumore", "Detail and noise"},
      {"maniglia", Testi::trascinaGruppo, "Trascina per spostare il gruppo",
       "Drag to move the group"},
      {"su", Testi::spostaSu, "Sposta su", "Move up"},
      {"giu", Testi::spostaGiu, "Sposta giù", "Move down"},
      {"iniziale", Testi::ordineIniziale, "Ordine iniziale dei gruppi", "Default group order"},
  });
}

TEST(TestiPannello, NoteOverTheNumberOfSelectedFiles) {
  // The cases cover three wordings: with none selected the note speaks of all files, one file
  // takes the singular without a figure, and more put the number in the sentence. 1000 holds that
  // number to plain digits, with no thousands separator in either language.
  auto nota = [](int n) { return [n] { return Pannello::nota(n).testo; }; };
  controlla({
      {"0", nota(0), "Valgono per tutti i file da convertire e per quelli che aggiungi.",
       "Apply to all files still to convert and to the ones you add."},
      {"1", nota(1), "Valgono per il file selezionato.", "Apply to the selected file."},
      {"3", nota(3), "Valgono per i 3 file selezionati.", "Apply to the 3 selected files."},
      {"1000", nota(1000), "Valgono per i 1000 file selezionati.",
       "Apply to the 1000 selected files."},
  });
  // The symbol is not expected to vary with the language, so it is checked outside `controlla`. It
  // tells "applies to all" (0) from "applies to a selection" (1 or more), with no difference
  // between one file and several.
  EXPECT_EQ(Pannello::nota(0).simbolo, "info.circle");
  EXPECT_EQ(Pannello::nota(1).simbolo, "checkmark.circle");
  EXPECT_EQ(Pannello::nota(3).simbolo, "checkmark.circle");
}

TEST(TestiPannello, FolderFormatImageAndDetailTexts) {
  // `notaFormato` returns an optional. `value_or` turns a missing note into "(none)", so that
  // absence itself can be an expected value: JPEG must have no note in either language.
  auto nota = [](F f) { return [f] { return Pannello::notaFormato(f).value_or("(none)"); }; };
  // Adjacent literals are joined with nothing between them, so the space at each break has to
  // stand inside the quotes; without it two words run together and the comparison fails. "Choose
  // folder…" ends in the single character "…", not in three dots.
  controlla({
      {"accanto lungo", Testi::accantoAllOriginaleLungo, "Accanto all'originale (stessa cartella)",
       "Next to the original (same folder)"},
      {"scegli", Testi::scegliCartella, "Scegli cartella…", "Choose folder…"},
      {"accanto", Testi::accantoAllOriginale, "Accanto all'originale", "Next to the original"},
      {"compressione", Testi::compressione, "Compressione", "Compression"},
      {"qualita", Testi::qualita, "Qualità", "Quality"},
      {"codifica", Testi::codifica, "Codifica", "Encoding"},
      {"dimensione", Testi::dimensione, "Dimensione", "Size"},
      {"heif", nota(F::heif),
       "HEIF a 10 bit (HEVC): niente bande nei cieli e file molto più piccoli del TIFF. Si apre su "
       "Linux, iPhone e iPad, in Photoshop e Lightroom; su Windows serve l'estensione HEVC.",
       "10-bit HEIF (HEVC): no banding in skies and files much smaller than TIFF. Opens on Linux, "
       "iPhone and iPad, in Photoshop and Lightroom; on Windows it needs the HEVC extension."},
      {"jxl", nota(F::jxl),
       "JPEG XL a 16 bit: più qualità del JPEG a parità di peso; a 100 è senza perdita. Si apre su "
       "Linux, iPhone e iPad, in Safari, Photoshop e Lightroom; non ancora in Chrome.",
       "16-bit JPEG XL: more quality than JPEG at the same size; at 100 it is lossless. Opens on "
       "Linux, iPhone and iPad, in Safari, Photoshop and Lightroom; not yet in Chrome."},
      {"jpeg", nota(F::jpeg), "(none)", "(none)"},
      {"dettaglio", Testi::spiegazioneDettaglio,
       "Auto usa il valore del sistema per la fotocamera, Off la disattiva, On applica il valore "
       "del cursore. Una regolazione non supportata dal file viene ignorata.",
       "Auto uses the system value for the camera, Off turns it off, On applies the slider value. "
       "An adjustment the file does not support is ignored."},
  });
}

// A row ties a title to a setting through a pointer to member. Comparing `campo` catches a slider
// that shows one name and would change another value, which the titles alone would not reveal.
TEST(TestiPannello, DetailRowsHaveTitlesFieldsAndRanges) {
  struct Atteso {
    const char* it;
    const char* en;
    Regolazione ConversionSettings::*campo;
    // Top of the range: 3 for detail, 1 for the other four.
    double massimo;
  } attesi[] = {
      {"Dettaglio", "Detail", &ConversionSettings::detail, 3},
      {"Nitidezza", "Sharpness", &ConversionSettings::sharpness, 1},
      {"Riduzione moiré", "Moiré reduction", &ConversionSettings::moireReduction, 1},
      {"Riduzione rumore", "Noise reduction", &ConversionSettings::luminanceNoiseReduction, 1},
      {"Rumore di colore", "Color noise", &ConversionSettings::colorNoiseReduction, 1},
  };
  for (bool inglese : {false, true}) {
    test::InLingua lingua(inglese ? "en" : "it");
    // Fetched again for each language while `lingua` is alive, because the titles in the rows are
    // compared as they come.
    const auto righe = Testi::righeDettaglio();
    // ASSERT and not EXPECT: if the list were longer than `attesi`, the loop below would read past
    // the end of the table.
    ASSERT_EQ(righe.size(), std::size(attesi));
    for (std::size_t i = 0; i < righe.size(); ++i) {
      // Matching is by index, so the order of the rows is part of what is checked; moving one in
      // `righeDettaglio` calls for the same move in `attesi`.
      EXPECT_EQ(righe[i].titolo, inglese ? attesi[i].en : attesi[i].it);
      EXPECT_EQ(righe[i].campo, attesi[i].campo);
      EXPECT_EQ(righe[i].massimo, attesi[i].massimo);
    }
  }
}

// The three settings are not independent, and the rows show where one cancels another. With
// `mosaico`, `lossless` plus `jpeg` and `lossy` plus `jxl` must give the same text, as the mosaic
// is never compressed with loss or in JPEG XL. With `superpixel`, `none` gives the uncompressed
// text although `jxl` is set. The remaining four rows pair each encoding with and without loss. So
// eight rows cover seven wordings.
TEST(TestiPannello, DngExplanationOverModeCompressionAndEncoding) {
  struct Caso {
    M modo;
    C compressione;
    DNGCodifica codifica;
    const char *it, *en;
  } casi[] = {
      {M::mosaico, C::none, DNGCodifica::jxl, "DNG a mosaico a 16 bit, non compresso.",
       "16-bit mosaic DNG, uncompressed."},
      {M::mosaico, C::lossless, DNGCodifica::jpeg,
       "DNG a mosaico compresso senza perdita (JPEG lossless, come Adobe DNG Converter). La "
       "compressione con perdita e il JPEG XL non si usano per il mosaico.",
       "Mosaic DNG with lossless compression (lossless JPEG, like Adobe DNG Converter). Lossy "
       "compression and JPEG XL are not used for the mosaic."},
      {M::mosaico, C::lossy, DNGCodifica::jxl,
       "DNG a mosaico compresso senza perdita (JPEG lossless, come Adobe DNG Converter). La "
       "compressione con perdita e il JPEG XL non si usano per il mosaico.",
       "Mosaic DNG with lossless compression (lossless JPEG, like Adobe DNG Converter). Lossy "
       "compression and JPEG XL are not used for the mosaic."},
      {M::auto_, C::lossless, DNGCodifica::jxl,
       "DNG 1.7 lineare a 16 bit compresso senza perdita in JPEG XL: stessi dati, file ancora più "
       "piccolo. Serve un programma che legga DNG 1.7 (Camera Raw 16 o successivo).",
       "16-bit linear DNG 1.7, lossless JPEG XL compression: same data, even smaller file. Needs "
       "an app that reads DNG 1.7 (Camera Raw 16 or later)."},
      {M::zaclear, C::lossy, DNGCodifica::jxl,
       "DNG 1.7 lineare a 16 bit compresso con perdita in JPEG XL: molta più qualità del JPEG a 8 "
       "bit a parità di peso. Serve un programma che legga DNG 1.7 (Camera Raw 16 o successivo).",
       "16-bit linear DNG 1.7, lossy JPEG XL compression: far better quality than 8-bit JPEG at "
       "the same size. Needs an app that reads DNG 1.7 (Camera Raw 16 or later)."},
      {M::superpixel, C::none, DNGCodifica::jxl,
       "DNG lineare a 16 bit, non compresso. L'immagine è già demosaicizzata e il bilanciamento "
       "del bianco è quello dello scatto.",
       "Linear 16-bit DNG, uncompressed. The image is already demosaiced and the white balance is "
       "the one of the shot."},
      {M::zademosaic, C::lossless, DNGCodifica::jpeg,
       "DNG lineare a 16 bit compresso senza perdita (JPEG lossless, come Adobe DNG Converter): "
       "stessi dati, file più piccolo.",
       "Linear 16-bit DNG with lossless compression (lossless JPEG, like Adobe DNG Converter): "
       "same data, smaller file."},
      {M::auto_, C::lossy, DNGCodifica::jpeg,
       "DNG lineare compresso con perdita (DNG 1.4, 8 bit con curva): file molto più piccolo, "
       "serve un programma che legga DNG 1.4.",
       "Linear DNG with lossy compression (DNG 1.4, 8 bit with a curve): much smaller file, needs "
       "a DNG 1.4 reader."},
  };
  std::vector<Testo> testi;
  for (const auto& c : casi) {
    // A fresh object for each case: settings that the case does not name keep their defaults, and
    // nothing carries over from the row before.
    ConversionSettings s;
    s.format = OutputFormat::dng;
    s.sensore = c.modo;
    s.dngCompression = c.compressione;
    s.dngCodifica = c.codifica;
    // `s` is copied into the lambda, as the local one ends with this pass of the loop while the
    // call comes later, in `controlla`. The Italian text doubles as the row's name, so a failure
    // shows which sentence was meant.
    testi.push_back({c.it, [s] { return Pannello::testoDNG(s); }, c.it, c.en});
  }
  controlla(testi);
}

// `conA1` changes the text of `auto_` and, for DNG, of `mosaico`. Without it `auto_` splits once
// more by format: above ISO 1600 a DNG can hold the CFA mosaic, while the other formats have to
// fall back on ZADemosaic. For the same reason `mosaico` with JPEG must read like `zademosaic`:
// settings can hold that pair, but the mosaic exists only as DNG.
TEST(TestiPannello, ModeExplanationOverModeNetworkAndFormat) {
  struct Caso {
    M modo;
    bool conA1;
    F formato;
    // The figures in the `superpixel` text agree with each other: 8640 × 5760 is about 49.8
    // million pixels, and half of each side, 4320 × 2880, is about 12.4 million, a quarter.
    const char *it, *en;
  } casi[] = {
      {M::auto_, true, F::dng,
       "Ogni file usa ZADemosaicHD, a qualunque sensibilità e per ogni formato; con ZADenoise "
       "acceso, quando lo scatto ha rumore, lo toglie la rete. Per un DNG grezzo da sviluppare in "
       "Camera Raw o DxO scegli «CFA grezzo».",
       "Every file uses ZADemosaicHD, at any ISO and for every format; with ZADenoise on, when the "
       "shot is noisy, the network removes the noise. For a raw DNG to develop in Camera Raw or "
       "DxO "
       "choose “Raw CFA”."},
      {M::auto_, false, F::dng,
       "Ogni file sceglie da sé secondo la sensibilità: fino a 1600 ISO ZADemosaicHD, che tira "
       "fuori il massimo dettaglio; sopra il mosaico CFA, che lascia demosaicizzazione e rumore a "
       "Camera Raw (più efficace ad alti ISO). Il metodo di ogni file si vede e si cambia nella "
       "colonna «Demosaicizzazione» della coda.",
       "Each file chooses by itself according to its ISO: up to ISO 1600 ZADemosaicHD, which "
       "brings out the most detail; above that the CFA mosaic, which leaves demosaicing and noise "
       "to Camera Raw (more effective at high ISO). Each file's method is shown, and can be "
       "changed, in the queue’s “Demosaicing” column."},
      {M::auto_, false, F::jxl,
       "Per i formati diversi dal DNG: fino a 1600 ISO ZADemosaicHD, sopra ZADemosaic (il mosaico "
       "CFA esiste solo come DNG).",
       "For formats other than DNG: up to ISO 1600 ZADemosaicHD, above that ZADemosaic (the CFA "
       "mosaic exists only as DNG)."},
      {M::zaclear, true, F::tiff16,
       "ZADemosaicHD lavora sui dati del sensore (letti con LibRaw), a piena risoluzione: decide "
       "pixel per pixel la direzione più affidabile e poi recupera il dettaglio fine tolto da "
       "lente e sensore, lisciando appena le zone senza dettaglio. Rende al meglio fino a 1600 "
       "ISO. Il DNG è nei colori della fotocamera, come i Superpixel.",
       "ZADemosaicHD works on the sensor data (read with LibRaw), at full resolution: it decides "
       "pixel by pixel which direction is more reliable, then recovers the fine detail lost to "
       "lens and sensor, lightly smoothing areas without detail. Works best up to ISO 1600. The "
       "DNG is in camera colours, like Superpixel."},
      // No English counterpart: Italian in both languages; also for a stored mosaico as JPEG.
      {M::zademosaic, true, F::dng,
       "Demosaicizzazione e riduzione del rumore di ZAFolvi, regolabili in «Dettaglio e rumore».",
       "Demosaicizzazione e riduzione del rumore di ZAFolvi, regolabili in «Dettaglio e rumore»."},
      {M::mosaico, false, F::jpeg,
       "Demosaicizzazione e riduzione del rumore di ZAFolvi, regolabili in «Dettaglio e rumore».",
       "Demosaicizzazione e riduzione del rumore di ZAFolvi, regolabili in «Dettaglio e rumore»."},
      {M::mosaico, true, F::dng,
       "Il DNG contiene i dati del sensore così come sono, senza nessuna riduzione del rumore: "
       "demosaicizzazione e rumore li fa il programma che lo apre (Camera Raw, Lightroom con "
       "Denoise AI, DxO). Utile solo se vuoi sviluppare lì. Sempre senza perdita.",
       "The DNG contains the sensor data as is, with no noise reduction: demosaicing and noise are "
       "handled by the program that opens it (Camera Raw, Lightroom with Denoise AI, DxO). Useful "
       "only if you develop there. Always lossless."},
      {M::mosaico, false, F::dng,
       "Il DNG contiene i dati del sensore così come sono (mosaico CFA, letto con LibRaw): "
       "demosaicizzazione e riduzione del rumore le fa Camera Raw o Lightroom, come con il RAW "
       "originale, Denoise AI compreso. Sempre a piena risoluzione e senza perdita.",
       "The DNG holds the sensor data as it is (CFA mosaic, read with LibRaw): demosaicing and "
       "noise reduction are done by Camera Raw or Lightroom, just as with the original RAW, AI "
       "Denoise included. Always full resolution and lossless."},
      {M::superpixel, true, F::heif,
       "Ogni gruppo 2×2 del sensore diventa un pixel: niente demosaicizzazione e meno rumore, ma "
       "l'immagine esce a metà larghezza e metà altezza, cioè con un quarto dei pixel (p.es. 8640 "
       "× 5760 → 4320 × 2880, da 50 a 12 megapixel).",
       "Each 2×2 group of the sensor becomes one pixel: no demosaicing and less noise, but the "
       "image comes out at half width and half height, i.e. a quarter of the pixels (e.g. 8640 × "
       "5760 → 4320 × 2880, from 50 to 12 megapixels)."},
  };
  std::vector<Testo> testi;
  for (const auto& c : casi) {
    ConversionSettings s;
    s.format = c.formato;
    s.sensore = c.modo;
    // Copied out of the row so that the lambda holds the value itself; it reaches `testoSensore`
    // as a second argument, beside the settings.
    const bool conA1 = c.conA1;
    testi.push_back({c.it, [s, conA1] { return Pannello::testoSensore(s, conA1); }, c.it, c.en});
  }
  controlla(testi);
}

// No text means that nothing stands against the network with these settings, as for `auto_` and
// `zaclear`. Otherwise the text gives the reason and, where another mode would help, names the
// modes to choose.
TEST(TestiPannello, WhyTheNetworkDoesNotApply) {
  auto perche = [](F f, M m) {
    return [f, m] {
      ConversionSettings s;
      s.format = f;
      s.sensore = m;
      return Pannello::denoiseNonValido(s).value_or("(none)");
    };
  };
  // Shared by two rows: `mosaico` with JPEG has to give the very same reason as `zademosaic`,
  // while with DNG it has one of its own. For `mosaico` the format therefore decides, and a change
  // to this sentence touches both cases.
  const std::string zademosaicIt =
      "Non si applica a ZADemosaic: scegli ZADemosaicHD o Auto. Con ZADemosaic vale la riduzione "
      "del rumore del sistema in «Dettaglio e rumore».";
  const std::string zademosaicEn =
      "Not applied to ZADemosaic: choose ZADemosaicHD or Auto. With ZADemosaic the system noise "
      "reduction in “Detail and noise” applies.";
  controlla({
      {"auto", perche(F::dng, M::auto_), "(none)", "(none)"},
      {"zaclear", perche(F::jpeg, M::zaclear), "(none)", "(none)"},
      {"zademosaic", perche(F::jpeg, M::zademosaic), zademosaicIt, zademosaicEn},
      {"mosaico as JPEG", perche(F::jpeg, M::mosaico), zademosaicIt, zademosaicEn},
      {"mosaico", perche(F::dng, M::mosaico),
       "Non si applica al CFA grezzo: il file resta com'è uscito dal sensore e il rumore lo toglie "
       "il programma che lo apre (Camera Raw, Lightroom, DxO).",
       "Not applied to the raw CFA: the file stays as it came from the sensor and noise is removed "
       "by the program that opens it (Camera Raw, Lightroom, DxO)."},
      {"superpixel", perche(F::dng, M::superpixel),
       "Non si applica ai Superpixel: scegli ZADemosaicHD o Auto.",
       "Not applied to Superpixel: choose ZADemosaicHD or Auto."},
  });
}

// The explanations quote figures, such as 125 for normal crispness, or ISO 800 and 3200 for where
// the network comes in and where it works alone. The test compares wording and converts no
// picture, so it does not show that the processing keeps to those figures; whoever changes them
// there has to look at these sentences too.
TEST(TestiPannello, DemosaicAndDenoiseTexts) {
  controlla({
      {"metodo", Testi::metodo, "Metodo", "Method"},
      {"nota rete", Testi::notaReteDemosaic,
       "Con ZADenoise acceso, finché lo scatto ha poco rumore lavora ZADemosaicHD da solo, con "
       "tutto il suo dettaglio; quando il rumore cresce (in pratica da 800 ISO) entra a poco a "
       "poco "
       "la rete, che sopra i 3200 ISO lavora da sola. L'incisività vale per la parte di "
       "ZADemosaicHD.",
       "With ZADenoise on, while the shot has little noise ZADemosaicHD works alone, with all its "
       "detail; as the noise grows (in practice from ISO 800) the network gradually comes in, and "
       "above ISO 3200 it works alone. Crispness applies to the ZADemosaicHD part."},
      {"incisivita", Testi::incisivita, "Incisività dei dettagli", "Detail crispness"},
      {"spiegazione incisivita", Testi::spiegazioneIncisivita,
       "Quanto del dettaglio fine recuperato da ZADemosaicHD si applica: 125 è il valore normale, "
       "0 lo spegne, più in alto incide di più (e fa salire anche la grana).",
       "How much of the fine detail recovered by ZADemosaicHD is applied: 125 is the normal value, "
       "0 turns it off, higher values bite harder (and grain rises too)."},
      {"lisciatura", Testi::lisciatura, "Lisciatura agli ISO alti", "Smoothing at high ISO"},
      {"spiegazione lisciatura", Testi::spiegazioneLisciatura,
       "Quando la grana dello scatto è forte (in pratica sopra 1600 ISO) ZADemosaicHD recupera "
       "meno dettaglio e liscia grana e rumore di colore. Spenta, lavora come a 100 ISO: più "
       "dettaglio ma anche più grana e macchioline di colore.",
       "When the shot is very grainy (in practice above ISO 1600) ZADemosaicHD recovers less "
       "detail and smooths grain and colour noise. Off, it works as at ISO 100: more detail but "
       "also more grain and colour speckles."},
      {"riduci", Testi::riduciRumore, "Riduci il rumore", "Reduce noise"},
      {"spiegazione rete", Testi::spiegazioneRete,
       "Rete neurale che toglie il rumore dopo la demosaicizzazione di ZADemosaicHD, come Camera "
       "Raw: misura il rumore sulla foto stessa e lo toglie nella misura giusta, conservando trame "
       "e dettaglio. Ai bassi ISO, dove non c'è rumore da togliere, lascia il dettaglio pieno di "
       "ZADemosaicHD. Non ha regolazioni.",
       "Neural network that removes noise after ZADemosaicHD demosaicing, like Camera Raw: it "
       "measures the noise on the photo itself and removes the right amount, keeping textures and "
       "detail. At low ISO, where there is no noise to remove, it leaves ZADemosaicHD's full "
       "detail. It has no settings."},
      {"riduci sensore", Testi::riduciRumoreSensore, "Riduci il rumore sui dati del sensore",
       "Reduce noise on the sensor data"},
      {"spiegazione sensore", Testi::spiegazioneSensore,
       "Toglie il rumore dal mosaico del sensore prima della demosaicizzazione, con una rete "
       "neurale addestrata su fotografie vere; il rumore si misura sulla foto stessa. Vale per "
       "ogni "
       "metodo e formato, DNG compreso. «Conserva il dettaglio a fuoco» riduce l'effetto dove la "
       "foto è più definita (e sul soggetto riconosciuto) e lo lascia pieno dove è sfocata: 0 "
       "tratta tutto allo stesso modo.",
       "Removes noise from the sensor mosaic before demosaicing, with a neural network trained on "
       "real photographs; the noise is measured on the photo itself. Works with every method and "
       "format, DNG included. “Keep in-focus detail” reduces the effect where the photo is "
       "sharpest (and on the recognised subject) and leaves it full where it is out of focus: 0 "
       "treats everything alike."},
  });
  struct Atteso {
    const char *it, *en;
    // Points to a plain double in `ZADenoise::Parametri`, unlike the detail rows, whose fields are
    // of type `Regolazione`. No maximum is compared for these rows.
    double ZADenoise::Parametri::*campo;
  } attesi[] = {
      {"Luminanza", "Luminance", &ZADenoise::Parametri::luminanza},
      {"Colore", "Colour", &ZADenoise::Parametri::crominanza},
      {"Conserva il dettaglio a fuoco", "Keep in-focus detail", &ZADenoise::Parametri::dettaglio},
  };
  for (bool inglese : {false, true}) {
    test::InLingua lingua(inglese ? "en" : "it");
    const auto righe = Testi::righeDenoise();
    // Stops the test before the loop if the counts differ, since `attesi` is indexed with the
    // length of `righe`.
    ASSERT_EQ(righe.size(), std::size(attesi));
    for (std::size_t i = 0; i < righe.size(); ++i) {
      EXPECT_EQ(righe[i].titolo, inglese ? attesi[i].en : attesi[i].it);
      // Title and field do not share a name here: "Colore" must lead to `crominanza`, and
      // "Conserva il dettaglio a fuoco" to `dettaglio`. A swap of two rows' fields would show up
      // only in this comparison.
      EXPECT_EQ(righe[i].campo, attesi[i].campo);
    }
  }
}

TEST(TestiPannello, ColourSpaceChooserTexts) {
  // The text for a missing profile promises sRGB, and the chooser text names .icc and .icm. Both
  // are checked as wording only: the fallback and the file filter are not exercised here.
  controlla({
      {"didascalia", Testi::spazioColore, "Spazio colore (non DNG)", "Color space (not DNG)"},
      {"importa", Testi::importaProfilo, "Importa profilo ICC…", "Import ICC profile…"},
      {"rimuovi", Testi::rimuovi, "Rimuovi", "Remove"},
      {"mancante", Testi::profiloMancante, "Questo profilo non c'è più: si usa sRGB.",
       "This profile is no longer there: sRGB is used."},
      {"pannello file", Testi::messaggioSceltaProfili,
       "Scegli uno o più profili RGB a matrice (.icc, .icm)",
       "Choose one or more matrix RGB profiles (.icc, .icm)"},
  });
}

}  // namespace
}  // namespace zafolvi::ui
