#pragma once
// The kit's one-line text field on a sunken rounded rectangle (34 high).
// Every edit is written at once; Return runs `invio`.
//
//   auto* f = new CampoTestoRilievo(L("Indirizzo"), {[&] { return url; },
//                                   [&](QString t) { url = t; }}, true, [&] { apri(); });
//
// aggiorna() re-reads the text (the caret stays where it was when the text
// did not change).
#include <QWidget>
#include <functional>

#include "ui/kit/Legame.h"

class QLineEdit;

namespace zafolvi::ui {

class CampoTestoRilievo : public QWidget, public Aggiornabile {
  Q_OBJECT
 public:
  CampoTestoRilievo(const QString& segnaposto, Legame<QString> testo, bool mono = false,
                    std::function<void()> invio = {}, QWidget* parent = nullptr);

  QLineEdit* campo() const { return campo_; }
  void aggiorna() override;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void changeEvent(QEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void aggiornaColori();

  Legame<QString> testo_;
  std::function<void()> invio_;
  QLineEdit* campo_;
};

}  // namespace zafolvi::ui
