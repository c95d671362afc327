#pragma once
// The rules and texts of the two windows that do not depend on the toolkit:
// the window title, the side panel's width, the status row's text, which
// commands of the toolbar are shown and enabled, and the settings window's
// computed items. Plain values in, texts in the interface language out.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zafolvi::ui {

// "ZAFolvi" for an empty queue, else "ZAFolvi – n file" / "ZAFolvi – n files".
std::string titoloFinestra(std::size_t file);

// The side panel's width for the window content's width W: 0.3 × W kept
// within 340…400.
double larghezzaPannello(double larghezzaContenuto);

// What the toolbar and the status row read of the queue.
struct StatoCoda {
  std::size_t file = 0;  // queued files
  int daConvertire = 0;  // pendingCount
  bool inCorso = false;  // isRunning
  bool inPausa = false;  // isPaused
  int elaborati = 0;     // processed
  int totale = 0;        // total
  int insieme = 0;       // parallelo: conversions in flight
  std::string messaggio;
};

struct Comandi {
  bool converti = false;       // enabled, and then it pulses
  bool pausaEStop = false;     // the pause and stop buttons are shown
  bool aggiungi = false;       // enabled
  bool svuota = false;         // enabled
  bool pausaRiprende = false;  // the pause button shows "play" (resume)
};
Comandi comandi(const StatoCoda& s);

// The status row's text, and the progress bar's fraction while running.
std::string testoStato(const StatoCoda& s);
double frazione(int elaborati, int totale);

// The settings window.
struct Scheda {
  static constexpr const char* key = "impostazioni.scheda";
  static constexpr const char* generale = "generale";
  static constexpr const char* informazioni = "informazioni";
  static constexpr const char* aggiornamenti = "aggiornamenti";
  // A stored value that names no tab shows the General tab.
  static std::string valida(const std::string& salvata);
};

struct VoceParallelo {
  int valore;
  std::string testo;
};
// The automatic item (0) first, then 1 … max(2, cores).
std::vector<VoceParallelo> vociParallelo(int automatico, int coreDiPrestazione);
// The performance box's help text: cores and whole GiB of memory.
std::string spiegazionePrestazioni(int coreDiPrestazione, std::uint64_t memoria);
// "GPU: " and the device names, or the CPU text when there are none.
std::string testoElaborazione(const std::vector<std::string>& dispositivi);

}  // namespace zafolvi::ui
