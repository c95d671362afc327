/*
 * Finds out whether another copy of the program is already running for this user, and passes files
 * to it over a local socket. avvia takes a lock file, first tries inoltra as a client and only
 * then ascolta as a server; the order matters, because ascolta treats an existing socket as
 * abandoned. On the server side nuovaConnessione checks the user of each connection, and accogli
 * gathers bytes until the message is complete, answers, and emits fileArrivati. Both ends check
 * the other's user id before message data is exchanged.
 */
#include "ui/windows/IstanzaUnica.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QTimer>
#include <cerrno>
#include <memory>

#include "platform/Environment.h"
#include "platform/Paths.h"
#include "ui/windows/MessaggioIstanza.h"

namespace zafolvi::ui {

namespace {

constexpr const char* nomeSocket = "zafolvi.socket";
constexpr const char* nomeBlocco = "zafolvi.lock";
constexpr QByteArrayView risposta{"OK"};

// The user at the other end of a connected local socket.
bool pariDi(qintptr descrittore, uid_t utente) {
  ucred cred{};
  socklen_t lunghezza = sizeof cred;
  // If the credentials cannot be read, the answer is no, and the connection is not used.
  if (getsockopt(static_cast<int>(descrittore), SOL_SOCKET, SO_PEERCRED, &cred, &lunghezza) != 0)
    return false;
  return cred.uid == utente;
}

void chiudi(QLocalSocket* c) {
  c->abort();
  // Deletion waits for the event loop because this is also called from the socket's own signal
  // handler.
  c->deleteLater();
}

}  // namespace

IstanzaUnica::IstanzaUnica(std::string cartella, QObject* parent)
    : QObject(parent),
      cartella_(cartella.empty() ? cartellaUtente() : std::move(cartella)),
      utente_(geteuid()) {}

IstanzaUnica::~IstanzaUnica() {
  if (server_) server_->close();  // removes the socket file
}

std::string IstanzaUnica::percorsoSocket() const {
  return cartella_.empty() ? std::string() : cartella_ + "/" + nomeSocket;
}

bool IstanzaUnica::cartellaPrivata(const std::string& cartella) {
  struct stat st {};
  if (cartella.empty() || lstat(cartella.c_str(), &st) != 0) return false;
  // lstat does not follow links, so a link to a folder is refused. The mask 077 covers the group
  // and other bits: 0700 passes, 0750 does not.
  return S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 077) == 0;
}

std::string IstanzaUnica::cartellaUtente() {
  if (auto runtime = platform::envText("XDG_RUNTIME_DIR"); runtime && cartellaPrivata(*runtime))
    return *runtime;
  const std::string propria =
      platform::temporaryFolder() + "/zafolvi-" + std::to_string(static_cast<long>(geteuid()));
  // An existing folder is normal, as an earlier launch may have made it; the check below then
  // decides by its type, owner and mode.
  if (mkdir(propria.c_str(), 0700) != 0 && errno != EEXIST) return {};
  return cartellaPrivata(propria) ? propria : std::string();
}

bool IstanzaUnica::socketMio(const std::string& percorso) const {
  struct stat st {};
  return lstat(percorso.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == utente_;
}

IstanzaUnica::Esito IstanzaUnica::avvia(const std::vector<std::string>& file) {
  if (cartella_.empty()) return Esito::daSola;
  // Two launches at once: the lock makes one of them the running copy.
  QLockFile blocco(QString::fromStdString(cartella_ + "/" + nomeBlocco));
  blocco.tryLock(limiteMs);
  // The lock object lives until this function returns, so its lock is let go only after ascolta
  // has finished.
  if (inoltra(file)) return Esito::inoltrato;
  return ascolta() ? Esito::inAscolto : Esito::daSola;
}

bool IstanzaUnica::inoltra(const std::vector<std::string>& file) {
  const std::string percorso = percorsoSocket();
  if (!socketMio(percorso)) return false;
  // One connection per message, since the receiver disconnects after its answer.
  for (const auto& messaggio : MessaggioIstanza::componi(file)) {
    QLocalSocket s;
    s.connectToServer(QString::fromStdString(percorso));
    if (!s.waitForConnected(limiteMs) || !pariDi(s.socketDescriptor(), utente_)) return false;
    s.write(messaggio.data(), static_cast<qint64>(messaggio.size()));
    QByteArray letto;
    while (letto.size() < risposta.size() && s.waitForReadyRead(limiteMs)) letto += s.readAll();
    if (letto != risposta) return false;
  }
  return true;
}

bool IstanzaUnica::ascolta() {
  const std::string percorso = percorsoSocket();
  struct stat st {};
  if (lstat(percorso.c_str(), &st) == 0) {
    // Nobody answered on it: a left-over of a copy that is gone. Only this
    // user's own socket is ever removed.
    if (!socketMio(percorso) || unlink(percorso.c_str()) != 0) return false;
  }
  server_ = new QLocalServer(this);
  // The option is applied when the socket is created, so it has to be set before listen.
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(QString::fromStdString(percorso))) {
    delete server_;
    // The destructor tests this pointer, so it must not keep the deleted server.
    server_ = nullptr;
    return false;
  }
  connect(server_, &QLocalServer::newConnection, this, &IstanzaUnica::nuovaConnessione);
  return true;
}

void IstanzaUnica::nuovaConnessione() {
  while (QLocalSocket* c = server_->nextPendingConnection()) {
    if (!pariDi(c->socketDescriptor(), utente_)) {
      chiudi(c);
      continue;
    }
    accogli(c);
  }
}

void IstanzaUnica::accogli(QLocalSocket* c) {
  // Shared with the readyRead handler, so the bytes received so far survive from one call to the
  // next.
  auto ricevuto = std::make_shared<std::string>();
  connect(c, &QLocalSocket::disconnected, c, &QObject::deleteLater);
  // A slow or stalled sender is cut off.
  QTimer::singleShot(limiteMs, c, [c] { chiudi(c); });
  connect(c, &QLocalSocket::readyRead, this, [this, c, ricevuto] {
    const QByteArray nuovo = c->readAll();
    ricevuto->append(nuovo.constData(), static_cast<std::size_t>(nuovo.size()));
    const auto lettura = MessaggioIstanza::leggi(*ricevuto);
    // Nothing to do yet: more data calls this handler again, and the timer above limits the wait.
    if (lettura.stato == MessaggioIstanza::Stato::incompleto) return;
    if (lettura.stato == MessaggioIstanza::Stato::invalido) {
      chiudi(c);
      return;
    }
    c->write(risposta.data(), risposta.size());
    c->flush();
    // This closes only after pending data is written, so the answer is not cut off; the
    // disconnected signal then deletes the socket.
    c->disconnectFromServer();
    emit fileArrivati(lettura.percorsi);
  });
}

}  // namespace zafolvi::ui
