#pragma once
// The relay of files opened from outside (a file manager, the command line of
// a launch, a second launch): a pending list, a notification whenever files
// join it, and prendi(), which hands the list over and empties it. Files that
// arrive before the main window exists wait here, so each reaches the queue
// exactly once. Main thread only.
#include <QObject>
#include <string>
#include <vector>

namespace zafolvi::ui {

class FileDaAprire : public QObject {
  Q_OBJECT

 public:
  static FileDaAprire& condiviso();

  // Appends the files, then posts avviso().
  static void aggiungi(const std::vector<std::string>& file);
  // Returns the pending files and leaves the list empty.
  static std::vector<std::string> prendi();
  static const std::vector<std::string>& inAttesa();

 signals:
  void avviso();

 private:
  FileDaAprire() = default;
  std::vector<std::string> inAttesa_;
};

}  // namespace zafolvi::ui
