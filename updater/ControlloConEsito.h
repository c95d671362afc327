#pragma once
// The check of the update folder: one GET of its listing, then the choice of
// the newest archive named in it (Aggiornamenti::scegli).
#include <QString>
#include <chrono>
#include <functional>

#include "updater/Aggiornamenti.h"

class QNetworkAccessManager;
class QObject;

namespace zafolvi {

struct ParametriControllo {
  QString cartella;     // the folder address, ending with "/"
  QString versioneApp;  // the running version
  std::chrono::milliseconds tempoMassimo{20000};
  qint64 byteMassimi = 8 << 20;  // a listing is an index page
};

// Never fails: every failure is the Esito's error text. `fatto` runs on the
// thread of `rete`, unless `contesto` is gone by then.
void controllaConEsito(QNetworkAccessManager& rete, const ParametriControllo& parametri,
                       QObject* contesto, std::function<void(Aggiornamenti::Esito)> fatto);

}  // namespace zafolvi
