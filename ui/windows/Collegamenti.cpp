/*
 * Builds the link texts and opens the links from values fixed at build time. The texts take the
 * host from dominio, which derives it from urlSito, so a change of site reaches them together; the
 * two opening functions hand a URL to the desktop's own handler.
 */
#include "ui/windows/Collegamenti.h"

#include <QDesktopServices>
#include <QUrl>

#include "core/Lingua.h"
#include "platform/ValoriBuild.h"
#include "ui/windows/ValoriBuild.h"

namespace zafolvi::ui::Collegamenti {

// The site's host without its "www.".
std::string dominio() {
  QString host = QUrl(QString::fromStdString(urlSito())).host();
  if (host.startsWith(QStringLiteral("www."))) host = host.mid(4);
  return host.toStdString();
}

std::string urlSito() { return platform::kSitoProduttore; }
std::string assistenza() { return build::assistenza; }
std::string piccolaStampa() { return build::piccolaStampa; }

std::string voceSito() { return T("Sito " + dominio(), dominio() + " website"); }

std::string voceAssistenza() {
  return T("Assistenza (" + assistenza() + ")", "Support (" + assistenza() + ")");
}

std::string aiutoSito() {
  return T("Apri il sito " + dominio(), "Open the " + dominio() + " website");
}

// The fixed word alone goes through the table; the host varies with the build and is appended
// after it.
std::string pulsanteSito() { return L("Sito") + " " + dominio(); }

std::string riconoscimenti() {
  // One pair of the fixed Italian-to-English table, the host name included.
  return L("Usa LibRaw (CDDL 1.0, sorgenti su www.libraw.org) e libjxl (BSD).");
}

void apriSito() { QDesktopServices::openUrl(QUrl(QString::fromStdString(urlSito()))); }

void scriviAssistenza() {
  // Built from its parts, so the address is set as the path of the mailto URL and not parsed out
  // of a joined string.
  QUrl mail;
  mail.setScheme("mailto");
  mail.setPath(QString::fromStdString(assistenza()));
  QDesktopServices::openUrl(mail);
}

}  // namespace zafolvi::ui::Collegamenti
