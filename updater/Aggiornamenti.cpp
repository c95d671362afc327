/*
 * Decides which published version, if any, is worth offering, using text alone. scegli picks file
 * names out of a listing, orders them with piuRecente and compares the best with the running
 * version; piuRecente in turn works on the numbers that parti extracts. The remaining functions
 * supply the folder address, the version text, the user agent and the rule on permitted addresses.
 */
#include "updater/Aggiornamenti.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <limits>

#include "platform/Defaults.h"
#include "platform/Version.h"

namespace zafolvi {

QString Aggiornamenti::cartella(const platform::Defaults& store, const QString& predefinita) {
  if (auto stored = store.text(chiaveCartella)) return QString::fromStdString(*stored);
  return predefinita;
}

QString Aggiornamenti::versioneApp() {
  const QString testo = QString::fromUtf8(platform::kVersionText);
  return testo.isEmpty() ? QStringLiteral("0.0.0") : testo;
}

QString Aggiornamenti::userAgent(const QString& versione) {
  return QStringLiteral("ZAFolvi/") + versione + QStringLiteral(" (Linux)");
}

namespace {

// A piece's number characters joined, read as a plain decimal integer: any
// number character outside 0-9 (a superscript, another script's digit) or an
// overflow gives 0, as does a piece without numbers.
qint64 numeroDi(const QString& pezzo) {
  qint64 valore = 0;
  bool trovato = false;
  for (const char32_t c : pezzo.toUcs4()) {
    // Other characters are skipped, not treated as an end, so "3beta2" reads as 32.
    if (!QChar::isNumber(c)) continue;
    if (c < U'0' || c > U'9') return 0;
    trovato = true;
    const int cifra = static_cast<int>(c - U'0');
    // Tested before multiplying, since signed overflow is undefined. After 922337203685477580 a 7
    // still fits and gives the largest qint64, while an 8 returns 0.
    if (valore > (std::numeric_limits<qint64>::max() - cifra) / 10) return 0;
    valore = valore * 10 + cifra;
  }
  return trovato ? valore : 0;
}

}  // namespace

std::vector<qint64> Aggiornamenti::parti(const QString& versione) {
  std::vector<qint64> risultato;
  for (const QString& pezzo : versione.split(u'.', Qt::SkipEmptyParts))
    risultato.push_back(numeroDi(pezzo));
  return risultato;
}

bool Aggiornamenti::piuRecente(const QString& a, const QString& b) {
  const auto pa = parti(a);
  const auto pb = parti(b);
  const std::size_t n = std::max(pa.size(), pb.size());
  // The first differing part decides: 1.10 beats 1.9 because 10 > 9. 1.4 and 1.4.0 are equal, so
  // neither is newer than the other.
  for (std::size_t i = 0; i < n; ++i) {
    const qint64 x = i < pa.size() ? pa[i] : 0;
    const qint64 y = i < pb.size() ? pb[i] : 0;
    if (x != y) return x > y;
  }
  return false;
}

std::optional<Aggiornamenti::Versione> Aggiornamenti::scegli(const QString& elenco,
                                                             const QString& cartella,
                                                             const QString& versioneApp) {
  // Compiled for every check; the expression is fixed and valid.
  const QRegularExpression modello(QString::fromLatin1(modelloFile),
                                   QRegularExpression::CaseInsensitiveOption);
  std::optional<Versione> migliore;
  auto corrispondenze = modello.globalMatch(elenco);
  while (corrispondenze.hasNext()) {
    const auto m = corrispondenze.next();
    const QString numero = m.captured(1);
    if (numero.isEmpty()) continue;
    // The folder and the file name are joined with nothing between them, so cartella must already
    // end with its slash. The name keeps the listing's own upper and lower case, although the
    // match ignores case.
    if (!migliore || piuRecente(numero, migliore->numero))
      migliore = Versione{numero, cartella + m.captured(0)};
  }
  if (migliore && piuRecente(migliore->numero, versioneApp)) return migliore;
  return std::nullopt;
}

bool Aggiornamenti::indirizzoAmmesso(const QUrl& url) {
  if (!url.isValid() || url.host().isEmpty()) return false;
  const QString schema = url.scheme().toLower();
  if (schema == QLatin1String("https")) return true;
  if (schema != QLatin1String("http")) return false;
  QHostAddress host;
  // setAddress parses numeric addresses only and looks nothing up, so http to "localhost" is
  // refused.
  return host.setAddress(url.host()) && host.isLoopback();
}

}  // namespace zafolvi
