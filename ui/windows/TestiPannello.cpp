/*
 * Builds the panel's texts anew at each call, so a caller has to ask again after a change of
 * language. T is handed both wordings on the spot, L the Italian one alone. The two row tables
 * pair a title with a pointer to member, which lets one piece of panel code edit a row's field on
 * the settings object it holds.
 */
#include "ui/windows/TestiPannello.h"

#include "core/Lingua.h"

namespace zafolvi::ui::Testi {

std::string trascinaGruppo() {
  return T("Trascina per spostare il gruppo", "Drag to move the group");
}
std::string spostaSu() { return T("Sposta su", "Move up"); }
std::string spostaGiu() { return T("Sposta giù", "Move down"); }
std::string ordineIniziale() { return T("Ordine iniziale dei gruppi", "Default group order"); }

// The long and the short wording (accantoAllOriginale) describe one choice, so a change of meaning
// has to reach both.
std::string accantoAllOriginaleLungo() {
  return T("Accanto all'originale (stessa cartella)", "Next to the original (same folder)");
}
std::string scegliCartella() { return T("Scegli cartella…", "Choose folder…"); }
std::string accantoAllOriginale() { return T("Accanto all'originale", "Next to the original"); }

std::string compressione() { return L("Compressione"); }
std::string qualita() { return T("Qualità", "Quality"); }
std::string codifica() { return L("Codifica"); }
std::string dimensione() { return L("Dimensione"); }

// The third value is the top of the row's range: detail runs 0...3, the other four 0...1. The
// pointers name fields of type Regolazione and not a particular object, so the table stays valid
// whichever ConversionSettings it is applied to.
std::vector<RigaRegolazione> righeDettaglio() {
  return {
      {L("Dettaglio"), &ConversionSettings::detail, 3},
      {L("Nitidezza"), &ConversionSettings::sharpness, 1},
      {L("Riduzione moiré"), &ConversionSettings::moireReduction, 1},
      {L("Riduzione rumore"), &ConversionSettings::luminanceNoiseReduction, 1},
      {L("Rumore di colore"), &ConversionSettings::colorNoiseReduction, 1},
  };
}

// Names the states Auto, Off and On literally, so it has to follow a renaming of them.
std::string spiegazioneDettaglio() {
  return L(
      "Auto usa il valore del sistema per la fotocamera, Off la disattiva, On applica il "
      "valore del cursore. Una regolazione non supportata dal file viene ignorata.");
}

std::string metodo() { return T("Metodo", "Method"); }

// The figures 800 and 3200 are plain words inside both wordings; when the blending of the network
// changes, the Italian and the English have to be edited together.
std::string notaReteDemosaic() {
  return T(
      "Con ZADenoise acceso, finché lo scatto ha poco rumore lavora ZADemosaicHD da solo, con "
      "tutto il suo dettaglio; quando il rumore cresce (in pratica da 800 ISO) entra a poco a "
      "poco la rete, che sopra i 3200 ISO lavora da sola. L'incisività vale per la parte di "
      "ZADemosaicHD.",
      "With ZADenoise on, while the shot has little noise ZADemosaicHD works alone, with all "
      "its detail; as the noise grows (in practice from ISO 800) the network gradually comes "
      "in, and above ISO 3200 it works alone. Crispness applies to the ZADemosaicHD part.");
}

std::string incisivita() { return T("Incisività dei dettagli", "Detail crispness"); }

// The 125 and the 0 are written into the sentence, not read from a setting, so a new normal value
// has to be copied here by hand.
std::string spiegazioneIncisivita() {
  return L(
      "Quanto del dettaglio fine recuperato da ZADemosaicHD si applica: 125 è il valore "
      "normale, 0 lo spegne, più in alto incide di più (e fa salire anche la grana).");
}

std::string lisciatura() { return L("Lisciatura agli ISO alti"); }

std::string spiegazioneLisciatura() {
  return L(
      "Quando la grana dello scatto è forte (in pratica sopra 1600 ISO) ZADemosaicHD "
      "recupera meno dettaglio e liscia grana e rumore di colore. Spenta, lavora come a 100 "
      "ISO: più dettaglio ma anche più grana e macchioline di colore.");
}

std::string riduciRumore() { return T("Riduci il rumore", "Reduce noise"); }

// Belongs to the step after demosaicing, which has nothing to adjust; the rows of righeDenoise and
// spiegazioneSensore belong to the step on the sensor mosaic, before demosaicing.
std::string spiegazioneRete() {
  return T(
      "Rete neurale che toglie il rumore dopo la demosaicizzazione di ZADemosaicHD, come "
      "Camera Raw: misura il rumore sulla foto stessa e lo toglie nella misura giusta, "
      "conservando trame e dettaglio. Ai bassi ISO, dove non c'è rumore da togliere, lascia "
      "il dettaglio pieno di ZADemosaicHD. Non ha regolazioni.",
      "Neural network that removes noise after ZADemosaicHD demosaicing, like Camera Raw: it "
      "measures the noise on the photo itself and removes the right amount, keeping textures "
      "and detail. At low ISO, where there is no noise to remove, it leaves ZADemosaicHD's "
      "full detail. It has no settings.");
}

std::string riduciRumoreSensore() {
  return T("Riduci il rumore sui dati del sensore", "Reduce noise on the sensor data");
}

// Unlike righeDettaglio, the fields are bare doubles and the rows carry no maximum, so the range
// has to come from whoever builds the controls.
std::vector<RigaDenoise> righeDenoise() {
  return {
      {T("Luminanza", "Luminance"), &ZADenoise::Parametri::luminanza},
      {T("Colore", "Colour"), &ZADenoise::Parametri::crominanza},
      {T("Conserva il dettaglio a fuoco", "Keep in-focus detail"),
       &ZADenoise::Parametri::dettaglio},
  };
}

// Quotes the third title of righeDenoise in each language; renaming that row means changing the
// quotation too, or the text points at a control the user can't find.
std::string spiegazioneSensore() {
  return T(
      "Toglie il rumore dal mosaico del sensore prima della demosaicizzazione, con una rete "
      "neurale addestrata su fotografie vere; il rumore si misura sulla foto stessa. Vale per "
      "ogni metodo e formato, DNG compreso. «Conserva il dettaglio a fuoco» riduce l'effetto "
      "dove la foto è più definita (e sul soggetto riconosciuto) e lo lascia pieno dove è "
      "sfocata: 0 tratta tutto allo stesso modo.",
      "Removes noise from the sensor mosaic before demosaicing, with a neural network trained "
      "on real photographs; the noise is measured on the photo itself. Works with every "
      "method and format, DNG included. “Keep in-focus detail” reduces the effect where the "
      "photo is sharpest (and on the recognised subject) and leaves it full where it is out "
      "of focus: 0 treats everything alike.");
}

std::string spazioColore() { return T("Spazio colore (non DNG)", "Color space (not DNG)"); }
std::string importaProfilo() { return T("Importa profilo ICC…", "Import ICC profile…"); }
std::string rimuovi() { return T("Rimuovi", "Remove"); }
// Only tells the user about the fallback; choosing sRGB is not done here.
std::string profiloMancante() {
  return T("Questo profilo non c'è più: si usa sRGB.",
           "This profile is no longer there: sRGB is used.");
}
std::string messaggioSceltaProfili() {
  return T("Scegli uno o più profili RGB a matrice (.icc, .icm)",
           "Choose one or more matrix RGB profiles (.icc, .icm)");
}

}  // namespace zafolvi::ui::Testi
