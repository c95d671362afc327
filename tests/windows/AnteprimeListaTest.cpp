// Thumbnails in the list: the samples' pictures appear, broken files keep the
// placeholder without being decoded again, and a row that scrolls away and
// back shows its own file's picture.
#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <condition_variable>
#include <mutex>

#include "tests/windows/BancoLista.h"
#include "ui/windows/AnteprimaSopra.h"
#include "ui/windows/RigaCoda.h"

using namespace zafolvi;
using namespace zafolvi::ui;
using namespace zafolvi::test;
using Stato = ServizioAnteprime::Stato;

namespace {

// Averages each channel separately over r. The bottom and right edges of a QRect are inclusive, so
// both loops use <=. r must be non-empty, since n is the divisor, and must lie inside img.
QColor media(const QImage& img, const QRect& r) {
  double c[3] = {0, 0, 0};
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      const QColor p(img.pixel(x, y));
      c[0] += p.red();
      c[1] += p.green();
      c[2] += p.blue();
      ++n;
    }
  return QColor(int(c[0] / n), int(c[1] / n), int(c[2] / n));
}

class AnteprimeLista : public BancoLista {
 protected:
  // Each call grabs the whole view anew and reads one pixel at the middle of the thumbnail, which
  // stands for the picture when that is one flat colour.
  QColor colorePixel(int riga) {
    const QImage img = vista()->grab().toImage();
    return QColor(img.pixel(lista->rettangoloMiniatura(riga).center().toPoint()));
  }
};

// Loads the whole sample folder, checks every row against its expected state and pixels, then
// shows that hovering over a failed row leaves the load counter alone.
TEST_F(AnteprimeLista, SamplesShowTheirPicturesAndBrokenFilesThePlaceholderWithoutRetrying) {
  crea();
  model->add({std::string(ZAFOLVI_TESTDATA_DIR)});
  const auto& items = model->items();
  // Decoding ends in its own time, so the test waits until no item is absent or loading. What
  // remains is a final state, and the pixels and counters below can be compared.
  ASSERT_TRUE(aspetta([&] {
    QApplication::processEvents();
    for (const auto& i : items)
      if (anteprime->stato(i.url) == Stato::inCaricamento ||
          anteprime->stato(i.url) == Stato::assente)
        return false;
    return true;
  }));
  const std::set<std::string> rotti{"canon-powershot-s40-stripped.crw", "nikon-d70-stripped.nef",
                                    "apple-iphone-12-pro-truncated.dng"};
  salva(foto(), "lista-campioni-anteprime-scuro");
  // One grab serves all the regions, so every thumbnail is compared from the same paint.
  const QImage schermo = vista()->grab().toImage();
  auto regione = [&](std::size_t i) {
    return schermo.copy(lista->rettangoloMiniatura(int(i)).toAlignedRect());
  };
  std::optional<QImage> segnaposto;
  for (std::size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(items[i].name());
    const bool rotto = rotti.count(items[i].name()) > 0;
    EXPECT_EQ(anteprime->stato(items[i].url), rotto ? Stato::fallita : Stato::pronta);
    if (rotto) {
      // Every broken file shows the same placeholder.
      if (!segnaposto) segnaposto = regione(i);
      // The first broken row supplies the reference and matches itself; the later ones do the real
      // comparing, pixel by pixel.
      EXPECT_EQ(regione(i), *segnaposto);
    } else {
      // The picture: on average the colours of the row copy.
      const Miniatura* m = anteprime->richiedi(items[i].url);
      ASSERT_NE(m, nullptr);
      // Edges are trimmed from both the row copy and the screen region, so a border cannot shift
      // the averages. The tolerance of 12 levels out of 255 leaves room for scaling.
      const QColor atteso = media(m->riga, m->riga.rect().adjusted(6, 6, -6, -6));
      const QColor visto =
          media(schermo, lista->rettangoloMiniatura(int(i)).toAlignedRect().adjusted(3, 3, -3, -3));
      EXPECT_NEAR(visto.red(), atteso.red(), 12);
      EXPECT_NEAR(visto.green(), atteso.green(), 12);
      EXPECT_NEAR(visto.blue(), atteso.blue(), 12);
    }
  }
  ASSERT_TRUE(segnaposto.has_value());
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!rotti.count(items[i].name())) {
      // Without this check, a list that painted the same blank in every row would pass the
      // placeholder comparison.
      EXPECT_NE(regione(i), *segnaposto);
    }
  }
  // Repaints and hovers over a broken file decode nothing more.
  const std::size_t prima = anteprime->conti().caricamenti;
  // One load per item, the broken ones included: neither the repaints so far nor richiedi() on the
  // ready items has added any.
  EXPECT_EQ(prima, items.size());
  // Ends as the index of the last broken row. It cannot stay -1, because segnaposto was asserted
  // above and is filled by a broken row.
  int rotta = -1;
  for (std::size_t i = 0; i < items.size(); ++i)
    if (rotti.count(items[i].name())) rotta = int(i);
  for (int k = 0; k < 20; ++k) {
    // Going to the thumbnail and then away to (5, 5) makes each of the 20 rounds a fresh hover,
    // with a repaint forced while the pointer is there.
    QTest::mouseMove(vista(), lista->rettangoloMiniatura(rotta).center().toPoint());
    vista()->repaint();
    QTest::mouseMove(vista(), QPoint(5, 5));
  }
  // Gives a retry started by the hovers time to reach the counter before it is compared.
  lascia(100);
  EXPECT_EQ(anteprime->conti().caricamenti, prima);
}

TEST_F(AnteprimeLista, HoverShowsThePreviewBesideTheThumbnail) {
  crea();
  model->add({std::string(ZAFOLVI_TESTDATA_DIR) + "/nikon-d1.nef",
              std::string(ZAFOLVI_TESTDATA_DIR) + "/canon-powershot-s40-stripped.crw"});
  ASSERT_EQ(model->items().size(), 2u);  // sorted by path: the broken file first
  ASSERT_TRUE(aspetta([&] {
    QApplication::processEvents();
    return anteprime->stato(model->items()[1].url) == Stato::pronta &&
           anteprime->stato(model->items()[0].url) == Stato::fallita;
  }));
  // Row 1 is the readable file. The checks follow the move without waiting, so the preview has to
  // appear while the move is being handled.
  QTest::mouseMove(vista(), lista->rettangoloMiniatura(1).center().toPoint());
  const AnteprimaSopra* sopra = lista->anteprimaSopra();
  ASSERT_NE(sopra, nullptr);
  EXPECT_TRUE(sopra->isVisible());
  EXPECT_TRUE(sopra->conImmagine());
  // The thumbnail's corner is in the view's coordinates; mapTo() turns it into the host window's,
  // so that it can be compared with the preview's geometry.
  const QRect mini =
      QRect(vista()->mapTo(finestra.get(), lista->rettangoloMiniatura(1).topLeft().toPoint()),
            QSize(40, 27));
  EXPECT_GE(sopra->geometry().left(), mini.right());  // on the trailing side
  salva(finestra->grab().toImage(), "lista-anteprima-sopra-scuro");

  // Goes straight from one thumbnail to the other: the same preview object stays up and swaps its
  // picture for the indicator.
  QTest::mouseMove(vista(), lista->rettangoloMiniatura(0).center().toPoint());
  EXPECT_TRUE(sopra->isVisible());
  EXPECT_FALSE(sopra->conImmagine());  // the indicator
  QTest::mouseMove(vista(), QPoint(lista->rettangoloRiga(1).center().x(), 2));
  EXPECT_FALSE(sopra->isVisible());
}

// The shorter side follows in proportion: 267 * 240 / 400 = 160.2. A picture of 1 x 1 is enlarged
// to the full 240.
TEST(MisuraAnteprima, LongerSideIs240Points) {
  EXPECT_EQ(misuraAnteprima({400, 267}), QSizeF(240, 160.2));
  EXPECT_EQ(misuraAnteprima({267, 400}), QSizeF(160.2, 240));
  EXPECT_EQ(misuraAnteprima({1, 1}), QSizeF(240, 240));
}

// Each file a colour of its own; decoding waits until the test lets it go.
class Colori {
 public:
  // The same path gives the same colour throughout a run. A hash of 1000 gives hue 1000 % 360 =
  // 280 and brightness 100 + (1000 >> 9) % 150 = 101.
  static QColor di(const std::string& path) {
    const auto h = std::hash<std::string>{}(path);
    return QColor::fromHsv(int(h % 360), 200, 100 + int((h >> 9) % 150));
  }
  // Holds back decodes that reach the wait from now on; one already past it finishes.
  void trattieni() {
    std::lock_guard l(m_);
    aperto_ = false;
  }
  void apri() {
    {
      std::lock_guard l(m_);
      aperto_ = true;
    }
    // Notified after the lock is released, so that woken threads don't run straight into a mutex
    // still held here.
    cv_.notify_all();
  }
  ServizioAnteprime::Decodifica funzione() {
    // Captures this, so the Colori must still exist whenever a decode runs. The lock is kept until
    // the image is returned, so decodes pass one at a time.
    return [this](const std::string& p) -> std::optional<QImage> {
      std::unique_lock l(m_);
      cv_.wait(l, [&] { return aperto_; });
      QImage img(300, 200, QImage::Format_RGB32);
      img.fill(di(p));
      return img;
    };
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  bool aperto_ = true;
};

TEST_F(AnteprimeLista, ARowThatScrollsAwayAndBackShowsItsOwnFilesPicture) {
  Colori colori;
  colori.trattieni();
  LimitiAnteprime limiti;
  limiti.voci = 30;  // fewer than the rows scrolled through: entries come and go
  creaConFinto(colori.funzione(), limiti);
  model->add(vuoti(300));
  QScrollBar* barra = lista->barraVerticale();
  // Ask for the top rows, scroll away before any picture arrives, then let
  // the results in while other rows are on screen.
  vista()->repaint();
  barra->setValue(barra->maximum() / 2);
  vista()->repaint();
  barra->setValue(barra->maximum());
  vista()->repaint();
  // The held decodes finish while the bottom rows are showing, which is when a result could land
  // in another file's row.
  colori.apri();
  lascia(300);
  for (int passo = 0; passo < 3; ++passo) {
    // Visits the bottom, then the middle, then the top, so the rows asked for first are checked
    // last.
    barra->setValue(passo == 1 ? barra->maximum() / 2 : passo == 0 ? barra->maximum() : 0);
    ASSERT_TRUE(aspetta([&] {
      // Painting is what asks for pictures, so the repaint inside the wait lets rows whose entries
      // were dropped ask again.
      vista()->repaint();
      // The painted rows are a half-open range: da is included, a is not.
      const auto [da, a] = lista->righeDipinte();
      for (int i = da; i < a; ++i)
        if (anteprime->stato(model->items()[std::size_t(i)].url) != Stato::pronta) return false;
      return true;
    }));
    vista()->repaint();
    const auto [da, a] = lista->righeDipinte();
    for (int i = da; i < a; ++i) {
      if (lista->rettangoloMiniatura(i).isNull() ||
          !QRectF(vista()->rect()).contains(lista->rettangoloMiniatura(i)))
        continue;  // only the whole thumbnails on screen
      // The decoded images are one flat colour, so scaling leaves the centre pixel unchanged and
      // the names can be compared exactly.
      EXPECT_EQ(colorePixel(i).name(), Colori::di(model->items()[std::size_t(i)].url).name())
          << "row " << i;
    }
  }
  // The peak covers the whole run, so the limit of 30 must have held during the scrolling too.
  EXPECT_LE(anteprime->conti().piccoVoci, 30u);
}

}  // namespace
