#include "ui/kit/ImmagineSuperficie.h"

#include <QPainter>
#include <cmath>
#include <functional>

#include "ui/kit/Sfocatura.h"

namespace zafolvi::ui {

namespace {
// The sunken surface's bands: the outline stroked 5 pt wide, blurred with
// radius 2.5 and moved 2.5 pt towards the lit or the shaded side.
constexpr double kLarghezzaBanda = 5;
constexpr double kRaggioBanda = 2.5;
constexpr double kScartoBanda = 2.5;

QRectF rettangoloForma(const ChiaveSuperficie& c, int m) {
  return {m + c.faseX / 4.0, m + c.faseY / 4.0, c.larghezza / 4.0, c.altezza / 4.0};
}

// The shape of the key in device pixels of the image.
Forma formaInPixel(const ChiaveSuperficie& c) { return {c.tipo, qreal(c.raggio) * c.scala}; }

PianoCopertura copertura(const QImage& img) {
  PianoCopertura p(img.width(), img.height());
  for (int y = 0; y < img.height(); ++y) {
    const uchar* riga = img.constScanLine(y);
    for (int x = 0; x < img.width(); ++x) p(x, y) = riga[x] / 255.f;
  }
  return p;
}

// Antialiased coverage of a filled path, or of its stroke when `tratto` > 0.
PianoCopertura rasterizza(const QPainterPath& path, int w, int h, double tratto = 0) {
  QImage img(w, h, QImage::Format_Alpha8);
  img.fill(0);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  if (tratto > 0) {
    p.setPen(QPen(Qt::black, tratto));
    p.setBrush(Qt::NoBrush);
  } else {
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
  }
  p.drawPath(path);
  p.end();
  return copertura(img);
}

// Premultiplied colour with float channels.
struct Pixel {
  float r = 0, g = 0, b = 0, a = 0;
};

Pixel premoltiplicato(QRgb c, float copertura) {
  const float a = qAlpha(c) / 255.f * copertura;
  return {qRed(c) / 255.f * a, qGreen(c) / 255.f * a, qBlue(c) / 255.f * a, a};
}

void sopra(Pixel& dst, const Pixel& src) {
  const float k = 1 - src.a;
  dst = {src.r + dst.r * k, src.g + dst.g * k, src.b + dst.b * k, src.a + dst.a * k};
}

uint byte(float v) { return uint(std::clamp(v, 0.f, 1.f) * 255 + 0.5f); }

Pixel daImmagine(QRgb p) {
  return {qRed(p) / 255.f, qGreen(p) / 255.f, qBlue(p) / 255.f, qAlpha(p) / 255.f};
}

QRgb inImmagine(const Pixel& p) { return qRgba(byte(p.r), byte(p.g), byte(p.b), byte(p.a)); }

// Lays `colore` at coverage `strato` over every pixel of `img` (premultiplied).
void stendi(QImage& img, const PianoCopertura& strato, QRgb colore) {
  for (int y = 0; y < img.height(); ++y) {
    auto* riga = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      const float s = strato(x, y);
      if (s <= 0) continue;
      Pixel d = daImmagine(riga[x]);
      sopra(d, premoltiplicato(colore, s));
      riga[x] = inImmagine(d);
    }
  }
}

void riempiEBorda(QImage& img, const ChiaveSuperficie& c, int m) {
  const QRectF r = rettangoloForma(c, m);
  const Forma f = formaInPixel(c);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor::fromRgba(c.fondo));
  if (!c.incavata) p.drawPath(f.percorso(r));
  p.setBrush(Qt::NoBrush);
  // The border lies wholly inside the outline: stroked on the outline moved
  // half its width inwards.
  const qreal b = c.scala;
  p.setPen(QPen(QColor::fromRgba(c.bordo), b));
  p.drawPath(f.percorsoRientrato(r, b / 2));
}

void disegnaRilievo(QImage& img, const ChiaveSuperficie& c, int m) {
  const auto [raggio, scarto] = ombraRilievo(c.forte);
  const double sigma = sigmaDaRaggio(raggio) * c.scala;
  const double d = scarto * c.scala;
  const PianoCopertura a =
      rasterizza(formaInPixel(c).percorso(rettangoloForma(c, m)), img.width(), img.height());
  // The dark shadow is cast by the fill; the light one by the fill together
  // with the dark shadow, as each shadow is cast by everything drawn so far.
  const PianoCopertura scura = sfocaESposta(a, sigma, d, d);
  PianoCopertura insieme = a;
  for (std::size_t i = 0; i < insieme.valori.size(); ++i)
    insieme.valori[i] = a.valori[i] + scura.valori[i] * (1 - a.valori[i]);
  const PianoCopertura chiara = sfocaESposta(insieme, sigma, -d, -d);
  for (int y = 0; y < img.height(); ++y) {
    auto* riga = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      Pixel px = premoltiplicato(c.luce, chiara(x, y));
      sopra(px, premoltiplicato(c.ombra, scura(x, y)));
      riga[x] = inImmagine(px);
    }
  }
  riempiEBorda(img, c, m);
}

void disegnaIncavo(QImage& img, const ChiaveSuperficie& c, int m) {
  const QRectF r = rettangoloForma(c, m);
  const QPainterPath path = formaInPixel(c).percorso(r);
  {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(c.fondo));
    p.drawPath(path);
  }
  const double sigma = sigmaDaRaggio(kRaggioBanda) * c.scala;
  const double d = kScartoBanda * c.scala;
  const PianoCopertura a = rasterizza(path, img.width(), img.height());
  const PianoCopertura tratto =
      rasterizza(path, img.width(), img.height(), kLarghezzaBanda * c.scala);
  auto banda = [&](double scarto) {
    PianoCopertura b = sfocaESposta(tratto, sigma, scarto, scarto);
    for (std::size_t i = 0; i < b.valori.size(); ++i) b.valori[i] *= a.valori[i];
    return b;
  };
  stendi(img, banda(d), c.ombra);
  stendi(img, banda(-d), c.luce);
  riempiEBorda(img, c, m);
}
}  // namespace

std::size_t HashChiaveSuperficie::operator()(const ChiaveSuperficie& c) const {
  std::size_t h = 1469598103934665603ull;
  auto mescola = [&h](std::size_t v) { h = (h ^ v) * 1099511628211ull; };
  mescola(std::size_t(c.tipo));
  mescola(std::hash<float>{}(c.raggio));
  mescola(std::size_t(c.incavata) << 1 | std::size_t(c.forte));
  mescola(c.fondo);
  mescola(c.ombra);
  mescola(c.luce);
  mescola(c.bordo);
  mescola(std::hash<float>{}(c.scala));
  mescola(std::size_t(c.faseX) << 8 | std::size_t(c.faseY));
  mescola(std::size_t(c.larghezza) << 32 | std::size_t(c.altezza));
  return h;
}

OmbraRilievo ombraRilievo(bool forte) { return forte ? OmbraRilievo{7, 6} : OmbraRilievo{3.5, 3}; }

double sigmaDaRaggio(double raggio) { return raggio / 2; }

double margineOmbraRilievo(bool forte) {
  const auto [raggio, scarto] = ombraRilievo(forte);
  return scarto + 3 * sigmaDaRaggio(raggio);
}

int margineImmagine(const ChiaveSuperficie& c) {
  if (c.incavata) return 0;
  return int(std::ceil(margineOmbraRilievo(c.forte) * c.scala)) + 1;
}

int latoStirabile(const ChiaveSuperficie& c, bool orizzontale) {
  if (c.tipo == Forma::Tipo::cerchio) return 0;
  const QRectF r(0, 0, c.larghezza / 4.0, c.altezza / 4.0);
  const double angolo = formaInPixel(c).estensioneAngolo(r);
  double portata;
  if (c.incavata) {
    portata = (kScartoBanda + kLarghezzaBanda / 2) * c.scala +
              portataSfocatura(sigmaDaRaggio(kRaggioBanda) * c.scala);
  } else {
    const auto [raggio, scarto] = ombraRilievo(c.forte);
    portata = 2 * scarto * c.scala + 2 * portataSfocatura(sigmaDaRaggio(raggio) * c.scala);
  }
  // Both ends bend over `angolo + portata`; two more pixels keep the middle
  // clear of antialiasing, and the fraction of the real side is kept so the
  // far edge lands where it does on the real shape.
  const int lato = orizzontale ? c.larghezza : c.altezza;
  return 4 * (2 * int(std::ceil(angolo + portata)) + 3) + (lato % 4);
}

QImage rendiSuperficie(const ChiaveSuperficie& c) {
  const int m = margineImmagine(c);
  auto immagine = [&c](int margine) {
    const int w = int(std::ceil(margine + (c.faseX + c.larghezza) / 4.0)) + margine;
    const int h = int(std::ceil(margine + (c.faseY + c.altezza) / 4.0)) + margine;
    QImage img(std::max(w, 1), std::max(h, 1), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
  };
  if (c.incavata) {
    QImage img = immagine(m);
    disegnaIncavo(img, c, m);
    return img;
  }
  // The shadows are computed with room for both blurs' whole kernels, then
  // cut to the margin beyond which they no longer change a pixel.
  const auto [raggio, scarto] = ombraRilievo(c.forte);
  const int calcolo =
      int(std::ceil(scarto * c.scala)) + 2 * portataSfocatura(sigmaDaRaggio(raggio) * c.scala) + 1;
  QImage img = immagine(calcolo);
  disegnaRilievo(img, c, calcolo);
  const int tolto = calcolo - m;
  return img.copy(tolto, tolto, img.width() - 2 * tolto, img.height() - 2 * tolto);
}

}  // namespace zafolvi::ui
