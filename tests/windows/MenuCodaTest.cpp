/*
 * Checks the rows of the queue's context menu and the method pill of a single file, without
 * opening a window. Each test builds queue items in memory, passes them with a selection, a run
 * flag and a network flag to the functions under test, and compares what comes back. Rows are
 * flattened to short strings first, so one expected list covers text, check, enabled state and
 * colour together. Selections are sets of ids, never positions or paths. Expected texts are
 * Italian except where a test switches the language for its own scope.
 */
#include <gtest/gtest.h>

#include "tests/windows/Lingue.h"
#include "ui/windows/MenuCoda.h"

using namespace zafolvi;
using namespace zafolvi::ui;
using Tipo = RigaMenuCoda::Tipo;
using TA = AzioneCoda::Tipo;

namespace {

// The path is the same for each item, so only the id tells two of them apart. The defaults give a
// TIFF at ISO 100 on automatic, and a test names just the property it is about.
QueueItem elemento(ItemStatus s, ModoSensore m = ModoSensore::auto_,
                   OutputFormat f = OutputFormat::tiff16, std::string iso = "100") {
  ConversionSettings c;
  c.sensore = m;
  c.format = f;
  return QueueItem("/foto/a.nef", std::move(iso), "", "", c, s);
}

// What a reader of the menu sees: kind, text, check, enabled, red.
std::string forma(const RigaMenuCoda& r) {
  // There is no default branch, so a compiler that warns about unhandled enum values can point
  // here when a new kind of row is added. Suffixes come in a fixed order: a disabled red row reads
  // "[ ] text (off) (red)".
  switch (r.tipo) {
    case Tipo::separatore:
      return "---";
    case Tipo::titolo:
      return "# " + r.testo;
    case Tipo::voce:
      return std::string(r.spunta ? "[x] " : "[ ] ") + r.testo + (r.attiva ? "" : " (off)") +
             (r.pericolo ? " (red)" : "");
  }
  // Reached only if tipo holds a value outside the three cases; the empty string then matches no
  // expected row.
  return {};
}

std::vector<std::string> forme(const std::vector<RigaMenuCoda>& righe) {
  std::vector<std::string> v;
  for (const auto& r : righe) v.push_back(forma(r));
  return v;
}

// Takes pointers so that the ids are read from the test's own items.
QSet<QUuid> ids(std::initializer_list<const QueueItem*> items) {
  QSet<QUuid> s;
  for (auto* i : items) s.insert(i->id);
  return s;
}

// Each case lists the whole menu in order, so a row that is added, lost or moved fails as clearly
// as a wrong state.
TEST(MenuCoda, ContextMenuRowsAndTheirStateByStatusAndRun) {
  const QueueItem pronto = elemento(ItemStatus::ready);
  const QueueItem fatto = elemento(ItemStatus::done, ModoSensore::zaclear);
  const QueueItem errore = elemento(ItemStatus::errorSave, ModoSensore::zaclear);
  const QueueItem inCorso = elemento(ItemStatus::converting);
  // The vector holds copies. The selections below are made from the originals and still match,
  // because a copy keeps its id.
  const std::vector<QueueItem> items{pronto, fatto, errore, inCorso};

  // scelti is the selection, corsa tells whether a run is going on, and atteso is the full menu in
  // the notation of forma.
  struct Caso {
    const char* nome;
    QSet<QUuid> scelti;
    bool corsa;
    std::vector<std::string> atteso;
  };
  // A mode is checked only when the selected files agree on it: pronto is automatic and fatto is
  // zaclear, so together they check nothing, while fatto and errore are both zaclear and keep the
  // check even during a run. Showing needs just one converted file in the selection. An id that
  // matches no item still leaves the other actions enabled outside a run.
  const Caso casi[] = {
      {"a ready file: nothing to show, its mode checked",
       ids({&pronto}),
       false,
       {"[ ] Mostra nel gestore file (off)", "[ ] Rimetti da convertire", "---",
        "# Demosaicizzazione", "[x] Auto (ZADemosaicHD fino a 1600 ISO, poi CFA)",
        "[ ] ZADemosaicHD", "[ ] ZADemosaic", "[ ] CFA (mosaico del sensore)",
        "[ ] Superpixel (½ risoluzione)", "---", "[ ] Togli dalla coda (red)"}},
      {"a converted file can be shown",
       ids({&fatto}),
       false,
       {"[ ] Mostra nel gestore file", "[ ] Rimetti da convertire", "---", "# Demosaicizzazione",
        "[ ] Auto (ZADemosaicHD fino a 1600 ISO, poi CFA)", "[x] ZADemosaicHD", "[ ] ZADemosaic",
        "[ ] CFA (mosaico del sensore)", "[ ] Superpixel (½ risoluzione)", "---",
        "[ ] Togli dalla coda (red)"}},
      {"two modes: no check; one done among them enables show",
       ids({&pronto, &fatto}),
       false,
       {"[ ] Mostra nel gestore file", "[ ] Rimetti da convertire", "---", "# Demosaicizzazione",
        "[ ] Auto (ZADemosaicHD fino a 1600 ISO, poi CFA)", "[ ] ZADemosaicHD", "[ ] ZADemosaic",
        "[ ] CFA (mosaico del sensore)", "[ ] Superpixel (½ risoluzione)", "---",
        "[ ] Togli dalla coda (red)"}},
      {"during a run only show stays enabled",
       ids({&fatto, &errore}),
       true,
       {"[ ] Mostra nel gestore file", "[ ] Rimetti da convertire (off)", "---",
        "# Demosaicizzazione", "[ ] Auto (ZADemosaicHD fino a 1600 ISO, poi CFA) (off)",
        "[x] ZADemosaicHD (off)", "[ ] ZADemosaic (off)", "[ ] CFA (mosaico del sensore) (off)",
        "[ ] Superpixel (½ risoluzione) (off)", "---", "[ ] Togli dalla coda (off) (red)"}},
      {"a converting file during its run",
       ids({&inCorso}),
       true,
       {"[ ] Mostra nel gestore file (off)", "[ ] Rimetti da convertire (off)", "---",
        "# Demosaicizzazione", "[x] Auto (ZADemosaicHD fino a 1600 ISO, poi CFA) (off)",
        "[ ] ZADemosaicHD (off)", "[ ] ZADemosaic (off)", "[ ] CFA (mosaico del sensore) (off)",
        "[ ] Superpixel (½ risoluzione) (off)", "---", "[ ] Togli dalla coda (off) (red)"}},
      {"ids of files no longer queued: no check, nothing to show",
       QSet<QUuid>{QUuid::createUuid()},
       false,
       {"[ ] Mostra nel gestore file (off)", "[ ] Rimetti da convertire", "---",
        "# Demosaicizzazione", "[ ] Auto (ZADemosaicHD fino a 1600 ISO, poi CFA)",
        "[ ] ZADemosaicHD", "[ ] ZADemosaic", "[ ] CFA (mosaico del sensore)",
        "[ ] Superpixel (½ risoluzione)", "---", "[ ] Togli dalla coda (red)"}},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    // The last argument is the network flag. When it is false the automatic row spells out the ISO
    // limit.
    EXPECT_EQ(forme(vociMenuContesto(items, c.scelti, c.corsa, false)), c.atteso);
  }
}

// Ties each row's position to what it triggers, which the texts alone cannot prove. Two labels
// differ from their enum names: zaclear stands behind "ZADemosaicHD" and mosaico behind "CFA".
TEST(MenuCoda, ContextMenuRowsNameTheirActions) {
  const QueueItem a = elemento(ItemStatus::ready);
  const auto righe = vociMenuContesto({a}, ids({&a}), false, false);
  std::vector<AzioneCoda> azioni;
  for (const auto& r : righe) azioni.push_back(r.azione);
  // Separators and the title carry a default action, so the empty entries at the third, fourth and
  // tenth places must stay for the lists to line up.
  const std::vector<AzioneCoda> attese{{TA::mostra},
                                       {TA::rimetti},
                                       {},
                                       {},
                                       {TA::sensore, ModoSensore::auto_},
                                       {TA::sensore, ModoSensore::zaclear},
                                       {TA::sensore, ModoSensore::zademosaic},
                                       {TA::sensore, ModoSensore::mosaico},
                                       {TA::sensore, ModoSensore::superpixel},
                                       {},
                                       {TA::togli}};
  EXPECT_EQ(azioni, attese);
}

TEST(MenuCoda, ContextMenuInEnglishWithTheNetwork) {
  // Must exist before the rows are built, since their texts are made in the language current at
  // that moment.
  test::InLingua inglese("en");
  const QueueItem a = elemento(ItemStatus::done, ModoSensore::mosaico, OutputFormat::dng);
  // With the network flag on, the automatic row names a single method and drops the ISO limit.
  EXPECT_EQ(forme(vociMenuContesto({a}, ids({&a}), false, true)),
            (std::vector<std::string>{
                "[ ] Show in file manager", "[ ] Convert again", "---", "# Demosaicing",
                "[ ] Auto (ZADemosaicHD)", "[ ] ZADemosaicHD", "[ ] ZADemosaic",
                "[x] Raw CFA (for Camera Raw or DxO)", "[ ] Superpixel (½ resolution)", "---",
                "[ ] Remove from the queue (red)"}));
}

// The pill shows the method that results from mode, format, ISO and network, not the stored mode.
// On automatic without the network, ISO 1600 still gives ZADemosaicHD, while 3200 gives CFA for a
// DNG and ZADemosaic for a TIFF. With the network, 3200 gives ZADemosaicHD again. An explicit
// mosaico on a JPEG also becomes ZADemosaic.
TEST(MenuCoda, PillNamesTheMethodTheFileGets) {
  using M = ModoSensore;
  using F = OutputFormat;
  // iso is text, as in the queue item, so a file without a known ISO can be given as an empty
  // string; automatic then picks ZADemosaicHD. testo is the short label and suggerimento the full
  // method name, without "(auto)".
  struct Caso {
    M modo;
    F formato;
    const char* iso;
    bool rete;
    const char* testo;
    const char* suggerimento;
  };
  const Caso casi[] = {
      {M::auto_, F::tiff16, "100", false, "ZADemosaicHD (auto)", "ZADemosaicHD"},
      {M::auto_, F::dng, "1600", false, "ZADemosaicHD (auto)", "ZADemosaicHD"},
      {M::auto_, F::dng, "3200", false, "CFA (auto)", "CFA (mosaico del sensore)"},
      {M::auto_, F::tiff16, "3200", false, "ZADemosaic (auto)", "ZADemosaic"},
      {M::auto_, F::dng, "3200", true, "ZADemosaicHD (auto)", "ZADemosaicHD"},
      {M::auto_, F::dng, "", false, "ZADemosaicHD (auto)", "ZADemosaicHD"},
      {M::mosaico, F::dng, "100", false, "CFA", "CFA (mosaico del sensore)"},
      {M::mosaico, F::jpeg, "100", false, "ZADemosaic", "ZADemosaic"},
      {M::superpixel, F::heif, "100", false, "Superpixel ½", "Superpixel (½ risoluzione)"},
      {M::zademosaic, F::jxl, "6400", false, "ZADemosaic", "ZADemosaic"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.testo);
    const QueueItem i = elemento(ItemStatus::ready, c.modo, c.formato, c.iso);
    EXPECT_EQ(testoPillola(i, c.rete), c.testo);
    EXPECT_EQ(suggerimentoPillola(i, c.rete), c.suggerimento);
  }
}

TEST(MenuCoda, DemosaicMenuChecksTheStoredModeAndOffersTheMosaicOnlyForDng) {
  // A DNG at ISO 3200 left on automatic shows the mosaic but checks automatic.
  const QueueItem dng = elemento(ItemStatus::ready, ModoSensore::auto_, OutputFormat::dng, "3200");
  EXPECT_EQ(
      forme(vociMenuDemosaic(dng, false)),
      (std::vector<std::string>{
          "[x] Auto (ZADemosaicHD fino a 1600 ISO, poi CFA)", "[ ] ZADemosaicHD", "[ ] ZADemosaic",
          "[ ] CFA (mosaico del sensore)", "[ ] Superpixel (½ risoluzione)"}));
  // The check follows the stored mode and the enabled state follows the format, so the mosaic row
  // of this TIFF is checked and disabled at once. The context menu differs: it leaves that row
  // enabled for TIFF files.
  const QueueItem tiff = elemento(ItemStatus::done, ModoSensore::mosaico, OutputFormat::tiff16);
  EXPECT_EQ(
      forme(vociMenuDemosaic(tiff, false)),
      (std::vector<std::string>{
          "[ ] Auto (ZADemosaicHD fino a 1600 ISO, poi CFA)", "[ ] ZADemosaicHD", "[ ] ZADemosaic",
          "[x] CFA (mosaico del sensore) (off)", "[ ] Superpixel (½ risoluzione)"}));
  // This menu has neither title nor separators, so each row must carry a mode change.
  for (const auto& r : vociMenuDemosaic(tiff, false)) EXPECT_EQ(r.azione.tipo, TA::sensore);
}

TEST(MenuCoda, PillTargetsAndEnabledState) {
  const QueueItem a = elemento(ItemStatus::ready);
  const QueueItem b = elemento(ItemStatus::done);
  const QueueItem c = elemento(ItemStatus::converting);
  // A pill outside the selection acts on its own file alone and leaves the selected ones
  // untouched. A pill inside it acts on the whole selection.
  EXPECT_EQ(destinatariPillola(a, ids({&b, &c})), ids({&a}));
  EXPECT_EQ(destinatariPillola(b, ids({&b, &c})), ids({&b, &c}));

  EXPECT_TRUE(pillolaAttiva(a, false));
  EXPECT_TRUE(pillolaAttiva(b, false));
  EXPECT_FALSE(pillolaAttiva(a, true));  // during a run even ready files
  // The file's own status is enough to disable its pill, even with the run flag off.
  EXPECT_FALSE(pillolaAttiva(c, false));
}

}  // namespace
