/*
 * Gives a queued file its status text, its display names and the values derived from its stored
 * fields. Names, ISO number and demosaic mode are computed on each call, so they follow later
 * edits of url, outputURL or impostazioni.
 */
#include "queue/QueueItem.h"

#include <utility>

#include "core/Lingua.h"
#include "platform/Numbers.h"

namespace zafolvi {

std::string label(ItemStatus s) {
  switch (s) {
    case ItemStatus::ready:
      return L("Da convertire");
    case ItemStatus::converting:
      return L("Conversione in corso…");
    case ItemStatus::done:
      return L("Convertito");
    case ItemStatus::unsupported:
      return L("RAW non supportato");
    case ItemStatus::errorOpen:
      return L("Errore: impossibile aprire il file");
    case ItemStatus::errorSave:
      return L("Errore: salvataggio non riuscito");
    case ItemStatus::errorConvert:
      return L("Errore: conversione non riuscita");
  }
  // Reached only by a value outside the enumeration, since each case above returns.
  return {};
}

bool isError(ItemStatus s) {
  return s == ItemStatus::unsupported || s == ItemStatus::errorOpen || s == ItemStatus::errorSave ||
         s == ItemStatus::errorConvert;
}

namespace {

// Like a URL's last path component: a trailing slash does not make it empty.
std::string ultimoComponente(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  auto slash = path.rfind('/');
  // "/foto/a.raw/" loses its last slash and gives "a.raw"; "/" alone is returned as it is.
  return slash == std::string::npos || path.size() == 1 ? path : path.substr(slash + 1);
}

}  // namespace

// The id is not a parameter: each item built here gets a fresh one, even for the same path, while
// a copy keeps its own.
QueueItem::QueueItem(std::string url_, std::string iso_, std::string spazioRaw_,
                     std::string shootingDate_, ConversionSettings impostazioni_,
                     ItemStatus status_, std::optional<std::string> outputURL_)
    : url(std::move(url_)),
      iso(std::move(iso_)),
      spazioRaw(std::move(spazioRaw_)),
      shootingDate(std::move(shootingDate_)),
      impostazioni(std::move(impostazioni_)),
      status(status_),
      outputURL(std::move(outputURL_)) {}

std::string QueueItem::name() const { return ultimoComponente(url); }

std::string QueueItem::outputName() const {
  return outputURL ? ultimoComponente(*outputURL) : std::string();
}

std::optional<std::int64_t> QueueItem::isoNumero() const {
  if (iso.rfind("+-", 0) == 0) return std::nullopt;  // one sign at most
  return platform::parseInteger(iso);
}

// Depends on the format and the ISO as well as on the chosen mode, so the result can differ from
// impostazioni.sensore.
ModoSensore QueueItem::metodo() const {
  return effettivo(impostazioni.sensore, isoNumero(), impostazioni.format);
}

}  // namespace zafolvi
