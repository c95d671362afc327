// The windows' rules and texts, without a window.
#include <gtest/gtest.h>

#include "core/Lingua.h"
#include "platform/Defaults.h"
#include "tests/tools/TestData.h"
#include "ui/windows/PulsanteConverti.h"
#include "ui/windows/RegoleFinestre.h"

namespace zafolvi::ui {
namespace {

// The parameters stand in the member order of StatoCoda, because the braces below fill it by
// position. Several neighbours are plain ints, so a swapped pair would still compile. With the
// defaults, stato(3, 2) is a queue at rest with three files, two of them ready, and no summary
// message.
StatoCoda stato(std::size_t file, int pronti, bool inCorso = false, bool inPausa = false,
                int elaborati = 0, int totale = 0, int insieme = 0, std::string messaggio = {}) {
  return {file, pronti, inCorso, inPausa, elaborati, totale, insieme, std::move(messaggio)};
}

// Switches the language over a scratch store; leaves the interface Italian.
class InDueLingue : public ::testing::Test {
 protected:
  // The text functions take no language argument, so the language must be set before each call
  // whose result is compared.
  void inglese(bool si) { Lingua::imposta(si ? "en" : "it", store); }
  // GoogleTest calls this even after a failed assertion, so a test that stops while in English
  // does not hand that language to the next one.
  void TearDown() override { inglese(false); }
  test::ScratchFolder dir;
  // Must stay declared after dir: members are built in declaration order and this path comes from
  // dir. On the way out the store is destroyed before its folder.
  platform::Defaults store{dir.file("p.json")};
};

using Titolo = InDueLingue;
// Zero files gives the bare name, with no dash and no count. One file still reads "1 files" in
// English, and 1234 carries no thousands separator, so a plural rule or a locale-aware number
// format would fail here.
TEST_F(Titolo, CountsFilesWithTheEnglishPluralAlways) {
  struct Caso {
    std::size_t n;
    const char *it, *en;
  } casi[] = {
      {0, "ZAFolvi", "ZAFolvi"},
      {1, "ZAFolvi \u2013 1 file", "ZAFolvi \u2013 1 files"},
      {1234, "ZAFolvi \u2013 1234 file", "ZAFolvi \u2013 1234 files"},
  };
  for (const auto& c : casi) {
    inglese(false);
    EXPECT_EQ(titoloFinestra(c.n), c.it);
    inglese(true);
    EXPECT_EQ(titoloFinestra(c.n), c.en);
  }
}

// The width is 30% of the window, held between 340 and 400. At 1133 the share is 339.9 and is
// raised to 340; at 1333 it is 399.9 and passes unchanged; at 1334 it is 400.2 and is cut to 400.
TEST(Pannello, WidthIsThirtyPercentWithinItsBounds) {
  const std::pair<double, double> casi[] = {{1040, 340},   {1133, 340}, {1280, 384},
                                            {1333, 399.9}, {1334, 400}, {2560, 400}};
  for (const auto& [w, atteso] : casi) EXPECT_NEAR(larghezzaPannello(w), atteso, 0.01) << w;
}

using Stato = InDueLingue;
// A run in progress takes the row first, then a summary message, then the plain counts. While
// running, the numbers come from elaborati and totale and not from the queue: with 10 files and 5
// ready the text still says 3/10. A pause keeps the 3/10 but drops the number of files converted
// at once.
TEST_F(Stato, RowTextFollowsTheRunAndTheQueue) {
  struct Caso {
    const char* nome;
    StatoCoda s;
    const char *it, *en;
  } casi[] = {
      {"empty", {}, "0 file in coda, 0 da convertire", "0 files in the queue, 0 to convert"},
      {"one ready", stato(1, 1), "1 file in coda, 1 da convertire",
       "1 files in the queue, 1 to convert"},
      {"two ready one done", stato(3, 2), "3 file in coda, 2 da convertire",
       "3 files in the queue, 2 to convert"},
      {"running", stato(10, 5, true, false, 3, 10, 2), "Conversione 3/10 \u2014 2 file insieme",
       "Converting 3/10 \u2014 2 files at once"},
      {"paused", stato(10, 5, true, true, 3, 10, 2), "In pausa \u2014 3/10", "Paused \u2014 3/10"},
      {"summary", stato(3, 0, false, false, 3, 3, 0, "Fatto"), "Fatto", "Fatto"},
      {"summary hidden while running", stato(3, 0, true, false, 1, 3, 1, "Fatto"),
       "Conversione 1/3 \u2014 1 file insieme", "Converting 1/3 \u2014 1 files at once"},
  };
  for (const auto& c : casi) {
    inglese(false);
    EXPECT_EQ(testoStato(c.s), c.it) << c.nome;
    inglese(true);
    EXPECT_EQ(testoStato(c.s), c.en) << c.nome;
  }
  EXPECT_DOUBLE_EQ(frazione(3, 10), 0.3);
  EXPECT_DOUBLE_EQ(frazione(0, 0), 0.0) << "a run of no files divides by 1";
}

// Converting needs a ready file and no run, so three finished files leave it off while emptying
// the queue stays possible. Adding and emptying are both blocked during a run, paused or not.
// Pause and stop stay enabled while paused, and only then does the pause button mean resume.
TEST(Comandi, EnablingFollowsTheRun) {
  struct Caso {
    const char* nome;
    StatoCoda s;
    bool converti, pausaEStop, aggiungi, svuota, riprende;
  } casi[] = {
      {"empty", {}, false, false, true, false, false},
      {"all done", stato(3, 0), false, false, true, true, false},
      {"ready", stato(3, 2), true, false, true, true, false},
      {"running", stato(3, 2, true), false, true, false, false, false},
      {"paused", stato(3, 2, true, true), false, true, false, false, true},
  };
  for (const auto& c : casi) {
    const Comandi k = comandi(c.s);
    EXPECT_EQ(k.converti, c.converti) << c.nome;
    EXPECT_EQ(k.pausaEStop, c.pausaEStop) << c.nome;
    EXPECT_EQ(k.aggiungi, c.aggiungi) << c.nome;
    EXPECT_EQ(k.svuota, c.svuota) << c.nome;
    EXPECT_EQ(k.pausaRiprende, c.riprende) << c.nome;
  }
}

using Impostazioni = InDueLingue;
// Value 0 is the automatic entry, whose text quotes the first argument. The numbered entries run
// up to the second argument but never stop before 2, so (1, 1) and (1, 2) give the same list.
TEST_F(Impostazioni, ParallelItemsMemoryAndDevices) {
  auto valori = [](const std::vector<VoceParallelo>& v) {
    std::vector<int> n;
    for (const auto& x : v) n.push_back(x.valore);
    return n;
  };
  EXPECT_EQ(valori(vociParallelo(1, 1)), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(valori(vociParallelo(1, 2)), (std::vector<int>{0, 1, 2}));
  const auto dieci = vociParallelo(5, 10);
  EXPECT_EQ(valori(dieci), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(dieci.front().testo, "Automatico (fino a 5)");
  EXPECT_EQ(dieci.back().testo, "10");

  EXPECT_NE(spiegazionePrestazioni(8, 17179869184ull).find("8 core di prestazione, 16 GB"),
            std::string::npos);
  // 25769803776 bytes is 24 times 1024³. One byte less must read 23, so the size is cut to whole
  // units; rounding to the nearest would still say 24.
  EXPECT_NE(spiegazionePrestazioni(8, 25769803776ull).find(" 24 GB di memoria"), std::string::npos);
  EXPECT_NE(spiegazionePrestazioni(8, 25769803775ull).find(" 23 GB"), std::string::npos)
      << "rounded down";
  EXPECT_EQ(testoElaborazione({"A", "B"}), "GPU: A, B");
  EXPECT_EQ(testoElaborazione({}), "CPU (nessuna GPU Vulkan)");

  // Everything below this switch is compared with the English texts.
  inglese(true);
  EXPECT_EQ(vociParallelo(5, 10).front().testo, "Automatic (up to 5)");
  EXPECT_EQ(spiegazionePrestazioni(10, 17179869184ull),
            "This computer: 10 performance cores, 16 GB of memory. A new file starts only if "
            "there is enough memory (about 3 GB for a 50 MP RAW).");
  EXPECT_EQ(testoElaborazione({}), "CPU (no Vulkan GPU)");
}

// The match is exact and case-sensitive: "Informazioni" with a capital falls back to "generale"
// just as an empty or unknown name does.
TEST(Schede, StoredTabsThatNameNoTabShowGeneral) {
  const std::pair<const char*, const char*> casi[] = {{"generale", "generale"},
                                                      {"informazioni", "informazioni"},
                                                      {"aggiornamenti", "aggiornamenti"},
                                                      {"Informazioni", "generale"},
                                                      {"", "generale"},
                                                      {"avanzate", "generale"}};
  for (const auto& [salvata, attesa] : casi) EXPECT_EQ(Scheda::valida(salvata), attesa) << salvata;
}

// The values fit 0.5 + 0.5·sin(2πt/1.6): a quarter period, 0.4 s, reaches the top and three
// quarters, 1.2 s, the bottom. A thousand periods later the phase must be the same, with a looser
// tolerance for the rounding of the larger argument.
TEST(PulsanteConverti, PulseRunsBetweenTheBaseAndTheAccentEvery1_6Seconds) {
  EXPECT_NEAR(impulso(0), 0.5, 1e-12);
  EXPECT_NEAR(impulso(0.4), 1.0, 1e-12);
  EXPECT_NEAR(impulso(1.2), 0.0, 1e-12);
  EXPECT_NEAR(impulso(0.4 + 1.6 * 1000), 1.0, 1e-9);
  struct Caso {
    Schema s;
    double f;
    double r, g, b;
  } casi[] = {
      {Schema::scuro, 0, 0.78, 0.42, 0.12},         {Schema::scuro, 1, 0.914, 0.561, 0.235},
      {Schema::chiaro, 0, 0.80, 0.43, 0.10},        {Schema::chiaro, 1, 0.925, 0.576, 0.251},
      {Schema::chiaro, 0.5, 0.8625, 0.503, 0.1755},
  };
  for (const auto& c : casi) {
    // The colour is a straight blend of the two ends: for the light scheme at 0.5, red is (0.80 +
    // 0.925) / 2 = 0.8625. QColor keeps channels as integers, hence the tolerance, which is still
    // finer than an 8-bit step of about 0.004.
    const QColor col = coloreConverti(c.f, c.s);
    EXPECT_NEAR(col.redF(), c.r, 1e-3);
    EXPECT_NEAR(col.greenF(), c.g, 1e-3);
    EXPECT_NEAR(col.blueF(), c.b, 1e-3);
    EXPECT_EQ(col.alphaF(), 1.0);
  }
}

}  // namespace
}  // namespace zafolvi::ui
