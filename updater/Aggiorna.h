#pragma once
// Installing a found version, and the report of the previous installation at
// the next start.
//
// The installation, in order: download the release archive into the download
// folder and its signature; check the signature against the build's key
// before anything else (an archive that fails is deleted); unpack it into a
// new folder beside the install; check that it holds the program; start the
// helper, which waits for this process to end and swaps the folders; record
// the archive under "aggiornamento.dmg"; quit. Nothing of the install is
// touched by the application itself, and an install the user cannot change is
// refused before anything is downloaded.
#include <QString>
#include <functional>
#include <optional>

#include "updater/Aggiornamenti.h"
#include "updater/ErroreAggiornamento.h"

class QNetworkAccessManager;
class QObject;

namespace zafolvi {

struct ConfigurazioneAggiornamenti;

struct Aggiorna {
  static constexpr const char* chiaveArchivio = "aggiornamento.dmg";
  static constexpr const char* chiaveErrore = "aggiornamento.errore";

  // Runs the installation; `stato` receives the progress texts (the first one
  // before esegui returns), `fine` is called once: with none when the
  // application has been asked to quit, else with the failure. Both are
  // called on the thread of `rete`, unless `contesto` is destroyed first.
  static void esegui(const Aggiornamenti::Versione& versione, const ConfigurazioneAggiornamenti& c,
                     QNetworkAccessManager& rete, QObject* contesto,
                     std::function<void(const QString&)> stato,
                     std::function<void(const std::optional<ErroreAggiornamento>&)> fine);

  // At start: the failure alert when the helper recorded one (both keys are
  // removed first; the log can be shown), else the archive of a finished
  // update goes to the trash in the background.
  static void dopoAvvio(const ConfigurazioneAggiornamenti& c);

  // The name the archive is saved under: the address's last component,
  // decoded, when it is a plain file name; else one made from the version.
  static QString nomeFile(const Aggiornamenti::Versione& versione);
};

}  // namespace zafolvi
