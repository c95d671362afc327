#pragma once
// The kit's pop-up choice field: a sunken field showing the current choice
// with a small chevron; a click (or Space with keyboard focus) opens the
// choices as an in-window menu right under it, the current one checked.
// Choosing an active row closes the menu and writes its value.
//
//   auto* m = new MenuRilievo<OutputFormat>(
//       {{OutputFormat::dng, "DNG"}, {OutputFormat::tiff16, "TIFF"}, …},
//       {[&] { return s.format; }, [&](OutputFormat f) { s.format = f; }},
//       /*separaPrima*/ {OutputFormat::jpeg}, /*testoFuoriElenco*/ std::nullopt);
//
// The menu opens in the layer of the field's window (CorniceInFinestra). The
// rows are a snapshot taken at the click. Disabled (itself or through a
// container) the text is faint and clicks open nothing.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "ui/kit/Legame.h"
#include "ui/kit/RigheMenuRilievo.h"

namespace zafolvi::ui {

// The closed look: text (wrapping, the field grows), flexible space, chevron.
class CampoMenu : public QWidget, public Aggiornabile {
  Q_OBJECT
 public:
  explicit CampoMenu(std::function<QString()> testo, QWidget* parent = nullptr);
  explicit CampoMenu(const QString& testo, QWidget* parent = nullptr);

  QString testo() const { return testo_ ? testo_() : QString(); }
  void aggiorna() override;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int w) const override;

 signals:
  // A click or Space on an enabled field.
  void cliccato();

 protected:
  void impostaSorgente(std::function<QString()> testo);
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  std::function<QString()> testo_;
  bool premuto_ = false;
};

// Opens the rows under the field in its window's layer.
void apriMenuSotto(const QWidget* campo, std::vector<VoceMenu> righe);

template <class T>
class MenuRilievo : public CampoMenu {
 public:
  MenuRilievo(std::vector<VoceScelta<T>> voci, Legame<T> scelta, std::vector<T> separaPrima = {},
              std::optional<QString> testoFuoriElenco = std::nullopt, QWidget* parent = nullptr)
      : CampoMenu(std::function<QString()>{}, parent),
        voci_(std::move(voci)),
        scelta_(std::move(scelta)),
        separaPrima_(std::move(separaPrima)),
        fuori_(std::move(testoFuoriElenco)) {
    impostaTesto();
    QObject::connect(this, &CampoMenu::cliccato, this, [this] { apri(); });
  }

  const std::vector<VoceScelta<T>>& voci() const { return voci_; }
  void impostaVoci(std::vector<VoceScelta<T>> voci, std::vector<T> separaPrima = {}) {
    voci_ = std::move(voci);
    separaPrima_ = std::move(separaPrima);
    aggiorna();
  }
  void impostaTestoFuoriElenco(std::optional<QString> testo) {
    fuori_ = std::move(testo);
    aggiorna();
  }
  // The rows a click opens now.
  std::vector<VoceMenu> righe() const {
    QPointer<const QWidget> self(this);
    auto scrivi = [scelta = scelta_, self](T v) {
      scelta.imposta(std::move(v));
      if (self) const_cast<QWidget*>(self.data())->update();
    };
    return righeMenu<T>(voci_, scelta_.valore(), separaPrima_, scrivi);
  }
  void apri() { apriMenuSotto(this, righe()); }

 private:
  void impostaTesto() {
    impostaSorgente([this] { return testoMostrato<T>(voci_, scelta_.valore(), fuori_); });
  }

  std::vector<VoceScelta<T>> voci_;
  Legame<T> scelta_;
  std::vector<T> separaPrima_;
  std::optional<QString> fuori_;
};

}  // namespace zafolvi::ui
