#pragma once
// Menu geometry in a window's own coordinates and the window key of a
// subtree. The root that carries a window's StratoMenu is the origin of its
// coordinates; the key ("principale" by default, "impostazioni" under the
// settings window's root) names the layer a control opens its menus in.
//
//   GestoreMenu::shared().apri(voci, CorniceInFinestra::di(this),
//                              CorniceInFinestra::finestraMenu(this));
//   // or, the same:
//   CorniceInFinestra::apriSotto(this, voci);
#include <QPointF>
#include <QRectF>
#include <QString>
#include <vector>

#include "ui/kit/VoceMenu.h"

class QWidget;

namespace zafolvi::ui {

struct CorniceInFinestra {
  // The widget whose coordinates menus use for `w`: the nearest ancestor that
  // carries a menu layer, else w's top-level window.
  static QWidget* radice(const QWidget* w);
  // w's rectangle in those coordinates (read at the time of the call, so it
  // is right after any scroll or resize).
  static QRectF di(const QWidget* w);
  // A point of w's own coordinates in those coordinates.
  static QPointF punto(const QWidget* w, QPointF locale);
  // The window key of w's subtree: the nearest ancestor's key set with
  // impostaFinestraMenu, else "principale".
  static QString finestraMenu(const QWidget* w);
  static void impostaFinestraMenu(QWidget* radice, const QString& chiave);
  // Opens the rows under w in its window's layer.
  static void apriSotto(const QWidget* w, std::vector<VoceMenu> voci);
};

}  // namespace zafolvi::ui
