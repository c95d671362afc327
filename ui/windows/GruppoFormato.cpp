/*
 * Creates the rows for all formats up front, then lets mostraRighe() show those that suit the
 * current settings. Edits go into ConversionSettings through bindings, and Pannello::righe()
 * answers which rows apply. Two lists also change their entries while in use: the DNG compression
 * menu, where lossy can be disabled, and the encoding segments, whose labels depend on the
 * compression. Both are refilled only when a comparison with the entries on display finds a
 * difference.
 */
#include "ui/windows/GruppoFormato.h"

#include "core/EtichetteDNG.h"
#include "ui/kit/Caratteri.h"
#include "ui/kit/CursoreConTitolo.h"
#include "ui/windows/OmbreKit.h"
#include "ui/windows/RegolePannello.h"
#include "ui/windows/TestiPannello.h"

namespace zafolvi::ui {

namespace {

std::vector<VoceScelta<OutputFormat>> vociFormato() {
  std::vector<VoceScelta<OutputFormat>> v;
  for (OutputFormat f : allCases<OutputFormat>()) v.push_back({f, qs(breve(f))});
  return v;
}

// Lossy stays in the list when it is unavailable and is only marked inactive, so the number of
// entries is the same either way.
std::vector<VoceScelta<DNGCompression>> vociCompressione(bool perditaAttiva) {
  std::vector<VoceScelta<DNGCompression>> v;
  for (DNGCompression c : allCases<DNGCompression>())
    v.push_back({c, qs(label(c)), c != DNGCompression::lossy || perditaAttiva});
  return v;
}

// The 8-bit depth of lossy JPEG tiles shows in the encoding's own text.
std::vector<VoceScelta<DNGCodifica>> vociCodifica(DNGCompression compressione) {
  std::vector<VoceScelta<DNGCodifica>> v;
  for (DNGCodifica c : allCases<DNGCodifica>()) v.push_back({c, qs(label(c, compressione))});
  return v;
}

}  // namespace

GruppoFormato::GruppoFormato(QueueModel& modello, QWidget* parent)
    : ContenutoGruppo(modello, parent) {
  formati_ = new SegmentiRilievo<OutputFormat>(vociFormato(), legame(&ConversionSettings::format));
  formati_->setObjectName("formato.formati");
  riga(formati_, Ombre::di(formati_));

  titoloTiff_ = riga(new Etichetta(qs(Testi::compressione())));
  compressioneTiff_ = riga(
      new MenuRilievo<TiffCompression>({{TiffCompression::none, qs(label(TiffCompression::none))},
                                        {TiffCompression::lzw, qs(label(TiffCompression::lzw))}},
                                       legame(&ConversionSettings::tiffCompression)));
  compressioneTiff_->setObjectName("formato.compressioneTiff");

  qualitaJpeg_ = qualita(&ConversionSettings::jpegQuality, 0, "formato.qualitaJpeg");
  qualitaModerna_ = qualita(&ConversionSettings::qualitaModerna, 0.01, "formato.qualitaModerna");
  notaFormato_ = riga(new Spiegazione(QString()));

  titoloDNG_ = riga(new Etichetta(qs(Testi::compressione())));
  compressioneDNG_ = riga(new MenuRilievo<DNGCompression>(
      vociCompressione(true), {[this] { return Pannello::compressioneMostrata(impostazioni()); },
                               [this](DNGCompression c) {
                                 scrivi([&](ConversionSettings& s) { s.dngCompression = c; });
                               }}));
  compressioneDNG_->setObjectName("formato.compressioneDNG");
  titoloCodifica_ = riga(new Etichetta(qs(Testi::codifica())));
  // The lossless labels are just a starting point; mostraRighe() swaps them when the settings call
  // for others.
  codifica_ = new SegmentiRilievo<DNGCodifica>(vociCodifica(DNGCompression::lossless),
                                               legame(&ConversionSettings::dngCodifica));
  codifica_->setObjectName("formato.codifica");
  riga(codifica_, Ombre::di(codifica_));
  qualitaDNG_ = qualita(&ConversionSettings::dngQuality, 0, "formato.qualitaDNG");
  testoDNG_ = riga(new Spiegazione(QString()));
  testoDNG_->setObjectName("formato.testoDNG");
}

CursoreConTitolo* GruppoFormato::qualita(double ConversionSettings::*campo, double passo,
                                         const char* nome) {
  // The lambda copies the member pointer, so one helper serves three fields, each on a slider from
  // 0.5 to 1.
  auto* c = new CursoreConTitolo(
      qs(Testi::qualita()),
      [this, campo] { return qs(Pannello::testoValore(impostazioni().*campo)); }, legame(campo),
      0.5, 1, passo);
  c->setObjectName(nome);
  return riga(c, Ombre::di(c));
}

void GruppoFormato::mostraRighe(const ConversionSettings& s) {
  const Pannello::Righe r = Pannello::righe(s, false);
  mostra(titoloTiff_, r.compressioneTiff);
  mostra(compressioneTiff_, r.compressioneTiff);
  mostra(qualitaJpeg_, r.qualitaJpeg);
  mostra(qualitaModerna_, r.qualitaModerna);
  const auto nota = Pannello::notaFormato(s.format);
  if (nota) notaFormato_->setText(qs(*nota));
  // Both conditions are needed: the format must use the modern quality row and must have a note.
  mostra(notaFormato_, r.qualitaModerna && nota);

  mostra(titoloDNG_, r.righeDNG);
  mostra(compressioneDNG_, r.righeDNG);
  // Reads only the last entry, so it relies on lossy being the last DNGCompression case. The menu
  // starts with lossy active: if perditaAttiva is false, true != false refills it once, and the
  // next call finds false on both sides and leaves it alone.
  if (r.righeDNG && compressioneDNG_->voci().back().attiva != r.perditaAttiva)
    compressioneDNG_->impostaVoci(vociCompressione(r.perditaAttiva));
  mostra(titoloCodifica_, r.codificaDNG);
  mostra(codifica_, r.codificaDNG);
  if (r.codificaDNG) {
    auto voci = vociCodifica(s.dngCompression);
    // The first label stands for the whole set: if it matches, the segments are kept as they are.
    if (voci.front().testo != codifica_->voci().front().testo)
      codifica_->impostaVoci(std::move(voci));
  }
  mostra(qualitaDNG_, r.qualitaDNG);
  // The explanation is computed only while the DNG rows are shown; a hidden row keeps its previous
  // text.
  if (r.righeDNG) testoDNG_->setText(qs(Pannello::testoDNG(s)));
  mostra(testoDNG_, r.righeDNG);
}

}  // namespace zafolvi::ui
