#include "ui/windows/GruppoFormato.h"

#include "ui/kit/Caratteri.h"
#include "ui/windows/PostiKit.h"
#include "ui/windows/RegolePannello.h"
#include "ui/windows/TestiPannello.h"

namespace zafolvi::ui {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

GruppoFormato::GruppoFormato(QueueModel& modello, QWidget* parent)
    : ContenutoGruppo(modello, parent) {
  formati_ = riga(posto("formato.formati"));
  titoloTiff_ = riga(new Etichetta(QString()));
  compressioneTiff_ = riga(posto("formato.compressioneTiff"));
  qualitaJpeg_ = riga(posto("formato.qualitaJpeg", 50));
  qualitaModerna_ = riga(posto("formato.qualitaModerna", 50));
  notaFormato_ = riga(new Spiegazione(QString()));
  titoloDNG_ = riga(new Etichetta(QString()));
  compressioneDNG_ = riga(posto("formato.compressioneDNG"));
  titoloCodifica_ = riga(new Etichetta(QString()));
  codifica_ = riga(posto("formato.codificaDNG"));
  qualitaDNG_ = riga(posto("formato.qualitaDNG", 50));
  testoDNG_ = riga(new Spiegazione(QString()));
  aggiornaTesti();
}

void GruppoFormato::aggiornaTesti() {
  titoloTiff_->setText(q(Testi::compressione()));
  titoloDNG_->setText(q(Testi::compressione()));
  titoloCodifica_->setText(q(Testi::codifica()));
}

void GruppoFormato::aggiorna(const ConversionSettings& s) {
  const Pannello::Righe r = Pannello::righe(s, false);
  mostra(titoloTiff_, r.compressioneTiff);
  mostra(compressioneTiff_, r.compressioneTiff);
  mostra(qualitaJpeg_, r.qualitaJpeg);
  mostra(qualitaModerna_, r.qualitaModerna);
  const auto nota = Pannello::notaFormato(s.format);
  if (nota) notaFormato_->setText(q(*nota));
  mostra(notaFormato_, r.qualitaModerna && nota);
  mostra(titoloDNG_, r.righeDNG);
  mostra(compressioneDNG_, r.righeDNG);
  mostra(titoloCodifica_, r.codificaDNG);
  mostra(codifica_, r.codificaDNG);
  mostra(qualitaDNG_, r.qualitaDNG);
  if (r.righeDNG) testoDNG_->setText(q(Pannello::testoDNG(s)));
  mostra(testoDNG_, r.righeDNG);
}

}  // namespace zafolvi::ui
