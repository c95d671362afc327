#pragma once
// The one queue of the windowed application: the files to convert, each with
// its own copy of the conversion settings, the global settings that new files
// copy, the selection, and the state of the run. Lives on the main thread and
// is touched only there; every published value is a Qt property with a change
// signal. Nothing of the queue is saved; the global settings are stored after
// every change (a burst of changes at a bounded rate).
#include <QObject>
#include <QSet>
#include <QString>
#include <QUuid>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ConversionSettings.h"
#include "queue/Esecuzione.h"
#include "queue/FiliDeiLavori.h"
#include "queue/QueueItem.h"

namespace zafolvi {

namespace platform {
class Defaults;
}
class MotoreConversione;
class SalvataggioDiradato;
class Rivelatore;

class QueueModel : public QObject {
  Q_OBJECT
  Q_PROPERTY(std::vector<zafolvi::QueueItem> items READ items NOTIFY itemsChanged)
  Q_PROPERTY(
      zafolvi::ConversionSettings settings READ settings WRITE setSettings NOTIFY settingsChanged)
  Q_PROPERTY(QSet<QUuid> selezione READ selezione WRITE setSelezione NOTIFY selezioneChanged)
  Q_PROPERTY(QString messaggio READ messaggio NOTIFY messaggioChanged)
  Q_PROPERTY(bool isRunning READ isRunning NOTIFY isRunningChanged)
  Q_PROPERTY(bool isPaused READ isPaused NOTIFY isPausedChanged)
  Q_PROPERTY(int processed READ processed NOTIFY processedChanged)
  Q_PROPERTY(int total READ total NOTIFY totalChanged)
  Q_PROPERTY(int parallelo READ parallelo NOTIFY paralleloChanged)
  Q_PROPERTY(int pendingCount READ pendingCount NOTIFY itemsChanged)
  Q_PROPERTY(int selezionati READ selezionati NOTIFY selezionatiChanged)
  Q_PROPERTY(
      zafolvi::ConversionSettings pannello READ pannello WRITE setPannello NOTIFY pannelloChanged)

 public:
  // What the model works with; tests give stand-ins.
  struct Dipendenze {
    std::shared_ptr<MotoreConversione> motore;  // required
    platform::Defaults* store = nullptr;        // global settings; null: the standard store
    std::shared_ptr<Rivelatore> rivelatore;     // null: the desktop's file manager
    std::function<void()> attenzione;           // asks for the user's attention once; may be empty
    Dimensionamento dimensioni;                 // empty members: Parallelo over the store
    // Changes of the global settings closer together than this are stored
    // together (a dragged slider changes them on every pointer move).
    std::chrono::milliseconds intervalloSalvataggio{250};
  };

  explicit QueueModel(Dipendenze dipendenze, QObject* parent = nullptr);
  ~QueueModel() override;

  const std::vector<QueueItem>& items() const { return items_; }
  const ConversionSettings& settings() const { return settings_; }
  // Published at once; stored at once after a quiet spell, else together
  // with the changes that follow within the save interval (and on
  // destruction or quit).
  void setSettings(const ConversionSettings& s);
  const QSet<QUuid>& selezione() const { return selezione_; }
  void setSelezione(const QSet<QUuid>& s);
  QString messaggio() const { return messaggio_; }
  bool isRunning() const { return isRunning_; }
  bool isPaused() const { return isPaused_; }
  int processed() const { return processed_; }
  int total() const { return total_; }
  int parallelo() const { return parallelo_; }
  bool stopRequested() const { return stopRequested_; }

  int pendingCount() const;
  int selezionati() const;
  // The settings of the first selected item in queue order, else the global ones.
  ConversionSettings pannello() const;
  // One edit: the fields that differ from pannello() reach the selected items,
  // or the global settings and every ready item when nothing is selected.
  void setPannello(const ConversionSettings& nuovo);

  // Folders are walked (hidden entries skipped, RAW files only); a file given
  // by itself is kept as it is. New files are sorted by path; files already
  // queued are skipped.
  void add(const std::vector<std::string>& urls);
  void clear();
  void rimetti(const QSet<QUuid>& ids);
  void togli(const QSet<QUuid>& ids);
  void impostaSensore(const QSet<QUuid>& ids, ModoSensore modo);
  void mostraNelFinder(const QSet<QUuid>& ids);

  void start();
  void togglePause();
  void stop();

 signals:
  void itemsChanged();
  void settingsChanged();
  void selezioneChanged();
  void messaggioChanged();
  void isRunningChanged();
  void isPausedChanged();
  void processedChanged();
  void totalChanged();
  void paralleloChanged();
  void selezionatiChanged();
  void pannelloChanged();

 private:
  friend class Esecuzione;

  QueueItem* trova(const QUuid& id);
  void itemsModificati();
  void setMessaggio(const QString& m);
  void setRunning(bool v);
  void setPaused(bool v);
  void setProcessed(int v);
  void setTotal(int v);
  void setParallelo(int v);
  // Puts an edited item back to convert when its last result no longer holds.
  bool daRifare(QueueItem& item);
  // A job's result applied to its item.
  void concludi(const QUuid& id, ItemStatus status, const std::string& destinazione, int inCorso);
  void fineEsecuzione(const std::vector<QUuid>& lista);
  // The run's loop, resumed from the event loop.
  void avanzaEsecuzione();
  void risultatoArrivato(const Risultato& r);

  Dipendenze dip_;
  platform::Defaults* store_;
  std::shared_ptr<Casella> casella_;
  // The jobs in flight, waited for by the destructor.
  FiliDeiLavori fili_;
  std::unique_ptr<Esecuzione> esecuzione_;
  std::unique_ptr<SalvataggioDiradato> salvataggio_;

  std::vector<QueueItem> items_;
  ConversionSettings settings_;
  QSet<QUuid> selezione_;
  QString messaggio_;
  bool isRunning_ = false;
  bool isPaused_ = false;
  int processed_ = 0;
  int total_ = 0;
  int parallelo_ = 0;
  bool stopRequested_ = false;
};

}  // namespace zafolvi
