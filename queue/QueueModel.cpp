/*
 * Keeps the list of files, the selection and the global settings, and drives a run over them.
 * Edits change items_ first and then emit through itemsModificati(), so a view that reads back at
 * once sees the finished state. start() hands the ids of the ready items to an Esecuzione, which
 * avanzaEsecuzione() steps from the event loop and again when a result comes in through casella_.
 * concludi() applies a result to its item, and once passo() reports the end, fineEsecuzione()
 * writes the summary and lowers the running flag.
 */
#include "queue/QueueModel.h"

#include <QMetaObject>
#include <algorithm>
#include <cassert>
#include <filesystem>
#include <functional>
#include <set>
#include <utility>

#include "platform/Defaults.h"
#include "platform/Parallel.h"
#include "queue/MotoreConversione.h"
#include "queue/Rivela.h"
#include "queue/SalvataggioDiradato.h"

namespace zafolvi {
namespace fs = std::filesystem;

namespace {

// The form under which two paths name the same queued file: absolute, with
// "." and ".." resolved lexically (links are not followed).
std::string standardizzato(const std::string& path) {
  std::error_code ec;
  fs::path assoluto = fs::absolute(path, ec);
  // From /foto, "a/./x.raw" and "a/b/../x.raw" both become "/foto/a/x.raw". If the absolute form
  // cannot be had, the path is normalised as given.
  return (ec ? fs::path(path) : assoluto).lexically_normal().string();
}

// Paths compare as Unicode texts, canonically equivalent ones being equal:
// the NFC form in UTF-8 orders as its code points do.
std::string chiaveOrdine(const std::string& path) {
  // An "é" stored as one code point and one stored as "e" plus a combining accent get the same
  // key.
  return QString::fromStdString(path).normalized(QString::NormalizationForm_C).toStdString();
}

bool nascosto(const fs::path& p) {
  const std::string nome = p.filename().string();
  return !nome.empty() && nome.front() == '.';
}

// Runs body(i) for every i below n: on several threads when the engine's
// probes allow it, else one after another. Either way each i has its own
// result slot, so what comes out is in the order of the input.
void perOgni(const MotoreConversione& motore, std::size_t n,
             const std::function<void(std::size_t)>& body) {
  // Calls may overlap, so body must write to nothing but the slot of its own i.
  if (motore.sondeConcorrenti()) {
    platform::parallelFor(std::ptrdiff_t(n), [&](std::ptrdiff_t i) { body(std::size_t(i)); });
    return;
  }
  for (std::size_t i = 0; i < n; ++i) body(i);
}

// Every RAW file below a folder, hidden entries (and whatever is inside a
// hidden folder) left out, in the walk's order. Links to folders are not
// followed, so a loop of links cannot make the walk endless. A folder that
// cannot be read adds nothing.
void cammina(const std::string& cartella, MotoreConversione& motore,
             std::vector<std::string>& fuori) {
  std::vector<std::string> file;
  std::error_code ec;
  fs::recursive_directory_iterator it(cartella, fs::directory_options::skip_permission_denied, ec);
  if (ec) return;
  for (const fs::recursive_directory_iterator fine; it != fine; it.increment(ec)) {
    // A failed step ends the walk, but the files collected so far are still tested and kept.
    if (ec) break;
    std::error_code tipo;
    // is_directory() looks through links, so a link to a folder counts as a folder: it is neither
    // entered nor listed as a file.
    const bool cartellaQui = it->is_directory(tipo);
    if (nascosto(it->path())) {
      // Without this the next increment would descend into the hidden folder and list its visible
      // files.
      if (cartellaQui) it.disable_recursion_pending();
      continue;
    }
    if (cartellaQui) continue;
    file.push_back(it->path().string());
  }
  // One char per file, not vector<bool>, whose packed bits would make threads writing neighbouring
  // results race.
  std::vector<char> raw(file.size(), 0);
  perOgni(motore, file.size(), [&](std::size_t i) { raw[i] = motore.isRAW(file[i]); });
  for (std::size_t i = 0; i < file.size(); ++i)
    if (raw[i]) fuori.push_back(std::move(file[i]));
}

}  // namespace

QueueModel::QueueModel(Dipendenze dipendenze, QObject* parent)
    : QObject(parent), dip_(std::move(dipendenze)), casella_(std::make_shared<Casella>()) {
  assert(dip_.motore && "the queue needs an engine");
  // The store must be settled before the sizing defaults and the settings below, which both read
  // from it.
  store_ = dip_.store ? dip_.store : &platform::Defaults::standard();
  if (!dip_.rivelatore) dip_.rivelatore = rivelatoreDiSistema();
  const Dimensionamento sistema = Dimensionamento::diSistema(*store_);
  if (!dip_.dimensioni.massimo) dip_.dimensioni.massimo = sistema.massimo;
  if (!dip_.dimensioni.memoriaDisponibile)
    dip_.dimensioni.memoriaDisponibile = sistema.memoriaDisponibile;
  if (!dip_.dimensioni.memoriaStimata) dip_.dimensioni.memoriaStimata = sistema.memoriaStimata;
  casella_->apri(this, [this](const Risultato& r) { risultatoArrivato(r); });
  settings_ = ConversionSettings::caricate(*store_);
  // The callback reads settings_ when it runs, so a delayed save stores the latest values and not
  // those of the change that asked for it.
  salvataggio_ = std::make_unique<SalvataggioDiradato>([this] { settings_.salva(*store_); },
                                                       dip_.intervalloSalvataggio);
}

QueueModel::~QueueModel() {
  // Flushed here because members go in reverse order: settings_ is destroyed before salvataggio_,
  // and the save still has to read it.
  salvataggio_->svuota();
  // Jobs still in flight finish, and are waited for; their results go nowhere.
  {
    std::lock_guard lock(casella_->mutex);
    casella_->destinatario = nullptr;
  }
  // Waits outside the block above, so the mailbox lock is not held while jobs finish.
  fili_.attendiTutti();
}

// --- published state ---

void QueueModel::setSettings(const ConversionSettings& s) {
  settings_ = s;
  salvataggio_->richiedi();
  emit settingsChanged();
  // With no selected item in the queue, pannello() returns the global settings, so it changes
  // along with them.
  emit pannelloChanged();
}

void QueueModel::setSelezione(const QSet<QUuid>& s) {
  if (s == selezione_) return;
  selezione_ = s;
  emit selezioneChanged();
  emit selezionatiChanged();
  emit pannelloChanged();
}

void QueueModel::itemsModificati() {
  emit itemsChanged();
  emit selezionatiChanged();
  emit pannelloChanged();
}

// Like the setters below, stores the value before emitting, so a slot reads the new one, and stays
// silent when nothing changed.
void QueueModel::setMessaggio(const QString& m) {
  if (m == messaggio_) return;
  messaggio_ = m;
  emit messaggioChanged();
}

void QueueModel::setRunning(bool v) {
  if (v == isRunning_) return;
  isRunning_ = v;
  emit isRunningChanged();
}

void QueueModel::setPaused(bool v) {
  if (v == isPaused_) return;
  isPaused_ = v;
  emit isPausedChanged();
}

void QueueModel::setProcessed(int v) {
  if (v == processed_) return;
  processed_ = v;
  emit processedChanged();
}

void QueueModel::setTotal(int v) {
  if (v == total_) return;
  total_ = v;
  emit totalChanged();
}

void QueueModel::setParallelo(int v) {
  if (v == parallelo_) return;
  parallelo_ = v;
  emit paralleloChanged();
}

int QueueModel::pendingCount() const {
  return static_cast<int>(std::count_if(items_.begin(), items_.end(), [](const QueueItem& i) {
    return i.status == ItemStatus::ready;
  }));
}

// Counts queued items, not the size of the selection, which may hold ids that are not in the
// queue.
int QueueModel::selezionati() const {
  return static_cast<int>(std::count_if(items_.begin(), items_.end(), [this](const QueueItem& i) {
    return selezione_.contains(i.id);
  }));
}

// Null when the id is not queued. The pointer holds only until items_ changes: add() works during
// a run too and may move the whole vector, which is why a run refers to items by id.
QueueItem* QueueModel::trova(const QUuid& id) {
  auto it =
      std::find_if(items_.begin(), items_.end(), [&](const QueueItem& i) { return i.id == id; });
  return it == items_.end() ? nullptr : &*it;
}

// --- editing ---

void QueueModel::add(const std::vector<std::string>& urls) {
  std::vector<std::string> candidati;
  for (const auto& url : urls) {
    std::error_code ec;
    const fs::file_status stato = fs::status(url, ec);
    if (ec || !fs::exists(stato)) continue;
    if (fs::is_directory(stato))
      cammina(url, *dip_.motore, candidati);
    else
      candidati.push_back(url);  // a file given by itself is kept without a RAW test
  }

  // Duplicates are judged against the queue as it stood when the call began.
  std::set<std::string> presenti;
  for (const auto& item : items_) presenti.insert(standardizzato(item.url));

  std::vector<std::pair<std::string, std::string>> ordinati;  // (key, path)
  ordinati.reserve(candidati.size());
  // std::move(c) only passes a reference; the path is moved inside emplace_back, after the key has
  // been computed from it.
  for (auto& c : candidati) ordinati.emplace_back(chiaveOrdine(c), std::move(c));
  std::stable_sort(ordinati.begin(), ordinati.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });

  struct Sonde {
    std::string path, iso, spazio, data;
  };
  std::vector<Sonde> nuovi;
  for (auto& [chiave, path] : ordinati)
    if (!presenti.count(standardizzato(path))) nuovi.push_back({std::move(path), {}, {}, {}});
  MotoreConversione& motore = *dip_.motore;
  // nuovi keeps its size while the probes run, so the reference to each element stays valid on
  // every thread; items_ is touched only afterwards, on the calling thread.
  perOgni(motore, nuovi.size(), [&](std::size_t i) {
    Sonde& s = nuovi[i];
    s.iso = motore.iso(s.path);
    s.spazio = motore.spazioRaw(s.path);
    s.data = motore.shootingDate(s.path);
  });
  for (auto& s : nuovi)
    items_.emplace_back(std::move(s.path), std::move(s.iso), std::move(s.spazio), std::move(s.data),
                        settings_);
  if (!nuovi.empty()) itemsModificati();
}

void QueueModel::clear() {
  if (isRunning_) return;
  items_.clear();
  itemsModificati();
  setSelezione({});
  setMessaggio({});
  setProcessed(0);
  setTotal(0);
}

// Finished items and those that failed in conversion or saving become ready again. Items that are
// unsupported or could not be opened keep their status through an edit; rimetti() is the way to
// put those back.
bool QueueModel::daRifare(QueueItem& item) {
  if (item.status != ItemStatus::done && item.status != ItemStatus::errorSave &&
      item.status != ItemStatus::errorConvert)
    return false;
  item.status = ItemStatus::ready;
  item.outputURL.reset();
  return true;
}

ConversionSettings QueueModel::pannello() const {
  for (const auto& item : items_)
    if (selezione_.contains(item.id)) return item.impostazioni;
  return settings_;
}

void QueueModel::setPannello(const ConversionSettings& nuovo) {
  // Taken before any edit: pannello() reads the first selected item, so after the loop had changed
  // it there would be no difference left to pass on to the others.
  const ConversionSettings prima = pannello();
  // A selection made only of ids outside the queue counts as none, matching the fallback in
  // pannello().
  const bool conSelezione = selezionati() > 0;
  bool cambiati = false;
  bool rifatti = false;
  if (conSelezione) {
    for (auto& item : items_) {
      if (!selezione_.contains(item.id)) continue;
      const ConversionSettings vecchie = item.impostazioni;
      // Only what differs between prima and nuovo is carried over: if the edit changed just
      // sensore, an item with another format keeps that format.
      item.impostazioni.applica(prima, nuovo);
      if (item.impostazioni == vecchie) continue;
      cambiati = true;
      rifatti |= daRifare(item);
    }
  } else {
    ConversionSettings globali = settings_;
    globali.applica(prima, nuovo);
    for (auto& item : items_) {
      if (item.status != ItemStatus::ready) continue;
      const ConversionSettings vecchie = item.impostazioni;
      item.impostazioni.applica(prima, nuovo);
      cambiati |= !(item.impostazioni == vecchie);
    }
    // Comes after the loop because setSettings() emits at once, and the ready items must already
    // hold the new values by then.
    setSettings(globali);
  }
  // Signals only once the list is consistent: a view may read it at once.
  if (cambiati) itemsModificati();
  if (rifatti) setMessaggio({});
}

void QueueModel::impostaSensore(const QSet<QUuid>& ids, ModoSensore modo) {
  bool cambiati = false;
  bool rifatti = false;
  for (auto& item : items_) {
    if (!ids.contains(item.id) || item.impostazioni.sensore == modo) continue;
    item.impostazioni.sensore = modo;
    cambiati = true;
    rifatti |= daRifare(item);
  }
  if (cambiati) itemsModificati();
  if (rifatti) setMessaggio({});
}

void QueueModel::rimetti(const QSet<QUuid>& ids) {
  if (isRunning_) return;
  bool cambiati = false;
  for (auto& item : items_) {
    if (!ids.contains(item.id) || item.status == ItemStatus::converting) continue;
    // A ready item with no output has nothing to reset, so it does not count as a change.
    if (item.status == ItemStatus::ready && !item.outputURL) continue;
    item.status = ItemStatus::ready;
    item.outputURL.reset();
    cambiati = true;
  }
  if (cambiati) itemsModificati();
  setMessaggio({});
}

void QueueModel::togli(const QSet<QUuid>& ids) {
  if (isRunning_) return;
  const auto tolti = std::erase_if(items_, [&](const QueueItem& i) { return ids.contains(i.id); });
  if (tolti > 0) itemsModificati();
  QSet<QUuid> restanti = selezione_;
  restanti.subtract(ids);
  setSelezione(restanti);
  setMessaggio({});
}

void QueueModel::mostraNelFinder(const QSet<QUuid>& ids) {
  std::vector<std::string> uscite;
  for (const auto& item : items_)
    if (ids.contains(item.id) && item.outputURL) uscite.push_back(*item.outputURL);
  if (!uscite.empty()) dip_.rivelatore->rivela(uscite);
}

// --- the run ---

void QueueModel::start() {
  if (isRunning_) return;
  std::vector<QUuid> lista;
  // The run works on this fixed list of ids, and total is its length; files added later stay ready
  // for another start.
  for (const auto& item : items_)
    if (item.status == ItemStatus::ready) lista.push_back(item.id);
  if (lista.empty()) return;

  setRunning(true);
  setPaused(false);
  stopRequested_ = false;
  setProcessed(0);
  setTotal(static_cast<int>(lista.size()));
  setMessaggio({});
  // Count limit and budget are read once here, so a change of the stored count takes effect at the
  // next start.
  const int limite = dip_.dimensioni.massimo();
  const std::uint64_t budget = dip_.dimensioni.memoriaDisponibile();
  setParallelo(0);
  esecuzione_ = std::make_unique<Esecuzione>(*this, casella_, std::move(lista), limite, budget);
  // The loop starts from the event loop, after start() has returned.
  QMetaObject::invokeMethod(
      this, [this] { avanzaEsecuzione(); }, Qt::QueuedConnection);
}

void QueueModel::togglePause() {
  if (isRunning_) setPaused(!isPaused_);
}

// Only raises a flag and lifts the pause; isRunning_ stays true until fineEsecuzione(), which also
// reads the flag for the summary. The flag is lowered by the next start().
void QueueModel::stop() {
  stopRequested_ = true;
  setPaused(false);
}

void QueueModel::avanzaEsecuzione() {
  if (!esecuzione_ || !esecuzione_->passo()) return;
  // Moved out first, so esecuzione_ is already null while the end of the run emits its signals and
  // a slot may start a new run. finita keeps the list alive for the call below.
  const auto finita = std::move(esecuzione_);
  fineEsecuzione(finita->lista());
}

void QueueModel::risultatoArrivato(const Risultato& r) {
  // A result that finds no run is dropped; otherwise the loop resumes only if arrivato() asks for
  // it.
  if (esecuzione_ && esecuzione_->arrivato(r)) avanzaEsecuzione();
}

void QueueModel::concludi(const QUuid& id, ItemStatus status, const std::string& destinazione,
                          int inCorso) {
  if (QueueItem* item = trova(id)) {
    item->status = status;
    if (status == ItemStatus::done)
      item->outputURL = destinazione;
    else
      item->outputURL.reset();  // a failed file keeps no output
    itemsModificati();
  }
  // Counted even when the item is no longer in the queue, so progress can still reach the total.
  setProcessed(processed_ + 1);
  setParallelo(inCorso);
}

void QueueModel::fineEsecuzione(const std::vector<QUuid>& lista) {
  setParallelo(0);
  dip_.motore->liberaMemoria();
  const QSet<QUuid> nellaLista(lista.begin(), lista.end());
  int convertiti = 0;
  int conErrori = 0;
  for (const auto& item : items_) {
    // Earlier results stay out of the summary. If a run of three ends with one file done, one
    // errorSave and one still ready, the counts are 1 and 1.
    if (!nellaLista.contains(item.id)) continue;
    if (item.status == ItemStatus::done) ++convertiti;
    if (isError(item.status)) ++conErrori;
  }
  // Set before the running flag drops, so a view that reacts to the end of the run already finds
  // the summary.
  setMessaggio(QString::fromStdString(testoRiepilogo(stopRequested_, convertiti, conErrori)));
  setRunning(false);
  setPaused(false);
  if (dip_.attenzione) dip_.attenzione();
}

}  // namespace zafolvi
