/*
 * Follows the controller that looks for updates, from the report at start-up to a failed
 * installation. Each test builds a bench with a local server and a controller on the bench's
 * configuration, then counts server requests, recorded alerts and change signals. Checks run
 * asynchronously, so results are read only after waiting with events processed. The bench is
 * declared before the controller because the controller uses its store and callbacks until it is
 * destroyed.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "BancoAggiornamento.h"
#include "updater/Aggiorna.h"
#include "updater/ControlloAggiornamenti.h"

using namespace zafolvi;
using test::attendiEventi;
using test::controllaOra;
using test::RispostaProva;

namespace {

const QByteArray elencoV2 =
    "<a href=\"ZAFolvi-v2.0-linux-x86_64.tar.xz\">ZAFolvi-v2.0-linux-x86_64.tar.xz</a>";

TEST(ControlloAggiornamenti, StartReportsThePreviousInstallationBeforeTheFirstCheck) {
  test::BancoAggiornamento banco;
  banco.pubblica(elencoV2);
  banco.store->set(Aggiorna::chiaveErrore, banco.registro.toStdString());
  // Starting from -1 tells an alert that was never shown apart from one shown before any request,
  // which gives 0.
  qsizetype richiesteAllAvviso = -1;
  // This runs while the alert is being shown, so it captures the number of requests at that moment
  // and not at the end of the test.
  banco.presentatore->allAvviso = [&] { richiesteAllAvviso = banco.server.richieste().size(); };

  ControlloAggiornamenti c(banco.configurazione());
  EXPECT_FALSE(c.avviato());
  c.avvia();
  EXPECT_TRUE(c.avviato());
  EXPECT_EQ(banco.presentatore->avvisi.size(), 1u);
  EXPECT_EQ(richiesteAllAvviso, 0);
  ASSERT_TRUE(attendiEventi([&] { return c.aggiornamento().has_value(); }));
  EXPECT_EQ(c.aggiornamento()->numero, "2.0");
  EXPECT_TRUE(c.cicloAttivo());
  EXPECT_EQ(c.intervalloControlli(), std::chrono::hours(6));

  c.avvia();  // once per process: no second report, no second loop
  EXPECT_EQ(banco.presentatore->avvisi.size(), 1u);
  controllaOra(c);
  // One request comes from the start and one from the manual check; a second loop would have added
  // a third.
  EXPECT_EQ(banco.server.richiestePer("/cartella/"), 2);
}

TEST(ControlloAggiornamenti, TheLoopChecksOnlyWhileAutomaticChecksAreOn) {
  test::BancoAggiornamento banco;
  banco.pubblica(elencoV2);
  ControlloAggiornamenti c(banco.configurazione());
  struct Caso {
    const char* nome;
    // An empty value removes the key. Only a stored boolean false turns the checks off; a missing
    // key, the text "no" and the number 0 leave them on.
    std::optional<platform::Value> valore;
    bool controlla;
  } casi[] = {
      {"missing", std::nullopt, true},        {"on", platform::Value(true), true},
      {"off", platform::Value(false), false}, {"not a boolean", platform::Value("no"), true},
      {"zero", platform::Value(0), true},
  };
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.nome);
    if (caso.valore)
      banco.store->set(Aggiornamenti::chiaveAutomatici, *caso.valore);
    else
      banco.store->remove(Aggiornamenti::chiaveAutomatici);
    // The server's count keeps growing across the rows, so each row looks at the difference from
    // here.
    const int prima = banco.server.richiestePer("/cartella/");
    c.passaggio();
    // A manual check after the pass: its request comes after the pass's own.
    controllaOra(c);
    // With checks on, the pass and the manual check make 2 requests; with them off, only the
    // manual one remains.
    const int attese = caso.controlla ? 2 : 1;
    attendiEventi([&] { return banco.server.richiestePer("/cartella/") - prima >= attese; });
    EXPECT_EQ(banco.server.richiestePer("/cartella/") - prima, attese);
  }
}

TEST(ControlloAggiornamenti, OnlyChecksWithoutErrorChangeTheKnownVersion) {
  test::BancoAggiornamento banco;
  ControlloAggiornamenti c(banco.configurazione());
  int cambi = 0;
  // The counter tells a change of the known version from a check that merely confirmed or failed.
  QObject::connect(&c, &ControlloAggiornamenti::aggiornamentoChanged, [&] { ++cambi; });

  banco.pubblica(elencoV2);
  EXPECT_TRUE(controllaOra(c).nuova);
  ASSERT_TRUE(c.aggiornamento());
  EXPECT_EQ(cambi, 1);

  banco.server.imposta("/cartella/", {404, ""});
  const auto fallito = controllaOra(c);
  EXPECT_EQ(fallito.errore, "HTTP 404");
  EXPECT_TRUE(c.aggiornamento());  // a failed check leaves the banner up
  EXPECT_EQ(cambi, 1);

  // The bench runs as version 1.0, so an equal version on offer counts as nothing newer.
  banco.pubblica("ZAFolvi-v1.0-linux-x86_64.tar.xz");
  const auto niente = controllaOra(c);
  EXPECT_FALSE(niente.errore);
  EXPECT_FALSE(c.aggiornamento());  // nothing newer any more: the banner goes
  EXPECT_EQ(cambi, 2);
}

TEST(ControlloAggiornamenti, ASecondClickStartsNoSecondInstallation) {
  test::BancoAggiornamento banco;
  banco.pubblica(elencoV2);
  // The listing still works while the archive itself answers 404, so the version is known and the
  // failure comes at the download.
  banco.server.imposta("/cartella/ZAFolvi-v2.0-linux-x86_64.tar.xz", {404, ""});
  ControlloAggiornamenti c(banco.configurazione());
  c.aggiorna();  // nothing known yet: nothing happens
  EXPECT_FALSE(c.stato());
  controllaOra(c);

  c.aggiorna();
  ASSERT_TRUE(c.stato());  // set before the first click returns
  EXPECT_EQ(*c.stato(), "Scarico ZAFolvi 2.0…");
  c.aggiorna();
  ASSERT_TRUE(attendiEventi([&] { return !banco.presentatore->avvisi.empty(); }));
  // One request for the archive after two clicks shows that the second was ignored while the first
  // was under way.
  EXPECT_EQ(banco.server.richiestePer("/cartella/ZAFolvi-v2.0-linux-x86_64.tar.xz"), 1);
  // The state is cleared after a failure, which is what lets the next click start again.
  EXPECT_FALSE(c.stato());
  ASSERT_EQ(banco.presentatore->avvisi.size(), 1u);
  const Avviso atteso{
      "Aggiornamento non riuscito",
      "Scaricamento non riuscito: HTTP 404\n\nPuoi riprovare più tardi: ZAFolvi è rimasto com'era.",
      {}};
  EXPECT_EQ(banco.presentatore->avvisi[0], atteso);

  // After the failure the next click tries again.
  c.aggiorna();
  EXPECT_TRUE(c.stato());
  ASSERT_TRUE(attendiEventi([&] { return banco.presentatore->avvisi.size() == 2; }));
}

}  // namespace
