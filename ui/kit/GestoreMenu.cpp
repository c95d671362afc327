#include "ui/kit/GestoreMenu.h"

#include "ui/kit/PosizioneMenu.h"

namespace zafolvi::ui {

GestoreMenu& GestoreMenu::shared() {
  static GestoreMenu* g = new GestoreMenu;  // lives as long as the process
  return *g;
}

GestoreMenu::GestoreMenu(QObject* parent) : QObject(parent) {}

void GestoreMenu::apri(std::vector<VoceMenu> voci, const QRectF& sotto, const QString& finestra) {
  voci_ = std::move(voci);
  ancora_ = sotto;
  punto_ = menu::puntoSotto(sotto);
  larghezzaMinima_ = sotto.width();
  finestra_ = finestra;
  aperto_ = true;
  emit cambiato();
}

void GestoreMenu::apri(std::vector<VoceMenu> voci, const QPointF& a, const QString& finestra) {
  voci_ = std::move(voci);
  punto_ = a;
  ancora_.reset();
  larghezzaMinima_ = menu::larghezzaPredefinita;
  finestra_ = finestra;
  aperto_ = true;
  emit cambiato();
}

void GestoreMenu::chiudi() {
  if (!aperto_) return;
  aperto_ = false;
  emit cambiato();
}

void GestoreMenu::scegli(const VoceMenu& voce) {
  if (!voce.sceglibile()) return;
  // The action is copied first: it may open a menu that replaces the rows.
  const std::function<void()> azione = voce.azione;
  chiudi();
  if (azione) azione();
}

}  // namespace zafolvi::ui
