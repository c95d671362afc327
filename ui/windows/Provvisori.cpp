#include "ui/windows/Provvisori.h"

#include <QVBoxLayout>

#include "ui/kit/Caratteri.h"

namespace zafolvi::ui {

QWidget* segnaposto(const QString& testo, QWidget* padre) {
  auto* w = new QWidget(padre);
  auto* l = new QVBoxLayout(w);
  auto* t = new TestoRilievo(testo, fontKit(12), Rilievo::tenue, false);
  t->setAlignment(Qt::AlignCenter);
  l->addWidget(t);
  return w;
}

}  // namespace zafolvi::ui
