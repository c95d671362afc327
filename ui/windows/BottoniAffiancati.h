#pragma once
// Two buttons side by side (`accanto` apart, leading) when the width allows,
// otherwise one above the other (10 pt apart). A hidden second button takes
// no room. `ombra` is the room each button keeps around its surface for its
// shadows, which the spacing does not count.
#include <QWidget>

namespace zafolvi::ui {

class BottoniAffiancati : public QWidget {
 public:
  BottoniAffiancati(QWidget* primo, QWidget* secondo, int ombra, int accanto = 12,
                    QWidget* parent = nullptr);

  // True when the two lie side by side at width w.
  bool affiancatiA(int w) const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int w) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent*) override;
  bool event(QEvent* e) override;

 private:
  bool conSecondo() const { return !secondo_->isHidden(); }
  void disponi();

  QWidget* primo_;
  QWidget* secondo_;
  int ombra_;
  int accanto_;
};

}  // namespace zafolvi::ui
