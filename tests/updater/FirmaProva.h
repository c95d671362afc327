#pragma once
// Signing and packing for the updater's tests: an Ed25519 key pair of the
// test's own, minisign signatures made with it, and tar.xz archives with any
// kind of entry (also the ones the updater must refuse).
#include <QByteArray>
#include <string>
#include <vector>

namespace zafolvi::test {

struct ChiaviProva {
  ChiaviProva();
  std::string pubblica;  // the base64 public key line
  unsigned char segreta[64];
  unsigned char id[8];
  // A minisign signature file of `dati`; prehashed (the "ED" form) or legacy.
  std::string firma(const QByteArray& dati, bool preHash = true,
                    const std::string& commento = "timestamp:1700000000") const;
};

struct VoceArchivio {
  enum class Tipo {
    file,
    cartella,
    collegamento,
    collegamentoFisico,
    dispositivo,
    fifo
  } tipo = Tipo::file;
  std::string nome;
  QByteArray contenuto;   // of a file
  std::string bersaglio;  // of a link
  unsigned permessi = 0644;
};

// The tar.xz bytes of the entries, in order.
QByteArray archivioTarXz(const std::vector<VoceArchivio>& voci);

// The entries of an install folder of version `etichetta`: the program, a
// stand-in that appends `etichetta` and a line end to `registroAvvii` when it
// runs, the helper (any runnable file) and the marker, under "ZAFolvi/".
std::vector<VoceArchivio> vociInstallazione(const std::string& etichetta,
                                            const std::string& registroAvvii);

}  // namespace zafolvi::test
