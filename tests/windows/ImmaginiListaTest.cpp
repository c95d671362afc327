// Pictures of the list: rows in every status, one selected, in both themes,
// at a wide and at the narrowest width, written under build/screens/ for a
// person to look at. The checks here are the facts a picture must show.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QPainter>
#include <filesystem>

#include "tests/windows/BancoLista.h"
#include "ui/windows/RigaCoda.h"

using namespace zafolvi;
using namespace zafolvi::ui;
using namespace zafolvi::test;
using Stato = ServizioAnteprime::Stato;

namespace {

class ImmaginiLista : public BancoLista {
 protected:
  // Files named after the status they will end in, linked to real samples so
  // that their thumbnails are real; the stand-in engine runs them.
  void prepara() {
    creaConFinto();
    const std::pair<const char*, const char*> file[] = {
        {"a-in-corso.crw", "canon-eos-d30.crw"},
        {"b-convertito.crw", "canon-powershot-g2.crw"},
        {"c-non-supportato.nef", "nikon-d1.nef"},
        {"d-non-si-apre-con-un-nome-lunghissimo-che-non-entra.dng", "canon-eos-kiss-x4.dng"},
        {"e-salvataggio.crw", "canon-powershot-s40-stripped.crw"},
        {"f-conversione.nef", "nikon-d70-stripped.nef"},
    };
    std::vector<std::string> percorsi;
    for (const auto& [nome, campione] : file) {
      const std::string p = dir.file(nome);
      std::filesystem::create_symlink(sample(campione), p);
      percorsi.push_back(p);
      finto->isoPer[nome] = "400";
      finto->spazioPer[nome] = "Adobe RGB";
      finto->dataPer[nome] = "2024:05:17 09:41:03";
    }
    finto->isoPer["a-in-corso.crw"] = "3200";
    finto->fallisci("c-non-supportato.nef", ConversionError::Case::unsupportedRAW);
    finto->fallisci("d-non-si-apre-con-un-nome-lunghissimo-che-non-entra.dng",
                    ConversionError::Case::cannotOpen);
    finto->fallisci("e-salvataggio.crw", ConversionError::Case::saveFailed);
    finto->fallisci("f-conversione.nef", ConversionError::Case::renderFailed);
    model->add(percorsi);
    // The first file stays converting; the others end as their names say.
    finto->trattieni();
    for (const auto& [nome, campione] : file)
      if (std::string(nome) != "a-in-corso.crw") finto->rilascia(nome);
    model->start();
    ASSERT_TRUE(aspetta([&] {
      int finiti = 0;
      for (const auto& i : model->items()) finiti += i.status != ItemStatus::converting;
      return finiti == 5;
    }));
    // A file added during the run waits, ready; one row is selected.
    const std::string pronto = dir.file("g-da-convertire.crw");
    std::filesystem::create_symlink(sample("canon-eos-d30.crw"), pronto);
    model->add({pronto});
    model->setSelezione({model->items()[1].id});
    ASSERT_TRUE(aspetta([&] {
      vista()->repaint();
      for (const auto& i : model->items())
        if (anteprime->stato(i.url) == Stato::inCaricamento ||
            anteprime->stato(i.url) == Stato::assente)
          return false;
      return true;
    }));
  }

  QImage foto(const char* schema, int larghezza) {
    finestra->setProperty("zafolvi.schema", schema);
    QPalette pal = finestra->palette();
    pal.setColor(
        QPalette::Window,
        Rilievo::sfondo.in(std::string(schema) == "chiaro" ? Schema::chiaro : Schema::scuro));
    finestra->setPalette(pal);
    finestra->setAutoFillBackground(true);
    finestra->resize(larghezza, 620);
    QApplication::processEvents();
    return BancoLista::foto();
  }
};

TEST_F(ImmaginiLista, EveryStatusInBothThemesWideAndNarrow) {
  prepara();
  const std::vector<ItemStatus> attesi{ItemStatus::converting,  ItemStatus::done,
                                       ItemStatus::unsupported, ItemStatus::errorOpen,
                                       ItemStatus::errorSave,   ItemStatus::errorConvert,
                                       ItemStatus::ready};
  ASSERT_EQ(model->items().size(), attesi.size());
  for (std::size_t i = 0; i < attesi.size(); ++i) EXPECT_EQ(model->items()[i].status, attesi[i]);

  for (const char* schema : {"scuro", "chiaro"}) {
    SCOPED_TRACE(schema);
    // Wide: all eight columns; the converted file's name in the last one.
    const QImage larga = foto(schema, 1420);
    salva(larga, std::string("lista-stati-larga-") + schema);
    EXPECT_EQ(lista->colonne().size(), 8u);
    EXPECT_EQ(lista->rettangoloRiga(0).height(), MisureRiga::altezzaMinima);

    // The narrowest: the main window at its minimum width leaves the list
    // 699 points; four columns, and the error messages wrap.
    const QImage stretta = foto(schema, 699);
    salva(stretta, std::string("lista-stati-stretta-") + schema);
    EXPECT_EQ(lista->colonne().size(), 4u);
    for (std::size_t i = 0; i < attesi.size(); ++i)
      EXPECT_GE(lista->rettangoloRiga(int(i)).height(), MisureRiga::altezzaMinima);
  }
}

TEST_F(ImmaginiLista, EmptyQueueShowsTheLargeDropZoneInBothThemes) {
  creaConFinto();
  for (const char* schema : {"scuro", "chiaro"}) {
    finestra->setProperty("zafolvi.schema", schema);
    salva(BancoLista::foto(), std::string("lista-vuota-") + schema);
    lista->setDropTargeted(true);
    salva(BancoLista::foto(), std::string("lista-vuota-trascinamento-") + schema);
    lista->setDropTargeted(false);
  }
  EXPECT_FALSE(lista->area()->isVisible());
  model->add(vuoti(1));
  EXPECT_TRUE(lista->area()->isVisible());
}

}  // namespace
