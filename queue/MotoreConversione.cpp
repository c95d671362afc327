/*
 * Forwards the MotoreConversione interface to RawEngine: probes and the choice of a destination
 * are called on RawEngine itself, while conversion and the release of memory go to the one object
 * behind RawEngine::shared(). The adapter has no state, so each motoreDiSistema() call can build a
 * new one and still reach the same engine.
 */
#include "queue/MotoreConversione.h"

#include "core/RawEngine.h"

namespace zafolvi {
namespace {

class MotoreRawEngine final : public MotoreConversione {
 public:
  // The probes open their own LibRaw and Exiv2 handles and share nothing.
  bool sondeConcorrenti() const override { return true; }
  bool isRAW(const std::string& file) override { return RawEngine::isRAW(file); }
  std::string iso(const std::string& file) override { return RawEngine::iso(file); }
  std::string spazioRaw(const std::string& file) override { return RawEngine::spazioRaw(file); }
  std::string shootingDate(const std::string& file) override {
    return RawEngine::shootingDate(file);
  }
  std::string destination(const std::string& source, const ConversionSettings& settings,
                          const std::set<std::string>& reserved) override {
    return RawEngine::destination(source, settings, reserved);
  }
  // Nothing is caught here: a ConversionError passes unchanged to the job thread that made the
  // call.
  void convert(const std::string& source, const std::string& destination,
               const ConversionSettings& settings) override {
    RawEngine::shared().convert(source, destination, settings);
  }
  void liberaMemoria() override { RawEngine::shared().liberaMemoria(); }
};

}  // namespace

std::shared_ptr<MotoreConversione> motoreDiSistema() { return std::make_shared<MotoreRawEngine>(); }

}  // namespace zafolvi
