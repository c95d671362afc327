#pragma once
// The settings window's content: a tab bar (General, About, Updates) over a
// scrolling column with the chosen tab. Every value it edits is a stored
// setting written at once ("aspetto", "conversioniParallele", "lingua", and
// the open tab under "impostazioni.scheda"); there is nothing to confirm.
#include <QScrollArea>
#include <QWidget>
#include <string>
#include <vector>

namespace zafolvi::platform {
class Defaults;
}

namespace zafolvi::ui {

class CampoMenu;
class SegmentiBase;

class VistaImpostazioni : public QWidget {
  Q_OBJECT

 public:
  explicit VistaImpostazioni(platform::Defaults& store, QWidget* padre = nullptr);

  std::string scheda() const { return scheda_; }
  // Shows a tab and stores it, as a click on the tab bar does.
  void mostraScheda(const std::string& scheda);
  // Reads the stored values again (changed elsewhere).
  void sincronizza();

  SegmentiBase* schede() const { return schede_; }
  SegmentiBase* aspetto() const { return aspetto_; }
  CampoMenu* parallelo() const { return parallelo_; }
  CampoMenu* lingua() const { return lingua_; }

 private:
  void costruisciScheda();
  std::vector<QWidget*> generale();  // the three boxes
  QWidget* informazioni();

  platform::Defaults& store_;
  std::string scheda_;
  SegmentiBase* schede_;
  QScrollArea* scorrimento_;
  SegmentiBase* aspetto_ = nullptr;
  CampoMenu* parallelo_ = nullptr;
  CampoMenu* lingua_ = nullptr;
};

}  // namespace zafolvi::ui
