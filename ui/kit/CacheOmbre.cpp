#include "ui/kit/CacheOmbre.h"

namespace zafolvi::ui {

QImage CacheOmbre::immagine(const ChiaveSuperficie& chiave) {
  std::lock_guard lock(mutex_);
  if (auto it = indice_.find(chiave); it != indice_.end()) {
    ordine_.splice(ordine_.begin(), ordine_, it->second);
    return it->second->second;
  }
  QImage img = rendiSuperficie(chiave);
  ordine_.emplace_front(chiave, img);
  indice_[chiave] = ordine_.begin();
  byte_ += std::size_t(img.sizeInBytes());
  // The newest entry stays even when it alone passes the byte limit.
  while (ordine_.size() > 1 && (ordine_.size() > maxVoci_ || byte_ > maxByte_)) {
    byte_ -= std::size_t(ordine_.back().second.sizeInBytes());
    indice_.erase(ordine_.back().first);
    ordine_.pop_back();
  }
  return img;
}

bool CacheOmbre::contiene(const ChiaveSuperficie& chiave) const {
  std::lock_guard lock(mutex_);
  return indice_.count(chiave) > 0;
}

std::size_t CacheOmbre::voci() const {
  std::lock_guard lock(mutex_);
  return ordine_.size();
}

std::size_t CacheOmbre::byte() const {
  std::lock_guard lock(mutex_);
  return byte_;
}

void CacheOmbre::svuota() {
  std::lock_guard lock(mutex_);
  ordine_.clear();
  indice_.clear();
  byte_ = 0;
}

CacheOmbre& CacheOmbre::condivisa() {
  // Windows of this size hold a few dozen distinct surfaces per scheme and
  // ratio; each entry is a small corner-and-middle image.
  static CacheOmbre cache(1024, std::size_t(24) << 20);
  return cache;
}

}  // namespace zafolvi::ui
