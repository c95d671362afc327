#pragma once
// A vertical stack whose spacing is measured between the visible surfaces of
// its items. A raised surface keeps room for its own shadows inside its
// rectangle (margineOmbra); this layout lets those margins overlap the
// neighbours, so a box of the kit sits exactly `spaziatura` below the one
// above it and `margine` inside the column's edge, as a flat one would.
#include <QLayout>
#include <QList>
#include <QTimer>
#include <functional>
#include <map>

namespace zafolvi::ui {

class ColonnaRilievo : public QLayout {
 public:
  ColonnaRilievo(qreal spaziatura, QMargins margini, QWidget* parent = nullptr);
  ~ColonnaRilievo() override;

  // How far the widget's surface lies inside its rectangle, edge by edge;
  // asked at every layout, for controls whose margins follow their state.
  using Ombra = std::function<QMargins()>;
  void aggiungi(QWidget* w, Ombra ombra);
  void aggiungi(QWidget* w, QMargins ombra);
  void aggiungi(QWidget* w, qreal ombra = 0);
  // The surfaces of the shown items, in order, in the parent's coordinates.
  QList<QRect> superfici() const;
  // Puts the widgets in this order (the others keep their place after them).
  // When `animato`, each shown widget slides from where it was to its new
  // place over `durataRiordino` ms (at once while the kit's animations are off).
  void riordina(const QList<QWidget*>& ordine, bool animato = false);
  bool inMovimento() const { return timer_.isActive(); }
  static constexpr double durataRiordino = 350;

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
    Ombra ombra;  // empty: none
    QMargins margini() const { return ombra ? ombra() : QMargins(); }
  };
  // Lays the items out in `r` (or only measures when !applica); returns the
  // height used. `dove`, when given, receives each widget's place.
  int disponi(const QRect& r, bool applica, std::map<QWidget*, QRect>* dove = nullptr) const;
  void passoRiordino();

  qreal spaziatura_;
  QMargins margini_;
  QList<Voce> voci_;
  // While the order slides: how far each widget still lies from its place
  // at the start, and when the slide started.
  std::map<QWidget*, int> scarti_;
  double inizio_ = 0;
  QTimer timer_;
};

}  // namespace zafolvi::ui
