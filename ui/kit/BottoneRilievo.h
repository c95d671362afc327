#pragma once
// The kit's push button in three kinds and a round icon variant.
//
//   auto* b = BottoneRilievo::rilievo(L("Scegli…"));         // normal capsule
//   auto* v = BottoneRilievo::rilievoPrincipale(L("Installa"));
//   auto* t = BottoneRilievo::rilievoTondo(Simbolo::piu);      // 32 × 32 icon
//   connect(b, &QAbstractButton::clicked, [] { … });
//
// The capsule is 32 high (round: 32 × 32) and sits inside a margin that
// leaves room for its shadow; forma() is the capsule in widget coordinates.
// Only the capsule takes clicks. Disabled (itself or through a container) it
// draws the flat disabled look and ignores input. Space/Return press it when
// it has keyboard focus.
#include <QAbstractButton>
#include <optional>

#include "ui/kit/Rilievo.h"
#include "ui/kit/Simboli.h"

namespace zafolvi::ui {

class BottoneRilievo : public QAbstractButton {
  Q_OBJECT
 public:
  enum class Tipo { principale, normale, pericolo };

  explicit BottoneRilievo(const QString& testo = {}, Tipo tipo = Tipo::normale, bool tondo = false,
                          QWidget* parent = nullptr);

  static BottoneRilievo* rilievo(const QString& testo, QWidget* parent = nullptr);
  static BottoneRilievo* rilievoPrincipale(const QString& testo, QWidget* parent = nullptr);
  static BottoneRilievo* rilievoPericolo(const QString& testo, QWidget* parent = nullptr);
  static BottoneRilievo* rilievoTondo(Simbolo simbolo, QWidget* parent = nullptr);

  Tipo tipo() const { return tipo_; }
  bool tondo() const { return tondo_; }
  void impostaTipo(Tipo tipo);
  void impostaTondo(bool tondo);
  // A symbol before the text (or alone in a round button).
  void impostaSimbolo(std::optional<Simbolo> simbolo);
  std::optional<Simbolo> simbolo() const { return simbolo_; }
  // Room kept around the capsule for its shadow (a composite that paints
  // the shadows itself sets 0).
  void impostaMargine(int margine);
  int margine() const { return margine_; }
  QRectF forma() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent*) override;
  bool hitButton(const QPoint& pos) const override;
  void changeEvent(QEvent* e) override;

 private:
  Tipo tipo_;
  bool tondo_;
  std::optional<Simbolo> simbolo_;
  int margine_;
};

// What a button looks like in one state, apart from the painting.
struct AspettoBottone {
  enum class Fondo { piatto, rilievo, incavato };
  Fondo fondo;
  ColoreRilievo testo;
  ColoreRilievo riempimento;             // of the raised or sunken capsule
  ColoreRilievo ombra = Rilievo::ombra;  // sunken only
  ColoreRilievo luce = Rilievo::luce;    // sunken only
  bool ombraEsterna = false;             // the warm outer shadow of the primary kind
};
AspettoBottone aspettoBottone(BottoneRilievo::Tipo tipo, bool abilitato, bool premuto);

}  // namespace zafolvi::ui
