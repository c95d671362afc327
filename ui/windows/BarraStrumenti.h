#pragma once
// The main window's toolbar: the logo on the leading side and the command
// group on the trailing one (Convert; pause or resume and stop during a run;
// add files; clear the queue; settings). It reads the queue model and redraws
// on each of its changes; the commands that belong to the window (the stop
// confirmation, the add dialog, the settings window) are signals.
#include <QAbstractButton>
#include <QWidget>

namespace zafolvi {
class QueueModel;
}

namespace zafolvi::ui {

class PulsanteConverti;
class BottoneRilievo;

class BarraStrumenti : public QWidget {
  Q_OBJECT

 public:
  explicit BarraStrumenti(QueueModel& model, QWidget* padre = nullptr);

  PulsanteConverti* converti() const { return converti_; }
  QAbstractButton* pausa() const;
  QAbstractButton* stop() const;
  QAbstractButton* aggiungi() const;
  QAbstractButton* svuota() const;
  QAbstractButton* impostazioni() const;

 signals:
  void stopChiesto();
  void aggiuntaChiesta();
  void impostazioniChieste();

 private:
  void aggiorna();

  QueueModel& model_;
  PulsanteConverti* converti_;
  BottoneRilievo *pausa_, *stop_, *aggiungi_, *svuota_, *impostazioni_;
};

}  // namespace zafolvi::ui
