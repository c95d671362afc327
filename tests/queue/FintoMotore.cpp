/*
 * Pumps Qt's event loop while a test waits, and plays a conversion engine whose runs can be held
 * and made to fail by file name. convert() logs its start, sleeps on a condition variable until
 * its gate is open, logs its end and then throws what was registered. The gates, failure tables
 * and logs are shared by test and worker threads under one mutex; the probe log and its tables are
 * used without it. Gates and failures have to be set before the conversions they should affect get
 * past the wait.
 */
#include "tests/queue/FintoMotore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <stdexcept>

namespace zafolvi::test {

// The condition is tested before the clock, so one that already holds returns true without any
// event being processed.
bool aspetta(const std::function<bool()>& condizione, int limiteMs) {
  QElapsedTimer orologio;
  orologio.start();
  while (!condizione()) {
    if (orologio.elapsed() > limiteMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

void lascia(int ms) {
  QElapsedTimer orologio;
  orologio.start();
  while (orologio.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

std::string nomeFile(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

// Closes only the general gate: names already passed to rilascia() stay open, and those files
// still go straight through.
void FintoMotore::trattieni() {
  std::lock_guard lock(mutex_);
  tuttiAperti_ = false;
}

void FintoMotore::rilascia(const std::string& nome) {
  std::lock_guard lock(mutex_);
  aperti_.insert(nome);
  cv_.notify_all();
}

void FintoMotore::apriTutti() {
  std::lock_guard lock(mutex_);
  tuttiAperti_ = true;
  cv_.notify_all();
}

void FintoMotore::fallisci(const std::string& nome, ConversionError::Case c) {
  std::lock_guard lock(mutex_);
  errori_[nome] = c;
}

void FintoMotore::fallisci(const std::string& nome, Fallimento f) {
  std::lock_guard lock(mutex_);
  altri_[nome] = f;
}

std::vector<FintoMotore::Avvio> FintoMotore::avvii() const {
  std::lock_guard lock(mutex_);
  return avvii_;
}

// Takes no lock of its own: avvii() locks and returns a copy, and this mutex must not be locked
// twice by one thread.
std::vector<std::string> FintoMotore::nomiAvviati() const {
  std::vector<std::string> nomi;
  for (const auto& a : avvii()) nomi.push_back(nomeFile(a.sorgente));
  return nomi;
}

std::vector<std::string> FintoMotore::finiti() const {
  std::lock_guard lock(mutex_);
  return finiti_;
}

int FintoMotore::picco() const {
  std::lock_guard lock(mutex_);
  return picco_;
}

bool FintoMotore::tuttiFuoriDalPrincipale() const {
  std::lock_guard lock(mutex_);
  return !sulPrincipale_;
}

bool FintoMotore::isRAW(const std::string& file) {
  std::string ext = std::filesystem::path(file).extension().string();
  // The unsigned char parameter matters: tolower() is undefined for negative values, which a plain
  // char can hold in a UTF-8 name.
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return ext == ".nef" || ext == ".cr2" || ext == ".crw" || ext == ".dng";
}

namespace {
std::string daTabella(const std::map<std::string, std::string>& t, const std::string& file) {
  auto it = t.find(nomeFile(file));
  return it == t.end() ? std::string() : it->second;
}
}  // namespace

std::string FintoMotore::iso(const std::string& file) {
  probe.push_back("iso:" + nomeFile(file));
  return daTabella(isoPer, file);
}

std::string FintoMotore::spazioRaw(const std::string& file) {
  probe.push_back("spazio:" + nomeFile(file));
  return daTabella(spazioPer, file);
}

std::string FintoMotore::shootingDate(const std::string& file) {
  probe.push_back("data:" + nomeFile(file));
  return daTabella(dataPer, file);
}

std::string FintoMotore::destination(const std::string& source, const ConversionSettings& settings,
                                     const std::set<std::string>& reserved) {
  namespace fs = std::filesystem;
  const fs::path cartella =
      settings.outputFolder ? fs::path(*settings.outputFolder) : fs::path(source).parent_path();
  const std::string base = fs::path(source).stem().string();
  const std::string ext = fileExtension(settings.format);
  std::string path = (cartella / (base + "." + ext)).string();
  // Skips names on disk as well as reserved ones: with a.tif and a (2).tif taken, the result is a
  // (3).tif.
  for (int n = 2; fs::exists(path) || reserved.count(path); ++n)
    path = (cartella / (base + " (" + std::to_string(n) + ")." + ext)).string();
  return path;
}

void FintoMotore::convert(const std::string& source, const std::string& destination,
                          const ConversionSettings& settings) {
  const std::string nome = nomeFile(source);
  std::unique_lock lock(mutex_);
  if (std::this_thread::get_id() == principale_) sulPrincipale_ = true;
  avvii_.push_back({source, destination, settings});
  // Files waiting at the gate count too, so three held together give a peak of at least 3.
  picco_ = std::max(picco_, ++inCorso_);
  cv_.wait(lock, [&] { return tuttiAperti_ || aperti_.count(nome); });
  --inCorso_;
  finiti_.push_back(nome);
  const auto errore = errori_.find(nome);
  const auto altro = altri_.find(nome);
  // Both outcomes are copied under the lock, since fallisci() may change the maps once it is
  // released. A ConversionError wins over a Fallimento set for the same name.
  const std::optional<ConversionError::Case> caso =
      errore == errori_.end() ? std::nullopt : std::optional(errore->second);
  const Fallimento fallimento = altro == altri_.end() ? Fallimento::nessuno : altro->second;
  lock.unlock();
  if (caso) throw ConversionError(*caso);
  if (fallimento == Fallimento::altroErrore) throw std::runtime_error("disk on fire");
  if (fallimento == Fallimento::nonStandard) throw 42;
}

}  // namespace zafolvi::test
