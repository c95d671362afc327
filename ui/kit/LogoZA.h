#pragma once
// The logo at a given height: the artwork for the window's scheme
// ("logo-scuro" / "logo-chiaro" among the resources) or, without artwork, the
// text logo "ZA" + "Folvi" 0.25 × height apart.
#include <QWidget>

namespace zafolvi::ui {

class LogoZA : public QWidget {
 public:
  explicit LogoZA(qreal altezza = 28, QWidget* parent = nullptr);
  qreal altezza() const { return altezza_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  qreal altezza_;
};

}  // namespace zafolvi::ui
