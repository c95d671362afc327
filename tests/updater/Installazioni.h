#pragma once
// Scratch install folders for the updater's tests: a folder laid out as an
// install (program stand-in, helper, marker), a snapshot of a folder's tree to
// see that it stayed exactly as it was.
#include <QByteArray>
#include <QString>
#include <map>
#include <string>

namespace zafolvi::test {

// Writes the entries of vociInstallazione(etichetta, registroAvvii) into
// `cartella` (created), without the "ZAFolvi/" prefix.
void creaInstallazione(const QString& cartella, const std::string& etichetta,
                       const std::string& registroAvvii);

// Every path below `cartella` with its kind, permissions and content.
std::map<std::string, std::string> istantanea(const QString& cartella);

QByteArray leggi(const QString& file);

}  // namespace zafolvi::test
