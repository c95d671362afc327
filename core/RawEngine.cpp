/*
 * Answers questions about a RAW file, chooses output paths and hands out rendering contexts. The
 * probes and destination are static and use no engine state. The contexts form a pool, built by
 * the first contesto call and emptied by liberaMemoria, after which the next call builds it anew.
 * One mutex guards the pool and its turn counter.
 */
#include "core/RawEngine.h"

#include <malloc.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>

#include "core/OutputFormat.h"
#include "platform/ImageMetadata.h"
#include "platform/LibRawFile.h"
#include "platform/RawFile.h"

namespace zafolvi {
namespace {

// Never empty: a missing processor name becomes "CPU". The pool gets one context per name, so
// contesto can divide by its size.
std::vector<std::string> dispositivi() {
  std::string cpu = platform::processorName();
  return {cpu.empty() ? std::string("CPU") : cpu};
}

// Integer value above 0 of a number, else nothing.
std::optional<std::int64_t> positivo(const platform::MetadataValue* v) {
  if (!v) return std::nullopt;
  const auto n = v->number();
  // The negated comparison also rejects NaN, and the upper bound keeps the value within 64 bits
  // for the cast. A fraction is cut off: 100.7 gives 100.
  if (!n || !(*n >= 1) || *n >= 9.2e18) return std::nullopt;
  return static_cast<std::int64_t>(*n);
}

// Anything at that name, a dangling link included, takes the name.
bool esiste(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

RawEngine& RawEngine::shared() {
  static RawEngine engine;  // thread-safe one-time initialisation
  return engine;
}

RawEngine::RawEngine() : gpu_(dispositivi()) {}

bool RawEngine::isRAW(const std::string& file) { return platform::isRawFile(file); }

std::string RawEngine::iso(const std::string& file) {
  const auto meta = platform::ImageMetadata::read(file);
  return meta ? iso(*meta) : "";
}

std::string RawEngine::iso(const platform::ImageMetadata& meta) {
  if (const auto* ratings = meta.exif.find("ISOSpeedRatings"))
    if (const auto n = positivo(ratings)) return std::to_string(*n);
  // Also reached when ISOSpeedRatings is present but not usable, for example 0.
  if (const auto n = positivo(meta.exif.find("RecommendedExposureIndex")))
    return std::to_string(*n);
  return "";
}

std::string RawEngine::shootingDate(const std::string& file) {
  const auto meta = platform::ImageMetadata::read(file);
  if (!meta) return "";
  // The time of capture is preferred; the TIFF date is used only when that one is absent or not
  // text.
  if (const auto* v = meta->exif.find("DateTimeOriginal"); v && v->textValue()) return v->text;
  if (const auto* v = meta->tiff.find("DateTime"); v && v->textValue()) return v->text;
  return "";
}

std::string RawEngine::spazioRaw(const std::string& file) {
  const auto raw = platform::LibRawFile::open(file);  // no unpacking
  if (!raw) return "";
  return nomeSpazioRaw(raw->data().makernotes.common.ColorSpace, raw->data().color.ExifColorSpace);
}

std::string RawEngine::nomeSpazioRaw(std::uint16_t makerNote, std::int32_t exif) {
  // Maker note 4 with Exif 1 gives "ProPhoto RGB"; maker note 6 with Exif 2 falls back to Exif and
  // gives "Adobe RGB".
  const std::int64_t valore =
      makerNote == 0 || makerNote == 6 || makerNote == 255 ? exif : makerNote;
  switch (valore) {
    case 1:
      return "sRGB";
    case 2:
      return "Adobe RGB";
    case 3:
      return "Wide Gamut RGB";
    case 4:
      return "ProPhoto RGB";
    case 13:
      return "Rec. 2020";
    default:
      return "";
  }
}

std::string RawEngine::destination(const std::string& source, const ConversionSettings& settings,
                                   const std::set<std::string>& reserved) {
  namespace fs = std::filesystem;
  const fs::path sorgente(source);
  const fs::path cartella =
      settings.outputFolder ? fs::path(*settings.outputFolder) : sorgente.parent_path();
  const std::string base = sorgente.stem().string();
  const std::string estensione = fileExtension(settings.format);
  auto candidato = [&](std::int64_t n) {
    const std::string nome =
        n == 1 ? base + "." + estensione : base + " (" + std::to_string(n) + ")." + estensione;
    return (cartella / nome).string();
  };
  // For "IMG_1.nef" as JPEG it tries "IMG_1.jpg", then "IMG_1 (2).jpg". `reserved` is compared as
  // exact text, so it should hold paths as this function returns them. The result is not recorded:
  // a caller naming several outputs before writing them must add each one itself.
  for (std::int64_t n = 1;; ++n) {  // 1 is the plain name; then " (2)", " (3)" ...
    std::string percorso = candidato(n);
    if (!esiste(percorso) && !reserved.count(percorso)) return percorso;
  }
}

std::vector<std::shared_ptr<platform::RenderContext>> RawEngine::creaContesti() const {
  std::vector<std::shared_ptr<platform::RenderContext>> contesti;
  for (const auto& nome : gpu_)
    contesti.push_back(std::make_shared<platform::RenderContext>(nome, /*software=*/true));
  return contesti;
}

// The caller shares ownership, so its context stays alive even after the pool has been emptied.
std::shared_ptr<platform::RenderContext> RawEngine::contesto() {
  std::lock_guard lock(lock_);
  if (contesti_.empty()) contesti_ = creaContesti();
  ++giro_;  // advanced before use: with two contexts the first conversion gets the second
  return contesti_[static_cast<std::size_t>(giro_ % static_cast<std::int64_t>(contesti_.size()))];
}

void RawEngine::liberaMemoria() {
  std::vector<std::shared_ptr<platform::RenderContext>> presi;
  {
    std::lock_guard lock(lock_);
    // The swap empties the pool under the lock, so the slower clearing runs without blocking
    // contesto.
    presi.swap(contesti_);
  }
  for (const auto& c : presi) c->clear();
  // The contexts must be released before malloc_trim, which can return only memory already freed.
  presi.clear();
  malloc_trim(0);
}

}  // namespace zafolvi
