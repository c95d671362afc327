/*
 * Loads thumbnails on worker threads and caches them by path, within bounds on entries and bytes.
 * richiedi answers from the cache or queues the path; a worker in lavora decodes it and posts the
 * result back to arrivata, which stores it through metti and emits pronta. The mutex guards what
 * the workers share: attesa_, attivi_ and chiuso_. The cache, inCorso_, the failures and the
 * counters belong to the object's own thread, so the public methods must be called there.
 */
#include "ui/windows/ServizioAnteprime.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QPainter>
#include <QPointer>
#include <QTransform>
#include <algorithm>

#include "platform/Anteprima.h"

namespace zafolvi::ui {
namespace {

constexpr int latoMassimo = 400;
constexpr QSize formatoRiga(80, 54);

QImage entroIlLato(QImage img) {
  // Shrinks but does not enlarge: 1600 x 800 becomes 400 x 200, while 300 x 200 stays as it is.
  if (std::max(img.width(), img.height()) <= latoMassimo) return img;
  return img.scaled(latoMassimo, latoMassimo, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// Handles the three pure rotations, clockwise; other values leave the image unturned. Value 6
// turns 400 x 300 into 300 x 400.
QImage orientata(QImage img, int orientamento) {
  QTransform t;
  switch (orientamento) {
    case 3:
      t.rotate(180);
      break;
    case 6:
      t.rotate(90);
      break;
    case 8:
      t.rotate(270);
      break;
    default:
      return img;
  }
  return img.transformed(t);
}

QImage daRgb(const platform::RgbImage& rgb) {
  // This image merely refers to the caller's buffer, hence the copy below. The stride is given
  // because the rows are packed, while QImage would otherwise expect them aligned to 4 bytes.
  QImage img(rgb.data8.data(), rgb.width, rgb.height, rgb.width * 3, QImage::Format_RGB888);
  return img.copy();  // own the pixels
}

std::optional<QImage> daJpeg(const std::vector<std::uint8_t>& jpeg) {
  QByteArray dati(reinterpret_cast<const char*>(jpeg.data()), qsizetype(jpeg.size()));
  QBuffer buffer(&dati);
  QImageReader lettore(&buffer, "jpeg");
  // The size comes from the header, so a large JPEG can be scaled while decoding. If it is
  // unknown, the full image is read and entroIlLato shrinks it afterwards.
  const QSize intera = lettore.size();
  if (intera.isValid() && std::max(intera.width(), intera.height()) > latoMassimo)
    lettore.setScaledSize(intera.scaled(latoMassimo, latoMassimo, Qt::KeepAspectRatio));
  QImage img = lettore.read();
  if (img.isNull()) return std::nullopt;
  return entroIlLato(std::move(img));
}

}  // namespace

std::optional<QImage> decodificaAnteprima(const std::string& path) {
  // The embedded preview is tried first; developing the file is the fallback when there is none or
  // its JPEG cannot be read.
  if (auto a = platform::anteprimaIncorporata(path)) {
    std::optional<QImage> img;
    if (a->tipo == platform::AnteprimaIncorporata::Tipo::jpeg)
      img = daJpeg(a->jpeg);
    else
      img = entroIlLato(daRgb(a->bitmap));
    if (img)
      return orientata(std::move(*img), a->orientamento).convertToFormat(QImage::Format_RGB32);
  }
  if (auto rgb = platform::anteprimaSviluppata(path, latoMassimo))
    return daRgb(*rgb).convertToFormat(QImage::Format_RGB32);
  return std::nullopt;
}

QImage ritaglioRiga(const QImage& grande) {
  // Fills the row format and cuts the excess evenly: 400 x 300 scales to 80 x 60, and the cut
  // starts at y = (60 - 54) / 2 = 3.
  const QImage piena =
      grande.scaled(formatoRiga, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
  const QPoint da((piena.width() - formatoRiga.width()) / 2,
                  (piena.height() - formatoRiga.height()) / 2);
  return piena.copy(QRect(da, formatoRiga)).convertToFormat(QImage::Format_RGB32);
}

ServizioAnteprime& ServizioAnteprime::condiviso() {
  // Owned by the application object, so its threads stop before Qt goes.
  static QPointer<ServizioAnteprime> servizio;
  if (!servizio)
    servizio = new ServizioAnteprime(Limiti{}, decodificaAnteprima, QCoreApplication::instance());
  return *servizio;
}

ServizioAnteprime::ServizioAnteprime(Limiti limiti, Decodifica decodifica, QObject* parent)
    : QObject(parent), limiti_(limiti), decodifica_(std::move(decodifica)) {
  fili_.setMaxThreadCount(std::max(1, limiti_.fili));
}

ServizioAnteprime::~ServizioAnteprime() {
  {
    // The lock is released before waiting, since the workers need it to see chiuso_ and leave. A
    // decode under way is finished first, so no worker outlives the members it uses.
    std::lock_guard lock(mutex_);
    chiuso_ = true;
    attesa_.clear();
  }
  fili_.waitForDone();
}

const Miniatura* ServizioAnteprime::richiedi(const std::string& path) {
  if (auto it = indice_.find(path); it != indice_.end()) {
    // splice moves the node without invalidating iterators, so indice_ stays correct. The returned
    // pointer holds only until the entry is evicted or replaced.
    lru_.splice(lru_.begin(), lru_, it->second);
    return &it->second->m;
  }
  // A remembered failure is not tried again, which keeps repeated requests from decoding a bad
  // file over and over.
  if (!fallite_.count(path)) accoda(path);
  return nullptr;
}

ServizioAnteprime::Stato ServizioAnteprime::stato(const std::string& path) const {
  if (indice_.count(path)) return Stato::pronta;
  if (fallite_.count(path)) return Stato::fallita;
  if (inCorso_.count(path)) return Stato::inCaricamento;
  return Stato::assente;
}

void ServizioAnteprime::accoda(const std::string& path) {
  std::vector<std::string> lasciati;
  bool avvia = false;
  {
    std::lock_guard lock(mutex_);
    // A path found here but no longer waiting is being decoded, or its result is on the way.
    if (inCorso_.count(path)) {
      // Still waiting: move it to the front, it is wanted now.
      auto it = std::find(attesa_.begin(), attesa_.end(), path);
      if (it != attesa_.end()) {
        attesa_.erase(it);
        attesa_.push_front(path);
      }
      return;
    }
    inCorso_.insert(path);
    attesa_.push_front(path);
    // The oldest requests are dropped: with room for 3 and c, b, a waiting, adding d at the front
    // pushes out a.
    while (attesa_.size() > limiti_.inAttesa) {
      lasciati.push_back(std::move(attesa_.back()));
      attesa_.pop_back();
    }
    // The worker is counted under the lock before it starts, so the number running stays within
    // the limit.
    if (attivi_ < limiti_.fili) {
      ++attivi_;
      avvia = true;
    }
  }
  // Dropped paths must leave inCorso_, or later requests for them would be taken as already under
  // way. No pronta is emitted for them.
  for (const auto& p : lasciati) inCorso_.erase(p);
  if (avvia) fili_.start([this] { lavora(); });
}

void ServizioAnteprime::lavora() {
  for (;;) {
    std::string path;
    {
      std::lock_guard lock(mutex_);
      // The empty check and the decrement share one lock with accoda's push: either this worker
      // sees the new path or accoda sees the free slot, so no path is left without a worker.
      if (chiuso_ || attesa_.empty()) {
        --attivi_;
        return;
      }
      path = std::move(attesa_.front());
      attesa_.pop_front();
    }
    QMetaObject::invokeMethod(
        this, [this] { ++conti_.caricamenti; }, Qt::QueuedConnection);
    // Decoding runs outside the lock, so requests and other workers are not held up, and the
    // decoder must bear parallel calls.
    std::optional<QImage> img = decodifica_(path);
    QMetaObject::invokeMethod(
        this, [this, path, img = std::move(img)]() mutable { arrivata(path, std::move(img)); },
        Qt::QueuedConnection);
  }
}

void ServizioAnteprime::arrivata(const std::string& path, std::optional<QImage> immagine) {
  inCorso_.erase(path);
  if (!immagine || immagine->isNull()) {
    // The insert test keeps a path from entering the order list twice. Beyond the limit the oldest
    // failure is forgotten, and that file may be tried again.
    if (fallite_.insert(path).second) {
      ordineFallite_.push_back(path);
      ++conti_.fallite;
      if (ordineFallite_.size() > limiti_.fallite) {
        fallite_.erase(ordineFallite_.front());
        ordineFallite_.pop_front();
      }
    }
  } else {
    Miniatura m;
    // The row's crop is made first, because the next step moves the large image away.
    m.riga = ritaglioRiga(*immagine);
    m.grande = std::move(*immagine);
    metti(path, std::move(m));
  }
  emit pronta(QString::fromStdString(path));
}

void ServizioAnteprime::metti(const std::string& path, Miniatura m) {
  const std::size_t byte = std::size_t(m.grande.sizeInBytes() + m.riga.sizeInBytes());
  // An entry being replaced gives back its bytes first, so the total does not count the path
  // twice.
  if (auto it = indice_.find(path); it != indice_.end()) {
    conti_.byte -= it->second->byte;
    lru_.erase(it->second);
    indice_.erase(it);
  }
  lru_.push_front({path, std::move(m), byte});
  indice_[path] = lru_.begin();
  conti_.byte += byte;
  // The newest entry stays even when it alone is over the byte bound.
  while (lru_.size() > 1 && (lru_.size() > limiti_.voci || conti_.byte > limiti_.byte)) {
    // The byte count and the path are read from the last node, so it is removed after both.
    conti_.byte -= lru_.back().byte;
    indice_.erase(lru_.back().path);
    lru_.pop_back();
  }
  conti_.voci = lru_.size();
  // Peaks are taken after eviction, so they record what the cache kept, not the brief excess
  // before it.
  conti_.piccoVoci = std::max(conti_.piccoVoci, conti_.voci);
  conti_.piccoByte = std::max(conti_.piccoByte, conti_.byte);
}

}  // namespace zafolvi::ui
