/*
 * Carries one update from download to quit, and at the next start deals with what that update left
 * behind. esegui creates an Installazione whose steps are chained by callbacks: each step starts
 * the next only on success, and a failure ends in fallisci. The signature check and the unpacking
 * run on the thread pool through inDisparte, which brings their result back to the application's
 * thread. Members carry the state between steps: temporaneo_ holds the download until it is
 * verified, archivio_ its final name, radice_ the unpacked folder. dopoAvvio reads the two
 * settings keys that link one run to the next.
 */
#include "updater/Aggiorna.h"

#include <QCoreApplication>
#include <QFile>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QTemporaryFile>
#include <QThreadPool>
#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "core/Lingua.h"
#include "platform/Defaults.h"
#include "updater/Aiutante.h"
#include "updater/CartellaProgramma.h"
#include "updater/Configurazione.h"
#include "updater/Firma.h"
#include "updater/Presentatore.h"
#include "updater/Rete.h"

namespace zafolvi {

namespace fs = std::filesystem;

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// status follows symbolic links, so a link to an executable passes, while a folder, a missing file
// or a file without the owner's execute bit does not.
bool aiutanteEseguibile(const std::string& percorso) {
  std::error_code ec;
  const auto st = fs::status(percorso, ec);
  return !ec && fs::is_regular_file(st) &&
         (st.permissions() & fs::perms::owner_exec) != fs::perms::none;
}

// One installation, from the download to the quit; deletes itself at the end,
// or goes with its context (a download still running goes with it).
class Installazione : public QObject {
 public:
  Installazione(const Aggiornamenti::Versione& v, const ConfigurazioneAggiornamenti& c,
                QNetworkAccessManager& rete, QObject* contesto,
                std::function<void(const QString&)> stato,
                std::function<void(const std::optional<ErroreAggiornamento>&)> fine)
      : QObject(contesto),
        versione_(v),
        c_(c),
        rete_(rete),
        contesto_(contesto),
        stato_(std::move(stato)),
        fine_(std::move(fine)) {}

  void avvia() {
    riferisci(q(T("Scarico ZAFolvi ", "Downloading ZAFolvi ")) + versione_.numero +
              QStringLiteral("…"));
    std::error_code ec;
    // Resolving symbolic links gives the real folder: the new one is later created beside this
    // path, and the helper only accepts two folders with the same parent.
    installazione_ = fs::canonical(c_.cartellaInstallazione, ec).string();
    if (ec || !CartellaProgramma::modificabile(installazione_))
      return fallisciDopo(
          ErroreAggiornamento::script(q(T("la cartella di ZAFolvi non si può modificare",
                                          "the ZAFolvi folder can't be modified"))));
    if (!aiutanteEseguibile(c_.aiutante))
      return fallisciDopo(ErroreAggiornamento::script(
          q(T("manca il programma di aggiornamento", "the update helper is missing"))));
    scaricaArchivio();
  }

 private:
  void scaricaArchivio() {
    const QString cartella = q(c_.cartellaScaricamenti);
    archivio_ = cartella + QLatin1Char('/') + Aggiorna::nomeFile(versione_);
    // The temporary file lives in the download folder itself, so that salvaArchivio can put it in
    // place with a plain rename, which does not work across file systems.
    temporaneo_ = std::make_unique<QTemporaryFile>(cartella +
                                                   QStringLiteral("/.ZAFolvi-scaricamento-XXXXXX"));
    if (!temporaneo_->open())
      return fallisci(ErroreAggiornamento::download(temporaneo_->errorString()));
    RichiestaRete r;
    r.url = QUrl(versione_.url, QUrl::StrictMode);
    r.userAgent = Aggiornamenti::userAgent(c_.versioneApp);
    r.tempoMassimo = c_.tempoScaricamento;
    r.byteMassimi = c_.byteArchivio;
    r.file = temporaneo_.get();
    scaricaRete(rete_, r, this, [this](RispostaRete risposta) {
      if (risposta.errore) return fallisci(ErroreAggiornamento::download(*risposta.errore));
      if (risposta.stato != 200)
        return fallisci(ErroreAggiornamento::download(QStringLiteral("HTTP ") +
                                                      QString::number(risposta.stato)));
      // The check reopens the file by its path, so bytes still in this object's write buffer must
      // reach the file first, or a good archive would look truncated.
      if (!temporaneo_->flush())
        return fallisci(ErroreAggiornamento::download(temporaneo_->errorString()));
      scaricaFirma();
    });
  }

  void scaricaFirma() {
    RichiestaRete r;
    // The signature's address is the archive's with a suffix: for a name ending in .tar.xz it ends
    // in .tar.xz.minisig. With no r.file set, the answer is read from risposta.corpo, under its
    // own size limit.
    r.url = QUrl(versione_.url + QStringLiteral(".minisig"), QUrl::StrictMode);
    r.userAgent = Aggiornamenti::userAgent(c_.versioneApp);
    r.tempoMassimo = c_.tempoScaricamento;
    r.byteMassimi = c_.byteFirma;
    scaricaRete(rete_, r, this, [this](RispostaRete risposta) {
      if (risposta.errore) return fallisci(ErroreAggiornamento::download(*risposta.errore));
      if (risposta.stato != 200)
        return fallisci(ErroreAggiornamento::download(
            q(T("firma mancante", "signature missing")) + QStringLiteral(" (HTTP ") +
            QString::number(risposta.stato) + QLatin1Char(')')));
      verifica(risposta.corpo.toStdString());
    });
  }

  // Off the main thread: the whole archive is read and hashed.
  void verifica(const std::string& firma) {
    const std::string percorso = temporaneo_->fileName().toStdString();
    const std::string chiave = c_.chiavePubblica;
    const qint64 massimo = c_.byteArchivio;
    // The job gets copies and never touches this object, which may be destroyed while the pool
    // thread is still hashing.
    inDisparte([percorso, firma, chiave,
                massimo] { return verificaFirma(percorso, firma, chiave, massimo); },
               [this](EsitoFirma esito) {
                 // A bad key is told apart from a bad signature because it points at the build's
                 // configuration and not at the download; every other result except valida counts
                 // as an invalid signature.
                 if (esito == EsitoFirma::chiaveNonValida)
                   return fallisci(ErroreAggiornamento::download(
                       q(T("chiave di verifica non valida", "invalid verification key"))));
                 if (esito != EsitoFirma::valida)
                   return fallisci(ErroreAggiornamento::download(
                       q(T("firma non valida", "invalid signature"))));
                 salvaArchivio();
               });
  }

  void salvaArchivio() {
    const std::string da = temporaneo_->fileName().toStdString();
    // Only a verified archive gets its final name, and the rename replaces a file that already has
    // it. On failure temporaneo_ still owns the download, so fallisci deletes it.
    if (std::rename(da.c_str(), archivio_.toStdString().c_str()) != 0)
      return fallisci(ErroreAggiornamento::download(q(std::strerror(errno))));
    // The file has left its temporary name, so the destructor run by reset must not try to remove
    // anything under it.
    temporaneo_->setAutoRemove(false);
    temporaneo_.reset();
    riferisci(q(L("Preparo l'aggiornamento…")));
    estrai();
  }

  // Either errore is set and no unpacked folder is handed over, or radice names a folder that the
  // receiver must pass on or remove.
  struct Estratto {
    std::optional<ErroreAggiornamento> errore;
    std::string radice;
  };

  void estrai() {
    const std::string archivio = archivio_.toStdString();
    const std::string installazione = installazione_;
    const LimitiEstrazione limiti = c_.estrazione;
    const qint64 pid = c_.pid;
    inDisparte(
        [archivio, installazione, limiti, pid]() -> Estratto {
          const std::string genitore = fs::path(installazione).parent_path().string();
          // For an install in /opt/zafolvi and pid 1234 the template is /opt/, the prefix, then
          // 1234-XXXXXX. mkdtemp creates the folder and writes the chosen letters over the X's in
          // place, so modello holds the real name only after the call.
          std::string modello =
              genitore + "/" + CartellaProgramma::prefissoNuova + std::to_string(pid) + "-XXXXXX";
          if (!mkdtemp(modello.data()))
            return {ErroreAggiornamento::script(q(std::strerror(errno))), {}};
          const std::string radice = modello;
          // Once the folder exists, failures go through here so that a partly unpacked tree does
          // not stay beside the install.
          auto via = [&](ErroreAggiornamento e) -> Estratto {
            std::error_code ec;
            fs::remove_all(radice, ec);
            return {std::move(e), {}};
          };
          if (estraiArchivio(archivio, radice, limiti))
            return via(ErroreAggiornamento::montaggio());
          if (!CartellaProgramma::contieneProgramma(radice + "/" + CartellaProgramma::nellArchivio))
            return via(ErroreAggiornamento::appMancante());
          return {std::nullopt, radice};
        },
        [this](Estratto e) {
          if (e.errore) return fallisci(*e.errore);
          radice_ = e.radice;
          avviaAiutante();
        });
  }

  void avviaAiutante() {
    if (!contesto_) {  // nobody waits for the update any more: start nothing
      std::error_code ec;
      fs::remove_all(radice_, ec);
      return concludi(std::nullopt);
    }
    ParametriAiutante p;
    p.pid = static_cast<pid_t>(c_.pid);
    // The helper gets the program folder inside radice_, not radice_ itself; it works out the
    // outer folder as the parent and removes that at the end.
    p.nuova = radice_ + "/" + CartellaProgramma::nellArchivio;
    p.destinazione = installazione_;
    p.registro = c_.registro;
    p.preferenze = c_.preferenze().path();
    QStringList argomenti;
    for (const auto& a : p.argomenti()) argomenti << q(a);
    // A missing callback counts as a helper that did not start. Up to this point nothing else
    // knows about radice_, so it is removed here; after a successful start it belongs to the
    // helper.
    if (!c_.avviaAiutante || !c_.avviaAiutante(q(c_.aiutante), argomenti)) {
      std::error_code ec;
      fs::remove_all(radice_, ec);
      return fallisci(ErroreAggiornamento::script(q(T(
          "impossibile avviare il programma di aggiornamento", "can't start the update helper"))));
    }
    // Recorded only once the helper is running, so a failed start leaves no key that would make
    // the next start trash the archive. It must also come before termina, which asks the
    // application to quit.
    c_.preferenze().set(Aggiorna::chiaveArchivio, archivio_.toStdString());
    riferisci(q(L("Riavvio con la nuova versione…")));
    if (c_.termina) c_.termina();
    concludi(std::nullopt);
  }

  // Runs lavoro on a pool thread and then poi, with its result, on the application object's
  // thread. The QPointer is only tested there, inside the queued call: if this object has been
  // deleted meanwhile, poi is dropped and its captured this is never used.
  template <typename Lavoro, typename Poi>
  void inDisparte(Lavoro lavoro, Poi poi) {
    QPointer<Installazione> io(this);
    QThreadPool::globalInstance()->start(
        [io, lavoro = std::move(lavoro), poi = std::move(poi)]() mutable {
          auto risultato = lavoro();
          QMetaObject::invokeMethod(
              QCoreApplication::instance(),
              [io, poi = std::move(poi), risultato = std::move(risultato)]() mutable {
                if (io) poi(std::move(risultato));
              },
              Qt::QueuedConnection);
        });
  }

  // A failure found before anything asynchronous started reaches the caller
  // after esegui has returned, like every other outcome.
  void fallisciDopo(ErroreAggiornamento e) {
    QTimer::singleShot(0, this, [this, e] { fallisci(e); });
  }
  // After salvaArchivio has run, temporaneo_ is already empty and the reset does nothing, so a
  // verified archive stays in the download folder even when unpacking or starting the helper
  // fails.
  void fallisci(ErroreAggiornamento e) {
    temporaneo_.reset();  // an unverified or unfinished download goes away
    concludi(std::move(e));
  }
  void riferisci(const QString& testo) {
    if (contesto_) stato_(testo);
  }
  // Every path ends here once. Callers are still running inside this object's own callbacks, so it
  // is deleted later from the event loop and not on the spot.
  void concludi(const std::optional<ErroreAggiornamento>& e) {
    if (contesto_) fine_(e);
    deleteLater();
  }

  Aggiornamenti::Versione versione_;
  // A copy, so the caller's configuration may go away once esegui returns; rete_ is only a
  // reference and must outlive the downloads.
  ConfigurazioneAggiornamenti c_;
  QNetworkAccessManager& rete_;
  QPointer<QObject> contesto_;
  std::function<void(const QString&)> stato_;
  std::function<void(const std::optional<ErroreAggiornamento>&)> fine_;
  std::string installazione_;
  QString archivio_;
  std::unique_ptr<QTemporaryFile> temporaneo_;
  std::string radice_;
};

}  // namespace

QString Aggiorna::nomeFile(const Aggiornamenti::Versione& versione) {
  // The tests look at the decoded text, because that is what reaches the file system: a last
  // component of %2E%2E becomes "..", the parent folder, and a decoded NUL would cut the path
  // short in the C string given to rename. For version 1.4.2 the fallback is
  // ZAFolvi-1.4.2-linux-x86_64.tar.xz.
  const QString nome = QUrl(versione.url).fileName(QUrl::FullyDecoded);
  const bool semplice = !nome.isEmpty() && nome != QLatin1String(".") &&
                        nome != QLatin1String("..") && !nome.contains(QLatin1Char('/')) &&
                        !nome.contains(QChar(0));
  if (semplice) return nome;
  return QStringLiteral("ZAFolvi-") + versione.numero + QStringLiteral("-linux-x86_64.tar.xz");
}

void Aggiorna::esegui(const Aggiornamenti::Versione& versione, const ConfigurazioneAggiornamenti& c,
                      QNetworkAccessManager& rete, QObject* contesto,
                      std::function<void(const QString&)> stato,
                      std::function<void(const std::optional<ErroreAggiornamento>&)> fine) {
  // No owner is kept here: the object is a child of contesto and otherwise deletes itself in
  // concludi.
  auto* lavoro = new Installazione(versione, c, rete, contesto, std::move(stato), std::move(fine));
  lavoro->avvia();
}

void Aggiorna::dopoAvvio(const ConfigurazioneAggiornamenti& c) {
  platform::Defaults& store = c.preferenze();
  // The error key is tested first because after a helper failure both keys are normally present:
  // the application stored the archive before quitting and the helper added the error. In that
  // case the archive is forgotten but not trashed. Removing the keys before showing anything keeps
  // the alert from returning at each start.
  if (const auto registro = store.text(chiaveErrore)) {
    store.remove(chiaveErrore);
    store.remove(chiaveArchivio);
    if (!c.presentatore) return;
    const Avviso avviso{q(L("Aggiornamento non riuscito")),
                        q(L("ZAFolvi è rimasto alla versione di prima. I dettagli sono nel "
                            "registro dell'aggiornamento.")),
                        {QStringLiteral("OK"), q(L("Mostra registro"))}};
    // The value 1 is the position of the second button in the list above, so reordering the
    // buttons changes which one opens the log.
    if (c.presentatore->mostra(avviso) == 1) c.presentatore->mostraFile(q(*registro));
    return;
  }
  if (const auto archivio = store.text(chiaveArchivio)) {
    store.remove(chiaveArchivio);
    if (!c.cestina) return;
    // The callback and the path are copied into the job, which may run after c is gone.
    QThreadPool::globalInstance()->start(
        [cestina = c.cestina, percorso = q(*archivio)] { cestina(percorso); });
  }
}

}  // namespace zafolvi
