#pragma once
// Stand-ins for views that other parts of the application provide: each is a
// plain widget in the place of the real one, so swapping one in is one line.
#include <QString>
#include <QWidget>

namespace zafolvi::ui {

// A plain widget with a short faint label in the middle.
QWidget* segnaposto(const QString& testo, QWidget* padre = nullptr);

}  // namespace zafolvi::ui
