#pragma once
// A queue list in a host window over a real queue model: the real engine for
// the probes of added files (or the queue suite's stand-in engine when a test
// drives a run), a settings store in a scratch folder, a file-manager
// stand-in, and a thumbnail service of the test's own.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/Defaults.h"
#include "queue/MotoreConversione.h"
#include "queue/QueueModel.h"
#include "tests/queue/FintoMotore.h"
#include "tests/tools/TestData.h"
#include "ui/kit/Rilievo.h"
#include "ui/windows/ListaCoda.h"
#include "ui/windows/ServizioAnteprime.h"

namespace zafolvi::test {

class BancoLista : public ::testing::Test {
 protected:
  ScratchFolder dir;
  platform::Defaults store{dir.file("preferenze.json")};
  std::shared_ptr<FintoRivelatore> rivelatore = std::make_shared<FintoRivelatore>();
  std::shared_ptr<FintoMotore> finto;  // set by usaFinto()
  std::unique_ptr<QueueModel> model;
  std::unique_ptr<ui::ServizioAnteprime> anteprime;
  std::unique_ptr<QWidget> finestra;
  ui::ListaCoda* lista = nullptr;
  std::vector<ui::MenuCodaRichiesto> menuAperti;
  bool menuAperto = false;

  // The real engine probes added files.
  void crea(ui::ServizioAnteprime::Decodifica decodifica = ui::decodificaAnteprima,
            ui::LimitiAnteprime limiti = {}, std::shared_ptr<MotoreConversione> motore = nullptr) {
    QueueModel::Dipendenze d;
    d.motore = motore ? motore : motoreDiSistema();
    d.store = &store;
    d.rivelatore = rivelatore;
    d.dimensioni.massimo = [] { return 2; };
    d.dimensioni.memoriaDisponibile = [] { return std::uint64_t(1) << 40; };
    d.dimensioni.memoriaStimata = [](const std::string&, double) { return std::uint64_t(1); };
    model = std::make_unique<QueueModel>(std::move(d));
    anteprime = std::make_unique<ui::ServizioAnteprime>(limiti, std::move(decodifica));
    finestra = std::make_unique<QWidget>();
    finestra->setProperty("zafolvi.schema", "scuro");
    auto* layout = new QVBoxLayout(finestra.get());
    layout->setContentsMargins(0, 0, 0, 0);
    lista = new ui::ListaCoda(*model, finestra.get(), anteprime.get());
    layout->addWidget(lista);
    lista->impostaMenu({[this](const ui::MenuCodaRichiesto& m) {
                          menuAperti.push_back(m);
                          menuAperto = true;
                        },
                        [this] { return menuAperto; }, [this] { menuAperto = false; }});
    finestra->resize(1100, 600);
    finestra->show();
    QApplication::processEvents();
  }
  // The queue suite's stand-in engine: probes from tables, runs the test holds.
  void creaConFinto(ui::ServizioAnteprime::Decodifica decodifica = ui::decodificaAnteprima,
                    ui::LimitiAnteprime limiti = {}) {
    finto = std::make_shared<FintoMotore>();
    crea(std::move(decodifica), limiti, finto);
  }

  void TearDown() override {
    if (finto) finto->apriTutti();
    if (model) {
      EXPECT_TRUE(aspetta([&] { return !model->isRunning(); }));
    }
    finestra.reset();
  }

  // Empty files under the scratch folder, for the stand-in engine.
  std::vector<std::string> vuoti(int n, const std::string& prefisso = "f") {
    std::vector<std::string> v;
    for (int i = 0; i < n; ++i) {
      char nome[32];
      std::snprintf(nome, sizeof nome, "%s%05d.nef", prefisso.c_str(), i);
      const std::string p = dir.file(nome);
      std::ofstream(p) << "x";
      v.push_back(p);
    }
    return v;
  }

  QWidget* vista() const { return lista->superficieRighe(); }
  QPoint centro(int riga) const { return lista->rettangoloRiga(riga).center().toPoint(); }
  // A click at a row's name (away from the pill and the thumbnail).
  QPoint suNome(int riga) const {
    const QRectF r = lista->rettangoloRiga(riga);
    return QPoint(int(r.left() + 120), int(r.center().y()));
  }
  void clic(int riga, Qt::KeyboardModifiers m = {}, Qt::MouseButton b = Qt::LeftButton) {
    QTest::mouseClick(vista(), b, m, suNome(riga));
  }
  QImage foto() {
    QApplication::processEvents();
    return finestra->grab().toImage();
  }
  void salva(const QImage& img, const std::string& nome) {
    const QString cartella = QString(ZAFOLVI_BINARY_DIR) + "/screens";
    QDir().mkpath(cartella);
    img.save(cartella + "/" + QString::fromStdString(nome) + ".png");
  }
};

}  // namespace zafolvi::test
