/*
 * Downloads the folder's listing and reduces each outcome to one Esito, holding either an error
 * text or the result of scegli.
 */
#include "updater/ControlloConEsito.h"

#include <QStringDecoder>

#include "core/Lingua.h"
#include "updater/Rete.h"

namespace zafolvi {

void controllaConEsito(QNetworkAccessManager& rete, const ParametriControllo& parametri,
                       QObject* contesto, std::function<void(Aggiornamenti::Esito)> fatto) {
  RichiestaRete richiesta;
  richiesta.url = QUrl(parametri.cartella, QUrl::StrictMode);
  richiesta.userAgent = Aggiornamenti::userAgent(parametri.versioneApp);
  richiesta.tempoMassimo = parametri.tempoMassimo;
  richiesta.byteMassimi = parametri.byteMassimi;
  // The parameters are captured by value: the caller's record may be a local that is gone when the
  // reply arrives.
  scaricaRete(rete, richiesta, contesto, [parametri, fatto = std::move(fatto)](RispostaRete r) {
    Aggiornamenti::Esito esito;
    if (r.errore) {
      // Status 0 is accepted like 200; a 404 becomes "HTTP 404".
      esito.errore = r.errore;
    } else if (r.stato != 200 && r.stato != 0) {
      esito.errore = QStringLiteral("HTTP ") + QString::number(r.stato);
    } else {
      // Stateless makes a sequence cut off at the end an error too. Assigning to a QString runs
      // the decoding, so hasError must be read after it.
      QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
      const QString testo = utf8(r.corpo);
      if (utf8.hasError())
        esito.errore = QString::fromStdString(L("risposta non leggibile"));
      else
        esito.nuova = Aggiornamenti::scegli(testo, parametri.cartella, parametri.versioneApp);
    }
    fatto(std::move(esito));
  });
}

}  // namespace zafolvi
