/*
 * Finds a widget's menu root and window key by walking up its parents and reading dynamic
 * properties, and maps rectangles and points into that root's coordinates. apriSotto combines both
 * to open a menu.
 */
#include "ui/kit/CorniceInFinestra.h"

#include <QVariant>
#include <QWidget>

#include "ui/kit/GestoreMenu.h"

namespace zafolvi::ui {

namespace {
constexpr const char* proprietaRadice = "zafolvi.radiceMenu";
constexpr const char* proprietaFinestra = "zafolvi.finestraMenu";
}  // namespace

QWidget* CorniceInFinestra::radice(const QWidget* w) {
  if (!w) return nullptr;
  for (const QWidget* p = w; p; p = p->parentWidget()) {
    // Tested before isWindow, so a marked root inside a window wins over the window itself.
    if (p->property(proprietaRadice).toBool()) return const_cast<QWidget*>(p);
    if (p->isWindow()) return const_cast<QWidget*>(p);
  }
  return nullptr;
}

QRectF CorniceInFinestra::di(const QWidget* w) {
  QWidget* r = radice(w);
  if (!r) return {};
  return QRectF(w->mapTo(r, QPoint(0, 0)), QSizeF(w->size()));
}

QPointF CorniceInFinestra::punto(const QWidget* w, QPointF locale) {
  QWidget* r = radice(w);
  if (!r) return locale;
  return w->mapTo(r, locale);
}

QString CorniceInFinestra::finestraMenu(const QWidget* w) {
  for (const QWidget* p = w; p; p = p->parentWidget()) {
    const QVariant v = p->property(proprietaFinestra);
    // An empty key still counts as set. Unlike radice, this walk does not stop at a window, so a
    // dialog takes over the key of its parent widget.
    if (v.isValid()) return v.toString();
  }
  return finestraPrincipale;
}

void CorniceInFinestra::impostaFinestraMenu(QWidget* radice, const QString& chiave) {
  radice->setProperty(proprietaFinestra, chiave);
}

void CorniceInFinestra::apriSotto(const QWidget* w, std::vector<VoceMenu> voci) {
  GestoreMenu::shared().apri(std::move(voci), di(w), finestraMenu(w));
}

}  // namespace zafolvi::ui
