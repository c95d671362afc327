#pragma once
// One running copy per user: the first launch listens on a local socket in
// the user's private runtime folder; a later launch hands its files to it and
// ends. The socket takes only the same user's connections, one bounded
// message each (MessaggioIstanza) within a time limit, absolute paths only.
// A socket file left by a copy that is gone is replaced, but only when it is
// this user's own socket; a running copy that does not answer makes the new
// launch run on its own.
#include <sys/types.h>

#include <QObject>
#include <string>
#include <vector>

class QLocalServer;
class QLocalSocket;

namespace zafolvi::ui {

class IstanzaUnica : public QObject {
  Q_OBJECT

 public:
  enum class Esito {
    inoltrato,  // a running copy took the files: this launch ends
    inAscolto,  // this is the running copy now
    daSola,     // no safe socket: this copy runs alone
  };

  // Time a connection may take to deliver its message, and a client to get
  // its answer.
  static constexpr int limiteMs = 2000;

  // `cartella`: the folder of the socket; empty means cartellaUtente().
  explicit IstanzaUnica(std::string cartella = {}, QObject* parent = nullptr);
  ~IstanzaUnica() override;

  Esito avvia(const std::vector<std::string>& file);
  std::string percorsoSocket() const;

  // $XDG_RUNTIME_DIR when it is a folder of this user that nobody else may
  // enter, else such a folder of our own in the temporary folder; empty when
  // neither can be had.
  static std::string cartellaUtente();
  static bool cartellaPrivata(const std::string& cartella);

  // The user whose connections are taken (this process's user unless a test
  // says otherwise).
  void impostaUtente(uid_t utente) { utente_ = utente; }

 signals:
  // Files handed over by a later launch (possibly none: it only asks the
  // running copy to show itself).
  void fileArrivati(const std::vector<std::string>& file);

 private:
  bool inoltra(const std::vector<std::string>& file);
  bool ascolta();
  void nuovaConnessione();
  void accogli(QLocalSocket* c);
  bool socketMio(const std::string& percorso) const;

  std::string cartella_;
  uid_t utente_;
  QLocalServer* server_ = nullptr;
};

}  // namespace zafolvi::ui
