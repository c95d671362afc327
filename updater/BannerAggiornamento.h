#pragma once
// The banner at the top of the main window: shown only while a newer version
// is known; says which one and offers to install it, or shows the
// installation's progress. Follows the controller by itself.
#include <QWidget>

#include "updater/StatoViste.h"

namespace zafolvi {

class ControlloAggiornamenti;
class IndicatoreAttesa;
namespace ui {
class BottoneRilievo;
class TestoRilievo;
}  // namespace ui

class BannerAggiornamento : public QWidget {
  Q_OBJECT

 public:
  explicit BannerAggiornamento(ControlloAggiornamenti& controllo, QWidget* parent = nullptr);
  // Re-reads the controller (its signals call it).
  void aggiorna();
  const StatoBanner& mostrato() const { return stato_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  ControlloAggiornamenti& c_;
  StatoBanner stato_;
  ui::TestoRilievo* testo_;
  IndicatoreAttesa* attesa_;
  ui::TestoRilievo* testoStato_;
  ui::BottoneRilievo* pulsante_;
  ui::TestoRilievo* nota_;
};

}  // namespace zafolvi
