#pragma once
// The theme at a window's root: the window follows the stored theme (the
// palette resolves against Tema's scheme, Qt's own widgets get Tema's Fusion
// palette with the brand orange as highlight and link) and, in the light
// theme, a veil of black at 5.5 % lies over the whole content. The veil is a
// child widget above every sibling, transparent to the mouse, so clicks and
// drags reach the content beneath.
#include <QWidget>
#include <optional>

#include "ui/kit/Aspetto.h"

namespace zafolvi::ui {

// The veil over `parent`: drawn when the theme it follows is zandoro. It
// follows the application's theme, or a fixed one when given.
class Velo : public QWidget {
 public:
  explicit Velo(QWidget* parent, std::optional<Aspetto> fisso = std::nullopt);
  // The theme whose veil is drawn now.
  Aspetto aspettoSeguito() const;
  bool steso() const { return veloSteso(aspettoSeguito()); }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void paintEvent(QPaintEvent*) override;

 private:
  std::optional<Aspetto> fisso_;
};

// aspettoZA: the root modifier applied to `radice`. With `velo` false (the
// main window and the settings window) no veil is laid in any theme; the
// returned veil is null then.
Velo* aspettoZA(QWidget* radice, bool velo = true);

}  // namespace zafolvi::ui
