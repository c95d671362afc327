#pragma once
// The output-folder row: a folder symbol and the path where outputs go (or
// the words for "beside the original") on a sunken field, on up to three
// lines; a longer path loses its middle, so both its start and the folder's
// own name stay readable.
#include <QString>
#include <QWidget>

namespace zafolvi::ui {

class RigaCartella : public QWidget {
 public:
  explicit RigaCartella(QWidget* parent = nullptr);

  void imposta(const QString& testo, const QString& suggerimento);
  const QString& testo() const { return testo_; }
  // The text as drawn at the current width.
  QString testoMostrato() const { return righe(width()).join(QString()); }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int w) const override;
  QSize sizeHint() const override { return {240, heightForWidth(240)}; }
  QSize minimumSizeHint() const override { return {0, 32}; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  // The lines of the text at a widget width: at most three.
  QStringList righe(int larghezza) const;
  int larghezzaTesto(int larghezza) const;

  QString testo_;
};

// The lines of `testo` wrapped within `larghezza` (between words where it can), at most `massimo`
// of them; when more are needed, characters are taken out of the middle
// (marked by an ellipsis) until the rest fits.
QStringList righeTroncateInMezzo(const QString& testo, const QFont& font, int larghezza,
                                 int massimo);

}  // namespace zafolvi::ui
