/*
 * Lays out, measures and paints one queue row from a QueueItem, the column layout and a
 * ContestoRiga. disegnaRiga paints the surface, then takes each column's rectangle from cella and
 * its text from testoCella and hands both to the painter for that column. The geometry functions
 * are shared with the painters, so a change of offsets or gaps must be made on both sides.
 * ContestoRiga::caratteri is dereferenced without a test and must be set before painting.
 */
#include "ui/windows/RigaCoda.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>

#include "core/Lingua.h"
#include "ui/kit/Caratteri.h"
#include "ui/kit/Simboli.h"
#include "ui/kit/Superfici.h"
#include "ui/windows/BarraAvanzamento.h"
#include "ui/windows/MenuCoda.h"
#include "ui/windows/ServizioAnteprime.h"

namespace zafolvi::ui {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

bool eErrore(ItemStatus s) { return isError(s); }

// Gap between the symbol or bar and the status text. altezzaRiga subtracts it too, so that the
// measured wrapping is the one drawn.
constexpr double spazioStato = 8;

// Lines of an error message wrapped in `larghezza`.
int righeTesto(const QString& testo, const QFont& font, double larghezza) {
  QTextLayout layout(testo, font);
  QTextOption o;
  o.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(o);
  layout.beginLayout();
  int n = 0;
  while (true) {
    QTextLine l = layout.createLine();
    if (!l.isValid()) break;
    // A very narrow status column leaves a zero or negative width once symbol and gap are taken
    // off.
    l.setLineWidth(std::max(1.0, larghezza));
    ++n;
  }
  layout.endLayout();
  // Even an empty message takes the height of one line.
  return std::max(1, n);
}

void testo(QPainter& p, const QRectF& r, const QString& t, const QFont& f, const QColor& colore,
           Qt::TextElideMode elisione = Qt::ElideNone) {
  // Draws one line centred vertically in the cell. It is shortened only when the caller passes an
  // elide mode.
  p.setFont(f);
  p.setPen(colore);
  const QFontMetricsF fm(f);
  const QString mostrato = elisione == Qt::ElideNone ? t : fm.elidedText(t, elisione, r.width());
  // Natural size: the text may run past its cell; the row clips at its end.
  const QRectF dove(r.left(), r.center().y() - fm.height() / 2,
                    std::max(r.width(), fm.horizontalAdvance(mostrato) + 1), fm.height());
  p.drawText(dove, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, mostrato);
}

// Digits at one width each, so ISO values line up from row to row.
void cifreMonospaziate(QPainter& p, const QRectF& r, const QString& t, const QFont& f,
                       const QColor& colore) {
  p.setFont(f);
  p.setPen(colore);
  const QFontMetricsF fm(f);
  double passo = 0;
  // The widest digit sets the step for all ten; other characters keep their own width.
  for (char c = '0'; c <= '9'; ++c) passo = std::max(passo, fm.horizontalAdvance(QChar(c)));
  double x = r.left();
  for (QChar c : t) {
    const double w = c.isDigit() ? passo : fm.horizontalAdvance(c);
    p.drawText(QRectF(x, r.center().y() - fm.height() / 2, w, fm.height()),
               Qt::AlignHCenter | Qt::AlignVCenter, QString(c));
    x += w;
  }
}

void cellaNome(QPainter& p, const QRectF& r, const QString& nome, bool selezionata,
               const Miniatura* m, const ContestoRiga& c) {
  const QRectF mini = rettangoloMiniatura(r);
  disegnaMiniatura(p, mini, m, c.schema);
  // The name starts 10 after the thumbnail, and its width stops at 0 when the column is narrower
  // than that.
  const QRectF resto(mini.right() + 10, r.top(), std::max(0.0, r.right() - mini.right() - 10),
                     r.height());
  // Cut in the middle, so the end of the file name stays readable along with its start.
  testo(p, resto, nome, selezionata ? c.caratteri->nomeSelezionato : c.caratteri->nome,
        Rilievo::testo.in(c.schema), Qt::ElideMiddle);
}

void cellaStato(QPainter& p, const QRectF& r, ItemStatus s, const QString& t,
                const ContestoRiga& c) {
  const QFont& f = c.caratteri->testo;
  const QFontMetricsF fm(f);
  const double cy = r.center().y();
  const QRectF simbolo(r.left(), cy - MisureRiga::simbolo / 2, MisureRiga::simbolo,
                       MisureRiga::simbolo);
  const QRectF dopoSimbolo(simbolo.right() + spazioStato, r.top(),
                           std::max(0.0, r.right() - simbolo.right() - spazioStato), r.height());
  switch (s) {
    case ItemStatus::ready: {
      // The circle is 13 wide, not MisureRiga::simbolo, so the text rectangle is worked out from
      // it rather than taken from dopoSimbolo.
      const QRectF cerchio(r.left(), cy - 6.5, 13, 13);
      incavato(p, cerchio, Forma::cerchio(),
               ColoriIncavo{Qt::transparent, Rilievo::ombra.in(c.schema),
                            Rilievo::luce.in(c.schema), Rilievo::bordo.in(c.schema)});
      testo(
          p,
          QRectF(cerchio.right() + spazioStato, r.top(), r.width() - 13 - spazioStato, r.height()),
          t, f, Rilievo::testo2.in(c.schema), Qt::ElideRight);
      break;
    }
    case ItemStatus::converting: {
      const double tw = fm.horizontalAdvance(t);
      // The bar takes what the text leaves, within 40 to 70: a cell of 130 with a text of 60 gives
      // 130 - 60 - 8 = 62. Below 40 the bar stops shrinking and the text runs past the cell
      // instead.
      const double bw = std::clamp(r.width() - tw - spazioStato, 40.0, 70.0);
      const QRectF barra(r.left(), cy - BarraMisure::altezza / 2, bw, BarraMisure::altezza);
      // No fraction is passed; the drawing varies with c.secondi, so the list has to repaint with
      // a new time for the bar to move.
      disegnaBarraAvanzamento(p, barra, std::nullopt, c.schema, c.secondi);
      testo(p, QRectF(barra.right() + spazioStato, r.top(), tw + 1, r.height()), t, f,
            Rilievo::testo2.in(c.schema));
      break;
    }
    case ItemStatus::done: {
      disegnaSimbolo(p, Simbolo::spuntaCerchioPieno, simbolo, Rilievo::verde.in(c.schema));
      QFont grassetto = f;
      grassetto.setWeight(QFont::DemiBold);
      testo(p, dopoSimbolo, t, grassetto, Rilievo::verde.in(c.schema), Qt::ElideRight);
      break;
    }
    // Takes every status without a case above, so a new ItemStatus is drawn as an error until it
    // gets its own.
    default: {
      disegnaSimbolo(p, Simbolo::avvisoTriangolo, simbolo, Rilievo::rosso.in(c.schema));
      // The message wraps within the column rather than being cut.
      p.setFont(f);
      p.setPen(Rilievo::rosso.in(c.schema));
      // Same font, text and width as in altezzaRiga, which made the row tall enough for these
      // lines.
      const int righe = righeTesto(t, f, dopoSimbolo.width());
      const double h = righe * fm.lineSpacing();
      p.drawText(QRectF(dopoSimbolo.left(), cy - h / 2, dopoSimbolo.width(), h + 1),
                 Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, t);
      break;
    }
  }
}

void pillola(QPainter& p, const QRectF& cellaDemosaic, const QueueItem& item,
             const ContestoRiga& c) {
  // The rectangle is measured from testoPillola, the same text that testoCella returns for this
  // column, so the text and the chevron fit inside it.
  const QRectF r = rettangoloPillola(cellaDemosaic, item, c);
  inRilievo(p, r, Forma::capsula(), c.schema);
  const bool faint = !pillolaAttiva(item, c.inCorso);
  const QColor colore = (faint ? Rilievo::tenue : Rilievo::arancioTesto).in(c.schema);
  const QString t = q(testoCella(item, ColonnaCoda::demosaic, c.conA1));
  const QFontMetricsF fm(c.caratteri->pillola);
  const double tw = fm.horizontalAdvance(t);
  p.setFont(c.caratteri->pillola);
  p.setPen(colore);
  p.drawText(QRectF(r.left() + 10, r.top(), tw + 1, r.height()), Qt::AlignLeft | Qt::AlignVCenter,
             t);
  // The chevron follows the text by 6 and is 9 wide, matching the sum in rettangoloPillola.
  disegnaSimbolo(p, Simbolo::chevronGiu, QRectF(r.left() + 10 + tw + 6, r.center().y() - 4.5, 9, 9),
                 colore);
}

}  // namespace

CaratteriRiga::CaratteriRiga()
    : testo(fontKit(13)),
      nome(fontKit(13, QFont::Medium)),
      nomeSelezionato(fontKit(13, QFont::DemiBold)),
      pillola(fontKit(12.5)),
      chevron(fontKit(9, QFont::Bold)) {}

std::optional<QRectF> cella(const DisposizioneColonne& colonne, const QRectF& riga,
                            ColonnaCoda colonna) {
  // Walks the columns from the left margin, adding each width and the gap, until it meets the one
  // asked for. Cells are inset vertically by marginiY: a row of 46 gives cells 34 high.
  double x = riga.left() + MisureRiga::marginiX;
  for (const auto& [col, w] : colonne) {
    if (col == colonna)
      return QRectF(x, riga.top() + MisureRiga::marginiY, w,
                    riga.height() - 2 * MisureRiga::marginiY);
    x += w + Colonne::spazio;
  }
  return std::nullopt;
}

QRectF rettangoloMiniatura(const QRectF& c) {
  return {c.left(), c.center().y() - MisureRiga::miniaturaA / 2, MisureRiga::miniaturaL,
          MisureRiga::miniaturaA};
}

QRectF rettangoloPillola(const QRectF& c, const QueueItem& item, const ContestoRiga& ctx) {
  const QFontMetricsF fm(ctx.caratteri->pillola);
  // Margin, text, gap, chevron, margin: a text of 80 gives 10 + 80 + 6 + 9 + 10 = 115. The width
  // ignores the cell's own, so a long text can make the pill wider than its column.
  const double w = 10 + fm.horizontalAdvance(q(testoPillola(item, ctx.conA1))) + 6 + 9 + 10;
  return {c.left(), c.center().y() - MisureRiga::pillolaA / 2, w, MisureRiga::pillolaA};
}

double altezzaRiga(ItemStatus stato, double larghezzaStato, const CaratteriRiga& car) {
  // The taller of thumbnail and pill, 27, plus 12 of margins is 39, so the minimum of 46 decides
  // for a row without a wrapped message.
  double contenuto = std::max(MisureRiga::miniaturaA, MisureRiga::pillolaA);
  if (eErrore(stato) && larghezzaStato > 0) {
    // The width left for the message, the same as dopoSimbolo in cellaStato.
    const double w = larghezzaStato - MisureRiga::simbolo - spazioStato;
    const int righe = righeTesto(q(label(stato)), car.testo, w);
    // With a line spacing of 16, two lines need 32 + 12 = 44 and the row stays at 46; three need
    // 48 + 12 = 60.
    contenuto = std::max(contenuto, righe * QFontMetricsF(car.testo).lineSpacing());
  }
  // Rounded up to a whole number, so a fractional line spacing never cuts the last line.
  return std::max(MisureRiga::altezzaMinima, std::ceil(contenuto + 2 * MisureRiga::marginiY));
}

std::string testoCella(const QueueItem& item, ColonnaCoda colonna, bool conA1) {
  switch (colonna) {
    case ColonnaCoda::nome:
      return item.name();
    case ColonnaCoda::iso:
      return item.iso;
    case ColonnaCoda::spazioRaw:
      return item.spazioRaw;
    case ColonnaCoda::data:
      return item.shootingDate;
    case ColonnaCoda::formato:
      return breve(item.impostazioni.format);
    case ColonnaCoda::demosaic:
      return testoPillola(item, conA1);
    case ColonnaCoda::stato:
      // A short word while converting, because the bar shares the cell; the tooltip gives the full
      // label.
      return item.status == ItemStatus::converting ? T("In corso", "Converting")
                                                   : label(item.status);
    case ColonnaCoda::uscita:
      return item.outputName();
  }
  return {};
}

std::string suggerimentoCella(const QueueItem& item, ColonnaCoda colonna, bool conA1) {
  switch (colonna) {
    case ColonnaCoda::nome:
      return item.name();
    case ColonnaCoda::spazioRaw:
      return item.spazioRaw;
    case ColonnaCoda::demosaic:
      return suggerimentoPillola(item, conA1);
    case ColonnaCoda::stato:
      return label(item.status);
    case ColonnaCoda::uscita:
      return item.outputName();
    // ISO, date and format have no tooltip.
    default:
      return {};
  }
}

void disegnaMiniatura(QPainter& p, const QRectF& r, const Miniatura* m, Schema schema) {
  const Forma forma = Forma::arrotondata(6);
  // Pairs with the restore at the end, which brings back the row's clip after the clip path below
  // has replaced it.
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  if (!m) {
    incavato(p, r, forma,
             ColoriIncavo{Qt::transparent, Rilievo::ombra.in(schema), Rilievo::luce.in(schema),
                          Rilievo::bordo.in(schema)});
    disegnaSimbolo(p, Simbolo::foto, QRectF(r.center().x() - 6, r.center().y() - 5.5, 12, 11),
                   Rilievo::arancio.in(schema));
  } else {
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setClipPath(forma.percorso(r));
    // The picture is scaled to fill r whatever its own proportions.
    p.drawImage(r, m->riga);
    // The frame is drawn unclipped, or the clip path would eat into its edge. Moving it in by half
    // a pixel keeps the 1-wide pen inside r.
    p.setClipping(false);
    p.setPen(QPen(Rilievo::bordo.in(schema), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(forma.percorso(r.adjusted(0.5, 0.5, -0.5, -0.5)));
  }
  p.restore();
}

void disegnaRiga(QPainter& p, const QRectF& riga, const QueueItem& item,
                 const DisposizioneColonne& colonne, bool selezionata, const Miniatura* m,
                 const ContestoRiga& c) {
  const Forma forma = Forma::arrotondata(MisureRiga::raggio);
  // The surface is painted before the clip is set, so the clip does not cut its shading at the
  // edges.
  if (selezionata)
    incavato(p, riga, forma, c.schema);
  else
    inRilievo(p, riga, forma, c.schema);

  p.save();
  // The last column is cut at the row's end rather than overflowing it.
  p.setClipRect(riga.adjusted(MisureRiga::marginiX / 2, 0, -MisureRiga::marginiX / 2, 0));
  const QFont& f = c.caratteri->testo;
  for (const auto& [colonna, w] : colonne) {
    // Never empty here, since the column comes from the very layout that cella searches.
    const QRectF r = *cella(colonne, riga, colonna);
    const QString t = q(testoCella(item, colonna, c.conA1));
    switch (colonna) {
      case ColonnaCoda::nome:
        cellaNome(p, r, t, selezionata, m, c);
        break;
      case ColonnaCoda::iso:
        cifreMonospaziate(p, r, t, f, Rilievo::testo2.in(c.schema));
        break;
      case ColonnaCoda::spazioRaw:
        testo(p, r, t, f, Rilievo::tenue.in(c.schema), Qt::ElideRight);
        break;
      case ColonnaCoda::data:
        testo(p, r, t, f, Rilievo::tenue.in(c.schema));
        break;
      case ColonnaCoda::formato:
        testo(p, r, t, f, Rilievo::testo2.in(c.schema));
        break;
      case ColonnaCoda::demosaic:
        pillola(p, r, item, c);
        break;
      case ColonnaCoda::stato:
        cellaStato(p, r, item.status, t, c);
        break;
      case ColonnaCoda::uscita:
        // Like the file name, the output name loses its middle, so its ending stays visible.
        testo(p, r, t, f, Rilievo::tenue.in(c.schema), Qt::ElideMiddle);
        break;
    }
  }
  p.restore();
}

}  // namespace zafolvi::ui
