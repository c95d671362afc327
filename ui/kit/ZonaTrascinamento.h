#pragma once
// A handle for its window: pressing and dragging in it moves the window
// (the window manager's own move), a double click toggles maximised.
//
//   auto* zona = new ZonaTrascinamento(barra);
//
// The window commands go through a seam, so tests see what was asked.
#include <QWidget>
#include <functional>
#include <optional>

class QWindow;

namespace zafolvi::ui {

class ZonaTrascinamento : public QWidget {
  Q_OBJECT
 public:
  struct Comandi {
    std::function<bool(QWindow*)> sposta;               // start a system move
    std::function<void(QWidget*)> alternaMassimizzata;  // maximise / restore
  };
  // The real window system's.
  static Comandi comandiDiSistema();

  explicit ZonaTrascinamento(QWidget* parent = nullptr, Comandi comandi = comandiDiSistema());

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  Comandi comandi_;
  std::optional<QPointF> premuto_;
};

}  // namespace zafolvi::ui
