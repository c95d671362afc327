#pragma once
// A small HTTP server on 127.0.0.1 for the updater's tests: fixed answers by
// path, and the requests it received. An answer may stall (headers and part of
// the body, then silence) or end early (the connection closes before the
// announced length).
#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QUrl>
#include <QVector>

namespace zafolvi::test {

struct RispostaProva {
  enum class Modo { intera, ferma, interrotta };
  RispostaProva(int s = 200, QByteArray c = {}, Modo m = Modo::intera, QByteArray extra = {})
      : stato(s), corpo(std::move(c)), modo(m), intestazioniExtra(std::move(extra)) {}
  int stato;
  QByteArray corpo;
  Modo modo;
  QByteArray intestazioniExtra;  // e.g. "Location: ...\r\n"
};

struct RichiestaRicevuta {
  QString percorso;
  QByteArray intestazioni;
};

class ServerProva : public QObject {
 public:
  ServerProva();
  void imposta(const QString& percorso, RispostaProva risposta) {
    risposte_[percorso] = std::move(risposta);
  }
  QString indirizzo(const QString& percorso = QStringLiteral("/")) const;
  const QVector<RichiestaRicevuta>& richieste() const { return richieste_; }
  int richiestePer(const QString& percorso) const;

 private:
  void nuovaConnessione();
  QTcpServer server_;
  QMap<QString, RispostaProva> risposte_;
  QVector<RichiestaRicevuta> richieste_;
};

}  // namespace zafolvi::test
