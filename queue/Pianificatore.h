#pragma once
// The admission rule shared by the queue's run and the command line's batch:
// a file starts while fewer than `limite` run and its memory estimate fits in
// what the budget has left (a file alone always starts, whatever its
// estimate); the destinations of running files stay reserved, so two files
// of one run never get the same output name. Not thread-safe: each caller
// keeps it under its own lock or on one thread.
#include <cstdint>
#include <set>
#include <string>

namespace zafolvi {

class Pianificatore {
 public:
  Pianificatore(int limite, std::uint64_t budget) : limite_(limite), budget_(budget) {}

  // Whether a file with this estimate may start now. Written so that a huge
  // estimate cannot wrap the sum around.
  bool entra(std::uint64_t stima) const {
    return inVolo_ == 0 ||
           (inVolo_ < limite_ && memoria_ <= budget_ && stima <= budget_ - memoria_);
  }
  // A file starts: its destination and its estimate are held until libera().
  void prenota(const std::string& destinazione, std::uint64_t stima);
  void libera(const std::string& destinazione, std::uint64_t stima);

  // Destinations of the running files, to be avoided by the next one.
  const std::set<std::string>& riservati() const { return riservati_; }
  int inVolo() const { return inVolo_; }

 private:
  const int limite_;
  const std::uint64_t budget_;
  std::uint64_t memoria_ = 0;
  std::set<std::string> riservati_;
  int inVolo_ = 0;
};

}  // namespace zafolvi
