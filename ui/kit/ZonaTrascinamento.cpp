#include "ui/kit/ZonaTrascinamento.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWindow>

namespace zafolvi::ui {

ZonaTrascinamento::Comandi ZonaTrascinamento::comandiDiSistema() {
  return {[](QWindow* w) { return w && w->startSystemMove(); },
          [](QWidget* w) { w->isMaximized() ? w->showNormal() : w->showMaximized(); }};
}

ZonaTrascinamento::ZonaTrascinamento(QWidget* parent, Comandi comandi)
    : QWidget(parent), comandi_(std::move(comandi)) {
  setAttribute(Qt::WA_NoSystemBackground);
}

// Qt reports the second press of a double click apart (below), so every
// press here (the first, and the third of a triple click) may start a drag.
// The move is handed to the window manager once the pointer has moved a
// little, so a click that stays put can still become a double click.
void ZonaTrascinamento::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
  e->accept();
  premuto_ = e->position();
}

void ZonaTrascinamento::mouseMoveEvent(QMouseEvent* e) {
  if (!premuto_ || !(e->buttons() & Qt::LeftButton)) return QWidget::mouseMoveEvent(e);
  e->accept();
  if ((e->position() - *premuto_).manhattanLength() < QApplication::startDragDistance()) return;
  premuto_.reset();
  QWidget* w = window();
  if (w && w->windowHandle() && comandi_.sposta) comandi_.sposta(w->windowHandle());
}

void ZonaTrascinamento::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) premuto_.reset();
  QWidget::mouseReleaseEvent(e);
}

void ZonaTrascinamento::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return QWidget::mouseDoubleClickEvent(e);
  e->accept();
  premuto_.reset();
  if (window() && comandi_.alternaMassimizzata) comandi_.alternaMassimizzata(window());
}

}  // namespace zafolvi::ui
