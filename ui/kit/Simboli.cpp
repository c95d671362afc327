/*
 * Builds a vector path for each Simbolo, paints it in one colour inside a given rectangle, and
 * converts symbols to and from their text names. The enum's numeric value ties this together: it
 * indexes the name table and the path table and selects the case that builds the shape. All paths
 * are built on the first request, kept in a function-local static and handed out by reference, so
 * later draws just transform and fill them. The helpers before the switch make the lines, outlines
 * and basic shapes that its cases combine.
 */
#include "ui/kit/Simboli.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <QTransform>
#include <array>
#include <cmath>

namespace zafolvi::ui {

// Every symbol is one filled path drawn on a 24-unit square: lines are
// stroked into outlines first and cut-outs (the check in a filled circle, the
// "!" in the triangle) are subtracted, so a symbol paints in one colour with
// one fill and scales to any size. Line weights of 2 units keep 1-pixel lines
// at the smallest size the windows use (12 px).

namespace {
// Entry i names Simbolo(i), so the order must match the enum. A new symbol needs an entry here, an
// enumerator, a higher numeroSimboli and a case in costruisci.
constexpr std::array<std::string_view, numeroSimboli> nomi{"chevron.down",
                                                           "photo",
                                                           "photo.on.rectangle.angled",
                                                           "checkmark.circle.fill",
                                                           "exclamationmark.triangle.fill",
                                                           "checkmark.circle",
                                                           "info.circle",
                                                           "line.3.horizontal",
                                                           "folder",
                                                           "arrow.triangle.2.circlepath.camera",
                                                           "play.fill",
                                                           "pause.fill",
                                                           "stop.fill",
                                                           "plus",
                                                           "trash",
                                                           "gearshape",
                                                           "arrow.down.circle.fill"};

constexpr qreal kTratto = 2;

// The result is an area that reaches half of `larghezza` beyond the line on both sides and past
// its ends: a line from x 4 to 20 at width 2 covers 3 to 21.
QPainterPath tratto(const QPainterPath& linea, qreal larghezza = kTratto) {
  QPainterPathStroker s;
  s.setWidth(larghezza);
  s.setCapStyle(Qt::RoundCap);
  s.setJoinStyle(Qt::RoundJoin);
  return s.createStroke(linea).simplified();
}

// The line stays open; callers that need an area close it themselves. An empty list gives an empty
// path.
QPainterPath spezzata(std::initializer_list<QPointF> punti) {
  QPainterPath p;
  bool primo = true;
  for (const QPointF& q : punti) {
    if (primo)
      p.moveTo(q);
    else
      p.lineTo(q);
    primo = false;
  }
  return p;
}

QPainterPath cerchio(QPointF c, qreal r) {
  QPainterPath p;
  p.addEllipse(c, r, r);
  return p;
}

QPainterPath rettangolo(const QRectF& r, qreal raggio) {
  QPainterPath p;
  p.addRoundedRect(r, raggio, raggio);
  return p;
}

QPainterPath spunta() { return spezzata({{7.4, 12.4}, {10.6, 15.6}, {16.6, 8.6}}); }

QPainterPath foto(const QRectF& cornice) {
  // A frame with a sun and two hills, scaled into `cornice`.
  const QRectF base(3, 5, 18, 14);
  // The last call applies first: `base` moves to the origin, is scaled, then moves to the corner
  // of `cornice`.
  QTransform t;
  t.translate(cornice.left(), cornice.top());
  t.scale(cornice.width() / base.width(), cornice.height() / base.height());
  t.translate(-base.left(), -base.top());
  // Insetting by 1, half the line weight, puts the frame's outer edge exactly on `base`, hence on
  // `cornice`. The stroke is scaled with the rest: in a 16 × 12.5 frame the 2-unit line becomes
  // about 1.8.
  QPainterPath p = tratto(rettangolo(base.adjusted(1, 1, -1, -1), 2.5));
  QPainterPath colline;
  colline.moveTo(5.5, 17);
  colline.lineTo(10, 11.5);
  colline.lineTo(13.2, 15);
  colline.lineTo(15.4, 12.8);
  colline.lineTo(18.5, 17);
  colline.closeSubpath();
  p.addPath(colline);
  p.addPath(cerchio({15.6, 9.2}, 1.6));
  return t.map(p);
}

// `punta` is where the head's local origin goes: the tip lies 3 units beyond it and the back edge
// 2 units behind, so the head overlaps the end of a line drawn to that point.
QPainterPath freccia(QPointF punta, qreal angolo) {
  // A filled arrowhead pointing along `angolo` (degrees, y down).
  QPainterPath p;
  p.moveTo(3, 0);
  p.lineTo(-2, -3);
  p.lineTo(-2, 3);
  p.closeSubpath();
  QTransform t;
  t.translate(punta.x(), punta.y());
  t.rotate(angolo);
  return t.map(p);
}

// Angles are degrees counter-clockwise from 3 o'clock, so a negative `ampiezza` runs clockwise.
// Without arcMoveTo the path would begin with a line from (0, 0).
QPainterPath arco(QPointF c, qreal r, qreal da, qreal ampiezza) {
  QPainterPath p;
  const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
  p.arcMoveTo(box, da);
  p.arcTo(box, da, ampiezza);
  return p;
}

QPainterPath costruisci(Simbolo s) {
  QPainterPath p;
  // With the default odd-even rule, areas where two added pieces overlap would turn into holes.
  p.setFillRule(Qt::WindingFill);
  switch (s) {
    case Simbolo::chevronGiu:
      return tratto(spezzata({{5, 9}, {12, 16}, {19, 9}}), 2.4);
    case Simbolo::foto:
      return foto({2, 4, 20, 16});
    case Simbolo::fotoSuRettangolo: {
      // A photo in front of a tilted print.
      QTransform t;
      t.translate(14, 9.5);
      t.rotate(-12);
      // The rectangle is centred on the origin, so it tilts about its own centre before moving to
      // (14, 9.5).
      QPainterPath dietro = tratto(t.map(rettangolo({-7.5, -5.5, 15, 11}, 2)));
      const QRectF davanti(1.5, 9, 16, 12.5);
      // Cuts a gap of 1.2 units around the front photo. In a single colour the two frames would
      // otherwise run together, so this must come before they are merged.
      dietro = dietro.subtracted(rettangolo(davanti.adjusted(-1.2, -1.2, 1.2, 1.2), 3));
      p.addPath(dietro);
      p.addPath(foto(davanti));
      return p.simplified();
    }
    case Simbolo::spuntaCerchioPieno:
      return cerchio({12, 12}, 10).subtracted(tratto(spunta(), 2.4));
    case Simbolo::avvisoTriangolo: {
      QPainterPath triangolo = spezzata({{12, 3.5}, {21.5, 19.8}, {2.5, 19.8}});
      triangolo.closeSubpath();
      // Rounded corners: the triangle with a thick round-joined outline.
      QPainterPath pieno = triangolo.united(tratto(triangolo, 3));
      // With its round caps the bar spans y 7.85 to 14.75 and the dot 15.6 to 18.2, which leaves
      // 0.85 between them.
      pieno = pieno.subtracted(tratto(spezzata({{12, 9}, {12, 13.6}}), 2.3));
      return pieno.subtracted(cerchio({12, 16.9}, 1.3));
    }
    case Simbolo::spuntaCerchio:
      p.addPath(tratto(cerchio({12, 12}, 9.5)));
      p.addPath(tratto(spunta(), 2.2));
      return p.simplified();
    case Simbolo::infoCerchio:
      p.addPath(tratto(cerchio({12, 12}, 9.5)));
      p.addPath(cerchio({12, 7.6}, 1.4));
      p.addPath(tratto(spezzata({{10.2, 10.6}, {12, 10.6}, {12, 16.6}}), 2.2));
      p.addPath(tratto(spezzata({{9.8, 16.8}, {14.2, 16.8}}), 1.8));
      return p.simplified();
    case Simbolo::treLinee:
      for (qreal y : {6.0, 12.0, 18.0}) p.addPath(tratto(spezzata({{4, y}, {20, y}})));
      return p.simplified();
    case Simbolo::cartella: {
      QPainterPath contorno =
          spezzata({{3, 18.5}, {3, 6.5}, {9.2, 6.5}, {11.2, 8.6}, {21, 8.6}, {21, 18.5}});
      contorno.closeSubpath();
      p.addPath(tratto(contorno));
      p.addPath(tratto(spezzata({{3, 11.2}, {21, 11.2}}), 1.8));
      return p.simplified();
    }
    case Simbolo::fotocameraCiclo: {
      // Two arrows chasing each other round a small camera.
      const QPointF c(12, 12);
      // The sweep ends at 160 - 120 = 40 degrees, so the head sits at the 40-degree point, about
      // (19.3, 5.9). The sine is subtracted because arc angles run counter-clockwise while y grows
      // downwards. The second arc is the same half a turn away.
      p.addPath(tratto(arco(c, 9.5, 160, -120), 1.8));
      p.addPath(freccia({12 + 9.5 * std::cos(qDegreesToRadians(40.0)),
                         12 - 9.5 * std::sin(qDegreesToRadians(40.0))},
                        130));
      p.addPath(tratto(arco(c, 9.5, -20, -120), 1.8));
      p.addPath(freccia({12 + 9.5 * std::cos(qDegreesToRadians(-140.0)),
                         12 - 9.5 * std::sin(qDegreesToRadians(-140.0))},
                        -50));
      QPainterPath camera = rettangolo({6.8, 9.2, 10.4, 7.4}, 1.6);
      camera = camera.united(rettangolo({9.6, 7.6, 4.8, 2.4}, 0.8));
      camera = camera.subtracted(cerchio({12, 12.9}, 2.2));
      p.addPath(camera);
      return p.simplified();
    }
    case Simbolo::play: {
      QPainterPath t = spezzata({{7.5, 5}, {19, 12}, {7.5, 19}});
      t.closeSubpath();
      // Uniting the triangle with its own outline rounds the corners and grows it by 1 unit: x 7.5
      // to 19 becomes 6.5 to 20.
      return t.united(tratto(t, 2));
    }
    case Simbolo::pausa:
      p.addPath(rettangolo({6, 4.5, 4, 15}, 1.2));
      p.addPath(rettangolo({14, 4.5, 4, 15}, 1.2));
      // The bars cover x 6 to 10 and 14 to 18, so there is no overlap to merge.
      return p;
    case Simbolo::stop:
      return rettangolo({5, 5, 14, 14}, 2.8);
    case Simbolo::piu:
      p.addPath(tratto(spezzata({{4, 12}, {20, 12}}), 2.2));
      p.addPath(tratto(spezzata({{12, 4}, {12, 20}}), 2.2));
      return p.simplified();
    case Simbolo::cestino:
      p.addPath(tratto(spezzata({{3.5, 6.2}, {20.5, 6.2}}), 1.9));
      p.addPath(tratto(spezzata({{9, 6.2}, {9.4, 3.5}, {14.6, 3.5}, {15, 6.2}}), 1.8));
      p.addPath(tratto(spezzata({{5.8, 6.2}, {7, 20.5}, {17, 20.5}, {18.2, 6.2}}), 1.9));
      p.addPath(tratto(spezzata({{10, 9.8}, {10.2, 17.2}}), 1.6));
      p.addPath(tratto(spezzata({{14, 9.8}, {13.8, 17.2}}), 1.6));
      return p.simplified();
    case Simbolo::ingranaggio: {
      // Eight teeth on a ring, outlined like the other line symbols.
      QPainterPath ruota;
      constexpr int denti = 8;
      for (int i = 0; i < denti * 4; ++i) {
        // i / 4 is the tooth and i % 4 its corner. The corners lie at 0, 0.18, 0.64 and 0.82 of a
        // 45-degree step, so the first tooth has 0, 8.1, 28.8 and 36.9 degrees with radii 7.4,
        // 9.8, 9.8 and 7.4; the next starts at 45.
        const qreal a =
            qDegreesToRadians(360.0 * (i / 4 + 0.18 * (i % 4) + (i % 4 > 1) * 0.28) / denti);
        const qreal r = (i % 4 == 1 || i % 4 == 2) ? 9.8 : 7.4;
        const QPointF q(12 + r * std::cos(a), 12 + r * std::sin(a));
        if (i == 0)
          ruota.moveTo(q);
        else
          ruota.lineTo(q);
      }
      ruota.closeSubpath();
      p.addPath(tratto(ruota, 1.8));
      p.addPath(tratto(cerchio({12, 12}, 3.2), 1.8));
      return p.simplified();
    }
    case Simbolo::frecciaGiuCerchio: {
      QPainterPath f = tratto(spezzata({{12, 6.5}, {12, 16.5}}), 2.4);
      f.addPath(tratto(spezzata({{7.6, 12.4}, {12, 16.8}, {16.4, 12.4}}), 2.4));
      return cerchio({12, 12}, 10).subtracted(f.simplified());
    }
  }
  // A value without a case ends here with an empty path, which draws nothing.
  return p;
}

// Initialised once, even when threads race for the first call. The references stay valid until the
// program exits.
const std::array<QPainterPath, numeroSimboli>& percorsi() {
  static const std::array<QPainterPath, numeroSimboli> tutti = [] {
    std::array<QPainterPath, numeroSimboli> a;
    for (int i = 0; i < numeroSimboli; ++i) a[std::size_t(i)] = costruisci(Simbolo(i));
    return a;
  }();
  return tutti;
}
}  // namespace

// Names must match in full and in case; an unknown one gives nullopt.
std::optional<Simbolo> simboloDaNome(std::string_view nome) {
  for (int i = 0; i < numeroSimboli; ++i)
    if (nomi[std::size_t(i)] == nome) return Simbolo(i);
  return std::nullopt;
}

std::string_view nomeSimbolo(Simbolo s) { return nomi[std::size_t(s)]; }

const QPainterPath& percorsoSimbolo(Simbolo s) { return percorsi()[std::size_t(s)]; }

// Maps the centre (12, 12) of the symbol's square to the centre of `r`. For a 48 × 36 rectangle at
// the origin the scale is 36 / 24 = 1.5 and the square covers x 6 to 42. An empty rectangle draws
// nothing, and the caller's painter state is restored.
void disegnaSimbolo(QPainter& p, Simbolo s, const QRectF& r, const QColor& colore) {
  const qreal lato = std::min(r.width(), r.height());
  if (lato <= 0) return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(r.center());
  p.scale(lato / 24, lato / 24);
  p.translate(-12, -12);
  p.fillPath(percorsoSimbolo(s), colore);
  p.restore();
}

}  // namespace zafolvi::ui
