#pragma once
// The bounded cache of rendered surfaces: least recently used out once either
// the number of entries or their bytes pass the limit.
#include <QImage>
#include <cstddef>
#include <list>
#include <mutex>
#include <unordered_map>

#include "ui/kit/ImmagineSuperficie.h"

namespace zafolvi::ui {

class CacheOmbre {
 public:
  CacheOmbre(std::size_t maxVoci, std::size_t maxByte) : maxVoci_(maxVoci), maxByte_(maxByte) {}

  // The image of the key, rendered on a miss.
  QImage immagine(const ChiaveSuperficie& chiave);
  bool contiene(const ChiaveSuperficie& chiave) const;
  std::size_t voci() const;
  std::size_t byte() const;
  void svuota();

  static CacheOmbre& condivisa();

 private:
  using Voce = std::pair<ChiaveSuperficie, QImage>;
  std::size_t maxVoci_, maxByte_;
  mutable std::mutex mutex_;
  std::list<Voce> ordine_;  // most recently used first
  std::unordered_map<ChiaveSuperficie, std::list<Voce>::iterator, HashChiaveSuperficie> indice_;
  std::size_t byte_ = 0;
};

}  // namespace zafolvi::ui
