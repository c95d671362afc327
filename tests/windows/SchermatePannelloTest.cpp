// Pictures of the side panel with every group open, in both themes, under
// build/screens/ for a person to look at; the test itself checks that every
// row lies inside its box and that no two rows overlap.
#include <QDir>
#include <QImage>
#include <QScrollBar>

#include "tests/windows/BancoPannello.h"
#include "tests/windows/Lingue.h"
#include "ui/windows/ColonnaRilievo.h"
#include "ui/windows/ContenutoApribile.h"
#include "ui/windows/RiquadroGruppo.h"
#include "ui/windows/SceltaSpazioColore.h"

namespace zafolvi::ui {
namespace {

class SchermatePannello : public test::BancoPannello {
 protected:
  void apriTutto() {
    for (GruppoPannello g : Gruppi::iniziale()) pannello->stato().impostaAperto(g, true);
    QApplication::processEvents();
  }

  // The whole column at its full height.
  QImage fotografa() {
    // Taller than the whole column, so no scroll bar takes its width.
    for (int volta = 0; volta < 3; ++volta) {  // wrapped texts settle once laid out
      QApplication::processEvents();
      finestra->resize(finestra->width(),
                       pannello->colonna()->heightForWidth(finestra->width()) + 40);
    }
    QApplication::processEvents();
    EXPECT_FALSE(pannello->verticalScrollBar()->isVisible());
    QImage img(finestra->size(), QImage::Format_ARGB32_Premultiplied);
    finestra->render(&img);
    // Around the boxes the window's own background shows, in its scheme.
    EXPECT_EQ(img.pixelColor(2, 2), Rilievo::sfondo.per(finestra.get()));
    EXPECT_EQ(img.pixelColor(2, img.height() - 3), Rilievo::sfondo.per(finestra.get()));
    return img;
  }

  void salva(const QImage& img, const std::string& nome) {
    const QString cartella = QString(ZAFOLVI_BINARY_DIR) + "/screens";
    QDir().mkpath(cartella);
    EXPECT_TRUE(img.save(cartella + "/" + QString::fromStdString(nome) + ".png"));
  }

  // The surfaces of every open group's rows stay inside the box's surface,
  // one below the other.
  void controllaRighe() {
    for (GruppoPannello g : Gruppi::iniziale()) {
      SCOPED_TRACE(std::string(rawValue(g)));
      RiquadroGruppo* box = pannello->riquadro(g);
      const QRect superficie = box->superficie().toAlignedRect();
      QWidget* corpo = box->apribile()->contenuto();
      auto* colonna = dynamic_cast<ColonnaRilievo*>(corpo->layout());
      ASSERT_TRUE(colonna);
      int fine = -1;
      for (const QRect& locale : colonna->superfici()) {
        const QRect r(corpo->mapTo(box, locale.topLeft()), locale.size());
        EXPECT_TRUE(superficie.adjusted(-1, -1, 1, 1).contains(r)) << r.y();
        EXPECT_GE(r.top(), fine);
        fine = r.bottom();
      }
    }
  }
};

TEST_F(SchermatePannello, EveryGroupOpenInBothThemes) {
  aggiungi(3);
  struct Ripresa {
    bool rete;
    Schema schema;
    const char* lingua;
  } riprese[] = {
      {false, Schema::scuro, "it"}, {false, Schema::chiaro, "it"}, {true, Schema::scuro, "it"},
      {true, Schema::chiaro, "it"}, {false, Schema::scuro, "en"},  {true, Schema::chiaro, "en"},
  };
  for (const Ripresa& r : riprese) {
    test::InLingua lingua(r.lingua);
    apri(r.rete, r.schema);
    apriTutto();
    const std::string nome = std::string(r.rete ? "-rete" : "") +
                             (std::string(r.lingua) == "en" ? "-en" : "") +
                             (r.schema == Schema::scuro ? "-scuro" : "-chiaro");
    model->setSelezione({});
    salva(fotografa(), "pannello-tiff" + nome);
    controllaRighe();
    seleziona({1});
    ConversionSettings s = model->pannello();
    s.format = OutputFormat::dng;
    s.dngCompression = DNGCompression::lossy;
    s.sensore = ModoSensore::zaclear;
    s.outputFolder =
        dir.path() + "/una/cartella/di/uscita/piuttosto/lunga/per/vedere/come/va/a/capo";
    model->setPannello(s);
    salva(fotografa(), "pannello-dng" + nome);
    controllaRighe();
    seleziona({2});  // back to the defaults for the next picture
  }
}

TEST_F(SchermatePannello, ClosedGroupsAndTheDropBar) {
  for (Schema schema : {Schema::scuro, Schema::chiaro}) {
    apri(false, schema);
    for (GruppoPannello g : {GruppoPannello::formato, GruppoPannello::demosaic,
                             GruppoPannello::denoise, GruppoPannello::immagine})
      pannello->stato().impostaAperto(g, false);
    pannello->riquadro(GruppoPannello::denoise)->impostaIndicatore(true);
    salva(fotografa(),
          std::string("pannello-chiuso-") + (schema == Schema::scuro ? "scuro" : "chiaro"));
  }
}

TEST_F(SchermatePannello, TheImageGroupWithAFailedImport) {
  for (Schema schema : {Schema::scuro, Schema::chiaro}) {
    apri(false, schema);
    profiliScelti = {profili.file("stampante.icc", profili.stampante())};
    trova<SceltaSpazioColore>()->importa();
    ASSERT_TRUE(trova<SceltaSpazioColore>()->avviso());
    const QImage tutto = fotografa();
    RiquadroGruppo* box = pannello->riquadro(GruppoPannello::immagine);
    const QRect r(box->mapTo(finestra.get(), QPoint(0, 0)), box->size());
    salva(tutto.copy(r),
          std::string("immagine-errore-") + (schema == Schema::scuro ? "scuro" : "chiaro"));
  }
}

}  // namespace
}  // namespace zafolvi::ui
