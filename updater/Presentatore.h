#pragma once
// How the updater speaks to the person outside its views: modal alerts of
// warning style and the file manager. Behind an interface so that tests see
// what would be shown and choose a button.
#include <QString>
#include <QStringList>
#include <memory>

namespace zafolvi {

struct Avviso {
  QString messaggio;
  QString informativo;
  QStringList pulsanti;  // in order; the first is the default
  bool operator==(const Avviso&) const = default;
};

class Presentatore {
 public:
  virtual ~Presentatore() = default;
  // Shows the alert and returns the index of the chosen button.
  virtual int mostra(const Avviso& avviso) = 0;
  // Shows the file selected in the desktop's file manager.
  virtual void mostraFile(const QString& percorso) = 0;
};

// QMessageBox over the active window; the file manager over D-Bus.
std::shared_ptr<Presentatore> presentatoreDiSistema();

}  // namespace zafolvi
