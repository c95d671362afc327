#pragma once
// A stand-in engine for the queue's tests: probes from tables, the naming rule
// of the real engine, and conversions that wait at a gate the test opens and
// then succeed or fail as the test said. Nothing depends on timing: a test
// waits for states, never for durations.
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "queue/MotoreConversione.h"
#include "queue/Rivela.h"

namespace zafolvi::test {

// Runs the event loop until `condizione` holds; false after the time-out (a
// generous safety net against hangs, not a measure).
bool aspetta(const std::function<bool()>& condizione, int limiteMs = 30000);
// Lets the event loop run for a while, so that anything wrongly due can happen.
void lascia(int ms = 400);

std::string nomeFile(const std::string& path);

class FintoMotore final : public MotoreConversione {
 public:
  struct Avvio {
    std::string sorgente, destinazione;
    ConversionSettings impostazioni;
  };
  enum class Fallimento { nessuno, altroErrore, nonStandard };

  // --- what the test sets ---
  std::map<std::string, std::string> isoPer, spazioPer, dataPer;  // by file name
  void trattieni();                        // from now on every conversion waits at its gate
  void rilascia(const std::string& nome);  // opens one file's gate
  void apriTutti();                        // opens every gate
  void fallisci(const std::string& nome, ConversionError::Case c);
  void fallisci(const std::string& nome, Fallimento f);

  // --- what the test reads ---
  std::vector<Avvio> avvii() const;
  std::vector<std::string> nomiAvviati() const;
  std::vector<std::string> finiti() const;
  int liberazioni() const { return liberazioni_; }
  int picco() const;
  bool tuttiFuoriDalPrincipale() const;
  std::vector<std::string> probe;  // "iso:name", ... in call order (main thread)

  // --- the engine ---
  bool isRAW(const std::string& file) override;
  std::string iso(const std::string& file) override;
  std::string spazioRaw(const std::string& file) override;
  std::string shootingDate(const std::string& file) override;
  std::string destination(const std::string& source, const ConversionSettings& settings,
                          const std::set<std::string>& reserved) override;
  void convert(const std::string& source, const std::string& destination,
               const ConversionSettings& settings) override;
  void liberaMemoria() override { ++liberazioni_; }

 private:
  mutable std::mutex mutex_;
  std::condition_variable cv_;
  bool tuttiAperti_ = true;
  std::set<std::string> aperti_;
  std::map<std::string, ConversionError::Case> errori_;
  std::map<std::string, Fallimento> altri_;
  std::vector<Avvio> avvii_;
  std::vector<std::string> finiti_;
  int inCorso_ = 0, picco_ = 0;
  bool sulPrincipale_ = false;
  const std::thread::id principale_ = std::this_thread::get_id();
  int liberazioni_ = 0;
};

class FintoRivelatore final : public Rivelatore {
 public:
  std::vector<std::vector<std::string>> chiamate;
  void rivela(const std::vector<std::string>& files) override { chiamate.push_back(files); }
};

}  // namespace zafolvi::test
