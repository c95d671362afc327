/*
 * Hosts painting functions in fixed-size widgets and stacks gallery samples under captions. The
 * scheme is looked up at every paint, so one set after construction still counts. Rows join a
 * single vertical layout in the order they are requested.
 */
#include "tools/galleria/Tela.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "ui/kit/Caratteri.h"

namespace zafolvi::galleria {

Tela::Tela(QSize dimensione, Pittura pittura, QWidget* parent)
    : QWidget(parent), pittura_(std::move(pittura)) {
  setFixedSize(dimensione);
}

void Tela::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  pittura_(p, ui::schemaDi(this));
}

Foglio::Foglio(const QString& titolo, QWidget* parent)
    : QWidget(parent), colonna_(new QVBoxLayout(this)) {
  colonna_->setContentsMargins(24, 20, 24, 24);
  colonna_->setSpacing(6);
  colonna_->addWidget(new ui::TitoloRiquadro(titolo));
}

QHBoxLayout* Foglio::riga(const QString& didascalia) {
  colonna_->addSpacing(6);
  colonna_->addWidget(new ui::Spiegazione(didascalia));
  // addLayout() gives the row to the column, so callers add samples to it but must not delete it.
  auto* r = new QHBoxLayout;
  r->setSpacing(0);
  r->setAlignment(Qt::AlignLeft);
  colonna_->addLayout(r);
  return r;
}

}  // namespace zafolvi::galleria
