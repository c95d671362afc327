#pragma once
// The single entry into the conversion core. The queue and the command line
// ask it about a file when it is added (the probes), for the name of its
// output, to convert it, and to let go of memory when a run ends. The one
// instance also holds the pool of rendering contexts that conversions share.
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "core/ConversionSettings.h"
#include "platform/ImageMetadata.h"
#include "platform/RenderContext.h"

namespace zafolvi {

class RawEngine {
 public:
  // Created on first use (thread-safe), kept for the life of the process.
  static RawEngine& shared();

  // Exposure headroom in EV of the linear DNGs that the platform road renders.
  static constexpr double margineLuci = 2.0;

  // The probes. None of them fails: false or the empty text instead.
  static bool isRAW(const std::string& file);
  static std::string iso(const std::string& file);  // decimal, or ""
  static std::string iso(const platform::ImageMetadata& metadati);
  static std::string spazioRaw(const std::string& file);     // colour-space name, or ""
  static std::string shootingDate(const std::string& file);  // "YYYY:MM:DD HH:MM:SS", or ""

  // The colour-space name of LibRaw's maker-note and Exif colour-space values
  // (the maker notes win unless they say 0, 6 or 255).
  static std::string nomeSpazioRaw(std::uint16_t makerNote, std::int32_t exif);

  // The output path: in the settings' folder (else beside the source), the
  // source's name with the format's extension, counted " (2)", " (3)" ... past
  // every name that exists or is in `reserved`. Creates nothing.
  static std::string destination(const std::string& source, const ConversionSettings& settings,
                                 const std::set<std::string>& reserved = {});

  // Converts one file; throws ConversionError. Runs on the caller's thread.
  void convert(const std::string& source, const std::string& destination,
               const ConversionSettings& settings);

  // A rendering context for one conversion, round robin over the pool, which
  // is built on first need.
  std::shared_ptr<platform::RenderContext> contesto();
  // Drops the pool and its caches and gives free memory back to the system.
  // Called only when no conversion is in flight.
  void liberaMemoria();

  // Names of the rendering devices (the processor).
  const std::vector<std::string>& gpu() const { return gpu_; }

  RawEngine(const RawEngine&) = delete;
  RawEngine& operator=(const RawEngine&) = delete;

 private:
  RawEngine();
  std::vector<std::shared_ptr<platform::RenderContext>> creaContesti() const;

  std::vector<std::shared_ptr<platform::RenderContext>> contesti_;  // guarded by lock_
  const std::vector<std::string> gpu_;
  std::int64_t giro_ = 0;  // guarded by lock_; never reset
  std::mutex lock_;
};

}  // namespace zafolvi
