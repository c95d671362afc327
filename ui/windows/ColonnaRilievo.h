#pragma once
// A vertical stack whose spacing is measured between the visible surfaces of
// its items. A raised surface keeps room for its own shadows inside its
// rectangle (margineOmbra); this layout lets those margins overlap the
// neighbours, so a box of the kit sits exactly `spaziatura` below the one
// above it and `margine` inside the column's edge, as a flat one would.
#include <QLayout>
#include <QList>

namespace zafolvi::ui {

class ColonnaRilievo : public QLayout {
 public:
  ColonnaRilievo(qreal spaziatura, QMargins margini, QWidget* parent = nullptr);
  ~ColonnaRilievo() override;

  // `ombra`: how far the widget's surface lies inside its rectangle.
  void aggiungi(QWidget* w, qreal ombra = 0);
  // Puts the widgets in this order (the others keep their place after them).
  void riordina(const QList<QWidget*>& ordine);

  void addItem(QLayoutItem* item) override;
  QLayoutItem* itemAt(int i) const override;
  QLayoutItem* takeAt(int i) override;
  int count() const override { return static_cast<int>(voci_.size()); }
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int w) const override;
  void setGeometry(const QRect& r) override;
  Qt::Orientations expandingDirections() const override { return Qt::Vertical; }

 private:
  struct Voce {
    QLayoutItem* item;
    int ombra;
  };
  // Lays the items out in `r` (or only measures when !applica); returns the height used.
  int disponi(const QRect& r, bool applica) const;

  qreal spaziatura_;
  QMargins margini_;
  QList<Voce> voci_;
};

}  // namespace zafolvi::ui
