#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <thread>

#include "core/Lingua.h"
#include "queue/Esecuzione.h"
#include "queue/MotoreConversione.h"
#include "tests/queue/BancoCoda.h"

namespace zafolvi::test {
namespace {

using Esecuzione = BancoCoda;

// Covers both ways of having nothing to do: an empty queue and a queue whose only item is already
// done.
TEST_F(Esecuzione, StartWithNothingReadyChangesNothing) {
  model->start();
  EXPECT_FALSE(model->isRunning());
  model->add(files({"a.nef"}));
  convertiTutto();
  const QString riepilogo = model->messaggio();
  EXPECT_EQ(riepilogo, "Finito: 1 convertiti");
  model->start();  // the only item is done
  EXPECT_FALSE(model->isRunning());
  // The refused start must not wipe the previous run's message or total, nor call for attention a
  // second time.
  EXPECT_EQ(model->messaggio(), riepilogo);
  EXPECT_EQ(model->total(), 1);
  EXPECT_EQ(attenzioni, 1);
}

TEST_F(Esecuzione, LimitOneConvertsInQueueOrder) {
  limite = 1;
  // The gates must close before start(), or a job could finish before the test sees it in
  // conversion.
  motore->trattieni();
  // Added out of order on purpose: the expected launch order is by name, a, b, c.
  model->add(files({"c.nef", "a.nef", "b.nef"}));
  model->start();
  EXPECT_TRUE(model->isRunning());
  EXPECT_EQ(model->total(), 3);
  for (const char* nome : {"a.nef", "b.nef", "c.nef"}) {
    ASSERT_TRUE(aspetta([&] { return status(nome) == ItemStatus::converting; })) << nome;
    lascia(50);
    // The short wait gives a wrongly launched second file time to show up before the count is
    // checked.
    EXPECT_EQ(quanti(ItemStatus::converting), 1);
    motore->rilascia(nome);
  }
  ASSERT_TRUE(aspetta([&] { return !model->isRunning(); }));
  EXPECT_EQ(ordineLanci, (std::vector<std::string>{"a.nef", "b.nef", "c.nef"}));
  // Two separate records, the order of published statuses and the order in which the engine was
  // called, have to agree.
  EXPECT_EQ(motore->nomiAvviati(), ordineLanci);
  EXPECT_EQ(motore->picco(), 1);
  EXPECT_EQ(model->processed(), 3);
  EXPECT_EQ(model->parallelo(), 0);
  EXPECT_EQ(model->messaggio(), "Finito: 3 convertiti");
  // Once for the run, not once for each of the three files.
  EXPECT_EQ(motore->liberazioni(), 1);
  EXPECT_EQ(attenzioni, 1);
  // Conversions belong off the main thread, and changes to the model on it; the two checks cover
  // one side each.
  EXPECT_TRUE(motore->tuttiFuoriDalPrincipale());
  EXPECT_FALSE(fuoriDalPrincipale);
}

TEST_F(Esecuzione, CountLimitHoldsWhenMemoryIsPlenty) {
  // Seven files at the default estimate of 1 come to 7 against a budget of 1000, so only the count
  // can hold them back.
  limite = 3;
  motore->trattieni();
  model->add(files({"a.nef", "b.nef", "c.nef", "d.nef", "e.nef", "f.nef", "g.nef"}));
  model->start();
  ASSERT_TRUE(aspetta([&] { return quanti(ItemStatus::converting) == 3; }));
  lascia();
  EXPECT_EQ(quanti(ItemStatus::converting), 3);
  EXPECT_EQ(model->parallelo(), 3);
  motore->apriTutti();
  ASSERT_TRUE(aspetta([&] { return !model->isRunning(); }));
  EXPECT_EQ(quanti(ItemStatus::done), 7);
  // The peak seen in the published statuses must be exactly 3: less would mean an unused slot. The
  // engine's own peak is held only to the upper bound.
  EXPECT_EQ(piccoInVolo, 3);
  EXPECT_FALSE(oltreIlLimite);
  EXPECT_LE(motore->picco(), 3);
}

TEST_F(Esecuzione, MemoryBudgetBoundsFilesInFlight) {
  limite = 4;
  budget = 100;
  // Two files take 80 of the 100; a third would make 120. Memory therefore stops the run at two
  // although the count allows four.
  for (const char* n : {"a.nef", "b.nef", "c.nef", "d.nef", "e.nef"}) stime[n] = 40;
  motore->trattieni();
  model->add(files({"a.nef", "b.nef", "c.nef", "d.nef", "e.nef"}));
  model->start();
  ASSERT_TRUE(aspetta([&] { return quanti(ItemStatus::converting) == 2; }));
  lascia();
  EXPECT_EQ(quanti(ItemStatus::converting), 2);
  EXPECT_EQ(status("c.nef"), ItemStatus::ready);
  motore->rilascia("a.nef");
  // With a finished, b's 40 plus c's 40 is 80 again, so exactly one file may follow.
  ASSERT_TRUE(aspetta([&] { return status("c.nef") == ItemStatus::converting; }));
  EXPECT_EQ(status("a.nef"), ItemStatus::done);
  EXPECT_EQ(quanti(ItemStatus::converting), 2);
  motore->apriTutti();
  ASSERT_TRUE(aspetta([&] { return !model->isRunning(); }));
  EXPECT_EQ(quanti(ItemStatus::done), 5);
  EXPECT_EQ(piccoInVolo, 2);
  EXPECT_FALSE(oltreIlBudget);
}

// A file larger than the budget waits until nothing runs, then runs alone,
// and holds back the small files after it even though they would fit.
TEST_F(Esecuzione, FileOverBudgetRunsAlone) {
  limite = 4;
  budget = 100;
  // a and b take 80. c, at 150, can never fit beside another file, while d would fit at 90.
  stime = {{"a.nef", 40}, {"b.nef", 40}, {"c.nef", 150}, {"d.nef", 10}, {"e.nef", 10}};
  motore->trattieni();
  model->add(files({"a.nef", "b.nef", "c.nef", "d.nef", "e.nef"}));
  model->start();
  ASSERT_TRUE(aspetta([&] { return quanti(ItemStatus::converting) == 2; }));
  lascia();
  EXPECT_EQ(status("c.nef"), ItemStatus::ready);
  EXPECT_EQ(status("d.nef"), ItemStatus::ready);  // would fit, but c comes first

  motore->rilascia("a.nef");
  // Only b's 40 is now in use and there is ample room for d, yet d must not overtake c. Otherwise
  // a stream of small files could keep a large one waiting without end.
  ASSERT_TRUE(aspetta([&] { return status("a.nef") == ItemStatus::done; }));
  lascia();
  EXPECT_EQ(status("c.nef"), ItemStatus::ready);  // b still runs
  EXPECT_EQ(status("d.nef"), ItemStatus::ready);

  motore->rilascia("b.nef");
  // With nothing else in flight the budget no longer blocks c. d stays out, since 150 and 10
  // exceed 100.
  ASSERT_TRUE(aspetta([&] { return status("c.nef") == ItemStatus::converting; }));
  lascia();
  EXPECT_EQ(quanti(ItemStatus::converting), 1);
  EXPECT_EQ(status("d.nef"), ItemStatus::ready);

  motore->rilascia("c.nef");
  // Once c is done, d and e need only 20 together and start side by side.
  ASSERT_TRUE(aspetta([&] { return quanti(ItemStatus::converting) == 2; }));
  EXPECT_EQ(status("c.nef"), ItemStatus::done);
  motore->apriTutti();
  ASSERT_TRUE(aspetta([&] { return !model->isRunning(); }));
  EXPECT_EQ(quanti(ItemStatus::done), 5);
  // The watch tests the budget only when more than one file is in flight, so c's lone 150 does not
  // set this flag.
  EXPECT_FALSE(oltreIlBudget);
  EXPECT_FALSE(oltreIlLimite);
  EXPECT_EQ(ordineLanci, (std::vector<std::string>{"a.nef", "b.nef", "c.nef", "d.nef", "e.nef"}));
}

// A result the loop was already waiting for is applied; one that arrives
// during the pause poll waits, and no new file starts until the pause ends.
TEST_F(Esecuzione, PauseHoldsLaunchesAndResultsUntilResumed) {
  limite = 2;
  motore->trattieni();
  model->add(files({"a.nef", "b.nef", "c.nef"}));
  // Had this call left a pause behind, the run below would begin paused.
  model->togglePause();  // not running: nothing
  EXPECT_FALSE(model->isPaused());
  model->start();
  ASSERT_TRUE(aspetta([&] { return quanti(ItemStatus::converting) == 2; }));
  model->togglePause();
  EXPECT_TRUE(model->isPaused());
  motore->rilascia("a.nef");
  ASSERT_TRUE(aspetta([&] { return status("a.nef") == ItemStatus::done; }));
  motore->rilascia("b.nef");
  // Here the engine has finished both files, while the model has applied only the first result.
  // That gap is what the next checks look at.
  ASSERT_TRUE(aspetta([&] { return motore->finiti().size() == 2; }));
  lascia();
  EXPECT_EQ(status("b.nef"), ItemStatus::converting);
  // b still counts as in flight until its result is applied. One of the two slots is free, so it
  // is the pause and not the limit that keeps c back.
  EXPECT_EQ(model->parallelo(), 1);
  EXPECT_EQ(status("c.nef"), ItemStatus::ready);
  EXPECT_EQ(motore->avvii().size(), 2u);

  model->togglePause();
  EXPECT_FALSE(model->isPaused());
  ASSERT_TRUE(aspetta([&] { return status("c.nef") == ItemStatus::converting; }));
  motore->apriTutti();
  ASSERT_TRUE(aspetta([&] { return !model->isRunning(); }));
  EXPECT_EQ(quanti(ItemStatus::done), 3);
  // The result held during the pause is counted after it, not lost.
  EXPECT_EQ(model->processed(), 3);
  EXPECT_EQ(model->messaggio(), "Finito: 3 convertiti");
}

TEST_F(Esecuzione, StopLetsRunningJobsFinishAndLaunchesNothingMore) {
  limite = 2;
  motore->trattieni();
  // One of the two files in flight fails, to show that a stopped run still records failures.
  motore->fallisci("b.nef", ConversionError::saveFailed);
  model->add(files({"a.nef", "b.nef", "c.nef", "d.nef"}));
  model->start();
  ASSERT_TRUE(aspetta([&] { return quanti(ItemStatus::converting) == 2; }));
  model->stop();
  EXPECT_TRUE(model->stopRequested());
  lascia();
  EXPECT_TRUE(model->isRunning());  // the two files in flight are not cancelled
  motore->apriTutti();
  ASSERT_TRUE(aspetta([&] { return !model->isRunning(); }));
  EXPECT_EQ(status("a.nef"), ItemStatus::done);
  EXPECT_EQ(status("b.nef"), ItemStatus::errorSave);
  EXPECT_EQ(status("c.nef"), ItemStatus::ready);
  EXPECT_EQ(status("d.nef"), ItemStatus::ready);
  // Only a and b ever reached the engine, even after all the gates were opened.
  EXPECT_EQ(motore->avvii().size(), 2u);
  EXPECT_EQ(model->processed(), 2);
  // Stopping does not shrink the total: it remains the 4 files the run began with, of which 2 were
  // processed.
  EXPECT_EQ(model->total(), 4);
  EXPECT_EQ(model->messaggio(), "Conversione interrotta: 1 convertiti");  // failures not mentioned
  EXPECT_EQ(motore->liberazioni(), 1);
  EXPECT_EQ(attenzioni, 1);

  // The next run starts afresh with what is still ready.
  convertiTutto();
  // c and d only. b, left in error, is not taken up again by a new start.
  EXPECT_EQ(model->total(), 2);
  EXPECT_EQ(model->messaggio(), "Finito: 2 convertiti");  // counts this run's files only
}

TEST_F(Esecuzione, PauseThenStopEndsAfterTheJobsInFlight) {
  limite = 1;
  motore->trattieni();
  model->add(files({"a.nef", "b.nef"}));
  model->start();
  ASSERT_TRUE(aspetta([&] { return status("a.nef") == ItemStatus::converting; }));
  model->togglePause();
  lascia(200);
  model->stop();
  // stop() also ends the pause. If it stayed on, a's result would be held and the run could not
  // end.
  EXPECT_FALSE(model->isPaused());
  motore->rilascia("a.nef");
  ASSERT_TRUE(aspetta([&] { return !model->isRunning(); }));
  EXPECT_EQ(status("a.nef"), ItemStatus::done);
  EXPECT_EQ(status("b.nef"), ItemStatus::ready);
  EXPECT_EQ(model->messaggio(), "Conversione interrotta: 1 convertiti");
}

TEST_F(Esecuzione, EveryFailureBecomesItsStatus) {
  using F = FintoMotore::Fallimento;
  // Failures are set by file name before the run, so each file meets its own.
  motore->fallisci("open.nef", ConversionError::cannotOpen);
  motore->fallisci("unsupported.nef", ConversionError::unsupportedRAW);
  motore->fallisci("render.nef", ConversionError::renderFailed);
  motore->fallisci("save.nef", ConversionError::saveFailed);
  // These two are not ConversionError values. Both must still end as errorConvert, and neither may
  // break the run for the files around it.
  motore->fallisci("other.nef", F::altroErrore);
  motore->fallisci("odd.nef", F::nonStandard);
  model->add(files(
      {"ok.nef", "open.nef", "unsupported.nef", "render.nef", "save.nef", "other.nef", "odd.nef"}));
  convertiTutto();
  const std::pair<const char*, ItemStatus> attesi[] = {
      {"ok.nef", ItemStatus::done},
      {"open.nef", ItemStatus::errorOpen},
      {"unsupported.nef", ItemStatus::unsupported},
      {"render.nef", ItemStatus::errorConvert},
      {"save.nef", ItemStatus::errorSave},
      {"other.nef", ItemStatus::errorConvert},
      {"odd.nef", ItemStatus::errorConvert},
  };
  for (const auto& [nome, s] : attesi) {
    EXPECT_EQ(status(nome), s) << nome;
    // An output path exists exactly when the item is done, so a failed row never points to a file.
    EXPECT_EQ(item(nome).outputURL.has_value(), s == ItemStatus::done) << nome;
  }
  EXPECT_EQ(item("ok.nef").outputName(), "ok.tif");
  // Processed counts every file that ended, 1 converted and 6 failed, whereas the message splits
  // them.
  EXPECT_EQ(model->processed(), 7);
  EXPECT_EQ(model->messaggio(), "Finito: 1 convertiti, 6 con errori");
}

// Checks the mapping on its own, without a queue, so a wrong status in the test above can be
// traced to the right place.
TEST(EsecuzioneMappa, ErrorCasesInOrder) {
  EXPECT_EQ(statoDopoErrore(ConversionError::cannotOpen), ItemStatus::errorOpen);
  EXPECT_EQ(statoDopoErrore(ConversionError::unsupportedRAW), ItemStatus::unsupported);
  EXPECT_EQ(statoDopoErrore(ConversionError::renderFailed), ItemStatus::errorConvert);
  EXPECT_EQ(statoDopoErrore(ConversionError::saveFailed), ItemStatus::errorSave);
}

// Files with one base name, converted into one folder at the same time, get
// the plain name and the name numbered 2; the reservation ends with the job.
TEST_F(Esecuzione, SameBaseNameGetsDistinctDestinations) {
  const std::string uscita = dir.file("uscita");
  std::filesystem::create_directories(uscita);
  ConversionSettings s = model->settings();
  // One common output folder, so that two sources from different folders compete for the same
  // name.
  s.outputFolder = uscita;
  model->setSettings(s);
  motore->trattieni();
  model->add({file("uno/IMG_1.nef"), file("due/IMG_1.nef")});
  model->start();
  // Both must be in flight together: with the first already finished, the clash between two
  // running jobs would not be tested.
  ASSERT_TRUE(aspetta([&] { return quanti(ItemStatus::converting) == 2; }));
  motore->apriTutti();
  ASSERT_TRUE(aspetta([&] { return !model->isRunning(); }));
  ASSERT_EQ(model->items().size(), 2u);
  // The plain name goes to the first row and the numbered one to the second, whichever source
  // folder each came from.
  EXPECT_EQ(model->items()[0].outputURL, uscita + "/IMG_1.tif");
  EXPECT_EQ(model->items()[1].outputURL, uscita + "/IMG_1 (2).tif");
}

TEST_F(Esecuzione, EditsOfAWaitingRowDuringARunCount) {
  // One slot keeps b waiting while a is held, which leaves time to edit b's row.
  limite = 1;
  motore->trattieni();
  model->add(files({"a.nef", "b.nef"}));
  model->start();
  ASSERT_TRUE(aspetta([&] { return status("a.nef") == ItemStatus::converting; }));
  // The panel acts on the selected rows, so b has to be selected before the panel is read and
  // written back.
  model->setSelezione({item("b.nef").id});
  ConversionSettings p = model->pannello();
  p.format = OutputFormat::jpeg;
  model->setPannello(p);
  motore->apriTutti();
  ASSERT_TRUE(aspetta([&] { return !model->isRunning(); }));
  const auto avvii = motore->avvii();
  ASSERT_EQ(avvii.size(), 2u);
  // a keeps the format it was launched with, while b gets the edited one. Settings are therefore
  // taken at each file's launch, not all at once by start().
  EXPECT_EQ(avvii[0].impostazioni.format, OutputFormat::tiff16);
  EXPECT_EQ(avvii[1].impostazioni.format, OutputFormat::jpeg);
  EXPECT_EQ(item("b.nef").outputName(), "b.jpg");
}

TEST_F(Esecuzione, GuardedEditsDoNothingDuringARun) {
  motore->trattieni();
  model->add(files({"a.nef", "b.nef"}));
  // The ids are taken before the run so that the three calls below name real rows; unknown ids
  // would make them do nothing anyway.
  const QSet<QUuid> tutti{model->items()[0].id, model->items()[1].id};
  model->start();
  ASSERT_TRUE(aspetta([&] { return quanti(ItemStatus::converting) == 2; }));
  model->togli(tutti);
  model->clear();
  model->rimetti(tutti);
  EXPECT_EQ(model->items().size(), 2u);
  EXPECT_EQ(quanti(ItemStatus::converting), 2);
  model->add(files({"c.nef"}));  // allowed; waits for the next run
  EXPECT_EQ(model->items().size(), 3u);
  motore->apriTutti();
  ASSERT_TRUE(aspetta([&] { return !model->isRunning(); }));
  // There was room for c under both bounds, so it stayed out because the run keeps to the files it
  // had at the start.
  EXPECT_EQ(status("c.nef"), ItemStatus::ready);
  EXPECT_EQ(model->total(), 2);
  EXPECT_EQ(model->messaggio(), "Finito: 2 convertiti");
}

TEST(EsecuzioneRiepilogo, SummaryTextsInBothLanguages) {
  ScratchFolder dir;
  platform::Defaults store(dir.file("p.json"));
  // n is the converted count and m the failed one. An interrupted run leaves failures out even
  // when m is 1, a finished one names them only when m is above 0, and a converted count of 0 is
  // still printed.
  struct Caso {
    bool interrotta;
    int n, m;
    const char *it, *en;
  } casi[] = {
      {true, 2, 1, "Conversione interrotta: 2 convertiti", "Conversion stopped: 2 converted"},
      {false, 2, 1, "Finito: 2 convertiti, 1 con errori", "Done: 2 converted, 1 with errors"},
      {false, 12, 0, "Finito: 12 convertiti", "Done: 12 converted"},
      {false, 0, 3, "Finito: 0 convertiti, 3 con errori", "Done: 0 converted, 3 with errors"},
  };
  for (const auto& c : casi) {
    // The text follows the language in force when it is built, so the language is set again before
    // each call.
    Lingua::imposta("it", store);
    EXPECT_EQ(testoRiepilogo(c.interrotta, c.n, c.m), c.it);
    Lingua::imposta("en", store);
    EXPECT_EQ(testoRiepilogo(c.interrotta, c.n, c.m), c.en);
  }
  // The language is shared by the whole process, and the other tests here compare Italian
  // messages.
  Lingua::imposta("it", store);
}

TEST_F(Esecuzione, ModelDestroyedWithJobsInFlight) {
  motore->trattieni();
  model->add(files({"a.nef", "b.nef"}));
  model->start();
  ASSERT_TRUE(aspetta([&] { return quanti(ItemStatus::converting) == 2; }));
  // The model waits for its jobs as it goes: none runs past it.
  std::thread apri([&] { motore->apriTutti(); });
  // The reset does not return until both jobs have ended, and their gates are closed. The gates
  // are opened from a second thread because this one is blocked; opening them after the reset
  // would never happen.
  model.reset();
  // Read straight after the reset, before anything else can pass the time: both jobs must already
  // be over.
  EXPECT_EQ(motore->finiti().size(), 2u);
  apri.join();
  lascia(100);  // the results find no model, and nothing happens
  EXPECT_EQ(attenzioni, 0);
}

// Every complete sample through the real engine into CFA DNGs.
TEST(EsecuzioneReale, SamplesConvertToMosaicDNGs) {
  const char* campioni[] = {"canon-eos-d30.crw", "canon-powershot-g2.crw", "nikon-d1.nef",
                            "canon-eos-kiss-x4.dng"};
  for (const char* c : campioni) ZAFOLVI_REQUIRE_SAMPLE(c);
  ZAFOLVI_REQUIRE_TOOL("exiftool");
  ScratchFolder dir;
  const std::string sorgenti = dir.file("raw"), uscita = dir.file("uscita");
  std::filesystem::create_directories(sorgenti);
  std::filesystem::create_directories(uscita);
  // Copied into a folder of their own, so that adding the folder brings in exactly these files.
  for (const char* c : campioni) std::filesystem::copy_file(sample(c), sorgenti + "/" + c);
  // A file of another kind in the same folder. The item count below shows that it is passed over.
  std::ofstream(sorgenti + "/leggimi.txt") << "not a photo";

  platform::Defaults store(dir.file("preferenze.json"));
  QueueModel::Dipendenze d;
  d.motore = motoreDiSistema();
  d.store = &store;
  d.rivelatore = std::make_shared<FintoRivelatore>();
  // The model keeps a pointer to store, which is declared earlier and so destroyed later. The
  // sizing functions are not set here, unlike in the fixture.
  QueueModel model(std::move(d));
  ConversionSettings s;
  s.format = OutputFormat::dng;
  s.sensore = ModoSensore::mosaico;
  s.outputFolder = uscita;
  model.setSettings(s);
  model.add({sorgenti});
  ASSERT_EQ(model.items().size(), std::size(campioni));
  model.start();
  ASSERT_TRUE(aspetta([&] { return !model.isRunning(); }, 600000));
  EXPECT_EQ(model.messaggio(), QString("Finito: %1 convertiti").arg(std::size(campioni)));
  std::set<std::string> uscite;
  for (const auto& item : model.items()) {
    ASSERT_EQ(item.status, ItemStatus::done) << item.name();
    // Fatal on purpose: the lines below dereference the path.
    ASSERT_TRUE(item.outputURL);
    EXPECT_EQ(std::filesystem::path(*item.outputURL).parent_path(), uscita);
    EXPECT_EQ(std::filesystem::path(*item.outputURL).extension(), ".dng");
    EXPECT_TRUE(std::filesystem::is_regular_file(*item.outputURL));
    uscite.insert(*item.outputURL);
    std::string testo;
    EXPECT_EQ(
        runCommand("exiftool -s3 -PhotometricInterpretation '" + *item.outputURL + "'", &testo), 0);
    // The tag proves that the sensor mosaic was kept; a demosaiced image would carry another
    // value.
    EXPECT_NE(testo.find("Color Filter Array"), std::string::npos) << item.name() << ": " << testo;
  }
  // A set drops repeats, so an equal size means that no two items claim the same file.
  EXPECT_EQ(uscite.size(), std::size(campioni));
}

}  // namespace
}  // namespace zafolvi::test
