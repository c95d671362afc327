#pragma once
// One row of the queue list, painted by the list itself so that thousands of
// rows cost only the ones on screen: the row's raised (or, selected, sunken)
// surface, and one cell per column of the shared layout. The geometry here is
// also what the list hit-tests clicks, hovers and tooltips against.
#include <QFont>
#include <QRectF>
#include <optional>
#include <string>

#include "queue/QueueItem.h"
#include "ui/kit/Rilievo.h"
#include "ui/windows/ColonnaCoda.h"

class QPainter;

namespace zafolvi::ui {

struct Miniatura;

struct MisureRiga {
  static constexpr double altezzaMinima = 46;
  static constexpr double marginiX = 12, marginiY = 6;
  static constexpr double raggio = 12;
  static constexpr double miniaturaL = 40, miniaturaA = 27;
  static constexpr double pillolaA = 26;
  static constexpr double simbolo = 14;  // status symbols at the row's text size
};

// The fonts of a row, made once.
struct CaratteriRiga {
  QFont testo, nome, nomeSelezionato, pillola, chevron;
  CaratteriRiga();
};

// What every row of one paint shares.
struct ContestoRiga {
  Schema schema = Schema::scuro;
  bool conA1 = false;
  bool inCorso = false;  // a run is going on
  double secondi = 0;    // the sweep's clock
  const CaratteriRiga* caratteri = nullptr;
};

// The cell of a column in a row's rectangle; nothing when the layout has no
// such column.
std::optional<QRectF> cella(const DisposizioneColonne& colonne, const QRectF& riga,
                            ColonnaCoda colonna);
QRectF rettangoloMiniatura(const QRectF& cellaNome);
QRectF rettangoloPillola(const QRectF& cellaDemosaic, const QueueItem& item, const ContestoRiga& c);
// A row is at least 46 high; an error message wrapping in a narrow status
// column makes it taller. `larghezzaStato` 0: no status column.
double altezzaRiga(ItemStatus stato, double larghezzaStato, const CaratteriRiga& caratteri);

// The text a cell shows (the pill's text for the demosaic column, the status
// cell's text for the status column).
std::string testoCella(const QueueItem& item, ColonnaCoda colonna, bool conA1);
// The text a tooltip shows over a column of the row, empty for none.
std::string suggerimentoCella(const QueueItem& item, ColonnaCoda colonna, bool conA1);

void disegnaRiga(QPainter& p, const QRectF& riga, const QueueItem& item,
                 const DisposizioneColonne& colonne, bool selezionata, const Miniatura* miniatura,
                 const ContestoRiga& c);
// The thumbnail alone: the picture cut to the frame, or the placeholder.
void disegnaMiniatura(QPainter& p, const QRectF& r, const Miniatura* miniatura, Schema schema);

}  // namespace zafolvi::ui
