#pragma once
// The part of a group box below its header, which opens and closes: while it
// moves, its height is a fraction of the content's and the rest is clipped;
// closed, it is hidden (and so skipped by the box's layout).
#include <QWidget>

namespace zafolvi::ui {

class ContenutoApribile : public QWidget {
 public:
  explicit ContenutoApribile(QWidget* contenuto, QWidget* parent = nullptr);

  QWidget* contenuto() const { return contenuto_; }
  // 0 closed ... 1 open.
  void impostaFrazione(double f);
  double frazione() const { return frazione_; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int w) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent*) override;
  // A row of the content appearing or going away changes the height wanted.
  bool event(QEvent* e) override;

 private:
  int altezzaPiena(int w) const;

  QWidget* contenuto_;
  double frazione_ = 1;
};

}  // namespace zafolvi::ui
