#pragma once
// The kit's segmented control, generic over the chosen value's type: one
// segment per entry (value, text, active) in a raised capsule; the chosen
// one sunken with semibold accent text. A click on an active segment writes
// its value (also when it is already chosen); Left/Right choose the previous
// or next active entry when the control has keyboard focus.
//
//   auto* s = new SegmentiRilievo<Regolazione::Modo>(
//       {{Modo::off, "Off"}, {Modo::auto_, L("Auto")}, {Modo::on, "On"}},
//       {[&] { return r.modo; }, [&](Modo m) { r.modo = m; }});
//
// The choice is read at every paint; a value that matches no entry shows
// none chosen. Disabled (itself or through a container), every text is faint
// and clicks do nothing.
#include <QWidget>
#include <vector>

#include "ui/kit/Legame.h"

namespace zafolvi::ui {

// The widget, working by position; SegmentiRilievo<V> maps positions to values.
class SegmentiBase : public QWidget, public Aggiornabile {
  Q_OBJECT
 public:
  explicit SegmentiBase(QWidget* parent = nullptr);

  virtual int conteggio() const = 0;
  virtual QString testo(int i) const = 0;
  virtual bool attiva(int i) const = 0;
  virtual bool scelto(int i) const = 0;
  // Writes the value of entry i when it is active and the control enabled.
  void clicca(int i);

  // Segment rectangles in widget coordinates.
  std::vector<QRectF> rettangoli() const;
  // The control's raised capsule within the widget (inside the shadow margin).
  QRectF forma() const;
  void impostaMargine(int margine);
  int margine() const { return margine_; }
  void aggiorna() override;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 signals:
  // After a click or key wrote entry i.
  void scelta(int i);

 protected:
  virtual void scrivi(int i) = 0;
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  std::vector<double> ideali() const;
  int premuto_ = -1;
  int margine_;
};

template <class V>
class SegmentiRilievo : public SegmentiBase {
 public:
  SegmentiRilievo(std::vector<VoceScelta<V>> voci, Legame<V> scelta, QWidget* parent = nullptr)
      : SegmentiBase(parent), voci_(std::move(voci)), scelta_(std::move(scelta)) {}

  const std::vector<VoceScelta<V>>& voci() const { return voci_; }
  void impostaVoci(std::vector<VoceScelta<V>> voci) {
    voci_ = std::move(voci);
    updateGeometry();
    update();
  }
  void impostaLegame(Legame<V> scelta) {
    scelta_ = std::move(scelta);
    update();
  }

  int conteggio() const override { return int(voci_.size()); }
  QString testo(int i) const override { return voci_[std::size_t(i)].testo; }
  bool attiva(int i) const override { return voci_[std::size_t(i)].attiva; }
  bool scelto(int i) const override {
    return scelta_.leggi && voci_[std::size_t(i)].valore == scelta_.leggi();
  }

 protected:
  void scrivi(int i) override { scelta_.imposta(voci_[std::size_t(i)].valore); }

 private:
  std::vector<VoceScelta<V>> voci_;
  Legame<V> scelta_;
};

}  // namespace zafolvi::ui
