/*
 * Funnels the static calls through one shared object, created on first use.
 */
#include "ui/windows/FileDaAprire.h"

namespace zafolvi::ui {

FileDaAprire& FileDaAprire::condiviso() {
  static FileDaAprire* relay = new FileDaAprire;  // lives as long as the process
  return *relay;
}

void FileDaAprire::aggiungi(const std::vector<std::string>& file) {
  auto& r = condiviso();
  // The files join the list before the signal, so a directly connected slot that calls prendi()
  // already finds them.
  r.inAttesa_.insert(r.inAttesa_.end(), file.begin(), file.end());
  emit r.avviso();
}

std::vector<std::string> FileDaAprire::prendi() {
  std::vector<std::string> presi;
  presi.swap(condiviso().inAttesa_);
  return presi;
}

const std::vector<std::string>& FileDaAprire::inAttesa() { return condiviso().inAttesa_; }

}  // namespace zafolvi::ui
