#pragma once
// A window's menu layer: an overlay over the whole of `radice` that shows the
// open menu while it is open for this window's key, closes it on a click
// outside the panel and on Escape pressed in this window, and passes every
// event through while no menu of its own is open.
//
//   auto* radice = new QWidget;                 // the window's content root
//   new StratoMenu(radice);                     // main window: "principale"
//   new StratoMenu(radice, finestraImpostazioni);  // settings window
//
// The layer makes `radice` the origin of its window's menu coordinates
// (CorniceInFinestra) and, for a key other than "principale", the key of its
// subtree. The panel opens 6 under its anchor, or above it when there is no
// room below, keeps 8 from the window's edges and scrolls a list taller than
// the room (mouse wheel; a thin indicator shows where it is). Up/Down move
// over the active rows and Return chooses.
#include <QPointer>
#include <QWidget>
#include <vector>

#include "ui/kit/PannelloMenu.h"
#include "ui/kit/VoceMenu.h"

namespace zafolvi::ui {

class GestoreMenu;

class StratoMenu : public QWidget {
  Q_OBJECT
 public:
  explicit StratoMenu(QWidget* radice, const QString& finestra = QStringLiteral("principale"),
                      GestoreMenu* g = nullptr);
  ~StratoMenu() override;

  QString finestra() const { return finestra_; }
  // A menu of this window is open (the leaving panel does not count).
  bool mostra() const;
  // The panel's rounded rectangle and its list height limit, in the layer's
  // (= the window's menu) coordinates.
  QRectF rettangoloPannello() const;
  double altezzaMassima() const;
  bool scorre() const;
  // The rows shown (kept while the panel leaves).
  const std::vector<VoceMenu>& voci() const { return voci_; }
  int rigaSopra() const { return sopra_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void leaveEvent(QEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void sincronizza();
  void misura();
  int rigaAl(QPointF p) const;
  void scorriA(double y);
  void spostaSopra(int direzione);
  bool tastoPerMe(QObject* o) const;

  QPointer<QWidget> radice_;
  QString finestra_;
  GestoreMenu* g_;
  std::vector<VoceMenu> voci_;
  menu::Lista lista_;
  QPointF punto_;
  std::optional<QRectF> ancora_;
  double larghezzaMinima_ = 200;
  bool aperto_ = false;
  double inizio_ = -1e18;  // start of the running transition
  double scorrimento_ = 0;
  int sopra_ = -1;
  int premuta_ = -1;
};

}  // namespace zafolvi::ui
