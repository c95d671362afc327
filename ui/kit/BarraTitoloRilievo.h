#pragma once
// Gives a window the relief background. Windows keep the window manager's
// own title bar and frame; what shows between the frame and the content is
// Rilievo.sfondo in the window's scheme, kept right across theme changes.
//
//   new BarraTitoloRilievo(finestra);   // owned by the window
#include <QObject>

class QWidget;

namespace zafolvi::ui {

class BarraTitoloRilievo : public QObject {
  Q_OBJECT
 public:
  explicit BarraTitoloRilievo(QWidget* finestra);
  // Sets the background now (also done before every paint of the window).
  void applica();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QWidget* finestra_;
};

}  // namespace zafolvi::ui
