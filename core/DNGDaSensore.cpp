#include "core/DNGDaSensore.h"

#include <algorithm>
#include <cmath>

#include "core/DatiSensore.h"
#include "core/ExifReader.h"
#include "core/SviluppoSensore.h"
#include "platform/RiservaMappe.h"

namespace zafolvi {

namespace {

// The samples of one DNG from the sensor data and what the writer needs
// besides them.
struct Preparato {
  std::vector<std::uint16_t> campioni;  // the mosaic, or the developed image
  int w = 0, h = 0;
  std::vector<std::uint16_t> anteprima;  // a mosaic's preview image
  DNGWriter::Parametri p;
};

Preparato prepara(const RichiestaDNG& r, const platform::ImageMetadata& metadati,
                  const ConversionSettings& s) {
  // The planes of the development reuse each other's pages (and those of the
  // other files of a batch developed meanwhile); the writing after it keeps none.
  const platform::UsoRiserva riserva;
  DatiSensore dati = DatiSensore::leggi(r.sorgente);
  if (r.denoise) dati = senzaRumore(std::move(dati), *r.denoise);

  const double guadagno = std::exp2(r.esposizioneBase) * 1.3;
  const MetadatiDNG meta = metadatiDNG(metadati);
  const ExifDNG exif = leggiExifDNG(metadati, r.nomeFile);
  const bool intermedio = r.scopo == ScopoDNG::intermedio;

  // The image, or the mosaic's preview (which a DNG no one looks at goes without).
  ImmagineSviluppata immagine;
  if (r.modo == ModoSensore::zaclear)
    immagine = zaclearLiberando(dati, s.hdLisciaIsoAlti, s.hdIncisivita, r.usaRete);
  else if (r.modo == ModoSensore::superpixel || !intermedio)
    immagine = superpixel(dati);

  DescrizioneSensore descrizione;
  descrizione.colorMatrix = dati.colorMatrix;
  descrizione.versoSRGB = dati.versoSRGB;
  descrizione.orientamento = dati.orientamento;
  descrizione.nomeFotocamera = dati.nomeFotocamera();
  descrizione.guadagnoAnteprima = guadagno;
  descrizione.ritaglio = dati.ritaglio;
  descrizione.aspettoPixel = dati.aspettoPixel;  // superpixel halves both sides: the same shape
  if (r.modo == ModoSensore::superpixel) {
    const Ritaglio c = dati.ritaglio;
    descrizione.ritaglio = {c.x / 2, c.y / 2, std::min(c.w / 2, immagine.w - c.x / 2),
                            std::min(c.h / 2, immagine.h - c.y / 2)};
  }
  if (r.modo == ModoSensore::mosaico) {
    descrizione.cfa = DescrizioneCFA{dati.pattern, dati.nero, dati.bianco};
  } else if (intermedio) {
    descrizione.esposizioneBase = r.esposizioneBase;
  }

  Preparato out;
  DNGWriter::Parametri& p = out.p;
  p.make = meta.make;
  p.model = meta.model;
  p.dateTime = meta.dateTime;
  p.asShotNeutral.assign(dati.neutro.begin(), dati.neutro.end());
  p.compression = intermedio ? DNGCompression::none : s.dngCompression;
  p.codifica = intermedio ? DNGCodifica::jpeg : s.dngCodifica;
  p.quality = intermedio ? 1.0 : s.dngQuality;
  p.sensore = descrizione;
  p.exif = exif;
  p.margineLuci = 0;
  p.guadagnoAnteprima = 1.0;
  p.anteprime = !intermedio;
  if (r.modo == ModoSensore::mosaico) {
    out.campioni = std::move(dati.cfa);
    out.w = dati.larghezza;
    out.h = dati.altezza;
    if (!intermedio) {
      out.anteprima = std::move(immagine.rgb);
      p.anteprima = DNGWriter::Anteprima{out.anteprima, immagine.w, immagine.h};
    }
  } else {
    out.campioni = std::move(immagine.rgb);
    out.w = immagine.w;
    out.h = immagine.h;
  }
  return out;
}

}  // namespace

void scriviDNGDaSensore(const RichiestaDNG& r, const platform::ImageMetadata& metadati,
                        const ConversionSettings& s) {
  const Preparato x = prepara(r, metadati, s);
  DNGWriter::write(x.campioni, x.w, x.h, x.p, r.destinazione);
}

std::unique_ptr<DNGIntermedio> dngIntermedio(const RichiestaDNG& r,
                                             const platform::ImageMetadata& metadati,
                                             const ConversionSettings& s) {
  RichiestaDNG intermedia = r;
  intermedia.scopo = ScopoDNG::intermedio;
  Preparato x = prepara(intermedia, metadati, s);
  auto out = std::make_unique<DNGIntermedio>();
  out->campioni = std::move(x.campioni);
  out->file = DNGWriter::inMemoria(out->campioni, x.w, x.h, x.p);
  out->memoria.parts = out->file.parti;
  return out;
}

}  // namespace zafolvi
