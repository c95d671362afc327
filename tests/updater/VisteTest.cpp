// The banner and the Updates tab in their states: texts and controls as the
// rules say, goldens of what each shows where, and screenshots in both
// schemes under build/screens/aggiornamenti/ for a person to look at.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>
#include <nlohmann/json.hpp>

#include "BancoAggiornamento.h"
#include "tests/tools/qt/Golden.h"
#include "ui/kit/BottoneRilievo.h"
#include "ui/kit/InterruttoreRilievo.h"
#include "updater/BannerAggiornamento.h"
#include "updater/ControlloAggiornamenti.h"
#include "updater/IndicatoreAttesa.h"
#include "updater/SchedaAggiornamenti.h"

using namespace zafolvi;
using test::attendiEventi;
using test::controllaOra;

namespace {

// Used both as the published listing and as the last part of the download path in
// fermaScaricamento, so the two must stay the same name.
const QByteArray elencoV2 = "ZAFolvi-v2.0-linux-x86_64.tar.xz";

// A window in one scheme holding the view.
struct Ospite {
  // Takes over the view: it becomes a child of finestra and is deleted with it, so it has to be
  // created with new and not deleted by the test.
  Ospite(const char* schema, QWidget* vista, QSize dimensione) {
    // The scheme is given twice, as this property and as the window's background colour below;
    // both must name the same one or the picture mixes schemes.
    finestra.setProperty("zafolvi.schema", schema);
    QPalette p = finestra.palette();
    p.setColor(QPalette::Window,
               ui::Rilievo::sfondo.in(std::string(schema) == "scuro" ? ui::Schema::scuro
                                                                     : ui::Schema::chiaro));
    finestra.setPalette(p);
    finestra.setAutoFillBackground(true);
    auto* l = new QVBoxLayout(&finestra);
    l->setContentsMargins(20, 20, 20, 20);
    vista->setParent(&finestra);
    l->addWidget(vista);
    // The stretch takes the spare height, so the view stays at the top instead of being pulled to
    // fill the window.
    l->addStretch(1);
    finestra.resize(dimensione);
    finestra.show();
    QCoreApplication::processEvents();
  }
  QWidget finestra;
};

// Every visible leaf of the view: its kind, place and text.
std::string descrizione(const QWidget* radice) {
  std::string uscita;
  const auto figli = radice->findChildren<QWidget*>();
  for (const QWidget* w : figli) {
    // Containers are skipped because their children describe them. Visibility is asked relative to
    // the window, so the answer does not depend on the window itself being shown.
    if (!w->isVisibleTo(radice->window()) || !w->findChildren<QWidget*>().isEmpty()) continue;
    // Positions are relative to radice, so a golden taken of the view alone does not change with
    // the window's margins.
    const QRect r(w->mapTo(radice, QPoint(0, 0)), w->size());
    QString testo;
    if (auto* l = qobject_cast<const QLabel*>(w)) testo = l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
      testo = b->text() + (b->isEnabled() ? "" : " [disabled]");
    if (auto* s = dynamic_cast<const ui::InterruttoreRilievo*>(w))
      testo = s->etichetta() + (s->valore() ? " [on]" : " [off]");
    // The custom widgets are tried before QLabel, and whatever matches nothing is a "picture". A
    // finished line reads like: primary button 10,20 90x30 "Aggiorna". A disabled button has its
    // mark inside the quotes.
    const char* tipo = dynamic_cast<const ui::BottoneRilievo*>(w)
                           ? (static_cast<const ui::BottoneRilievo*>(w)->tipo() ==
                                      ui::BottoneRilievo::Tipo::principale
                                  ? "primary button"
                                  : "button")
                       : dynamic_cast<const IndicatoreAttesa*>(w)        ? "progress"
                       : dynamic_cast<const ui::InterruttoreRilievo*>(w) ? "switch"
                       : qobject_cast<const QLabel*>(w)                  ? "text"
                                                                         : "picture";
    uscita += std::string(tipo) + " " + std::to_string(r.x()) + "," + std::to_string(r.y()) + " " +
              std::to_string(r.width()) + "x" + std::to_string(r.height()) +
              (testo.isEmpty() ? "" : " \"" + testo.toStdString() + "\"") + "\n";
  }
  return uscita;
}

// The picture's name must be unique for each case and scheme, as a second one with the same name
// replaces the first.
void fotografa(QWidget& finestra, const std::string& nome) {
  const QString cartella = QStringLiteral(ZAFOLVI_BINARY_DIR "/screens/aggiornamenti");
  QDir().mkpath(cartella);
  finestra.grab().save(cartella + "/" + nome.c_str() + ".png");
}

// Lets the layouts settle: a change inside a box reaches the window in turns,
// one level of boxes a turn, so events run until a turn moves nothing (a
// layout that never comes to rest fails instead of hanging).
void assesta(const QWidget& vista) {
  // turni counts only the turns that changed something. If the first turn changes nothing it stays
  // 0 and the loop ends; if the 100th turn still changes something it reaches 100, the loop stops
  // and the check below fails.
  std::string prima, dopo = descrizione(&vista);
  int turni = 0;
  do {
    prima = std::move(dopo);
    QCoreApplication::processEvents();
    dopo = descrizione(&vista);
  } while (dopo != prima && ++turni < 100);
  EXPECT_NE(turni, 100) << "the layout never came to rest";
}

// The archive's download never ends, so an installation started in a test
// stays at its first progress text (an archive that is not there would make
// it fail at once and bring back the button).
void fermaScaricamento(test::BancoAggiornamento& b) {
  // The answer announces 1000 bytes, sends 500 and keeps the connection open, so the download
  // neither finishes nor fails by itself.
  b.server.imposta("/cartella/" + elencoV2,
                   {200, QByteArray(1000, 'a'), test::RispostaProva::Modo::ferma});
}

// Each case runs in both schemes with a new server, configuration and controller, so nothing
// carries over from one picture to the next.
TEST(Viste, TheBannerInItsStates) {
  struct Caso {
    const char* nome;
    // Runs before the controller exists, because the configuration is handed over when it is
    // built.
    std::function<void(test::BancoAggiornamento&, ConfigurazioneAggiornamenti&)> prepara;
    // Runs once the banner is on screen, so the banner has to follow the controller's changes and
    // not just read its state when created.
    std::function<void(ControlloAggiornamenti&)> porta;
    bool visibile;
  };
  const Caso casi[] = {
      {"banner-nessuno", [](auto& b, auto&) { b.pubblica("niente"); },
       [](auto& c) { controllaOra(c); }, false},
      {"banner-disponibile", [](auto& b, auto&) { b.pubblica(elencoV2); },
       [](auto& c) { controllaOra(c); }, true},
      {"banner-installazione",
       [](auto& b, auto&) {
         b.pubblica(elencoV2);
         fermaScaricamento(b);
       },
       [](auto& c) {
         controllaOra(c);
         c.aggiorna();  // the first progress text is there before any event runs
         // A failed ASSERT inside the lambda leaves only the lambda; the loop below goes on to the
         // picture and the golden.
         ASSERT_TRUE(c.stato());
       },
       true},
      {"banner-non-modificabile",
       [](auto& b, auto& c) {
         b.pubblica(elencoV2);
         // A folder that an ordinary user cannot write to, which brings up the note in place of
         // the button.
         c.cartellaInstallazione = "/usr/bin";
       },
       [](auto& c) { controllaOra(c); }, true},
  };
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.nome);
    for (const char* schema : {"chiaro", "scuro"}) {
      test::BancoAggiornamento banco;
      auto config = banco.configurazione();
      // Fixed, so the texts in the goldens stay the same when the app's real version changes.
      config.versioneApp = "1.4";
      caso.prepara(banco, config);
      ControlloAggiornamenti c(config);
      auto* banner = new BannerAggiornamento(c);
      // Declared after c, so the window and the banner in it are destroyed before the controller
      // the banner was built on.
      Ospite ospite(schema, banner, {760, 120});
      caso.porta(c);
      assesta(ospite.finestra);
      EXPECT_EQ(banner->isVisible(), caso.visibile);
      fotografa(ospite.finestra, std::string(caso.nome) + "-" + schema);
      // One golden serves both schemes, since the description holds places and texts but no
      // colours; the colours are left to the screenshots.
      if (std::string(schema) == "chiaro")
        test::verificaGoldenTesto(descrizione(banner), caso.nome);
    }
  }
}

// Follows one click from the banner to the controller and back. No events are run between the
// click and the checks, so the progress text, the hidden button and the visible indicator must all
// be in place when click returns.
TEST(Viste, TheBannersButtonStartsTheInstallation) {
  test::BancoAggiornamento banco;
  banco.pubblica(elencoV2);
  ControlloAggiornamenti c(banco.configurazione());
  auto* banner = new BannerAggiornamento(c);
  Ospite ospite("chiaro", banner, {760, 120});
  controllaOra(c);
  auto* pulsante = banner->findChild<ui::BottoneRilievo*>();
  // Stops the test here if there is no button, as the lines below use the pointer.
  ASSERT_TRUE(pulsante && pulsante->isVisible());
  EXPECT_EQ(pulsante->toolTip(),
            "Scarica la nuova versione, chiude ZAFolvi, la installa e la riapre");
  pulsante->click();
  EXPECT_EQ(c.stato(), "Scarico ZAFolvi 2.0…");
  EXPECT_FALSE(pulsante->isVisible());
  EXPECT_TRUE(banner->findChild<IndicatoreAttesa*>()->isVisible());
}

TEST(Viste, TheUpdatesTabInItsStates) {
  struct Caso {
    const char* nome;
    QByteArray elenco;
    std::function<void(SchedaAggiornamenti&, ControlloAggiornamenti&, test::BancoAggiornamento&)>
        porta;
  };
  // Checks through the tab's own button and then runs events until the answer has arrived, so the
  // tab holds a finished result. controllaOra goes to the controller instead.
  auto clicca = [](SchedaAggiornamenti& s, ControlloAggiornamenti&, test::BancoAggiornamento&) {
    s.pulsanteControllo()->click();
    attendiEventi([&] { return !s.manuale().controllo; });
  };
  const Caso casi[] = {
      {"scheda-riposo", elencoV2, [](auto&, auto&, auto&) {}},
      {"scheda-in-corso", "niente",
       [](auto& s, auto&, auto& b) {
         // The listing never ends, so the check is still running when the picture is taken.
         b.server.imposta("/cartella/", {200, "niente", test::RispostaProva::Modo::ferma});
         // No waiting here: the check has to be still running when the tab is described.
         s.pulsanteControllo()->click();
         ASSERT_TRUE(s.manuale().controllo);
       }},
      {"scheda-ultima", "niente", clicca},
      {"scheda-disponibile", elencoV2, clicca},
      {"scheda-errore-con-aggiornamento", elencoV2,
       [clicca](auto& s, auto& c, auto& b) {
         // This first check has to succeed before the listing is replaced, otherwise no update
         // would be known when the second one fails.
         controllaOra(c);
         // The next listing fails; the update known before stays.
         b.server.imposta("/cartella/", {404, ""});
         clicca(s, c, b);
       }},
      {"scheda-installazione", elencoV2,
       [clicca](auto& s, auto& c, auto& b) {
         clicca(s, c, b);
         // The stalled answer must be in place before the install button is clicked, as the click
         // starts the download.
         fermaScaricamento(b);
         s.pulsanteInstalla()->click();
         ASSERT_TRUE(c.stato());
       }},
  };
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.nome);
    for (const char* schema : {"chiaro", "scuro"}) {
      test::BancoAggiornamento banco;
      // Comes before caso.porta, which may put another answer on the listing's path; the later one
      // replaces this one.
      banco.pubblica(caso.elenco);
      auto config = banco.configurazione();
      config.versioneApp = "1.4";
      ControlloAggiornamenti c(config);
      auto* scheda = new SchedaAggiornamenti(c);
      Ospite ospite(schema, scheda, {600, 420});
      caso.porta(*scheda, c, banco);
      // Events run until nothing moves, so the picture and the golden are taken from the final
      // layout and not from one halfway.
      assesta(ospite.finestra);
      fotografa(ospite.finestra, std::string(caso.nome) + "-" + schema);
      if (std::string(schema) == "chiaro")
        test::verificaGoldenTesto(descrizione(scheda), caso.nome);
    }
  }
}

TEST(Viste, TheSwitchWritesTheAutomaticChecksSetting) {
  test::BancoAggiornamento banco;
  ControlloAggiornamenti c(banco.configurazione());
  auto* scheda = new SchedaAggiornamenti(c);
  Ospite ospite("chiaro", scheda, {600, 420});
  ui::InterruttoreRilievo* s = scheda->interruttore();
  EXPECT_TRUE(s->valore());  // missing means on
  // Aims at the middle of the switch's track rather than of the whole widget, which also has a
  // label.
  const QPoint centro = s->binario().center().toPoint();
  QTest::mouseClick(s, Qt::LeftButton, {}, centro);
  // The setting is read from the store right after the click, so the switch must write it at once.
  // The second click stores an explicit true and does not just remove the key.
  EXPECT_EQ(banco.store->value(Aggiornamenti::chiaveAutomatici), platform::Value(false));
  QTest::mouseClick(s, Qt::LeftButton, {}, centro);
  EXPECT_EQ(banco.store->value(Aggiornamenti::chiaveAutomatici), platform::Value(true));
}

}  // namespace
