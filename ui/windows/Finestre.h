#pragma once
// The two windows. Each keeps its frame (position, size) for its life and
// swaps its content for a new one when the language changes, so the new
// texts show at once while the queue, its selection and the settings, which
// live in the shared model and the store, stay as they were.
#include <QMainWindow>
#include <QPointer>
#include <QWidget>

#include "ui/windows/ContentView.h"

namespace zafolvi {
class QueueModel;
namespace platform {
class Defaults;
}
}  // namespace zafolvi

namespace zafolvi::ui {

class VistaImpostazioni;

// "principale": 1280 × 780 at first, never smaller than its content's
// minimum; the menu bar stands for the platform's (File and Help).
class FinestraPrincipale : public QMainWindow {
  Q_OBJECT

 public:
  FinestraPrincipale(QueueModel& model, ContentView::Servizi servizi, QWidget* padre = nullptr);
  ContentView* contenuto() const { return contenuto_; }
  void ricostruisci();

 signals:
  void impostazioniChieste();

 private:
  void costruisci();
  void aggiornaTitolo();

  QueueModel& model_;
  ContentView::Servizi servizi_;
  QPointer<ContentView> contenuto_;
};

// "impostazioni": a fixed 560 × 560 window.
class FinestraImpostazioni : public QWidget {
  Q_OBJECT

 public:
  explicit FinestraImpostazioni(platform::Defaults& store, QWidget* padre = nullptr);
  VistaImpostazioni* contenuto() const;
  void ricostruisci();

 private:
  platform::Defaults& store_;
  QPointer<VistaImpostazioni> contenuto_;
};

}  // namespace zafolvi::ui
