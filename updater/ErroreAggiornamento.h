#pragma once
// The failures of an installation, each with the text that the alert shows.
#include <QString>

namespace zafolvi {

class ErroreAggiornamento {
 public:
  enum class Caso { download, script, montaggio, appMancante };

  static ErroreAggiornamento download(QString testo) { return {Caso::download, std::move(testo)}; }
  static ErroreAggiornamento script(QString testo) { return {Caso::script, std::move(testo)}; }
  static ErroreAggiornamento montaggio() { return {Caso::montaggio, {}}; }
  static ErroreAggiornamento appMancante() { return {Caso::appMancante, {}}; }

  Caso caso() const { return caso_; }
  const QString& testo() const { return testo_; }
  // In the interface language.
  QString descrizione() const;

 private:
  ErroreAggiornamento(Caso caso, QString testo) : caso_(caso), testo_(std::move(testo)) {}
  Caso caso_ = Caso::download;
  QString testo_;
};

}  // namespace zafolvi
