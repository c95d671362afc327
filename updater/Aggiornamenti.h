#pragma once
// The published versions of the program: the version numbers, their order,
// and the reading of the update folder's listing, in which each release
// archive appears by its file name. The check over the network is
// controllaConEsito() (ControlloConEsito.cpp); everything here is plain text
// work that runs without a network.
#include <QString>
#include <QUrl>
#include <QtGlobal>
#include <functional>
#include <optional>
#include <vector>

namespace zafolvi {

namespace platform {
class Defaults;
}

struct Aggiornamenti {
  // One version found in the folder.
  struct Versione {
    QString numero;  // as written in the file name, without the optional "v"
    QString url;     // the folder text followed by the whole matched file name
    bool operator==(const Versione&) const = default;
  };

  // Outcome of one check: a newer version and no error, neither (nothing
  // newer), or an error text and no version.
  struct Esito {
    std::optional<Versione> nuova;
    std::optional<QString> errore;
  };

  static constexpr const char* chiaveAutomatici = "aggiornamentiAutomatici";
  static constexpr const char* chiaveCartella = "aggiornamenti.cartella";
  // The release archives' names; group 1 is the version number.
  static constexpr const char* modelloFile =
      R"(ZAFolvi-v?(\d+(?:\.\d+){1,3})-linux-x86_64\.tar\.xz)";

  // The stored folder address, else `predefinita` (the build's).
  static QString cartella(const platform::Defaults& store, const QString& predefinita);
  // The build's version text, "0.0.0" when the build has none.
  static QString versioneApp();
  static QString userAgent(const QString& versione);  // "ZAFolvi/1.4.2 (Linux)"

  // Numeric parts: split at ".", empty pieces dropped, each piece read from
  // its number characters (0 when there are none or they are no plain
  // decimal 64-bit integer).
  static std::vector<qint64> parti(const QString& versione);
  // Whether `a` is numerically greater than `b` (a missing part counts 0).
  static bool piuRecente(const QString& a, const QString& b);

  // The greatest version named in the listing (the first of equal ones), when
  // it is newer than `versioneApp`.
  static std::optional<Versione> scegli(const QString& elenco, const QString& cartella,
                                        const QString& versioneApp);

  // Where a request may go: https anywhere, plain http only to a loopback
  // address written as a number (127.0.0.0/8 or ::1).
  static bool indirizzoAmmesso(const QUrl& url);
};

}  // namespace zafolvi
