#pragma once
// The header row of one side-panel group: the turning chevron (not for the
// output folder), the title, and the handle that drags the group onto
// another header. The header is also the drop target of such a drag and
// opens the group's menu on a right click. What a click, a drop or the menu
// does is the panel's business: the header reports them through Azioni.
#include <QMimeData>
#include <QPoint>
#include <QWidget>
#include <functional>
#include <string>

#include "ui/windows/GruppoPannello.h"

namespace zafolvi::ui {

class ManigliaGruppo;

class IntestazioneGruppo : public QWidget {
 public:
  struct Azioni {
    std::function<void()> clic;
    std::function<void(QPointF inFinestra)> menu;  // in the window's menu coordinates
    std::function<void(bool sopra)> bersaglio;     // a drag entered (true) or left (false)
    std::function<bool(const std::vector<std::string>& voci)> rilascio;
  };

  IntestazioneGruppo(GruppoPannello gruppo, Azioni azioni, QWidget* parent = nullptr);

  GruppoPannello gruppo() const { return gruppo_; }
  // 0 closed ... 1 open: the chevron's turn follows the box's animation.
  void impostaApertura(double f);
  double apertura() const { return apertura_; }
  // Room around the row (the box keeps its content's shadow room this way).
  void impostaMargini(int lato, int sotto);
  // The row itself, inside that room.
  QRect riga() const { return rect().adjusted(lato_, 0, -lato_, -sotto_); }
  ManigliaGruppo* maniglia() const { return maniglia_; }
  // Where the chevron, the title and the handle lie (for tests and pictures).
  QRectF rettangoloChevron() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragLeaveEvent(QDragLeaveEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;

 private:
  bool conChevron() const { return gruppo_ != GruppoPannello::cartella; }
  void impostaTesti();
  void cliccato();

  GruppoPannello gruppo_;
  Azioni azioni_;
  ManigliaGruppo* maniglia_;
  QString titolo_;
  double apertura_ = 1;
  int lato_ = 0, sotto_ = 0;
  bool premuto_ = false;
};

// The drag handle: carries the group's raw value as one text item.
class ManigliaGruppo : public QWidget {
 public:
  // `clic`: a press and release without a drag, which counts as a click on the header.
  ManigliaGruppo(GruppoPannello gruppo, std::function<void()> clic, QWidget* parent);
  QSize sizeHint() const override;
  // The picture that follows the pointer during a drag.
  QPixmap anteprima() const;
  // What a drag carries: the group's raw value as one text item.
  QMimeData* dati() const;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  GruppoPannello gruppo_;
  std::function<void()> clic_;
  QPoint inizio_;
  bool premuto_ = false;
};

}  // namespace zafolvi::ui
