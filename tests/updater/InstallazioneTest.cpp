/*
 * Takes an update through its whole course: finding the version, downloading, checking the
 * signature, unpacking, the swap done by a helper process, and the next start. BancoAggiornamento
 * supplies the server, the keys, an old install and a record of alerts, quits and started helpers.
 * Most of the flow is driven through ControlloAggiornamenti by installa, while the refused
 * downloads call Aggiorna::esegui directly. The helper does its work after the application has
 * asked to quit, so tests wait for attendiAiutanti before they look at the installed folder.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "BancoAggiornamento.h"
#include "Installazioni.h"
#include "core/Lingua.h"
#include "updater/Aggiorna.h"
#include "updater/ControlloAggiornamenti.h"

using namespace zafolvi;
using test::attendiEventi;
using test::RispostaProva;
using test::VoceArchivio;
using T = VoceArchivio::Tipo;

namespace {

const QString nomeV2 = "ZAFolvi-v2.0-linux-x86_64.tar.xz";
const QByteArray elencoV2 = "<a href=\"ZAFolvi-v2.0-linux-x86_64.tar.xz\">ZAFolvi-v2.0</a>";

// A controller that found version 2.0 and was asked to install it; returns
// when the installation ended (quit or failure).
struct Avviato {
  std::unique_ptr<ControlloAggiornamenti> c;
  std::vector<QString> stati;
};
Avviato installa(test::BancoAggiornamento& banco) {
  Avviato a;
  a.c = std::make_unique<ControlloAggiornamenti>(banco.configurazione());
  QObject::connect(a.c.get(), &ControlloAggiornamenti::statoChanged, [&a] {
    // The signal can also announce that there is no state, so only actual texts are collected.
    if (a.c->stato()) a.stati.push_back(*a.c->stato());
  });
  std::optional<Aggiornamenti::Esito> esito;
  a.c->controllaOra([&](const Aggiornamenti::Esito& e) { esito = e; });
  // The update can only be started once the check has found a version, so the outcome is awaited
  // before aggiorna is called.
  EXPECT_TRUE(attendiEventi([&] { return esito.has_value(); }));
  EXPECT_TRUE(a.c->aggiornamento());
  a.c->aggiorna();
  // Success shows as a quit request and failure as an alert. Waiting for either lets a failed
  // update end here at once, and the caller then sees which one it was.
  EXPECT_TRUE(
      attendiEventi([&] { return banco.termine > 0 || !banco.presentatore->avvisi.empty(); }));
  return a;
}

TEST(Installazione, ASignedUpdateReplacesTheInstallAndStartsTheNewVersion) {
  test::BancoAggiornamento banco;
  banco.pubblica(elencoV2);
  const QByteArray archivio = banco.archivioNuovo();
  banco.pubblicaArchivio(nomeV2, archivio);
  // The expected result is built apart from the archive, with the same label and log path.
  // Comparing the two folders as a whole also catches files of the old version left behind, so
  // creaInstallazione and vociInstallazione have to describe the same files.
  QDir().mkpath(banco.tmp.filePath("attesa"));
  test::creaInstallazione(banco.tmp.filePath("attesa/ZAFolvi"), "nuova", banco.avviiFile);
  const auto attesa = test::istantanea(banco.tmp.filePath("attesa/ZAFolvi"));

  const Avviato a = installa(banco);
  EXPECT_EQ(banco.termine, 1);
  EXPECT_TRUE(banco.presentatore->avvisi.empty());
  const std::vector<QString> stati = {"Scarico ZAFolvi 2.0…", "Preparo l'aggiornamento…",
                                      "Riavvio con la nuova versione…"};
  // The texts are compared as a full list, so a missing, repeated or reordered state fails the
  // test.
  EXPECT_EQ(a.stati, stati);
  EXPECT_EQ(a.c->stato(), stati.back());  // stays while the application quits
  // The quit request comes before the swap is finished. Without waiting for the helper's exit
  // code, the comparison below could still see the old folder.
  EXPECT_EQ(banco.attendiAiutanti(), std::vector<int>{0});

  EXPECT_EQ(test::istantanea(banco.installazione), attesa);
  // The install must be alone in its parent folder, so no working copy or backup may remain beside
  // it.
  EXPECT_EQ(banco.contenutoProgrammi(), QStringList{"ZAFolvi"});
  // The new program runs as a process of its own and writes its line in its own time, even after
  // the helper has ended.
  ASSERT_TRUE(attendiEventi([&] { return !banco.avvii().isEmpty(); }));
  EXPECT_EQ(banco.avvii(), "nuova\n");
  const QString salvato = banco.scaricati + "/" + nomeV2;
  EXPECT_EQ(banco.contenutoScaricati(), QStringList{nomeV2});
  EXPECT_EQ(test::leggi(salvato), archivio);
  // The saved path is how the next start knows which archive to throw away.
  EXPECT_EQ(banco.store->text(Aggiorna::chiaveArchivio), salvato.toStdString());
  EXPECT_FALSE(banco.store->text(Aggiorna::chiaveErrore));

  // The next start: no alert; the archive goes to the trash.
  platform::Defaults riletto(banco.store->path());
  auto c = banco.configurazione();
  // riletto is read again from the same file, as a new process would do, so the checks below rest
  // on what was really saved and not on values still in memory.
  c.store = &riletto;
  ControlloAggiornamenti dopo(c);
  dopo.avvia();
  EXPECT_TRUE(banco.presentatore->avvisi.empty());
  EXPECT_FALSE(riletto.text(Aggiorna::chiaveArchivio));
  ASSERT_TRUE(attendiEventi([&] {
    // The list of trashed files can be filled from another thread, hence the lock while polling
    // it.
    std::lock_guard lock(banco.mutex);
    return !banco.cestinati.empty();
  }));
  EXPECT_EQ(banco.cestinati, std::vector<QString>{salvato});
}

TEST(Installazione, AFailureInTheHelperAfterTheSwapIsReportedAtTheNextStart) {
  test::BancoAggiornamento banco;
  banco.pubblica(elencoV2);
  // The program entry keeps its place and its executable mode, and the archive is signed like a
  // good one. The flaw therefore gets past download and preparation and only shows when the helper
  // starts the program.
  auto voci = test::vociInstallazione("nuova", banco.avviiFile);
  voci[1].contenuto = "non è un programma\n";  // passes for one, fails to start
  banco.pubblicaArchivio(nomeV2, test::archivioTarXz(voci));
  const auto vecchia = test::istantanea(banco.installazione);

  installa(banco);
  EXPECT_EQ(banco.termine, 1);
  // The application has already quit by the time the helper fails, so no alert can be shown in
  // this run. The exit code and the log carry the failure until the next start.
  EXPECT_EQ(banco.attendiAiutanti(), std::vector<int>{1});
  // The old folder has to come back unchanged, which means the swap is undone and not merely
  // stopped.
  EXPECT_EQ(test::istantanea(banco.installazione), vecchia);
  EXPECT_EQ(banco.contenutoProgrammi(), QStringList{"ZAFolvi"});
  ASSERT_TRUE(attendiEventi([&] { return !banco.avvii().isEmpty(); }));
  EXPECT_EQ(banco.avvii(), "vecchia\n");  // the old version is started again
  const QString log = QString::fromUtf8(test::leggi(banco.registro));
  EXPECT_TRUE(log.contains("ERRORE: avvio della nuova versione non riuscito")) << log.toStdString();

  // Next start: the alert, once; the log can be shown.
  for (int avvio = 0; avvio < 2; ++avvio) {
    SCOPED_TRACE(avvio);
    platform::Defaults riletto(banco.store->path());
    auto c = banco.configurazione();
    c.store = &riletto;
    // Answers are counted from zero, so 1 chooses the second button, "Mostra registro", and leads
    // to the log being shown.
    banco.presentatore->risposta = 1;
    ControlloAggiornamenti dopo(c);
    dopo.avvia();
    // Both keys are gone after the first start, so the second finds nothing to report. That is why
    // two starts give a single alert below.
    EXPECT_FALSE(riletto.text(Aggiorna::chiaveErrore));
    EXPECT_FALSE(riletto.text(Aggiorna::chiaveArchivio));
  }
  ASSERT_EQ(banco.presentatore->avvisi.size(), 1u);
  const Avviso atteso{
      "Aggiornamento non riuscito",
      "ZAFolvi è rimasto alla versione di prima. I dettagli sono nel registro dell'aggiornamento.",
      {"OK", "Mostra registro"}};
  EXPECT_EQ(banco.presentatore->avvisi[0], atteso);
  EXPECT_EQ(banco.presentatore->fileMostrati, std::vector<QString>{banco.registro});
  EXPECT_TRUE(QFileInfo::exists(banco.scaricati + "/" + nomeV2));  // left where it is
}

// Each bad download ends with its error, the install untouched, no helper.
TEST(Installazione, BadDownloadsAreRefusedWithTheInstallUntouched) {
  // prepara may change the server and install, the configuration or the version to fetch, and runs
  // before anything is compared. An empty descrizione stands for a text that comes from the
  // network layer, of which only the opening words are checked.
  struct Caso {
    const char* nome;
    std::function<void(test::BancoAggiornamento&, ConfigurazioneAggiornamenti&,
                       Aggiornamenti::Versione&)>
        prepara;
    QString descrizione;
  };
  // Turns a change to the entry list into a prepara function. The changed archive is published
  // with a matching signature, so the refusal has to come from unpacking and not from the
  // signature check. cambia is captured by copy because the returned function outlives this call.
  auto conVoci = [](std::function<void(std::vector<VoceArchivio>&)> cambia) {
    return [cambia](test::BancoAggiornamento& b, ConfigurazioneAggiornamenti&,
                    Aggiornamenti::Versione&) {
      auto voci = test::vociInstallazione("nuova", b.avviiFile);
      cambia(voci);
      b.pubblicaArchivio(nomeV2, test::archivioTarXz(voci));
    };
  };
  const QString nonApre = "Il file scaricato non si apre (archivio non valido).";
  const std::vector<Caso> casi = {
      {"not found",
       [](auto& b, auto&, auto&) {
         b.server.imposta("/cartella/" + nomeV2, {404, ""});
       },
       "Scaricamento non riuscito: HTTP 404"},
      {"unsigned",
       [](auto& b, auto&, auto&) {
         b.pubblicaArchivio(nomeV2, b.archivioNuovo());
         // This has to follow pubblicaArchivio, which also publishes a signature; it replaces that
         // one reply and leaves the archive available.
         b.server.imposta("/cartella/" + nomeV2 + ".minisig", {404, ""});
       },
       "Scaricamento non riuscito: firma mancante (HTTP 404)"},
      {"signed with another key",
       [](auto& b, auto&, auto&) {
         const test::ChiaviProva altre;
         const QByteArray a = b.archivioNuovo();
         b.pubblicaArchivio(nomeV2, a, altre.firma(a));
       },
       "Scaricamento non riuscito: firma non valida"},
      {"signature of other bytes",
       [](auto& b, auto&, auto&) {
         const QByteArray a = b.archivioNuovo();
         b.pubblicaArchivio(nomeV2, a, b.chiavi.firma(a + "x"));
       },
       "Scaricamento non riuscito: firma non valida"},
      {"truncated file",
       [](auto& b, auto&, auto&) {
         const QByteArray a = b.archivioNuovo();
         // The signature is made over the whole archive and the served copy lacks its last ten
         // bytes. The expected error shows that the damage is caught by the signature, before any
         // attempt to unpack.
         b.pubblicaArchivio(nomeV2, a.left(a.size() - 10), b.chiavi.firma(a));
       },
       "Scaricamento non riuscito: firma non valida"},
      {"connection cut short",
       [](auto& b, auto&, auto&) {
         b.pubblicaArchivio(nomeV2, b.archivioNuovo());
         // Only the reply for the archive is replaced; the signature published above stays
         // available, so the broken transfer is the only fault.
         b.server.imposta("/cartella/" + nomeV2,
                          {200, b.archivioNuovo(), RispostaProva::Modo::interrotta});
       },
       QString()},  // the network layer's own text
      {"stalled",
       [](auto& b, auto& c, auto&) {
         b.pubblicaArchivio(nomeV2, b.archivioNuovo());
         b.server.imposta("/cartella/" + nomeV2,
                          {200, b.archivioNuovo(), RispostaProva::Modo::ferma});
         c.tempoScaricamento = std::chrono::milliseconds(300);
       },
       "Scaricamento non riuscito: La richiesta è scaduta."},
      {"oversized",
       [](auto& b, auto& c, auto&) {
         b.pubblicaArchivio(nomeV2, b.archivioNuovo());
         // The archive is larger than 100 bytes, so lowering the limit is enough and no big file
         // has to be served.
         c.byteArchivio = 100;
       },
       "Scaricamento non riuscito: risposta troppo grande"},
      {"absolute paths", conVoci([](auto& v) {
         v.push_back({T::file, "/tmp/zafolvi-assoluto", "x", {}, 0644});
       }),
       nonApre},
      {"dot-dot", conVoci([](auto& v) {
         v.push_back({T::file, "ZAFolvi/../../fuori", "x", {}, 0644});
       }),
       nonApre},
      {"link leading out", conVoci([](auto& v) {
         v.push_back({T::collegamento, "ZAFolvi/l", {}, "/etc", 0777});
       }),
       nonApre},
      {"device file", conVoci([](auto& v) {
         v.push_back({T::dispositivo, "ZAFolvi/null", {}, {}, 0666});
       }),
       nonApre},
      {"no program inside", conVoci([](auto& v) { v.erase(v.begin() + 1); }),
       "Nel file scaricato non c'è la cartella di ZAFolvi."},
      {"not an archive",
       [](auto& b, auto&, auto&) { b.pubblicaArchivio(nomeV2, "testo qualsiasi"); }, nonApre},
      {"plain http to another host",
       [](auto& b, auto&, auto& v) {
         b.pubblicaArchivio(nomeV2, b.archivioNuovo());
         // The archive is on the local server and correctly signed; only the address to fetch it
         // from changes, so the refusal comes from the address.
         v.url = "http://host.example/cartella/" + nomeV2;
       },
       "Scaricamento non riuscito: indirizzo non sicuro (serve https)"},
      {"install folder not writable",
       [](auto& b, auto& c, auto&) {
         b.pubblicaArchivio(nomeV2, b.archivioNuovo());
         c.cartellaInstallazione = "/usr/bin";
       },
       "Impossibile preparare l'aggiornamento: la cartella di ZAFolvi non si può modificare"},
      {"install folder without its marker",
       [](auto& b, auto&, auto&) {
         b.pubblicaArchivio(nomeV2, b.archivioNuovo());
         // The folder itself stays writable, so the refusal is due to the missing marker alone.
         QFile::remove(b.installazione + "/.zafolvi-installazione");
       },
       "Impossibile preparare l'aggiornamento: la cartella di ZAFolvi non si può modificare"},
      {"helper missing",
       [](auto& b, auto& c, auto&) {
         b.pubblicaArchivio(nomeV2, b.archivioNuovo());
         c.aiutante = b.tmp.filePath("manca").toStdString();
       },
       "Impossibile preparare l'aggiornamento: manca il programma di aggiornamento"},
      {"placeholder key",
       [](auto& b, auto& c, auto&) {
         b.pubblicaArchivio(nomeV2, b.archivioNuovo());
         // The download and its signature are good here. The key does not parse, and the error
         // names the key and not the signature.
         c.chiavePubblica = "chiave-pubblica-di-esempio";
       },
       "Scaricamento non riuscito: chiave di verifica non valida"},
  };
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.nome);
    test::BancoAggiornamento banco;
    auto c = banco.configurazione();
    // The version is written by hand, which leaves out the listing, so a case can point the
    // download at any address.
    Aggiornamenti::Versione v{"2.0", banco.url(nomeV2)};
    caso.prepara(banco, c, v);
    // The snapshot has to follow prepara, since a case may itself change the install, as the one
    // that removes the marker does.
    const auto vecchia = test::istantanea(banco.installazione);
    const auto programmi = banco.contenutoProgrammi();

    QNetworkAccessManager rete;
    QObject contesto;
    std::vector<QString> stati;
    // The outer optional says whether the callback has run, the inner one whether it brought an
    // error. A successful end would be a filled outer one with an empty inner one, so the two are
    // asserted separately below.
    std::optional<std::optional<ErroreAggiornamento>> fine;
    Aggiorna::esegui(
        v, c, rete, &contesto, [&](const QString& s) { stati.push_back(s); },
        [&](const std::optional<ErroreAggiornamento>& e) { fine = e; });
    // No events have been processed yet, so this one state must have been reported from within
    // esegui itself.
    EXPECT_EQ(stati.size(), 1u);  // the first report comes at once
    ASSERT_TRUE(attendiEventi([&] { return fine.has_value(); }));
    ASSERT_TRUE(fine->has_value());
    if (!caso.descrizione.isEmpty())
      EXPECT_EQ((*fine)->descrizione(), caso.descrizione);
    else
      EXPECT_TRUE((*fine)->descrizione().startsWith("Scaricamento non riuscito: "));

    EXPECT_EQ(test::istantanea(banco.installazione), vecchia);
    EXPECT_EQ(banco.contenutoProgrammi(), programmi);
    // A refused update must stop before its point of no return: no helper started, no quit
    // requested, no archive noted for the next start.
    EXPECT_TRUE(banco.aiutanti.empty());
    EXPECT_EQ(banco.termine, 0);
    EXPECT_FALSE(banco.store->text(Aggiorna::chiaveArchivio));
    // Nothing unverified is left in the download folder; a verified archive
    // stays after a failure, as after any failed installation.
    const bool verificato = caso.descrizione == nonApre || caso.descrizione.startsWith("Nel file");
    // Archives that passed the signature check are recognised by their error text: either the
    // archive does not open or the program folder is missing from it. For all other cases the
    // download folder has to be empty, without even a partial file.
    EXPECT_EQ(banco.contenutoScaricati(), verificato ? QStringList{nomeV2} : QStringList{});
    EXPECT_FALSE(QFileInfo::exists("/tmp/zafolvi-assoluto"));
    EXPECT_FALSE(QFileInfo::exists(banco.tmp.filePath("fuori")));
  }
}

// The last part of the address is decoded before it is reduced to a file name. "%20" becomes a
// space, while "..%2F..%2F" turns into folders that are dropped, so the name can't lead out of the
// download folder. When no usable name remains, as with a final slash or "..", one is built from
// the version; it has no "v" before 1.5, which sets it apart from the listed names.
TEST(Installazione, TheArchiveKeepsAPlainNameInTheDownloadFolder) {
  struct Caso {
    const char* url;
    const char* nome;
  } casi[] = {
      {"https://h.example/c/ZAFolvi-v1.5-linux-x86_64.tar.xz", "ZAFolvi-v1.5-linux-x86_64.tar.xz"},
      {"https://h.example/c/ZAFolvi%20v1.5-linux-x86_64.tar.xz",
       "ZAFolvi v1.5-linux-x86_64.tar.xz"},
      {"https://h.example/c/..%2F..%2FZAFolvi-v1.5-linux-x86_64.tar.xz",
       "ZAFolvi-v1.5-linux-x86_64.tar.xz"},
      {"https://h.example/c/", "ZAFolvi-1.5-linux-x86_64.tar.xz"},
      {"https://h.example/c/..", "ZAFolvi-1.5-linux-x86_64.tar.xz"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(Aggiorna::nomeFile({"1.5", c.url}), c.nome);
  }
}

}  // namespace

namespace {

// The text is put together when descrizione is called and not when the error is made, so one
// object reads in Italian and then in English. The detail given to download or script is inserted
// as it is in both languages.
TEST(Installazione, ErrorTextsInBothLanguages) {
  struct Caso {
    ErroreAggiornamento e;
    const char* italiano;
    const char* inglese;
  } casi[] = {
      {ErroreAggiornamento::download("HTTP 404"), "Scaricamento non riuscito: HTTP 404",
       "Download failed: HTTP 404"},
      {ErroreAggiornamento::script("x"), "Impossibile preparare l'aggiornamento: x",
       "Can't prepare the update: x"},
      {ErroreAggiornamento::montaggio(), "Il file scaricato non si apre (archivio non valido).",
       "The downloaded file can't be opened (invalid archive)."},
      {ErroreAggiornamento::appMancante(), "Nel file scaricato non c'è la cartella di ZAFolvi.",
       "The ZAFolvi folder is missing from the downloaded file."},
  };
  QTemporaryDir dir;
  // Setting the language needs a store to write to; a file in the temporary folder keeps the
  // user's own preferences out of the test.
  platform::Defaults store(dir.filePath("p.json").toStdString());
  for (const auto& c : casi) {
    EXPECT_EQ(c.e.descrizione(), c.italiano);
    Lingua::imposta("en", store);
    EXPECT_EQ(c.e.descrizione(), c.inglese);
    // The next round begins by expecting Italian, and so do other tests in the same process.
    Lingua::imposta("it", store);
  }
}

}  // namespace
