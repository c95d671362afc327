#pragma once
// Stand-in for a control of the kit while its headers are on the way: an
// empty row of the control's height, named like the control it stands for.
#include <QWidget>

namespace zafolvi::ui {

inline QWidget* posto(const char* nome, int altezza = 32) {
  auto* w = new QWidget;
  w->setObjectName(nome);
  w->setFixedHeight(altezza);
  return w;
}

}  // namespace zafolvi::ui
