#pragma once
// The two themes and the service that applies the stored one ("aspetto") to
// every window at once: the scheme the palette resolves against, the Fusion
// palette of Qt's own widgets (dialogs, tooltips, scroll bars) with the brand
// orange as highlight and link colour, and a repaint of every open window.
#include <QColor>
#include <QPalette>
#include <optional>
#include <string>
#include <vector>

#include "ui/kit/Rilievo.h"

namespace zafolvi::platform {
class Defaults;
}

namespace zafolvi::ui {

enum class Aspetto { scuro, zandoro };

struct Aspetti {
  static constexpr const char* key = "aspetto";
  static const std::vector<Aspetto>& tutti();  // scuro first
  static std::optional<Aspetto> daTesto(const std::string& raw);
  static std::string testo(Aspetto a);  // the stored raw value
  static std::string nome(Aspetto a);   // "Scuro"/"Chiaro" through L
  static Schema schema(Aspetto a);
  // Absent or unknown stored value: scuro.
  static Aspetto letto(const platform::Defaults& store);
  // The light theme's veil: black at opacity 0.055.
  static QColor veloZandoro();
};

// The Fusion palette of Qt's own widgets in a scheme: the relief palette's
// background and text colours, zaOrange as highlight and link.
QPalette paletteQt(Schema s);

// The veil rule: the theme whose veil a root lays (the stored one when its
// veil is on, scuro otherwise), and whether a theme has a veil at all.
Aspetto aspettoDelVelo(Aspetto memorizzato, bool velo);
bool veloSteso(Aspetto a);

// The application's theme: follows the stored "aspetto" of one store (the
// standard one unless a test gives its own).
class Tema {
 public:
  // Starts following `store` (standard store when null); call once the
  // QApplication exists. Safe to call again with another store (tests).
  static void avvia(platform::Defaults* store = nullptr);
  // Stops following the store (before a test's own store goes away); the
  // theme stays as last read.
  static void ferma();
  static Aspetto aspetto();
  static Schema schema();
  // Re-reads the store, sets Qt's palette and repaints every window.
  static void aggiorna();
};

}  // namespace zafolvi::ui
