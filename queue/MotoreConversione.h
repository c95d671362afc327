#pragma once
// What the queue asks of the conversion engine, behind one small interface so
// that the queue's rules can be exercised with a stand-in engine: the probes
// made when a file is added, the choice of an output name, the conversion of
// one file and the release of memory at the end of a run.
#include <memory>
#include <set>
#include <string>

#include "core/ConversionSettings.h"
#include "encoders/ConversionError.h"

namespace zafolvi {

class MotoreConversione {
 public:
  virtual ~MotoreConversione() = default;

  // Probes, called from the main thread; none of them fails. When
  // sondeConcorrenti() is true they may run on several threads at once
  // (each file's three probes still in their order, on one thread).
  virtual bool sondeConcorrenti() const { return false; }
  virtual bool isRAW(const std::string& file) = 0;
  virtual std::string iso(const std::string& file) = 0;
  virtual std::string spazioRaw(const std::string& file) = 0;
  virtual std::string shootingDate(const std::string& file) = 0;

  // The output path for a source, never an existing file nor one in `reserved`.
  virtual std::string destination(const std::string& source, const ConversionSettings& settings,
                                  const std::set<std::string>& reserved) = 0;

  // Converts one file on the calling thread; throws ConversionError. Called
  // from several job threads at once.
  virtual void convert(const std::string& source, const std::string& destination,
                       const ConversionSettings& settings) = 0;

  // Called on the main thread once a run has ended, with nothing in flight.
  virtual void liberaMemoria() = 0;
};

// The real engine, RawEngine::shared().
std::shared_ptr<MotoreConversione> motoreDiSistema();

}  // namespace zafolvi
