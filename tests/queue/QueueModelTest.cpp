/*
 * Drives the queue model from adding files to converting, editing, removing and revealing them,
 * with a fake engine and a fake revealer in place of the real ones. Each test creates files in a
 * scratch folder, adds them, usually runs the queue, and then reads rows, settings and the message
 * back. Probe tables are filled before add() and failures are registered before the run, because
 * the model asks the engine at those moments. Tests look rows up by file name, while the model's
 * own calls take row ids.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QVariant>

#include "core/Lingua.h"
#include "queue/QueueModel.h"
#include "tests/queue/BancoCoda.h"

namespace zafolvi::test {
namespace {

using Coda = BancoCoda;
using Nomi = std::vector<std::string>;

// Keeps queue order and repeated paths, so comparing the result checks sorting and duplicates as
// well as membership.
std::vector<std::string> percorsi(const QueueModel& m) {
  std::vector<std::string> v;
  for (const auto& i : m.items()) v.push_back(i.url);
  return v;
}

TEST(ItemStatusTest, LabelsAndErrorsInBothLanguages) {
  ScratchFolder dir;
  platform::Defaults store(dir.file("p.json"));
  struct Caso {
    ItemStatus s;
    const char *it, *en;
    bool errore;
  } casi[] = {
      {ItemStatus::ready, "Da convertire", "To convert", false},
      {ItemStatus::converting, "Conversione in corso…", "Converting…", false},
      {ItemStatus::done, "Convertito", "Converted", false},
      {ItemStatus::unsupported, "RAW non supportato", "Unsupported RAW", true},
      {ItemStatus::errorOpen, "Errore: impossibile aprire il file", "Error: cannot open the file",
       true},
      {ItemStatus::errorSave, "Errore: salvataggio non riuscito", "Error: saving failed", true},
      {ItemStatus::errorConvert, "Errore: conversione non riuscita", "Error: conversion failed",
       true},
  };
  // The label is asked for again after each change of language, so one status value has to yield
  // both texts.
  for (const auto& c : casi) {
    Lingua::imposta("it", store);
    EXPECT_EQ(label(c.s), c.it);
    Lingua::imposta("en", store);
    EXPECT_EQ(label(c.s), c.en);
    EXPECT_EQ(isError(c.s), c.errore) << c.it;
  }
  // Italian is put back because later tests compare Italian messages such as "Finito: 1
  // convertiti".
  Lingua::imposta("it", store);
}

// The whole text has to be one decimal number with at most one sign. Spaces, exponents and
// non-ASCII digits give no value, and neither does a number too large for 64 bits, such as the one
// with twenty nines.
TEST(QueueItemTest, DerivedValues) {
  const std::pair<const char*, std::optional<std::int64_t>> iso[] = {
      {"200", 200},          {"+200", 200},          {"-5", -5},
      {"", std::nullopt},    {" 200", std::nullopt}, {"200 ", std::nullopt},
      {"2e3", std::nullopt}, {"+-5", std::nullopt},  {"99999999999999999999", std::nullopt},
      {"١٢", std::nullopt},
  };
  for (const auto& [testo, atteso] : iso) {
    QueueItem item("/x/a.nef", testo, "", "", {});
    EXPECT_EQ(item.isoNumero(), atteso) << testo;
  }
  ConversionSettings s;
  s.format = OutputFormat::jpeg;
  s.sensore = ModoSensore::mosaico;
  QueueItem item("/foto/IMG_1.NEF", "3200", "", "", s);
  EXPECT_EQ(item.name(), "IMG_1.NEF");
  // Without an output path the name is empty rather than guessed from the source and the format.
  EXPECT_EQ(item.outputName(), "");
  EXPECT_EQ(item.metodo(), ModoSensore::zademosaic);  // CFA only for DNG output
  item.outputURL = "/foto/IMG_1.jpg";
  EXPECT_EQ(item.outputName(), "IMG_1.jpg");
  // Ids are unique even for empty items. Selection and edits go by id, and the same path can be
  // queued twice, so a path would not tell rows apart.
  EXPECT_NE(QueueItem().id, QueueItem().id);
}

// The folder is walked to any depth. note.txt and e.jpg fail the RAW test, while .nascosto.nef and
// everything under .cartella are left out as hidden. Upper-case extensions pass, since the engine
// lowers them before comparing.
TEST_F(Coda, AddingAFolderKeepsVisibleRawFilesSortedByPath) {
  const auto radice = dir.file("foto");
  file("foto/b.nef");
  file("foto/A.CR2");
  file("foto/note.txt");
  file("foto/.nascosto.nef");
  file("foto/.cartella/dentro.nef");
  file("foto/sub/c.dng");
  file("foto/sub/profondo/d.NEF");
  file("foto/sub/e.jpg");
  // The tables are keyed by bare file name and have to be filled before add(), which reads the
  // probes and keeps their answers in the row.
  motore->isoPer["b.nef"] = "400";
  motore->spazioPer["b.nef"] = "Adobe RGB";
  motore->dataPer["b.nef"] = "2024:05:01 10:00:00";

  const auto prima = file("altro/z.nef");
  model->add({prima});
  model->add({radice});
  EXPECT_EQ(percorsi(*model), (Nomi{prima, radice + "/A.CR2", radice + "/b.nef",
                                    radice + "/sub/c.dng", radice + "/sub/profondo/d.NEF"}));
  const QueueItem& b = item("b.nef");
  EXPECT_EQ(b.iso, "400");
  EXPECT_EQ(b.spazioRaw, "Adobe RGB");
  EXPECT_EQ(b.shootingDate, "2024:05:01 10:00:00");
  EXPECT_EQ(b.status, ItemStatus::ready);
  EXPECT_FALSE(b.outputURL);
  // A file that the tables don't list gets an empty text, and the row is added all the same.
  EXPECT_EQ(item("c.dng").iso, "");
  EXPECT_EQ(model->pendingCount(), 5);
}

// The files are given as b, a but probed as a, b: sorting comes before probing. The three probes
// of one file follow each other before the next file's begin.
TEST_F(Coda, EachNewFileIsProbedInOrder) {
  model->add(files({"b.nef", "a.nef"}));
  EXPECT_EQ(motore->probe, (Nomi{"iso:a.nef", "spazio:a.nef", "data:a.nef", "iso:b.nef",
                                 "spazio:b.nef", "data:b.nef"}));
}

// A path named directly is queued whatever its extension; the RAW test applies to files found
// inside folders. Paths that don't exist are dropped without stopping the others.
TEST_F(Coda, SingleFilesNeedNoRawTestAndMissingPathsAreSkipped) {
  const auto testo = file("note.txt");
  model->add({testo, dir.file("manca.nef"), dir.file("vuota/")});
  EXPECT_EQ(percorsi(*model), (Nomi{testo}));
}

TEST_F(Coda, DuplicatesAreJudgedAgainstTheQueueAsItWas) {
  const auto a = file("foto/a.nef");
  model->add({a});
  // Both spellings reduce to the path already queued. No folder named sub is created here, so the
  // dots have to be resolved on the text of the path.
  model->add({dir.file("foto/./sub/../a.nef"), a});
  EXPECT_EQ(model->items().size(), 1u);
  // A folder and a file inside it in one call: the file twice.
  const auto b = file("foto/b.nef");
  // The folder yields a and b, and the second argument yields b again. Only a was in the queue
  // when the call began, so it is dropped, while b enters twice.
  model->add({dir.file("foto"), b});
  EXPECT_EQ(percorsi(*model), (Nomi{a, b, b}));
}

TEST_F(Coda, SortingTreatsCanonicallyEquivalentTextsAsEqual) {
  // "é" decomposed and precomposed: one order whatever the form.
  const auto decomposto = file("e\xcc\x81z.nef");  // e + combining acute, then z
  // The literal is split because a is a hex digit: written in one piece, the escape would run on
  // past a9 and swallow the letter.
  const auto composto = file(
      "\xc3\xa9"
      "a.nef");  // é precomposed, then a
  const auto semplice = file("f.nef");
  model->add({semplice, decomposto, composto});
  // By raw bytes the decomposed name would come first, as it begins with a plain e, and the
  // precomposed one last. Treated as the same é, both follow f, and then a comes before z.
  EXPECT_EQ(percorsi(*model), (Nomi{semplice, composto, decomposto}));
}

TEST_F(Coda, HiddenFolderAndUnreadableFolderAddNothing) {
  file("foto/.nascosta/a.nef");
  model->add({dir.file("foto")});
  EXPECT_TRUE(model->items().empty());
  std::filesystem::create_directory(dir.file("chiusa"));
  file("chiusa/a.nef");
  // The file has to be created before the rights are taken away, since afterwards the folder can't
  // be written to.
  std::filesystem::permissions(dir.file("chiusa"), std::filesystem::perms::none);
  model->add({dir.file("chiusa")});
  // The rights are given back before the check, so the folder can be emptied again even when the
  // check fails.
  std::filesystem::permissions(dir.file("chiusa"), std::filesystem::perms::owner_all);
  // Root reads folders whatever their permission bits, so the result is checked only for other
  // users.
  if (::geteuid() != 0) {
    EXPECT_TRUE(model->items().empty());
  }
}

// With no selection the panel shows the global settings. An edit changes those and the rows still
// to convert; a converted row keeps the settings, status and output it was made with.
TEST_F(Coda, EditWithoutSelectionReachesGlobalAndReadyItems) {
  model->add(files({"a.nef"}));
  convertiTutto();
  const auto uscitaA = item("a.nef").outputURL;
  model->add(files({"b.nef"}));
  ConversionSettings p = model->pannello();
  EXPECT_EQ(p, model->settings());
  p.format = OutputFormat::dng;
  model->setPannello(p);
  EXPECT_EQ(model->settings().format, OutputFormat::dng);
  EXPECT_EQ(ConversionSettings::caricate(store).format, OutputFormat::dng);  // stored at once
  EXPECT_EQ(item("b.nef").impostazioni.format, OutputFormat::dng);
  EXPECT_EQ(item("a.nef").impostazioni.format, OutputFormat::tiff16);
  EXPECT_EQ(status("a.nef"), ItemStatus::done);
  EXPECT_EQ(item("a.nef").outputURL, uscitaA);
  // No converted row went back to the queue, so the message of the last run stays. The edits of
  // selected rows below do put rows back, and there it is cleared.
  EXPECT_EQ(model->messaggio(), "Finito: 1 convertiti");
  // New files copy the new global settings.
  model->add(files({"c.nef"}));
  EXPECT_EQ(item("c.nef").impostazioni.format, OutputFormat::dng);
}

// One row for each outcome: converted, unsupported, not opened, not saved, and one added after the
// run. All the selected ones take the new value, but only the converted row and the failed save
// return to ready.
TEST_F(Coda, EditOfSelectedRowsTouchesOnlyThem) {
  motore->fallisci("u.nef", ConversionError::unsupportedRAW);
  motore->fallisci("o.nef", ConversionError::cannotOpen);
  motore->fallisci("s.nef", ConversionError::saveFailed);
  model->add(files({"d.nef", "u.nef", "o.nef", "s.nef", "x.nef"}));
  convertiTutto();
  model->add(files({"r.nef"}));
  const auto globali = model->settings();
  model->setSelezione(
      {item("d.nef").id, item("u.nef").id, item("o.nef").id, item("s.nef").id, item("r.nef").id});
  ConversionSettings p = model->pannello();
  p.jpegQuality = 0.8;
  model->setPannello(p);
  // With a selection the edit stays in the rows, so files added later don't inherit it.
  EXPECT_EQ(model->settings(), globali);
  for (const char* n : {"d.nef", "u.nef", "o.nef", "s.nef", "r.nef"})
    EXPECT_EQ(item(n).impostazioni.jpegQuality, 0.8) << n;
  EXPECT_EQ(item("x.nef").impostazioni.jpegQuality, globali.jpegQuality);
  EXPECT_EQ(status("d.nef"), ItemStatus::ready);  // put back to convert
  EXPECT_FALSE(item("d.nef").outputURL);
  EXPECT_EQ(status("s.nef"), ItemStatus::ready);
  EXPECT_EQ(status("u.nef"), ItemStatus::unsupported);  // keeps its status
  EXPECT_EQ(status("o.nef"), ItemStatus::errorOpen);
  EXPECT_EQ(status("x.nef"), ItemStatus::done);
  EXPECT_EQ(model->messaggio(), "");
}

// Writing back exactly what the panel showed is no edit: the converted row is not queued again and
// the message remains.
TEST_F(Coda, EditToTheSameValueChangesNoStatus) {
  model->add(files({"a.nef"}));
  convertiTutto();
  model->setSelezione({item("a.nef").id});
  model->setPannello(model->pannello());
  EXPECT_EQ(status("a.nef"), ItemStatus::done);
  EXPECT_NE(model->messaggio(), "");
}

// setPannello() receives a complete set of settings, so the model has to work out which field
// differs from what the panel showed and copy that one alone. Copying everything would turn c into
// a JPEG at scale 1.0, undoing its own 0.5.
TEST_F(Coda, PanelShowsFirstSelectedAndCopiesOnlyTheChangedField) {
  model->add(files({"a.nef", "b.nef", "c.nef"}));
  model->setSelezione({item("b.nef").id});
  ConversionSettings p = model->pannello();
  p.format = OutputFormat::jpeg;
  model->setPannello(p);
  model->setSelezione({item("c.nef").id});
  p = model->pannello();
  p.scale = 0.5;
  model->setPannello(p);

  // c, b selected: the panel shows b (first in queue order), not c.
  model->setSelezione({item("c.nef").id, item("b.nef").id, QUuid::createUuid()});
  // The random id matches no row, so two of the three selected ids count.
  EXPECT_EQ(model->selezionati(), 2);
  EXPECT_EQ(model->pannello(), item("b.nef").impostazioni);
  p = model->pannello();
  p.denoise = false;
  model->setPannello(p);
  EXPECT_FALSE(item("b.nef").impostazioni.denoise);
  EXPECT_FALSE(item("c.nef").impostazioni.denoise);
  EXPECT_EQ(item("c.nef").impostazioni.format, OutputFormat::tiff16);  // b's format not copied
  EXPECT_EQ(item("c.nef").impostazioni.scale, 0.5);
  EXPECT_EQ(item("b.nef").impostazioni.scale, 1.0);
  EXPECT_TRUE(item("a.nef").impostazioni.denoise);
}

// Acts on the ids it is given, without a selection. A real change queues the converted row again
// and clears the message; the global sensor mode isn't touched.
TEST_F(Coda, ImpostaSensore) {
  model->add(files({"a.nef", "b.nef"}));
  convertiTutto();
  model->impostaSensore({item("a.nef").id}, ModoSensore::auto_);  // already its mode
  EXPECT_EQ(status("a.nef"), ItemStatus::done);
  EXPECT_NE(model->messaggio(), "");
  model->impostaSensore({item("b.nef").id}, ModoSensore::superpixel);
  EXPECT_EQ(item("b.nef").impostazioni.sensore, ModoSensore::superpixel);
  EXPECT_EQ(status("b.nef"), ItemStatus::ready);
  EXPECT_EQ(item("a.nef").impostazioni.sensore, ModoSensore::auto_);
  EXPECT_EQ(model->messaggio(), "");
  EXPECT_EQ(model->settings().sensore, ModoSensore::auto_);
}

TEST_F(Coda, RimettiPutsFilesBack) {
  motore->fallisci("u.nef", ConversionError::unsupportedRAW);
  model->add(files({"a.nef", "u.nef"}));
  convertiTutto();
  model->add(files({"r.nef"}));
  model->rimetti({item("r.nef").id});
  EXPECT_EQ(status("r.nef"), ItemStatus::ready);
  EXPECT_EQ(model->messaggio(), "");  // even when nothing changed
  // Unlike an edit in the panel, this also puts an unsupported file back to ready. With r still
  // waiting, three files are pending.
  model->rimetti({item("a.nef").id, item("u.nef").id});
  EXPECT_EQ(status("a.nef"), ItemStatus::ready);
  EXPECT_FALSE(item("a.nef").outputURL);
  EXPECT_EQ(status("u.nef"), ItemStatus::ready);
  EXPECT_EQ(model->pendingCount(), 3);
}

TEST_F(Coda, TogliAndClear) {
  EXPECT_EQ(model->pendingCount(), 0);
  EXPECT_EQ(model->selezionati(), 0);
  model->add(files({"a.nef", "b.nef", "c.nef"}));
  // The ids are read while all three rows exist, because a removed row can no longer be looked up
  // by name.
  const QUuid a = item("a.nef").id, b = item("b.nef").id, c = item("c.nef").id;
  const QUuid estraneo = QUuid::createUuid();
  model->setSelezione({a, b, estraneo});
  // An id without a row stays in the selection but isn't counted: three ids are selected, two have
  // rows.
  EXPECT_EQ(model->selezionati(), 2);
  model->togli({a, c});
  EXPECT_EQ(nomi(), (Nomi{"b.nef"}));
  // Removing rows takes their ids out of the selection too. c was never selected, and the unknown
  // id is left as it was.
  EXPECT_EQ(model->selezione(), (QSet<QUuid>{b, estraneo}));
  EXPECT_EQ(model->selezionati(), 1);
  convertiTutto();
  EXPECT_EQ(model->processed(), 1);
  // Empties the rows and the selection and also resets the message and both counters, so nothing
  // of the last run shows.
  model->clear();
  EXPECT_TRUE(model->items().empty());
  EXPECT_TRUE(model->selezione().isEmpty());
  EXPECT_EQ(model->messaggio(), "");
  EXPECT_EQ(model->processed(), 0);
  EXPECT_EQ(model->total(), 0);
}

TEST_F(Coda, MostraNelFinderRevealsAllOutputsAtOnce) {
  motore->fallisci("b.nef", ConversionError::renderFailed);
  model->add(files({"a.nef", "b.nef", "c.nef"}));
  // With no output to show, the revealer isn't called at all, not even with an empty list.
  model->mostraNelFinder({item("a.nef").id, item("c.nef").id});  // no outputs yet
  EXPECT_TRUE(rivelatore->chiamate.empty());
  convertiTutto();
  model->mostraNelFinder({item("c.nef").id, item("b.nef").id, item("a.nef").id});
  ASSERT_EQ(rivelatore->chiamate.size(), 1u);
  // One call carries all the files, in queue order although the ids were given as c, b, a. The
  // failed b has no output and is left out.
  EXPECT_EQ(rivelatore->chiamate[0], (Nomi{*item("a.nef").outputURL, *item("c.nef").outputURL}));
  model->mostraNelFinder({item("b.nef").id});
  EXPECT_EQ(rivelatore->chiamate.size(), 1u);
}

TEST_F(Coda, SettingsAreLoadedFromTheStoreAndStoredOnEveryAssignment) {
  ConversionSettings s = model->settings();
  s.format = OutputFormat::heif;
  s.outputFolder = dir.file("uscita");
  std::filesystem::create_directory(*s.outputFolder);
  model->setSettings(s);
  // Read back while the model still exists: this first assignment reaches the store at once,
  // without waiting for the model to go.
  EXPECT_EQ(ConversionSettings::caricate(store), s);
  motore->apriTutti();
  // The old model is destroyed before crea() builds a new one on the same store, so the equal
  // settings can only have been loaded.
  model.reset();
  crea();
  EXPECT_EQ(model->settings(), s);
}

TEST_F(Coda, PublishedChangesAreSignalled) {
  int items = 0, messaggi = 0, corse = 0, selezioni = 0, pannelli = 0;
  QObject::connect(model.get(), &QueueModel::itemsChanged, [&] { ++items; });
  QObject::connect(model.get(), &QueueModel::messaggioChanged, [&] { ++messaggi; });
  QObject::connect(model.get(), &QueueModel::isRunningChanged, [&] { ++corse; });
  QObject::connect(model.get(), &QueueModel::selezioneChanged, [&] { ++selezioni; });
  QObject::connect(model.get(), &QueueModel::pannelloChanged, [&] { ++pannelli; });
  model->add(files({"a.nef"}));
  // Only a lower bound: how many times one add() signals is not part of what is promised.
  EXPECT_GE(items, 1);
  model->setSelezione({item("a.nef").id});
  EXPECT_EQ(selezioni, 1);
  // Counted from here because adding and selecting may already have signalled the panel.
  const int primaDelPannello = pannelli;
  ConversionSettings p = model->pannello();
  p.scale = 2;
  model->setPannello(p);
  EXPECT_GT(pannelli, primaDelPannello);
  convertiTutto();
  // One signal when the run starts and one when it ends.
  EXPECT_EQ(corse, 2);
  // The message was still empty during the add and the edits, so only the closing text of the run
  // counts as a change.
  EXPECT_EQ(messaggi, 1);
  // Read through the property system too, as a view would.
  EXPECT_EQ(model->property("messaggio").toString(), "Finito: 1 convertiti");
  EXPECT_EQ(model->property("processed").toInt(), 1);
  EXPECT_EQ(model->property("isRunning").toBool(), false);
  // Reading a typed value back works only if the property's type is known to Qt's meta-type
  // system; otherwise value() would give a default one.
  EXPECT_EQ(model->property("items").value<std::vector<QueueItem>>(), model->items());
  EXPECT_EQ(model->property("pannello").value<ConversionSettings>(), model->pannello());
  EXPECT_EQ(model->property("selezione").value<QSet<QUuid>>(), model->selezione());
}

}  // namespace
}  // namespace zafolvi::test

namespace zafolvi::test {
namespace {

// A burst of edits (a dragged slider) is published edit by edit but stored
// as its first and last values only; nothing is lost when the model goes.
TEST_F(Coda, BurstOfEditsIsStoredFirstAndLastOnly) {
  // Set before crea(), so that the rebuilt model is the one that works with this interval.
  intervalloSalvataggio = std::chrono::hours(1);  // the interval never ends here
  model.reset();
  crea();
  int scritture = 0;
  // Counts writes to the settings key, not edits, which is what tells 51 edits from 2 writes.
  store.observe(ConversionSettings::chiave, [&](const std::string&) { ++scritture; });
  ConversionSettings p = model->pannello();
  for (int i = 0; i <= 50; ++i) {
    p.jpegQuality = 0.5 + i * 0.01;
    model->setPannello(p);
    EXPECT_DOUBLE_EQ(model->pannello().jpegQuality, p.jpegQuality);
  }
  // The first edit, 0.5, is written at once; the other fifty fall within the hour and are held
  // back.
  EXPECT_EQ(scritture, 1);
  EXPECT_DOUBLE_EQ(ConversionSettings::caricate(store).jpegQuality, 0.5);
  // Destroying the model writes the value still held, 0.5 + 50 * 0.01 = 1.0, as the second and
  // last write.
  model.reset();
  EXPECT_EQ(scritture, 2);
  EXPECT_DOUBLE_EQ(ConversionSettings::caricate(store).jpegQuality, 1.0);
}

TEST_F(Coda, EditsAfterTheIntervalAreStoredWithoutWaitingForTheEnd) {
  intervalloSalvataggio = std::chrono::milliseconds(1);
  model.reset();
  crea();
  ConversionSettings p = model->pannello();
  p.scale = 0.5;
  model->setPannello(p);
  p.scale = 0.25;
  model->setPannello(p);
  // The second edit may still be held when setPannello() returns. aspetta() runs the event loop,
  // so a delayed write can happen while the model is alive.
  ASSERT_TRUE(aspetta([&] { return ConversionSettings::caricate(store).scale == 0.25; }));
}

}  // namespace
}  // namespace zafolvi::test
