#pragma once
// Showing converted files in the desktop's file manager, all of them selected
// in one request. Behind an interface so that the queue's rule (which files,
// in which order, only when there are some) is testable without a desktop.
#include <memory>
#include <string>
#include <vector>

namespace zafolvi {

class Rivelatore {
 public:
  virtual ~Rivelatore() = default;
  // Called with at least one path.
  virtual void rivela(const std::vector<std::string>& files) = 0;
};

// The desktop's file manager over D-Bus (org.freedesktop.FileManager1
// ShowItems); when no file manager answers, the first file's folder is opened
// with xdg-open. Needs a running Qt event loop for the answer.
std::shared_ptr<Rivelatore> rivelatoreDiSistema();

}  // namespace zafolvi
