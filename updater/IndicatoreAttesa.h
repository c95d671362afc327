#pragma once
// The small indeterminate progress indicator of the update views: an arc
// turning in the palette's soft text colour, 16 × 16. Still (at a fixed
// angle) while the kit's animations are off.
#include <QTimer>
#include <QWidget>

namespace zafolvi {

class IndicatoreAttesa : public QWidget {
  Q_OBJECT

 public:
  explicit IndicatoreAttesa(QWidget* parent = nullptr);
  QSize sizeHint() const override { return {16, 16}; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void showEvent(QShowEvent*) override;
  void hideEvent(QHideEvent*) override;

 private:
  QTimer giro_;
};

}  // namespace zafolvi
