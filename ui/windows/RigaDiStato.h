#pragma once
// The status row along the bottom of the main window: the progress of a run
// (bar and counts) or the state of the queue, then the maker's site link and
// the version. Redrawn on every change of the queue model.
#include <QWidget>

namespace zafolvi {
class QueueModel;
}

namespace zafolvi::ui {

class BarraAvanzamento;
class TestoRilievo;

class RigaDiStato : public QWidget {
  Q_OBJECT

 public:
  explicit RigaDiStato(QueueModel& model, QWidget* padre = nullptr);
  QString testo() const;
  bool barraVisibile() const;
  double frazione() const;

 private:
  void aggiorna();

  QueueModel& model_;
  BarraAvanzamento* barra_;
  TestoRilievo* testo_;
};

}  // namespace zafolvi::ui
