#pragma once
// The queue list: the large area on the left of the main window. A header
// with counts, the column titles, the rows of every queued file (painted by
// one scroll area, only those on screen), and the drop zone. It keeps no data
// but the anchor of Shift-click ranges: rows are the model's items, the
// selection is the model's, and every change goes through the model.
#include <QSet>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "ui/windows/ColonnaCoda.h"
#include "ui/windows/MenuCoda.h"
#include "ui/windows/SelezioneCoda.h"

class QPainter;
class QScrollBar;
class QAbstractScrollArea;

namespace zafolvi {
class QueueModel;
}

namespace zafolvi::ui {

class ServizioAnteprime;
class AnteprimaSopra;
class VistaRighe;
struct CaratteriRiga;

// A menu the list asks to open: its rows, where (under a control or at a
// point, both in the window's coordinates) and what a chosen row does.
struct MenuCodaRichiesto {
  std::vector<RigaMenuCoda> righe;
  std::optional<QRectF> sotto;
  QPointF punto;
  std::function<void(const AzioneCoda&)> scegli;
};

struct VoceMenu;

class ListaCoda : public QWidget {
 public:
  // `anteprime` null: the process-wide thumbnail service.
  ListaCoda(QueueModel& modello, QWidget* parent = nullptr, ServizioAnteprime* anteprime = nullptr);
  ~ListaCoda() override;

  // The main window's flag: files are being dragged over it.
  void setDropTargeted(bool v);

  // Where the list's menus open, whether one is open and how to close it:
  // the kit's in-window menus (GestoreMenu::shared()) unless a test puts its own.
  struct Menu {
    std::function<void(const MenuCodaRichiesto&)> apri;
    std::function<bool()> aperto;
    std::function<void()> chiudi;
  };
  void impostaMenu(Menu menu);

  // --- what tests and the benchmarks look at ---
  const DisposizioneColonne& colonne() const { return colonne_; }
  std::optional<QUuid> ancora() const { return ancora_; }
  QAbstractScrollArea* area() const;
  QWidget* superficieRighe() const;  // the rows' viewport
  QScrollBar* barraVerticale() const;
  // In the viewport's coordinates; empty when the row is not on screen.
  QRectF rettangoloRiga(int indice) const;
  QRectF rettangoloPillola(int indice) const;
  QRectF rettangoloMiniatura(int indice) const;
  // The first and one past the last row painted by the last paint.
  std::pair<int, int> righeDipinte() const { return dipinte_; }
  const AnteprimaSopra* anteprimaSopra() const { return sopra_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent*) override;

 private:
  friend class VistaRighe;

  void disponi();
  void ricalcolaRighe();
  void agisci(const AzioneSelezione& a, QPointF puntoMenu = {});
  std::vector<QUuid> ordine() const;
  int rigaIn(QPointF pViewport) const;
  bool inStrisciaVuota(QPointF pViewport) const;
  void apriDemosaic(int indice);
  void aggiornaSopra(QPointF pViewport);
  QString suggerimento(QPointF pViewport) const;
  void chiudiSopra();
  bool evidenziata() const { return dropTargeted_; }
  void dipingiRighe(QPainter& p, const QRect& zona);

  QueueModel& model_;
  ServizioAnteprime* anteprime_;
  std::unique_ptr<CaratteriRiga> caratteri_;
  VistaRighe* vista_;
  QWidget* indicatore_;
  AnteprimaSopra* sopra_ = nullptr;
  Menu menu_;
  const bool conA1_;

  DisposizioneColonne colonne_;
  double altezzaPerStato_[7] = {};
  std::vector<double> inizio_;  // each row's top in the scrolled content
  std::vector<double> altezza_;
  double altezzaContenuto_ = 0;
  std::optional<QUuid> ancora_;
  bool dropTargeted_ = false;
  std::pair<int, int> dipinte_{0, 0};
  int sopraRiga_ = -1;

  QRectF superficie_, contenuto_, titoli_, zonaGrande_, zonaPiccola_;
  double lineaBase_ = 0;
};

// The kit's menu rows for a queue menu's rows; choosing one calls `scegli`
// with the row's action.
std::vector<VoceMenu> vociDelKit(const std::vector<RigaMenuCoda>& righe,
                                 const std::function<void(const AzioneCoda&)>& scegli);
// The kit's in-window menus in the window of `lista`.
ListaCoda::Menu menuDelKit(const QWidget* lista);

}  // namespace zafolvi::ui
