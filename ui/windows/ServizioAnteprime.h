#pragma once
// The thumbnails of the queue rows: decoded off the GUI thread on a few
// threads of their own, kept in one bounded cache (entries and bytes, least
// recently used out), one load per file at a time, failures remembered so a
// broken file is not tried again on every paint. Lives on the GUI thread;
// results arrive there through queued calls and the `pronta` signal.
//
// Requests wait in a short queue, newest first: while a long list scrolls,
// the rows on screen load before the ones that scrolled away, and requests
// that fell out of the queue are simply asked again when their row shows.
#include <QImage>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <cstddef>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace zafolvi::ui {

// One file's pictures: the thumbnail (longer side at most 400 pixels, the
// file's orientation applied) and the row's copy, cut to the row's 40 x 27
// frame at twice that size.
struct Miniatura {
  QImage grande;
  QImage riga;
};

// The default decoding: the embedded preview, else a small development.
std::optional<QImage> decodificaAnteprima(const std::string& path);
// The row's copy of a thumbnail: filled, centred and cut to 80 x 54.
QImage ritaglioRiga(const QImage& grande);

struct LimitiAnteprime {
  std::size_t voci = 600;
  std::size_t byte = std::size_t(64) << 20;
  std::size_t inAttesa = 48;   // requests not yet started
  std::size_t fallite = 4096;  // remembered failures
  int fili = 3;
};

class ServizioAnteprime : public QObject {
  Q_OBJECT
 public:
  using Limiti = LimitiAnteprime;
  // Runs on a worker thread; nothing when the file gives no picture.
  using Decodifica = std::function<std::optional<QImage>(const std::string& path)>;

  // The one service of the process, made on first use with the defaults.
  static ServizioAnteprime& condiviso();

  explicit ServizioAnteprime(Limiti limiti = {}, Decodifica decodifica = decodificaAnteprima,
                             QObject* parent = nullptr);
  ~ServizioAnteprime() override;

  enum class Stato { assente, inCaricamento, pronta, fallita };

  // The cached pictures (marked as recently used), or null; on a miss starts
  // a load unless one is under way or the file failed before.
  const Miniatura* richiedi(const std::string& path);
  // Looks only: no load, no change of the order.
  Stato stato(const std::string& path) const;

  struct Conti {
    std::size_t voci = 0, byte = 0, piccoVoci = 0, piccoByte = 0;
    std::size_t caricamenti = 0;  // decodings started
    std::size_t fallite = 0;
  };
  Conti conti() const { return conti_; }

 signals:
  void pronta(const QString& path);

 private:
  struct Voce {
    std::string path;
    Miniatura m;
    std::size_t byte;
  };
  void accoda(const std::string& path);
  void lavora();
  void arrivata(const std::string& path, std::optional<QImage> immagine);
  void metti(const std::string& path, Miniatura m);

  const Limiti limiti_;
  const Decodifica decodifica_;
  QThreadPool fili_;

  // GUI thread only.
  std::list<Voce> lru_;  // most recent first
  std::unordered_map<std::string, std::list<Voce>::iterator> indice_;
  std::unordered_set<std::string> inCorso_;  // queued or decoding
  std::deque<std::string> ordineFallite_;
  std::unordered_set<std::string> fallite_;
  Conti conti_;

  // Shared with the workers.
  std::mutex mutex_;
  std::deque<std::string> attesa_;  // newest first
  int attivi_ = 0;
  bool chiuso_ = false;
};

}  // namespace zafolvi::ui
