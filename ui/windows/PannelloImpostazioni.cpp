/*
 * Builds one scrolling column, a note followed by the group boxes, and then keeps it current along
 * two separate paths. Signals of the model lead to aggiorna(), which refreshes the note, the
 * enabled state and the rows. Changes of the stored order or open flags lead to aggiornaGruppi(),
 * which rearranges, opens and closes the boxes. Header clicks, drops and menu rows write to stato_
 * alone and leave the boxes untouched; the screen follows through the observers on the store.
 */
#include "ui/windows/PannelloImpostazioni.h"

#include <QFileDialog>

#include "core/ModoSensore.h"
#include "platform/Defaults.h"
#include "queue/QueueModel.h"
#include "ui/kit/Caratteri.h"
#include "ui/kit/CorniceInFinestra.h"
#include "ui/kit/GestoreMenu.h"
#include "ui/kit/Superfici.h"
#include "ui/windows/ColonnaRilievo.h"
#include "ui/windows/ContenutiPannello.h"
#include "ui/windows/ContenutoGruppo.h"
#include "ui/windows/NotaPannello.h"
#include "ui/windows/RegolePannello.h"
#include "ui/windows/RiquadroGruppo.h"
#include "ui/windows/TestiPannello.h"

namespace zafolvi::ui {

namespace {

std::optional<std::string> cartellaDalDialogo(QWidget* genitore) {
  const QString scelta =
      QFileDialog::getExistingDirectory(genitore, QString::fromStdString(Testi::scegliCartella()),
                                        QString(), QFileDialog::ShowDirsOnly);
  // Qt reports a cancelled dialog as an empty string; nullopt keeps that from being taken for a
  // path.
  if (scelta.isEmpty()) return std::nullopt;
  return scelta.toStdString();
}

std::vector<std::string> profiliDalDialogo(QWidget* genitore) {
  // The system's shared colour-profile folder, where there is one.
  const QString cartella =
      QDir("/usr/share/color/icc").exists() ? "/usr/share/color/icc" : QString();
  // The filter lists both spellings because file names can be matched by case. A cancelled dialog
  // gives an empty list, and so an empty result.
  const QStringList scelti = QFileDialog::getOpenFileNames(
      genitore, QString::fromStdString(Testi::messaggioSceltaProfili()), cartella,
      "ICC (*.icc *.icm *.ICC *.ICM)");
  std::vector<std::string> files;
  for (const QString& f : scelti) files.push_back(f.toStdString());
  return files;
}

// A name that matches no symbol falls back to the info circle, so the note has an icon in any
// case.
Simbolo simboloNota(std::string_view nome) {
  return simboloDaNome(nome).value_or(Simbolo::infoCerchio);
}

}  // namespace

PannelloImpostazioni::PannelloImpostazioni(QueueModel& modello, QWidget* parent)
    : PannelloImpostazioni(modello, Dipendenze{}, parent) {}

// Members are initialised in the order of their declaration: dip_ has to come before stato_ and
// conA1_, which both read it. The parameter has been moved from by then, so the code below must
// use dip_ as well.
PannelloImpostazioni::PannelloImpostazioni(QueueModel& modello, Dipendenze dipendenze,
                                           QWidget* parent)
    : QScrollArea(parent),
      modello_(modello),
      dip_(std::move(dipendenze)),
      stato_(dip_.store ? *dip_.store : platform::Defaults::standard()),
      conA1_(dip_.conA1 ? *dip_.conA1 : Modi::conA1()) {
  // The default dialogs have to be in place before costruisci(), which hands both functions on to
  // the group contents.
  if (!dip_.sceltaCartella) dip_.sceltaCartella = cartellaDalDialogo;
  if (!dip_.sceltaProfili) dip_.sceltaProfili = profiliDalDialogo;
  setObjectName("pannelloImpostazioni");
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  viewport()->setAutoFillBackground(false);
  costruisci();

  connect(&modello_, &QueueModel::pannelloChanged, this, [this] { aggiorna(); });
  connect(&modello_, &QueueModel::selezionatiChanged, this, [this] { aggiorna(); });
  connect(&modello_, &QueueModel::isRunningChanged, this, [this] { aggiorna(); });
  // One key for the order, plus one for each group that has an open flag in the store; a group
  // without such a key is not watched.
  std::vector<std::string> chiavi{Gruppi::chiaveOrdine};
  for (GruppoPannello g : Gruppi::iniziale())
    if (auto k = Gruppi::chiaveAperto(g)) chiavi.push_back(*k);
  for (const auto& k : chiavi)
    osservatori_.push_back(stato_.store().observe(k, [this](const std::string&) {
      // With AutoConnection the refresh runs at once when the store reports on the panel's own
      // thread, and is queued when it reports from another, so widgets are touched on their own
      // thread only.
      QMetaObject::invokeMethod(
          this, [this] { aggiornaGruppi(true); }, Qt::AutoConnection);
    }));
  // The first arrangement appears without movement; later changes of the store are animated. Both
  // calls are needed here because the connections above report only what changes from now on.
  aggiornaGruppi(false);
  aggiorna();
}

// The callbacks hold a bare `this` and the store can outlive the panel, so each one must be
// withdrawn here.
PannelloImpostazioni::~PannelloImpostazioni() {
  for (int t : osservatori_) stato_.store().unobserve(t);
}

void PannelloImpostazioni::costruisci() {
  colonna_ = new QWidget;
  colonna_->setObjectName("pannello.colonna");
  colonna_->setFont(fontKit(13));
  layout_ = new ColonnaRilievo(18, QMargins(18, 18, 18, 18), colonna_);
  nota_ = new NotaPannello;
  nota_->setObjectName("pannello.nota");
  layout_->aggiungi(nota_);
  const ContenutiPannello::Contesto contesto{modello_, conA1_, dip_.sceltaCartella,
                                             dip_.sceltaProfili};
  for (GruppoPannello g : Gruppi::iniziale()) {
    ContenutoGruppo* contenuto = ContenutiPannello::crea(g, contesto);
    IntestazioneGruppo::Azioni azioni;
    // Writes the opposite of the stored flag. The box opens or closes only when the observer
    // reports the new value.
    azioni.clic = [this, g] { stato_.impostaAperto(g, !stato_.aperto(g)); };
    azioni.menu = [this, g](QPointF p) { apriMenu(g, p); };
    azioni.bersaglio = [this, g](bool sopra) { impostaSopra(g, sopra); };
    azioni.rilascio = [this, g](const std::vector<std::string>& voci) {
      return stato_.rilascia(voci, g);
    };
    auto* box = new RiquadroGruppo(g, std::move(azioni), contenuto);
    riquadri_[g] = box;
    contenuti_[g] = contenuto;
    layout_->aggiungi(box, margineOmbra(true));
  }
  setWidget(colonna_);
  // setWidget() turns the background filling on; the window's own shows through.
  colonna_->setAutoFillBackground(false);
}

std::vector<GruppoPannello> PannelloImpostazioni::ordineMostrato() const {
  // Read from the geometry, not from the store, so during an animation it tells where the boxes
  // are at that moment. Boxes at y 240, 60 and 150 come out as second, third, first.
  std::vector<std::pair<int, GruppoPannello>> perY;
  for (const auto& [g, box] : riquadri_) perY.emplace_back(box->y(), g);
  std::sort(perY.begin(), perY.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<GruppoPannello> ordine;
  for (const auto& [y, g] : perY) ordine.push_back(g);
  return ordine;
}

void PannelloImpostazioni::aggiorna() {
  const auto nota = Pannello::nota(modello_.selezionati());
  nota_->imposta(simboloNota(nota.simbolo), QString::fromStdString(nota.testo));
  // Disabling the column reaches every control inside it, while the scroll area itself stays
  // enabled, so the settings can still be scrolled and read during a run.
  colonna_->setEnabled(!modello_.isRunning());
  // One snapshot serves all the groups, so they show the same state of the settings.
  const ConversionSettings s = modello_.pannello();
  for (const auto& [g, contenuto] : contenuti_) contenuto->aggiorna(s);
}

void PannelloImpostazioni::aggiornaGruppi(bool animato) {
  // The note always leads, whatever the stored order. Each group in that order must have its box
  // in riquadri_, or at() throws.
  QList<QWidget*> ordine{nota_};
  for (GruppoPannello g : stato_.ordine()) ordine.append(riquadri_.at(g));
  layout_->riordina(ordine, animato);
  for (const auto& [g, box] : riquadri_) box->impostaAperto(stato_.aperto(g), animato);
}

void PannelloImpostazioni::impostaSopra(GruppoPannello g, bool sopra) {
  if (sopra)
    sopra_ = g;
  else if (sopra_ == g)
    sopra_.reset();  // another header may have claimed it already
  // Every box is told, which clears the previous indicator and leaves one lit at most. An empty
  // sopra_ equals no group, so all of them go dark.
  for (const auto& [gruppo, box] : riquadri_) box->impostaIndicatore(sopra_ == gruppo);
}

std::vector<VoceMenu> PannelloImpostazioni::vociMenu(GruppoPannello g) {
  const Gruppi::Mosse mosse = stato_.mosse(g);
  // The position is fixed when the rows are made: for a group at 2, the rows ask for 1 and 3. Rows
  // kept after a change of order would move from a stale place, which is why apriMenu() makes them
  // anew each time.
  const int i = Gruppi::posizione(stato_.ordine(), g);
  return {
      VoceMenu::voce(qs(Testi::spostaSu()), [this, g, i] { stato_.sposta(g, i - 1); },
                     {.attiva = mosse.su}),
      VoceMenu::voce(qs(Testi::spostaGiu()), [this, g, i] { stato_.sposta(g, i + 1); },
                     {.attiva = mosse.giu}),
      VoceMenu::separatore(),
      VoceMenu::voce(qs(Testi::ordineIniziale()), [this] { stato_.ripristinaOrdine(); },
                     {.attiva = mosse.iniziale}),
  };
}

void PannelloImpostazioni::apriMenu(GruppoPannello g, QPointF inFinestra) {
  GestoreMenu::shared().apri(vociMenu(g), inFinestra,
                             CorniceInFinestra::finestraMenu(riquadri_.at(g)));
}

}  // namespace zafolvi::ui
