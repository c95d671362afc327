/*
 * Runs controllaConEsito against a local HTTP server that plays back prepared replies, and checks
 * the outcome handed to its callback. The tests go through controlla, which turns the asynchronous
 * call into a blocking one by pumping events until the callback has fired. A reply has to be
 * registered with imposta before controlla asks for its path. Expected error texts are in Italian,
 * so the test that switches the language also puts it back.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QTemporaryDir>

#include "BancoAggiornamento.h"
#include "ServerProva.h"
#include "core/Lingua.h"
#include "platform/Defaults.h"
#include "updater/ControlloConEsito.h"

using namespace zafolvi;
using test::attendiEventi;
using test::RispostaProva;
using test::ServerProva;

namespace {

// An outcome with neither error nor new version is a legitimate answer and looks just like a
// default Esito. Only arrivato tells it from a callback that was not run, so tests assert it first
// where that matters.
struct Risultato {
  bool arrivato = false;
  Aggiornamenti::Esito esito;
};

// The folder passed here replaces p.cartella. An empty versioneApp becomes 1.4, the version the
// listings are measured against: 1.10.0 counts as newer, 1.3 and 1.4.0 do not.
Risultato controlla(const QString& cartella, ParametriControllo p = {}) {
  QNetworkAccessManager rete;
  QObject contesto;
  p.cartella = cartella;
  if (p.versioneApp.isEmpty()) p.versioneApp = "1.4";
  Risultato r;
  controllaConEsito(rete, p, &contesto, [&](Aggiornamenti::Esito e) {
    r.arrivato = true;
    r.esito = std::move(e);
  });
  // A network reply is delivered through the event loop, so without this wait r would go back with
  // arrivato still false.
  attendiEventi([&] { return r.arrivato; });
  return r;
}

// Versions are compared part by part as numbers: 1.10.0 wins over 1.9.3, though as text it would
// sort before it. 1.4.0 and 1.4 both equal the running version, so nothing is offered and no error
// is given. In the reply that is not UTF-8, the readable name of version 9.0 does not count: the
// whole reply is refused.
TEST(ControlloConEsito, EachListingGivesItsOutcome) {
  ServerProva server;
  const QString cartella = server.indirizzo("/c/");
  struct Caso {
    const char* nome;
    RispostaProva risposta;
    std::optional<QString> numero;
    std::optional<QString> errore;
    ParametriControllo parametri = {};
  };
  // Both leave the other limits at their defaults. breve gives up after 300 ms, so the stalled
  // reply ends quickly; piccolo allows 100 bytes against a body of 1000.
  ParametriControllo breve;
  breve.tempoMassimo = std::chrono::milliseconds(300);
  ParametriControllo piccolo;
  piccolo.byteMassimi = 100;
  const Caso casi[] = {
      {"several versions",
       {200,
        "ZAFolvi-v1.9.3-linux-x86_64.tar.xz ZAFolvi-v1.10.0-linux-x86_64.tar.xz "
        "ZAFolvi-v1.5-linux-x86_64.tar.xz"},
       "1.10.0",
       std::nullopt},
      {"equal versions",
       {200, "ZAFolvi-v1.4.0-linux-x86_64.tar.xz ZAFolvi-v1.4-linux-x86_64.tar.xz"},
       std::nullopt,
       std::nullopt},
      {"none newer", {200, "ZAFolvi-v1.3-linux-x86_64.tar.xz"}, std::nullopt, std::nullopt},
      {"nothing listed", {200, "<html></html>"}, std::nullopt, std::nullopt},
      {"not found", {404, "no"}, std::nullopt, "HTTP 404"},
      {"server error", {500, "no"}, std::nullopt, "HTTP 500"},
      {"not UTF-8",
       {200, "ZAFolvi-v9.0-linux-x86_64.tar.xz \xff\xfe"},
       std::nullopt,
       "risposta non leggibile"},
      {"stalled reply",
       {200, QByteArray(1000, 'a'), RispostaProva::Modo::ferma},
       std::nullopt,
       "La richiesta è scaduta.",
       breve},
      {"oversized reply",
       {200, QByteArray(1000, 'a')},
       std::nullopt,
       "risposta troppo grande",
       piccolo},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    server.imposta("/c/", c.risposta);
    const Risultato r = controlla(cartella, c.parametri);
    ASSERT_TRUE(r.arrivato);
    EXPECT_EQ(r.esito.errore, c.errore);
    EXPECT_EQ(r.esito.nuova.has_value(), c.numero.has_value());
    if (r.esito.nuova) {
      EXPECT_EQ(r.esito.nuova->numero, *c.numero);
      // The address is the folder followed by the listed file name, with the version written as in
      // the listing: 1.10.0 has to come back with its final zero.
      EXPECT_EQ(r.esito.nuova->url, cartella + "ZAFolvi-v" + *c.numero + "-linux-x86_64.tar.xz");
    }
  }
}

TEST(ControlloConEsito, TheRequestSaysWhoAsks) {
  ServerProva server;
  // An empty listing is enough, since only the headers of the request are examined.
  server.imposta("/c/", {200, ""});
  ParametriControllo p;
  p.versioneApp = "1.4.2";
  controlla(server.indirizzo("/c/"), p);
  ASSERT_EQ(server.richieste().size(), 1);
  EXPECT_TRUE(server.richieste()[0].intestazioni.contains("User-Agent: ZAFolvi/1.4.2 (Linux)"));
}

// Plain http is refused for a private network address as well as for a host name; only loopback is
// let through, which the local server of the other tests relies on. Text that does not parse as an
// address, or is empty, gets a message of its own.
TEST(ControlloConEsito, AddressesOtherThanHttpsOrLoopbackAreRefusedBeforeAnyRequest) {
  ServerProva server;
  struct Caso {
    const char* cartella;
    std::string errore;
  } casi[] = {
      {"http://host.example/c/", "indirizzo non sicuro (serve https)"},
      {"http://192.168.1.1/c/", "indirizzo non sicuro (serve https)"},
      {"ftp://host.example/c/", "indirizzo non sicuro (serve https)"},
      {"http://exa mple/", "indirizzo non valido"},
      {"", "indirizzo non valido"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.cartella);
    const Risultato r = controlla(c.cartella);
    ASSERT_TRUE(r.arrivato);
    EXPECT_EQ(r.esito.errore, QString::fromStdString(c.errore));
  }
  EXPECT_TRUE(server.richieste().empty());
}

// The address check applies to the target of a redirect too. Both first requests go to the allowed
// local server, so the refusal can only come from the Location it answers with.
TEST(ControlloConEsito, RedirectsAreFollowedOnlyToAllowedAddresses) {
  ServerProva server;
  server.imposta("/fuori/",
                 {302, "", RispostaProva::Modo::intera, "Location: http://host.example/c/\r\n"});
  server.imposta("/dentro/", {302, "", RispostaProva::Modo::intera,
                              "Location: " + server.indirizzo("/c/").toLatin1() + "\r\n"});
  server.imposta("/c/", {200, "ZAFolvi-v2.0-linux-x86_64.tar.xz"});
  const Risultato fuori = controlla(server.indirizzo("/fuori/"));
  EXPECT_EQ(fuori.esito.errore, "indirizzo non sicuro (serve https)");
  const Risultato dentro = controlla(server.indirizzo("/dentro/"));
  EXPECT_EQ(dentro.esito.errore, std::nullopt);
  ASSERT_TRUE(dentro.esito.nuova);
  EXPECT_EQ(dentro.esito.nuova->numero, "2.0");
}

TEST(ControlloConEsito, FailuresReadInEnglishWhenTheInterfaceIs) {
  ServerProva server;
  // The byte 0xff cannot occur in UTF-8, so this one-byte body is enough to make the reply
  // unreadable.
  server.imposta("/c/", {200, "\xff"});
  QTemporaryDir dir;
  platform::Defaults store(dir.filePath("p.json").toStdString());
  Lingua::imposta("en", store);
  const Risultato r = controlla(server.indirizzo("/c/"));
  // The error text was already produced while English was active, so the language can go back
  // before the check. Left in English, it would break later tests in the same process that expect
  // Italian texts.
  Lingua::imposta("it", store);
  EXPECT_EQ(r.esito.errore, "unreadable response");
}

}  // namespace
