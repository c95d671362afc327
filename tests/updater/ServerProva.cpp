/*
 * Answers HTTP requests from a table of paths, driven by the Qt event loop of the test, and logs
 * each request before answering it. A connection gathers bytes until the blank line that ends the
 * headers; the request line then gives the path that picks the answer. A path without an entry in
 * the table gets a 404.
 */
#include "ServerProva.h"

#include <QTcpSocket>

namespace zafolvi::test {

ServerProva::ServerProva() {
  // Port 0 lets the system pick a free port; indirizzo reads back the real one.
  server_.listen(QHostAddress::LocalHost, 0);
  connect(&server_, &QTcpServer::newConnection, this, &ServerProva::nuovaConnessione);
}

QString ServerProva::indirizzo(const QString& percorso) const {
  return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(percorso);
}

int ServerProva::richiestePer(const QString& percorso) const {
  int n = 0;
  for (const auto& r : richieste_) n += r.percorso == percorso;
  return n;
}

void ServerProva::nuovaConnessione() {
  while (QTcpSocket* s = server_.nextPendingConnection()) {
    // A request may arrive over several readyRead signals, so its bytes gather here. The buffer is
    // freed together with its socket.
    auto* buffer = new QByteArray;
    connect(s, &QObject::destroyed, [buffer] { delete buffer; });
    connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    connect(s, &QTcpSocket::readyRead, this, [this, s, buffer] {
      *buffer += s->readAll();
      const qsizetype fine = buffer->indexOf("\r\n\r\n");
      if (fine < 0) return;
      const QByteArray testa = buffer->left(fine);
      buffer->clear();
      const QList<QByteArray> prima = testa.split('\n').front().trimmed().split(' ');
      const QString percorso = prima.size() > 1 ? QString::fromLatin1(prima[1]) : QString();
      richieste_.push_back({percorso, testa});
      const RispostaProva r = risposte_.value(percorso, RispostaProva(404, "non trovato"));
      // Content-Length announces the full body in each mode: of 1000 bytes, ferma and interrotta
      // send 500 and the client still expects the rest. Extra headers are pasted in as they are,
      // so they must bring their own line ends.
      QByteArray uscita = "HTTP/1.1 " + QByteArray::number(r.stato) +
                          " X\r\nContent-Length: " + QByteArray::number(r.corpo.size()) + "\r\n" +
                          r.intestazioniExtra + "Connection: close\r\n\r\n";
      if (r.modo == RispostaProva::Modo::intera) {
        s->write(uscita + r.corpo);
        s->disconnectFromHost();
      } else {
        s->write(uscita + r.corpo.left(r.corpo.size() / 2));
        s->flush();
        if (r.modo == RispostaProva::Modo::interrotta) s->disconnectFromHost();
      }
    });
  }
}

}  // namespace zafolvi::test
