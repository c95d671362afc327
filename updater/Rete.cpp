/*
 * Runs one GET and reports its outcome through a callback. Addresses are checked before the
 * request starts and again at each redirect; refusals found at the start are delivered through the
 * event loop. While the reply runs, its signals and an idle timer work on one shared state, which
 * collects the body in memory or in a file. Every ending, ours or the network's, passes through
 * the reply's finished signal, where the answer is put together and handed over.
 */
#include "updater/Rete.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <memory>

#include "core/Lingua.h"
#include "updater/Aggiornamenti.h"

namespace zafolvi {

QString testoIndirizzoNonValido() {
  return QString::fromStdString(T("indirizzo non valido", "invalid address"));
}
QString testoIndirizzoNonSicuro() {
  return QString::fromStdString(
      T("indirizzo non sicuro (serve https)", "unsafe address (https needed)"));
}
QString testoScaduto() {
  return QString::fromStdString(T("La richiesta è scaduta.", "The request timed out."));
}
QString testoTroppoGrande() {
  return QString::fromStdString(T("risposta troppo grande", "response too large"));
}

namespace {

// The state of one reply while it runs.
struct InCorso {
  QNetworkReply* reply = nullptr;
  RichiestaRete richiesta;
  RispostaRete risposta;
  std::function<void(RispostaRete)> fatto;
  std::optional<QString> motivoInterruzione;  // why we aborted it ourselves
  QTimer attesa;                              // idle time-out
  bool concluso = false;

  // The first reason wins. It is stored before abort(), because abort() emits finished at once and
  // fine() then runs inside this call, where it must find the reason.
  void interrompi(QString motivo) {
    if (motivoInterruzione) return;
    motivoInterruzione = std::move(motivo);
    reply->abort();
  }

  void leggi() {
    const QByteArray pezzo = reply->readAll();
    if (pezzo.isEmpty()) return;
    // Data has arrived, so the idle time starts over: a long download goes on as long as no single
    // pause reaches the limit.
    attesa.start();
    risposta.byte += pezzo.size();
    // Exactly byteMassimi bytes still pass; with a cap of 10, the eleventh byte aborts. The piece
    // that crosses the cap is counted but not stored. The default cap of 0 refuses any non-empty
    // body, so callers must set it.
    if (risposta.byte > richiesta.byteMassimi) {
      interrompi(testoTroppoGrande());
      return;
    }
    if (richiesta.file) {
      // A short write or -1, as on a full disk, ends the request with the file's own error text.
      if (richiesta.file->write(pezzo) != pezzo.size()) interrompi(richiesta.file->errorString());
    } else {
      risposta.corpo += pezzo;
    }
  }

  void fine() {
    // The last read below can abort and so bring finished in again; the flag keeps the callback to
    // one call.
    if (concluso) return;
    concluso = true;
    attesa.stop();
    // Picks up bytes not yet announced by readyRead. If they break the cap, the reason set here is
    // reported below.
    if (!motivoInterruzione) leggi();
    const QVariant codice = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    risposta.stato = codice.isValid() ? codice.toInt() : 0;
    // Our own reason goes before the reply's error, which after abort() would just say that the
    // operation was cancelled. A 404 is error 203, outside the range, so it leaves errore empty
    // and stato at 404.
    if (motivoInterruzione)
      risposta.errore = motivoInterruzione;
    else if (const int e = reply->error(); e > 0 && e < 200)
      // Network and proxy failures (an HTTP status is the caller's to read),
      // also a body cut short after a good status.
      risposta.errore = reply->errorString();
    // Deferred, since we are still inside a signal of the reply, whose connection holds this
    // state.
    reply->deleteLater();
    auto f = std::move(fatto);
    auto r = std::move(risposta);
    f(std::move(r));
  }
};

}  // namespace

void scaricaRete(QNetworkAccessManager& rete, const RichiestaRete& richiesta, QObject* contesto,
                 std::function<void(RispostaRete)> fatto) {
  // Destroying contesto silences the callback but does not stop the transfer, so richiesta.file
  // must stay open until the reply has finished.
  QPointer<QObject> guardia(contesto);
  auto consegna = [guardia, fatto = std::move(fatto)](RispostaRete r) {
    if (guardia) fatto(std::move(r));
  };
  auto subito = [&](QString errore) {
    RispostaRete r;
    r.errore = std::move(errore);
    QTimer::singleShot(0, contesto, [consegna, r] { consegna(r); });
  };
  if (!richiesta.url.isValid() || richiesta.url.host().isEmpty())
    return subito(testoIndirizzoNonValido());
  if (!Aggiornamenti::indirizzoAmmesso(richiesta.url)) return subito(testoIndirizzoNonSicuro());

  QNetworkRequest req(richiesta.url);
  req.setHeader(QNetworkRequest::UserAgentHeader, richiesta.userAgent);
  req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  req.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  // Under this policy the reply waits at each redirect until redirectAllowed is emitted.
  req.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                   QNetworkRequest::UserVerifiedRedirectPolicy);

  auto stato = std::make_shared<InCorso>();
  stato->richiesta = richiesta;
  stato->fatto = consegna;
  stato->reply = rete.get(req);
  QNetworkReply* reply = stato->reply;

  stato->attesa.setSingleShot(true);
  stato->attesa.setInterval(richiesta.tempoMassimo);
  QObject::connect(&stato->attesa, &QTimer::timeout, reply,
                   [s = stato.get()] { s->interrompi(testoScaduto()); });
  stato->attesa.start();

  QObject::connect(reply, &QNetworkReply::redirected, reply, [s = stato.get()](const QUrl& verso) {
    if (Aggiornamenti::indirizzoAmmesso(verso)) {
      s->attesa.start();
      emit s->reply->redirectAllowed();
    } else {
      s->interrompi(testoIndirizzoNonSicuro());
    }
  });
  // A declared length over the cap stops the request before the body is read; leggi() still
  // counts, as the header may be absent.
  QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [s = stato.get()] {
    const QVariant lunghezza = s->reply->header(QNetworkRequest::ContentLengthHeader);
    if (lunghezza.isValid() && lunghezza.toLongLong() > s->richiesta.byteMassimi)
      s->interrompi(testoTroppoGrande());
  });
  QObject::connect(reply, &QNetworkReply::readyRead, reply, [s = stato.get()] {
    if (!s->motivoInterruzione) s->leggi();
  });
  // The state lives as long as the connection to finished: the reply owns it.
  QObject::connect(reply, &QNetworkReply::finished, reply, [stato] { stato->fine(); });
}

}  // namespace zafolvi
