/*
 * Checks the rules that turn the updater's state into what the banner and the tab show, without
 * opening a window. StatoBanner::da and StatoScheda::da take the known update, the installation's
 * progress text, the running version and whether the install folder can be changed; the tab also
 * takes a ControlloManuale, which goes from inizia to concludi. Most expected texts are Italian,
 * so the test that switches the language has to switch it back.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/Lingua.h"
#include "platform/Defaults.h"
#include "updater/StatoViste.h"

using namespace zafolvi;

namespace {

// The update used wherever a row needs one; the "2.0" in the expected texts comes from its first
// field.
const Aggiornamenti::Versione v2{"2.0", "https://h.example/c/ZAFolvi-v2.0-linux-x86_64.tar.xz"};
const QString nonModificabile =
    "Questa copia di ZAFolvi è in una cartella che non puoi modificare: aggiornala come l'hai "
    "installata.";

// Each row gives the inputs and then the four parts expected. With an update known, exactly one of
// progress, button and note shows: a progress text replaces the button, and a folder that can't be
// changed replaces it with the note.
TEST(StatoViste, TheBannerFollowsTheKnownVersionAndTheInstallation) {
  struct Caso {
    const char* nome;
    std::optional<Aggiornamenti::Versione> aggiornamento;
    std::optional<QString> stato;
    bool modificabile;
    bool visibile, progresso, pulsante, nota;
  } casi[] = {
      {"nothing known", std::nullopt, std::nullopt, true, false, false, false, false},
      {"a newer version", v2, std::nullopt, true, true, false, true, false},
      {"installing", v2, "Preparo l'aggiornamento…", true, true, true, false, false},
      {"install not writable", v2, std::nullopt, false, true, false, false, true},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    const auto b = StatoBanner::da(c.aggiornamento, c.stato, "1.4", c.modificabile);
    EXPECT_EQ(b.visibile, c.visibile);
    EXPECT_EQ(b.progresso, c.progresso);
    EXPECT_EQ(b.pulsante, c.pulsante);
    EXPECT_EQ(b.nota, c.nota);
    // The hidden row has no expected texts, so only its four flags are checked.
    if (!b.visibile) continue;
    EXPECT_EQ(b.testo, "È disponibile ZAFolvi 2.0 (questa è la 1.4).");
    if (b.progresso) {
      EXPECT_EQ(b.testoStato, *c.stato);
    }
    if (b.pulsante) {
      EXPECT_EQ(b.titoloPulsante, "Aggiorna");
      EXPECT_EQ(b.aiutoPulsante,
                "Scarica la nuova versione, chiude ZAFolvi, la installa e la riapre");
    }
    if (b.nota) {
      EXPECT_EQ(b.testoNota, nonModificabile);
    }
  }
}

// Runs a check from start to end for each outcome. An empty Esito means that nothing newer was
// found, one with a version that an update exists, and one with an error text that the check
// failed; that text is appended to the line as it is.
TEST(StatoViste, TheManualCheckEndsInOneOfThreeLines) {
  struct Caso {
    const char* nome;
    Aggiornamenti::Esito esito;
    QString riga;
    bool errore;
  } casi[] = {
      {"nothing newer", {}, "Hai già l'ultima versione.", false},
      {"a newer version",
       {v2, std::nullopt},
       "È disponibile ZAFolvi 2.0. «Aggiorna ora» la scarica, chiude ZAFolvi, la installa e la "
       "riapre.",
       false},
      {"failed", {std::nullopt, "HTTP 404"}, "Controllo non riuscito (internet?): HTTP 404", true},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    ControlloManuale m;
    // Set by hand to stand for an earlier failed check, so that the EXPECT_FALSE below proves that
    // inizia clears the flag.
    m.errore = true;
    m.inizia();
    EXPECT_TRUE(m.controllo);
    EXPECT_EQ(m.esito, "Controllo in corso…");
    EXPECT_FALSE(m.errore);
    m.concludi(c.esito);
    EXPECT_FALSE(m.controllo);
    EXPECT_EQ(m.esito, c.riga);
    EXPECT_EQ(m.errore, c.errore);
  }
}

// Combines the tab's own check with what is known outside it, since the two can differ: the banner
// may already know an update while the tab has not checked, and a failed check in the tab does not
// remove an update found before.
TEST(StatoViste, TheTabsButtonsAndLineFollowTheirRules) {
  // Never started, so it has no line to show; the other four objects are each stopped at a
  // different point of a check.
  ControlloManuale riposo;
  ControlloManuale inCorso;
  inCorso.inizia();
  ControlloManuale fatto;
  fatto.inizia();
  fatto.concludi({});
  ControlloManuale trovato;
  trovato.inizia();
  trovato.concludi({v2, std::nullopt});
  ControlloManuale fallito;
  fallito.inizia();
  fallito.concludi({std::nullopt, "HTTP 404"});
  const std::optional<QString> installa = "Scarico ZAFolvi 2.0…";

  // The fields up to modificabile are inputs, the rest are expectations. Two rows show why both
  // sources matter: with v2 known, "banner up" has no install button because the tab has no check
  // result, while "failed, update known before" has one next to the orange error line.
  struct Caso {
    const char* nome;
    ControlloManuale m;
    std::optional<Aggiornamenti::Versione> aggiornamento;
    std::optional<QString> stato;
    bool modificabile;
    bool abilitato, progresso;
    std::optional<QString> riga;
    ColoreRiga colore;
    bool installa, nota;
  } casi[] = {
      {"at rest", riposo, std::nullopt, std::nullopt, true, true, false, std::nullopt,
       ColoreRiga::testo, false, false},
      {"banner up, no check in the tab", riposo, v2, std::nullopt, true, true, false, std::nullopt,
       ColoreRiga::testo, false, false},
      {"checking, nothing known", inCorso, std::nullopt, std::nullopt, true, false, true,
       "Controllo in corso…", ColoreRiga::verde, false, false},
      {"checking, an update known", inCorso, v2, std::nullopt, true, false, true,
       "Controllo in corso…", ColoreRiga::testo, false, false},
      {"latest version", fatto, std::nullopt, std::nullopt, true, true, false,
       "Hai già l'ultima versione.", ColoreRiga::verde, false, false},
      {"found", trovato, v2, std::nullopt, true, true, false, trovato.esito, ColoreRiga::testo,
       true, false},
      {"failed, update known before", fallito, v2, std::nullopt, true, true, false,
       "Controllo non riuscito (internet?): HTTP 404", ColoreRiga::arancioTesto, true, false},
      {"failed, nothing known", fallito, std::nullopt, std::nullopt, true, true, false,
       fallito.esito, ColoreRiga::arancioTesto, false, false},
      {"installing", trovato, v2, installa, true, false, false, installa, ColoreRiga::testo, false,
       false},
      {"found, install not writable", trovato, v2, std::nullopt, false, true, false, trovato.esito,
       ColoreRiga::testo, false, true},
  };
  // An installation in progress wins over the check's result: in the "installing" row the line is
  // the progress text, not trovato's, and both the check button and the install button are off.
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    const auto s = StatoScheda::da(c.m, c.aggiornamento, c.stato, "1.4", c.modificabile);
    EXPECT_EQ(s.titolo, "ZAFolvi versione 1.4");
    EXPECT_EQ(s.titoloControllo, "Controlla aggiornamenti");
    EXPECT_EQ(s.controlloAbilitato, c.abilitato);
    EXPECT_EQ(s.progresso, c.progresso);
    EXPECT_EQ(s.riga, c.riga);
    // Rows without a line still carry a colour to fill the table; it is not compared.
    if (s.riga) {
      EXPECT_EQ(s.coloreRiga, c.colore);
    }
    EXPECT_EQ(s.pulsanteInstalla, c.installa);
    // The button's title is set even in the rows where the button is hidden.
    EXPECT_EQ(s.titoloInstalla, "Aggiorna ora");
    EXPECT_EQ(s.nota, c.nota);
    EXPECT_EQ(
        s.etichettaAutomatici,
        "Controlla da solo gli aggiornamenti (ogni 6 ore) e avvisa nella finestra principale");
  }
}

}  // namespace

namespace {

// The texts have to be built when da and concludi run, not when they are read: the objects are
// made in English, the language goes back to Italian, and the expectations after that still find
// English.
TEST(StatoViste, TheTextsReadInEnglishWhenTheInterfaceIs) {
  // The language choice is written through a store in a temporary folder, which keeps the test
  // away from the user's own settings.
  QTemporaryDir dir;
  platform::Defaults store(dir.filePath("p.json").toStdString());
  Lingua::imposta("en", store);
  const auto b = StatoBanner::da(v2, std::nullopt, "1.4", true);
  ControlloManuale trovato;
  // concludi works here without inizia before it, as only the resulting line matters.
  trovato.concludi({v2, std::nullopt});
  ControlloManuale fallito;
  fallito.concludi({std::nullopt, "HTTP 404"});
  const auto s = StatoScheda::da(trovato, v2, std::nullopt, "1.4", true);
  const auto nota = StatoBanner::da(v2, std::nullopt, "1.4", false);
  // Restored before the expectations, because the language is not tied to a local object and tests
  // run later in the same process expect Italian texts.
  Lingua::imposta("it", store);

  EXPECT_EQ(b.testo, "ZAFolvi 2.0 is available (this is 1.4).");
  EXPECT_EQ(b.titoloPulsante, "Update");
  EXPECT_EQ(b.aiutoPulsante,
            "Downloads the new version, closes ZAFolvi, installs it and reopens it");
  EXPECT_EQ(trovato.esito,
            "ZAFolvi 2.0 is available. “Update now” downloads it, closes ZAFolvi, installs it and "
            "reopens it.");
  EXPECT_EQ(fallito.esito, "Check failed (internet?): HTTP 404");
  EXPECT_EQ(s.titolo, "ZAFolvi version 1.4");
  EXPECT_EQ(s.titoloInstalla, "Update now");
  EXPECT_EQ(s.etichettaAutomatici,
            "Check for updates automatically (every 6 hours) and show a notice in the main window");
  EXPECT_EQ(
      nota.testoNota,
      "This copy of ZAFolvi is in a folder you can't change: update it the way you installed it.");
}

}  // namespace
