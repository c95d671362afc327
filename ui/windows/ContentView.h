#pragma once
// The main window's content: toolbar, update banner, the queue list and the
// side panel side by side, a rule, and the status row. It adds what belongs
// to the window as a whole: the drop target for files and folders, the
// pointer location for the in-window menus, Return on the Convert button, the
// stop confirmation and the add dialog, and at its first showing the files
// waiting to be opened and the start of the update checks.
#include <QPointF>
#include <QWidget>
#include <functional>

#include "ui/windows/Domande.h"

namespace zafolvi {
class QueueModel;
}

namespace zafolvi::ui {

class BarraStrumenti;
class RigaDiStato;

class ContentView : public QWidget {
  Q_OBJECT

 public:
  struct Servizi {
    Domande domande;
    std::function<void()> avviaAggiornamenti;  // may be empty
  };

  ContentView(QueueModel& model, Servizi servizi, QWidget* padre = nullptr);
  ~ContentView() override;

  BarraStrumenti* barra() const { return barra_; }
  RigaDiStato* riga() const { return riga_; }
  QWidget* pannello() const { return pannello_; }
  bool dropTargeted() const { return dropTargeted_; }

  // The stop button: asks, and stops the run only when confirmed.
  void chiediStop();
  // The add button: the dialog, then one add() with everything chosen.
  void aggiungiFile();

 signals:
  void impostazioniChieste();
  void dropTargetedChanged(bool v);

 protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dragLeaveEvent(QDragLeaveEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void impostaDropTargeted(bool v);
  void prendiFileInAttesa();

  QueueModel& model_;
  Servizi servizi_;
  BarraStrumenti* barra_;
  RigaDiStato* riga_;
  QWidget* pannello_;
  bool dropTargeted_ = false;
  bool mostrata_ = false;
};

}  // namespace zafolvi::ui
