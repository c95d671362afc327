/*
 * Builds a scratch install folder from a list of archive entries, and turns a folder tree into a
 * map of strings so that two snapshots can be compared as plain values. istantanea reads file
 * contents through leggi, which gives empty bytes for a file it cannot open.
 */
#include "Installazioni.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <filesystem>

#include "FirmaProva.h"

namespace zafolvi::test {

void creaInstallazione(const QString& cartella, const std::string& etichetta,
                       const std::string& registroAvvii) {
  QDir().mkpath(cartella);
  for (const auto& v : vociInstallazione(etichetta, registroAvvii)) {
    if (v.tipo != VoceArchivio::Tipo::file) continue;
    // Cuts the 8 characters of the prefix: "ZAFolvi/a" becomes "a".
    const QString nome = QString::fromStdString(v.nome).mid(QStringLiteral("ZAFolvi/").size());
    QFile f(cartella + "/" + nome);
    f.open(QIODevice::WriteOnly);
    f.write(v.contenuto);
    f.close();
    // chmod ignores the umask and comes after the write, so the file ends with exactly the entry's
    // mode, even one without write permission.
    chmod(f.fileName().toLocal8Bit().constData(), v.permessi);
  }
}

std::map<std::string, std::string> istantanea(const QString& cartella) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> risultato;
  std::error_code ec;
  if (!fs::exists(cartella.toStdString(), ec)) return risultato;
  for (const auto& e : fs::recursive_directory_iterator(cartella.toStdString(), ec)) {
    // symlink_status does not follow links, so a link is recorded as a link and its target is not
    // read. For a regular file with mode 0755 and content abc the description ends in "493 abc",
    // the mode in decimal.
    const auto st = e.symlink_status();
    std::string descrizione = std::to_string(static_cast<int>(st.type())) + " " +
                              std::to_string(static_cast<unsigned>(st.permissions()));
    if (fs::is_regular_file(st)) {
      descrizione.push_back(' ');
      descrizione.append(leggi(QString::fromStdString(e.path().string())).toStdString());
    }
    risultato[fs::relative(e.path(), cartella.toStdString()).string()] = descrizione;
  }
  return risultato;
}

QByteArray leggi(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace zafolvi::test
