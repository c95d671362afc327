/*
 * Works out what the panel shows for a set of settings and leaves the settings themselves
 * unchanged. modoMostrato() comes first in almost every decision: it replaces a sensor mode that
 * the format cannot have, and the other rules build on its answer. righe() gathers the state of
 * all the rows, and the text functions explain the same choices in words. Because only the display
 * is corrected, a stored value shows again once the format or mode allows it.
 */
#include "ui/windows/RegolePannello.h"

#include <cmath>
#include <cstdio>

#include "core/Lingua.h"

namespace zafolvi::ui::Pannello {

namespace {
// Automatic mode counts too, so sharpening and network noise reduction are offered there as well.
bool hd(ModoSensore m) { return m == ModoSensore::auto_ || m == ModoSensore::zaclear; }
}  // namespace

ModoSensore modoMostrato(const ConversionSettings& s) {
  // The mosaic exists only as DNG. With tiff16 a stored mosaico is shown as zademosaic; back on
  // dng it is mosaico again.
  if (s.format != OutputFormat::dng && s.sensore == ModoSensore::mosaico)
    return ModoSensore::zademosaic;
  return s.sensore;
}

DNGCompression compressioneMostrata(const ConversionSettings& s) {
  // Lossy is not available for the mosaic and is shown as lossless, while none stays none. The
  // test uses the mode shown, so a stored mosaico under jpeg does not alter the compression.
  if (modoMostrato(s) == ModoSensore::mosaico && s.dngCompression == DNGCompression::lossy)
    return DNGCompression::lossless;
  return s.dngCompression;
}

// auto_ is left out on purpose of the list: under it the size and detail rows stay enabled even
// for a DNG.
bool dngDelSensore(const ConversionSettings& s) {
  const ModoSensore m = modoMostrato(s);
  return s.format == OutputFormat::dng &&
         (m == ModoSensore::mosaico || m == ModoSensore::superpixel || m == ModoSensore::zaclear);
}

bool denoiseValido(const ConversionSettings& s, bool conA1) { return conA1 && hd(modoMostrato(s)); }

std::vector<ModoSensore> modiDelMenu(const ConversionSettings& s) {
  std::vector<ModoSensore> modi;
  // Drops the one mode that modoMostrato() replaces under the same condition, so the mode on
  // display is not the one missing from the menu.
  for (ModoSensore m : allCases<ModoSensore>())
    if (m != ModoSensore::mosaico || s.format == OutputFormat::dng) modi.push_back(m);
  return modi;
}

Righe righe(const ConversionSettings& s, bool conA1) {
  // All the tests on the mode below use the one shown; a stored mosaico under jpeg must not
  // disable rows.
  const ModoSensore m = modoMostrato(s);
  const bool dng = s.format == OutputFormat::dng;
  const bool mosaico = m == ModoSensore::mosaico;
  const bool valido = denoiseValido(s, conA1);
  Righe r;
  // One format at most matches among these three rows; for dng all of them are off and righeDNG
  // takes over.
  r.compressioneTiff = s.format == OutputFormat::tiff16;
  r.qualitaJpeg = s.format == OutputFormat::jpeg;
  r.qualitaModerna = s.format == OutputFormat::heif || s.format == OutputFormat::jxl;
  r.righeDNG = dng;
  r.perditaAttiva = !mosaico;
  // The stored compression decides, not the one shown.
  r.codificaDNG = dng && s.dngCompression != DNGCompression::none && !mosaico;
  // The mode has to be tested here because a stored lossy survives under the mosaic. DNG with
  // lossy and superpixel shows both coding and quality; a change to mosaico hides both, and a
  // change back restores them.
  r.qualitaDNG = dng && s.dngCompression == DNGCompression::lossy && !mosaico;
  r.dimensioneAttiva = !dngDelSensore(s);
  r.spazioColoreAttivo = !dng;
  r.dettaglioAttivo = !dngDelSensore(s);
  r.notaRete = valido && s.denoise;
  r.incisivita = hd(m);
  // Offered for zaclear alone, not for auto_, and it gives way when the network removes the noise.
  r.lisciatura = m == ModoSensore::zaclear && !(valido && s.denoise);
  r.formaRete = conA1;
  // With the network, a stored denoise is shown as off wherever it does not apply: superpixel with
  // denoise set gives a switch that is off and disabled. Without it `valido` is false in every
  // mode, so the stored value has to be shown directly and the switch stays enabled.
  r.interruttoreAcceso = conA1 ? s.denoise && valido : s.denoise;
  r.interruttoreAttivo = conA1 ? valido : true;
  // These sliders belong to the case without the network; with it they stay hidden even when
  // denoise is on.
  r.cursoriDenoise = !conA1 && s.denoise;
  return r;
}

// The format is not tested here: the text makes sense only while the DNG rows are shown.
std::string testoDNG(const ConversionSettings& s) {
  const DNGCompression c = s.dngCompression;
  // The mosaic has just two texts: a stored lossy reads as lossless, in line with
  // compressioneMostrata(), and the coding plays no part.
  if (modoMostrato(s) == ModoSensore::mosaico) {
    if (c == DNGCompression::none) return L("DNG a mosaico a 16 bit, non compresso.");
    return L(
        "DNG a mosaico compresso senza perdita (JPEG lossless, come Adobe DNG Converter). La "
        "compressione con perdita e il JPEG XL non si usano per il mosaico.");
  }
  // Settled before the coding is looked at, since dngCodifica matters only for compressed files.
  if (c == DNGCompression::none)
    return L(
        "DNG lineare a 16 bit, non compresso. L'immagine è già demosaicizzata e il "
        "bilanciamento del bianco è quello dello scatto.");
  // none has already returned, so from here on anything but lossless gets a lossy text.
  const bool lossless = c == DNGCompression::lossless;
  if (s.dngCodifica == DNGCodifica::jxl)
    return lossless ? L("DNG 1.7 lineare a 16 bit compresso senza perdita in JPEG XL: stessi dati, "
                        "file ancora più piccolo. Serve un programma che legga DNG 1.7 (Camera Raw "
                        "16 o successivo).")
                    : L("DNG 1.7 lineare a 16 bit compresso con perdita in JPEG XL: molta più "
                        "qualità del JPEG a 8 bit a parità di peso. Serve un programma che legga "
                        "DNG 1.7 (Camera Raw 16 o successivo).");
  return lossless ? L("DNG lineare a 16 bit compresso senza perdita (JPEG lossless, come Adobe DNG "
                      "Converter): stessi dati, file più piccolo.")
                  : L("DNG lineare compresso con perdita (DNG 1.4, 8 bit con curva): file molto "
                      "più piccolo, serve un programma che legga DNG 1.4.");
}

std::string testoSensore(const ConversionSettings& s, bool conA1) {
  switch (modoMostrato(s)) {
    case ModoSensore::auto_:
      // Tested before the format because with the network one text serves every format; only
      // without it do DNG and the others differ.
      if (conA1)
        return T(
            "Ogni file usa ZADemosaicHD, a qualunque sensibilità e per ogni formato; con "
            "ZADenoise acceso, quando lo scatto ha rumore, lo toglie la rete. Per un DNG "
            "grezzo da sviluppare in Camera Raw o DxO scegli «CFA grezzo».",
            "Every file uses ZADemosaicHD, at any ISO and for every format; with ZADenoise "
            "on, when the shot is noisy, the network removes the noise. For a raw DNG to "
            "develop in Camera Raw or DxO choose “Raw CFA”.");
      if (s.format == OutputFormat::dng)
        return L(
            "Ogni file sceglie da sé secondo la sensibilità: fino a 1600 ISO ZADemosaicHD, "
            "che tira fuori il massimo dettaglio; sopra il mosaico CFA, che lascia "
            "demosaicizzazione e rumore a Camera Raw (più efficace ad alti ISO). Il metodo di "
            "ogni file si vede e si cambia nella colonna «Demosaicizzazione» della coda.");
      return L(
          "Per i formati diversi dal DNG: fino a 1600 ISO ZADemosaicHD, sopra ZADemosaic (il "
          "mosaico CFA esiste solo come DNG).");
    case ModoSensore::zaclear:
      return L(
          "ZADemosaicHD lavora sui dati del sensore (letti con LibRaw), a piena risoluzione: "
          "decide pixel per pixel la direzione più affidabile e poi recupera il dettaglio "
          "fine tolto da lente e sensore, lisciando appena le zone senza dettaglio. Rende al "
          "meglio fino a 1600 ISO. Il DNG è nei colori della fotocamera, come i Superpixel.");
    case ModoSensore::zademosaic:
      // No English counterpart: it shows in Italian in both languages.
      return L(
          "Demosaicizzazione e riduzione del rumore di ZAFolvi, regolabili in «Dettaglio e "
          "rumore».");
    case ModoSensore::mosaico:
      if (conA1)
        return T(
            "Il DNG contiene i dati del sensore così come sono, senza nessuna riduzione del "
            "rumore: demosaicizzazione e rumore li fa il programma che lo apre (Camera Raw, "
            "Lightroom con Denoise AI, DxO). Utile solo se vuoi sviluppare lì. Sempre senza "
            "perdita.",
            "The DNG contains the sensor data as is, with no noise reduction: demosaicing "
            "and noise are handled by the program that opens it (Camera Raw, Lightroom with "
            "Denoise AI, DxO). Useful only if you develop there. Always lossless.");
      return L(
          "Il DNG contiene i dati del sensore così come sono (mosaico CFA, letto con LibRaw): "
          "demosaicizzazione e riduzione del rumore le fa Camera Raw o Lightroom, come con il "
          "RAW originale, Denoise AI compreso. Sempre a piena risoluzione e senza perdita.");
    case ModoSensore::superpixel:
      return L(
          "Ogni gruppo 2×2 del sensore diventa un pixel: niente demosaicizzazione e meno "
          "rumore, ma l'immagine esce a metà larghezza e metà altezza, cioè con un quarto dei "
          "pixel (p.es. 8640 × 5760 → 4320 × 2880, da 50 a 12 megapixel).");
  }
  // Reached only by a value outside the cases above, which gives an empty text.
  return {};
}

// Gives the reason why the network's noise reduction does not apply, or nothing where it does. The
// two modes without a reason must stay the same as in hd(), or the switch and its explanation
// would disagree. Whether the network is loaded is not considered here.
std::optional<std::string> denoiseNonValido(const ConversionSettings& s) {
  switch (modoMostrato(s)) {
    case ModoSensore::auto_:
    case ModoSensore::zaclear:
      return std::nullopt;
    case ModoSensore::zademosaic:
      return T(
          "Non si applica a ZADemosaic: scegli ZADemosaicHD o Auto. Con ZADemosaic vale la "
          "riduzione del rumore del sistema in «Dettaglio e rumore».",
          "Not applied to ZADemosaic: choose ZADemosaicHD or Auto. With ZADemosaic the "
          "system noise reduction in “Detail and noise” applies.");
    case ModoSensore::mosaico:
      return T(
          "Non si applica al CFA grezzo: il file resta com'è uscito dal sensore e il rumore "
          "lo toglie il programma che lo apre (Camera Raw, Lightroom, DxO).",
          "Not applied to the raw CFA: the file stays as it came from the sensor and noise "
          "is removed by the program that opens it (Camera Raw, Lightroom, DxO).");
    case ModoSensore::superpixel:
      return T("Non si applica ai Superpixel: scegli ZADemosaicHD o Auto.",
               "Not applied to Superpixel: choose ZADemosaicHD or Auto.");
  }
  return std::nullopt;
}

std::optional<std::string> notaFormato(OutputFormat f) {
  if (f == OutputFormat::heif)
    return T(
        "HEIF a 10 bit (HEVC): niente bande nei cieli e file molto più piccoli del TIFF. Si "
        "apre su Linux, iPhone e iPad, in Photoshop e Lightroom; su Windows serve "
        "l'estensione HEVC.",
        "10-bit HEIF (HEVC): no banding in skies and files much smaller than TIFF. Opens on "
        "Linux, iPhone and iPad, in Photoshop and Lightroom; on Windows it needs the HEVC "
        "extension.");
  if (f == OutputFormat::jxl)
    return T(
        "JPEG XL a 16 bit: più qualità del JPEG a parità di peso; a 100 è senza perdita. Si "
        "apre su Linux, iPhone e iPad, in Safari, Photoshop e Lightroom; non ancora in "
        "Chrome.",
        "16-bit JPEG XL: more quality than JPEG at the same size; at 100 it is lossless. "
        "Opens on Linux, iPhone and iPad, in Safari, Photoshop and Lightroom; not yet in "
        "Chrome.");
  // The other formats have no note.
  return std::nullopt;
}

std::string testoValore(double valore) {
  // Shows a fraction as a whole percentage: 0.125 becomes 12.5 and then 13, and −0.125 becomes
  // −13.
  double x = std::round(valore * 100);  // halves away from zero
  // Checked after the multiplication, so a finite value that overflows there also gives an empty
  // text, as NaN does.
  if (!std::isfinite(x)) return {};
  // −0.001 rounds to negative zero, which would be printed with its sign.
  if (x == 0) x = 0;  // no "-0"
  // Room for the largest double: 309 digits, a sign and the terminator.
  char testo[400];
  std::snprintf(testo, sizeof testo, "%.0f", x);
  return testo;
}

Nota nota(int n) {
  // No selection means that the settings apply to the pending files; the singular has its own
  // sentence, and only from 2 on does the number appear. The symbol is passed as a name, which the
  // panel looks up.
  if (n <= 0)
    return {"info.circle", L("Valgono per tutti i file da convertire e per quelli che aggiungi.")};
  if (n == 1)
    return {"checkmark.circle",
            T("Valgono per il file selezionato.", "Apply to the selected file.")};
  const std::string k = std::to_string(n);
  return {"checkmark.circle",
          T("Valgono per i " + k + " file selezionati.", "Apply to the " + k + " selected files.")};
}

const std::vector<Dimensione>& dimensioni() {
  // Built on the first call and kept until the program ends, so the reference stays valid. These
  // four factors are exact in binary, so a stored one can be compared with ==.
  static const std::vector<Dimensione> d{{1.0, "100%"}, {0.75, "75%"}, {0.5, "50%"}, {0.25, "25%"}};
  return d;
}

}  // namespace zafolvi::ui::Pannello
