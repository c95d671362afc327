#include "core/DNGDaSensore.h"

#include <algorithm>
#include <cmath>

#include "core/DatiSensore.h"
#include "core/ExifReader.h"
#include "core/SviluppoSensore.h"
#include "encoders/DNGWriter.h"

namespace zafolvi {

void scriviDNGDaSensore(const RichiestaDNG& r, const platform::ImageMetadata& metadati,
                        const ConversionSettings& s) {
  DatiSensore dati = DatiSensore::leggi(r.sorgente);
  if (r.denoise) dati = senzaRumore(dati, *r.denoise);

  const double guadagno = std::exp2(r.esposizioneBase) * 1.3;
  const MetadatiDNG meta = metadatiDNG(metadati);
  const ExifDNG exif = leggiExifDNG(metadati, r.nomeFile);

  ImmagineSviluppata immagine;
  if (r.modo == ModoSensore::zaclear)
    immagine = zaclear(dati, s.hdLisciaIsoAlti, s.hdIncisivita, r.usaRete);
  else
    immagine = superpixel(dati);  // the image, or the mosaic's preview

  DescrizioneSensore descrizione;
  descrizione.colorMatrix = dati.colorMatrix;
  descrizione.versoSRGB = dati.versoSRGB;
  descrizione.orientamento = dati.orientamento;
  descrizione.nomeFotocamera = dati.nomeFotocamera();
  descrizione.guadagnoAnteprima = guadagno;
  descrizione.ritaglio = dati.ritaglio;
  descrizione.aspettoPixel = dati.aspettoPixel;  // superpixel halves both sides: the same shape
  const bool intermedio = r.scopo == ScopoDNG::intermedio;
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

  DNGWriter::Parametri p;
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
  if (r.modo == ModoSensore::mosaico) {
    p.anteprima = DNGWriter::Anteprima{immagine.rgb, immagine.w, immagine.h};
    DNGWriter::write(dati.cfa, dati.larghezza, dati.altezza, p, r.destinazione);
  } else {
    DNGWriter::write(immagine.rgb, immagine.w, immagine.h, p, r.destinazione);
  }
}

}  // namespace zafolvi
