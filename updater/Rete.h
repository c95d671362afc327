#pragma once
// One GET over the network for the updater: https only (plain http only to a
// loopback address, for local servers), redirects followed only to addresses
// that are allowed too, an idle time-out, a size cap, the program's
// User-Agent as the only header we set, never a cached answer. The body is
// kept in memory or written to an open file.
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <optional>

class QFile;
class QNetworkAccessManager;
class QObject;

namespace zafolvi {

struct RichiestaRete {
  QUrl url;
  QString userAgent;
  std::chrono::milliseconds tempoMassimo{20000};  // without any data arriving
  qint64 byteMassimi = 0;                         // body size cap
  QFile* file = nullptr;                          // open for writing; null: body in memory
};

struct RispostaRete {
  int stato = 0;  // HTTP status; 0 when no HTTP reply arrived
  QByteArray corpo;
  // The failure, as a text for people: a refused address, the time-out, the
  // size cap or the network's own description. None when a reply came.
  std::optional<QString> errore;
  qint64 byte = 0;  // bytes of the body received
};

// Starts the request; `fatto` is called once, on the thread of `rete`, unless
// `contesto` is destroyed first.
void scaricaRete(QNetworkAccessManager& rete, const RichiestaRete& richiesta, QObject* contesto,
                 std::function<void(RispostaRete)> fatto);

// The texts of the failures this layer reports itself.
QString testoIndirizzoNonValido();
QString testoIndirizzoNonSicuro();
QString testoScaduto();
QString testoTroppoGrande();

}  // namespace zafolvi
