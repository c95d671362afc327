#pragma once
// Runs an action on a right click over a widget, and keeps the platform's
// own context menu away. Every other event (a left click, with Ctrl too,
// moves, wheel) reaches the widget as before.
//
//   auto* t = new TastoDestro(riga, [=] { GestoreMenu::shared().apri(voci(), …); });
//   t->impostaAzione(nuova);   // later clicks run the new action
//
// Owned by the widget it watches.
#include <QObject>
#include <functional>

class QWidget;

namespace zafolvi::ui {

class TastoDestro : public QObject {
  Q_OBJECT
 public:
  TastoDestro(QWidget* bersaglio, std::function<void()> azione);
  void impostaAzione(std::function<void()> azione);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  std::function<void()> azione_;
};

}  // namespace zafolvi::ui
