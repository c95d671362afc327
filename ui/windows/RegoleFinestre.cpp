/*
 * Derives titles, widths, command states and texts from plain values passed in. The functions keep
 * no state between calls, so a window can call them again after any change and replace what it
 * shows. Texts are put together at the time of the call, so they have to be asked for again to
 * follow a change of language.
 */
#include "ui/windows/RegoleFinestre.h"

#include <algorithm>

#include "core/Lingua.h"

namespace zafolvi::ui {

std::string titoloFinestra(std::size_t file) {
  if (file == 0) return "ZAFolvi";
  const std::string n = std::to_string(file);
  // The English form keeps the plural for one file too.
  return T("ZAFolvi \u2013 " + n + " file", "ZAFolvi \u2013 " + n + " files");
}

double larghezzaPannello(double larghezzaContenuto) {
  // A content width of 1000 gives 300, raised to 340; 1200 gives 360; 1500 gives 450, lowered to
  // 400.
  return std::min(std::max(0.3 * larghezzaContenuto, 340.0), 400.0);
}

Comandi comandi(const StatoCoda& s) {
  Comandi c;
  // Converting needs files still pending, while clearing needs only files in the queue, so a queue
  // that is fully converted can be cleared but not started.
  c.converti = !s.inCorso && s.daConvertire > 0;
  c.pausaEStop = s.inCorso;
  c.aggiungi = !s.inCorso;
  c.svuota = !s.inCorso && s.file > 0;
  c.pausaRiprende = s.inPausa;
  return c;
}

double frazione(int elaborati, int totale) {
  // The divisor is at least 1, so an empty run gives 0 instead of a division by zero. The result
  // is not limited above: more processed than total gives more than 1.
  return static_cast<double>(elaborati) / static_cast<double>(std::max(totale, 1));
}

std::string testoStato(const StatoCoda& s) {
  const std::string p = std::to_string(s.elaborati), t = std::to_string(s.totale);
  // A run hides the message, and a pause hides the number of files at once. The message in turn
  // replaces the queue counts when no run is on.
  if (s.inCorso) {
    if (s.inPausa) return T("In pausa \u2014 " + p + "/" + t, "Paused \u2014 " + p + "/" + t);
    const std::string k = std::to_string(s.insieme);
    return T("Conversione " + p + "/" + t + " \u2014 " + k + " file insieme",
             "Converting " + p + "/" + t + " \u2014 " + k + " files at once");
  }
  if (!s.messaggio.empty()) return s.messaggio;
  const std::string n = std::to_string(s.file), m = std::to_string(s.daConvertire);
  return T(n + " file in coda, " + m + " da convertire",
           n + " files in the queue, " + m + " to convert");
}

// Compares contents, not pointers, and returns one of the three constants; an empty or unknown
// value ends up as generale.
std::string Scheda::valida(const std::string& salvata) {
  if (salvata == informazioni || salvata == aggiornamenti) return salvata;
  return generale;
}

std::vector<VoceParallelo> vociParallelo(int automatico, int coreDiPrestazione) {
  const std::string a = std::to_string(automatico);
  std::vector<VoceParallelo> voci{
      {0, T("Automatico (fino a " + a + ")", "Automatic (up to " + a + ")")}};
  // Four cores give the items 0 to 4; with one core, or none reported, 1 and 2 are still offered.
  for (int k = 1; k <= std::max(2, coreDiPrestazione); ++k) voci.push_back({k, std::to_string(k)});
  return voci;
}

std::string spiegazionePrestazioni(int coreDiPrestazione, std::uint64_t memoria) {
  const std::string c = std::to_string(coreDiPrestazione);
  // The shift divides by 2^30 and drops the rest: 17179869184 bytes read 16, and one byte less
  // reads 15.
  const std::string g = std::to_string(memoria >> 30);
  return T("Questo computer: " + c + " core di prestazione, " + g +
               " GB di memoria. Un file nuovo parte solo se c'è memoria a sufficienza (circa 3 GB "
               "per un RAW da 50 MP).",
           "This computer: " + c + " performance cores, " + g +
               " GB of memory. A new file starts only if there is enough memory (about 3 GB for a "
               "50 MP RAW).");
}

std::string testoElaborazione(const std::vector<std::string>& dispositivi) {
  if (dispositivi.empty()) return L("CPU (nessuna GPU Vulkan)");
  std::string t = "GPU: ";
  // The separator goes before every name but the first: A and B give "GPU: A, B".
  for (std::size_t i = 0; i < dispositivi.size(); ++i) t += (i ? ", " : "") + dispositivi[i];
  return t;
}

}  // namespace zafolvi::ui
