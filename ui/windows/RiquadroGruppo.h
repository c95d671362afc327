#pragma once
// One group of the side panel: a raised box holding the group's header and,
// while the group is open, its content. Opening and closing slide the
// content in and out with the kit's ease-out over 0.18 s (at once when the
// kit's animations are off); the chevron turns with it. While a dragged
// header hovers over this one, an orange bar above the header marks where
// the group will land.
#include <QTimer>

#include "ui/kit/Superfici.h"
#include "ui/windows/IntestazioneGruppo.h"

namespace zafolvi::ui {

class ContenutoApribile;

class RiquadroGruppo : public Riquadro {
 public:
  static constexpr double durataMs = 180;

  RiquadroGruppo(GruppoPannello gruppo, IntestazioneGruppo::Azioni azioni, QWidget* corpo,
                 QWidget* parent = nullptr);

  GruppoPannello gruppo() const { return intestazione_->gruppo(); }
  IntestazioneGruppo* intestazione() const { return intestazione_; }
  ContenutoApribile* apribile() const { return apribile_; }

  // Nothing happens when the state is already the one asked for.
  void impostaAperto(bool aperto, bool animato);
  bool aperto() const { return aperto_; }
  bool inMovimento() const { return timer_.isActive(); }

  void impostaIndicatore(bool acceso);
  bool indicatore() const { return indicatore_; }
  // The drop bar: as wide as the header, 3 pt high, 10 pt above it.
  QRectF rettangoloIndicatore() const;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  void applica(double f);
  void passo();

  IntestazioneGruppo* intestazione_;
  ContenutoApribile* apribile_;
  bool aperto_ = true;
  bool indicatore_ = false;
  QTimer timer_;
  double inizio_ = 0, da_ = 1, a_ = 1;
};

}  // namespace zafolvi::ui
