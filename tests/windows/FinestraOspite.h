#pragma once
// A window that hosts one view in a fixed colour scheme on the window
// background, as the main window will.
#include <QPainter>
#include <QVBoxLayout>
#include <QWidget>

#include "ui/kit/Rilievo.h"

namespace zafolvi::test {

class FinestraOspite : public QWidget {
 public:
  explicit FinestraOspite(ui::Schema schema = ui::Schema::scuro) {
    setProperty("zafolvi.schema", schema == ui::Schema::chiaro ? "chiaro" : "scuro");
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
  }
  void ospita(QWidget* w) { layout()->addWidget(w); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), ui::Rilievo::sfondo.per(this));
  }
};

}  // namespace zafolvi::test
