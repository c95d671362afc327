/*
 * Small widgets that either paint themselves with the kit's surfaces, as the round button and the
 * bar do, or wrap a Qt control, as the segments and the menu do. In the last two, setting a value
 * from code is silent, while a click or scegli() ends in the signal scelto. Callers can therefore
 * mirror a model with impostaValore() without hearing their own change back.
 */
#include "ui/windows/Provvisori.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/kit/Caratteri.h"
#include "ui/kit/Superfici.h"

namespace zafolvi::ui {

QWidget* segnaposto(const QString& testo, QWidget* padre) {
  auto* w = new QWidget(padre);
  auto* l = new QVBoxLayout(w);
  // Created without a parent; adding it to the layout makes `w` its owner.
  auto* t = new TestoRilievo(testo, fontKit(12), Rilievo::tenue, false);
  t->setAlignment(Qt::AlignCenter);
  l->addWidget(t);
  return w;
}

PulsanteTondoProvvisorio::PulsanteTondoProvvisorio(Simbolo simbolo, QWidget* padre)
    : QAbstractButton(padre), simbolo_(simbolo) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
}

void PulsanteTondoProvvisorio::impostaSimbolo(Simbolo s) {
  simbolo_ = s;
  update();
}

QSize PulsanteTondoProvvisorio::sizeHint() const {
  // The shadow margin is rounded up so that the shadow is not cut off: a margin of 5.2 counts as 6
  // and gives 44 × 44.
  const int m = int(std::ceil(margineOmbra()));
  return {32 + 2 * m, 32 + 2 * m};
}

void PulsanteTondoProvvisorio::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const Schema s = schemaDi(this);
  // Measured from the centre, so the circle stays 32 wide even if the widget gets another size.
  const QRectF r(QPointF(width() / 2.0 - 16, height() / 2.0 - 16), QSizeF(32, 32));
  if (isDown())
    incavato(p, r, Forma::cerchio(), s);
  else
    inRilievo(p, r, Forma::cerchio(), s);
  const QColor c = isEnabled() ? Rilievo::testo.in(s) : Rilievo::tenue.in(s);
  disegnaSimbolo(p, simbolo_, r.adjusted(9, 9, -9, -9), c);
}

BarraProvvisoria::BarraProvvisoria(QWidget* padre) : QWidget(padre) { setFixedSize(160, 9); }

void BarraProvvisoria::impostaFrazione(double f) {
  // Values outside the range are pulled to its ends: 1.4 is stored as 1.
  frazione_ = std::clamp(f, 0.0, 1.0);
  update();
}

void BarraProvvisoria::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const Schema s = schemaDi(this);
  const QRectF r = QRectF(rect());
  incavato(p, r, Forma::capsula(), s);
  if (frazione_ > 0) {
    QRectF pieno = r;
    // The fill is at least as wide as it is high, or the capsule would lose its round ends: 0.02
    // of 160 is 3.2 and is drawn as 9, while 0.5 is drawn as 80. At zero only the groove shows.
    pieno.setWidth(std::max(r.height(), r.width() * frazione_));
    p.setPen(Qt::NoPen);
    p.setBrush(zaOrange(s));
    p.drawPath(Forma::capsula().percorso(pieno));
  }
}

SegmentiProvvisori::SegmentiProvvisori(const std::vector<std::pair<QString, QString>>& voci,
                                       QWidget* padre)
    : QWidget(padre) {
  auto* riga = new QHBoxLayout(this);
  riga->setContentsMargins(0, 0, 0, 0);
  riga->setSpacing(2);
  for (const auto& [valore, testo] : voci) {
    auto* b = new QPushButton(testo, this);
    b->setCheckable(true);
    b->setFont(fontKit(12.5));
    // The button's id is its index in valori_, so it has to be taken before the value is pushed.
    // Every lookup below relies on the two staying in step.
    gruppo_.addButton(b, int(valori_.size()));
    valori_.push_back(valore);
    riga->addWidget(b);
  }
  gruppo_.setExclusive(true);
  // idClicked follows a click, real or through click(), but not setChecked(); this is what keeps
  // impostaValore() silent.
  connect(&gruppo_, &QButtonGroup::idClicked, this,
          [this](int id) { emit scelto(valori_[std::size_t(id)]); });
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// A value that is not in the list leaves the present choice as it is.
void SegmentiProvvisori::impostaValore(const QString& valore) {
  for (std::size_t i = 0; i < valori_.size(); ++i)
    if (valori_[i] == valore) gruppo_.button(int(i))->setChecked(true);
}

QString SegmentiProvvisori::valore() const {
  // The id is -1 until something is chosen, as it is right after construction; the answer is then
  // an empty string.
  const int id = gruppo_.checkedId();
  return id < 0 ? QString() : valori_[std::size_t(id)];
}

// click() takes the same path as the mouse: it emits scelto even for the segment already chosen,
// and does nothing while the button is disabled.
void SegmentiProvvisori::scegli(const QString& valore) {
  for (std::size_t i = 0; i < valori_.size(); ++i)
    if (valori_[i] == valore) gruppo_.button(int(i))->click();
}

MenuProvvisorio::MenuProvvisorio(const std::vector<std::pair<QVariant, QString>>& voci,
                                 QWidget* padre)
    : QComboBox(padre) {
  setFont(fontKit(13));
  for (const auto& [valore, testo] : voci) addItem(testo, valore);
  connect(this, &QComboBox::activated, this, [this](int i) { emit scelto(itemData(i)); });
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void MenuProvvisorio::impostaValore(const QVariant& valore) { setCurrentIndex(findData(valore)); }

void MenuProvvisorio::scegli(const QVariant& valore) {
  const int i = findData(valore);
  if (i < 0) return;
  setCurrentIndex(i);
  // setCurrentIndex() does not emit activated, so it is sent by hand; the connection made in the
  // constructor turns it into scelto.
  emit activated(i);
}

}  // namespace zafolvi::ui
