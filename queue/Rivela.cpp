/*
 * Turns the paths into file URIs, sends them in one D-Bus call and opens a folder instead when the
 * bus is not connected or the reply is an error. Both fallbacks start from the first path, made
 * absolute before the call, so the reply handler needs nothing from the caller's list.
 */
#include "queue/Rivela.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QProcess>
#include <QStringList>
#include <QUrl>
#include <filesystem>

namespace zafolvi {
namespace {

// Does not throw when the path cannot be resolved: it is then returned as given. Normalising is
// textual, so "/a/../b" becomes "/b" without looking at links.
QString assoluto(const std::string& file) {
  std::error_code ec;
  auto path = std::filesystem::absolute(file, ec);
  return QString::fromStdString(ec ? file : path.lexically_normal().string());
}

// xdg-open gets the folder as one argument, never through a shell; the path is
// absolute, so it cannot be read as an option.
void apriCartella(const QString& file) {
  QString cartella =
      QString::fromStdString(std::filesystem::path(file.toStdString()).parent_path().string());
  // Empty when the path has no folder part, as for a bare "a.tif".
  if (cartella.isEmpty()) return;
  QProcess::startDetached(QStringLiteral("xdg-open"), {cartella});
}

class RivelatoreDBus final : public Rivelatore {
 public:
  void rivela(const std::vector<std::string>& files) override {
    if (files.empty()) return;
    QStringList uris;
    for (const auto& f : files)
      uris << QUrl::fromLocalFile(assoluto(f)).toString(QUrl::FullyEncoded);
    const QString primo = assoluto(files.front());

    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
      apriCartella(primo);
      return;
    }
    QDBusMessage chiamata = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    chiamata << uris << QString();
    // Asynchronous, so a slow or absent file manager never blocks the window.
    auto* attesa = new QDBusPendingCallWatcher(bus.asyncCall(chiamata, 5000));
    // The path is captured by value because the handler runs after rivela has returned.
    QObject::connect(attesa, &QDBusPendingCallWatcher::finished,
                     [primo](QDBusPendingCallWatcher* w) {
                       if (QDBusPendingReply<> risposta = *w; risposta.isError())
                         apriCartella(primo);
                       // The watcher has no parent, so it is released here, and later because it
                       // is still emitting the signal.
                       w->deleteLater();
                     });
  }
};

}  // namespace

std::shared_ptr<Rivelatore> rivelatoreDiSistema() { return std::make_shared<RivelatoreDBus>(); }

}  // namespace zafolvi
