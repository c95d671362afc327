#include "ui/windows/VistaImpostazioni.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/Lingua.h"
#include "core/RawEngine.h"
#include "platform/Defaults.h"
#include "platform/Informazioni.h"
#include "platform/SystemInfo.h"
#include "queue/Parallelo.h"
#include "ui/kit/Aspetto.h"
#include "ui/kit/BottoneRilievo.h"
#include "ui/kit/Caratteri.h"
#include "ui/kit/GestoreMenu.h"
#include "ui/kit/LogoZA.h"
#include "ui/kit/MenuRilievo.h"
#include "ui/kit/SegmentiRilievo.h"
#include "ui/kit/StratoMenu.h"
#include "ui/kit/Superfici.h"
#include "ui/windows/BottoniAffiancati.h"
#include "ui/windows/Collegamenti.h"
#include "ui/windows/ColonnaRilievo.h"
#include "ui/windows/RegoleFinestre.h"
#include "updater/ControlloAggiornamenti.h"
#include "updater/SchedaAggiornamenti.h"

namespace zafolvi::ui {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

TestoRilievo* testo(const std::string& t, QFont f, ColoreRilievo c, bool aCapo = true) {
  auto* w = new TestoRilievo(q(t), f, c, aCapo);
  return w;
}

// The room a box keeps around its surface for its strong shadows, and the
// room a control keeps around its own.
int ombraRiquadro() { return int(std::ceil(margineOmbra(true))); }
int ombraControllo() { return int(std::ceil(margineOmbra(false))); }

// The space of the tab-content stack above and below its boxes: 14, or more
// where a box's shadow needs it (the window's spacing above takes it back).
int bordoContenuto() { return std::max(14, ombraRiquadro()); }

// A box whose rows are measured between their surfaces, `spaziatura` apart:
// the rows' column reaches into the box's padding by the room the controls'
// shadows need and keeps that much inside, so a control lines up with the
// texts around it and its shadow stays whole.
ColonnaRilievo* righeDi(Riquadro* riquadro, qreal spaziatura) {
  const int k = ombraControllo();
  QVBoxLayout* c = riquadro->contenuto();
  c->setContentsMargins(c->contentsMargins() - QMargins(k, k, k, k));
  auto* corpo = new QWidget(riquadro);
  auto* righe = new ColonnaRilievo(spaziatura, QMargins(k, k, k, k), corpo);
  c->addWidget(corpo);
  return righe;
}

// A widget at its ideal size within a full-width row.
QWidget* inRiga(QWidget* w, Qt::Alignment allineamento) {
  auto* riga = new QWidget;
  auto* l = new QHBoxLayout(riga);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(w, 0, allineamento);
  return riga;
}

// The application's icon at `lato` points, sharp on the screen's pixels.
QLabel* icona(int lato, qreal dpr) {
  QImageReader lettore(QStringLiteral(":/zafolvi/zafolvi.svg"));
  lettore.setScaledSize(QSize(int(lato * dpr), int(lato * dpr)));
  QPixmap pixmap = QPixmap::fromImage(lettore.read());
  pixmap.setDevicePixelRatio(dpr);
  auto* l = new QLabel;
  l->setPixmap(pixmap);
  l->setFixedSize(lato, lato);
  return l;
}

}  // namespace

VistaImpostazioni::VistaImpostazioni(platform::Defaults& store, QWidget* padre)
    : QWidget(padre), store_(store) {
  scheda_ = Scheda::valida(store_.text(Scheda::key).value_or(Scheda::generale));

  schede_ = new SegmentiRilievo<std::string>(
      {{Scheda::generale, q(L("Generale"))},
       {Scheda::informazioni, q(L("Informazioni"))},
       {Scheda::aggiornamenti, q(L("Aggiornamenti"))}},
      {[this] { return scheda_; }, [this](std::string s) { mostraScheda(s); }}, this);
  // 16 above the tab bar's surface and 6 below it; the tab bar's shadow room
  // and the one the first box needs above its surface overlap those spaces.
  const int m = schede_->margine();
  auto* colonna = new QVBoxLayout(this);
  colonna->setContentsMargins(0, 16 - m, 0, 0);
  colonna->setSpacing(0);
  colonna->addWidget(schede_, 0, Qt::AlignHCenter);
  colonna->addSpacing(6 - m - (bordoContenuto() - 14));
  scorrimento_ = new QScrollArea(this);
  scorrimento_->setFrameShape(QFrame::NoFrame);
  scorrimento_->setWidgetResizable(true);
  scorrimento_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scorrimento_->viewport()->setAutoFillBackground(false);
  colonna->addWidget(scorrimento_, 1);

  costruisciScheda();
  // This window's menus open in its own layer, over everything.
  new StratoMenu(this, finestraImpostazioni);
}

void VistaImpostazioni::mostraScheda(const std::string& scheda) {
  const std::string nuova = Scheda::valida(scheda);
  store_.set(Scheda::key, nuova);
  if (nuova == scheda_) return;
  scheda_ = nuova;
  schede_->update();
  // An in-window menu open in the old tab closes with it.
  GestoreMenu::shared().chiudi();
  costruisciScheda();
}

void VistaImpostazioni::costruisciScheda() {
  aspetto_ = nullptr;
  parallelo_ = lingua_ = nullptr;
  auto* contenuto = new QWidget;
  contenuto->setAutoFillBackground(false);
  // Spacing and padding are measured to the boxes' surfaces; each box keeps
  // room for its shadows around its surface.
  auto* colonna =
      new ColonnaRilievo(18, QMargins(22, bordoContenuto(), 22, bordoContenuto()), contenuto);
  if (scheda_ == Scheda::informazioni)
    colonna->aggiungi(informazioni(), ombraRiquadro());
  else if (scheda_ == Scheda::aggiornamenti)
    colonna->aggiungi(new SchedaAggiornamenti(ControlloAggiornamenti::shared()), ombraRiquadro());
  else
    for (QWidget* riquadro : generale()) colonna->aggiungi(riquadro, ombraRiquadro());
  delete scorrimento_->takeWidget();
  scorrimento_->setWidget(contenuto);
  sincronizza();
}

void VistaImpostazioni::sincronizza() { aggiornaTutti(this); }

std::vector<QWidget*> VistaImpostazioni::generale() {
  auto* riquadroAspetto = new Riquadro;
  ColonnaRilievo* a = righeDi(riquadroAspetto, 10);
  a->aggiungi(new TitoloRiquadro(q(L("Aspetto"))));
  aspetto_ = new SegmentiRilievo<Aspetto>(
      {{Aspetto::zandoro, q(Aspetti::nome(Aspetto::zandoro))},
       {Aspetto::scuro, q(Aspetti::nome(Aspetto::scuro))}},
      {[this] { return Aspetti::letto(store_); },
       [this](Aspetto a) { store_.set(Aspetti::key, Aspetti::testo(a)); }});
  const int ma = aspetto_->margine();
  a->aggiungi(inRiga(aspetto_, Qt::AlignLeft), QMargins(ma, ma, 0, ma));

  auto* prestazioni = new Riquadro;
  ColonnaRilievo* p = righeDi(prestazioni, 8);
  p->aggiungi(new TitoloRiquadro(q(L("Prestazioni"))));
  p->aggiungi(new Etichetta(q(L("File convertiti insieme"))));
  std::vector<VoceScelta<int>> voci;
  for (const auto& v : vociParallelo(Parallelo::automatico(), Parallelo::coreDiPrestazione()))
    voci.push_back({v.valore, q(v.testo)});
  // A stored count that is not offered shows an empty field.
  parallelo_ = new MenuRilievo<int>(
      voci, {[this] { return int(store_.integer(Parallelo::key).value_or(0)); },
             [this](int n) { store_.set(Parallelo::key, n); }});
  p->aggiungi(parallelo_);
  p->aggiungi(new Spiegazione(
      q(spiegazionePrestazioni(Parallelo::coreDiPrestazione(), platform::physicalMemory()))));
  auto* elaborazione = new QWidget;
  auto* riga = new QHBoxLayout(elaborazione);
  riga->setContentsMargins(0, 0, 0, 0);
  riga->setSpacing(0);
  riga->addWidget(new Etichetta(q(L("Elaborazione"))), 0, Qt::AlignTop);
  riga->addSpacing(8);
  riga->addStretch(1);
  auto* dispositivi =
      testo(testoElaborazione(RawEngine::shared().gpu()), fontKit(12.5), Rilievo::testo2);
  dispositivi->setAlignment(Qt::AlignRight | Qt::AlignTop);
  riga->addWidget(dispositivi, 3);
  // 4 more above this row than between the others.
  p->aggiungi(elaborazione, QMargins(0, -4, 0, 0));

  auto* riquadroLingua = new Riquadro;
  ColonnaRilievo* l = righeDi(riquadroLingua, 8);
  l->aggiungi(new TitoloRiquadro(QStringLiteral("Lingua / Language")));
  // The application applies a new language and rebuilds both windows.
  lingua_ = new MenuRilievo<std::string>(
      {{"auto", q(L("Automatica (lingua del sistema)"))}, {"it", "Italiano"}, {"en", "English"}},
      {[this] { return store_.text(Lingua::key).value_or("auto"); },
       [this](std::string v) { store_.set(Lingua::key, v); }});
  l->aggiungi(lingua_);
  l->aggiungi(new Spiegazione(
      q(L("Alcuni testi del sistema (come i pulsanti standard) cambiano al prossimo avvio."))));
  return {riquadroAspetto, prestazioni, riquadroLingua};
}

QWidget* VistaImpostazioni::informazioni() {
  auto* riquadro = new Riquadro(24);
  ColonnaRilievo* c = righeDi(riquadro, 14);
  c->aggiungi(inRiga(icona(110, devicePixelRatioF()), Qt::AlignHCenter));
  c->aggiungi(inRiga(new LogoZA(34), Qt::AlignHCenter));
  auto* versione =
      testo(L("Versione") + " " + Informazioni::versione(), fontKit(13), Rilievo::testo2, false);
  versione->setAlignment(Qt::AlignHCenter);
  c->aggiungi(versione);
  auto* descrizione = testo(L("Convertitore di file RAW di fotocamera in DNG, TIFF a 16 bit e "
                              "JPEG, con i metadati dello scatto."),
                            fontKit(12), Rilievo::testo);
  descrizione->setAlignment(Qt::AlignHCenter);
  descrizione->setFixedWidth(380);
  c->aggiungi(inRiga(descrizione, Qt::AlignHCenter));

  auto* sito = BottoneRilievo::rilievo(q(Collegamenti::pulsanteSito()));
  auto* assistenza = BottoneRilievo::rilievo(q(L("Assistenza")));
  connect(sito, &QAbstractButton::clicked, this, [] { Collegamenti::apriSito(); });
  connect(assistenza, &QAbstractButton::clicked, this, [] { Collegamenti::scriviAssistenza(); });
  const int mb = sito->margine();
  // 12 between the buttons' surfaces, 4 more above and below the row.
  c->aggiungi(inRiga(new BottoniAffiancati(sito, assistenza, mb, 12), Qt::AlignHCenter),
              QMargins(0, mb - 4, 0, mb - 4));

  auto* piccola = testo(Collegamenti::piccolaStampa(), fontKit(10), Rilievo::tenue, false);
  piccola->setAlignment(Qt::AlignHCenter);
  c->aggiungi(piccola);
  auto* crediti = testo(Collegamenti::riconoscimenti(), fontKit(10), Rilievo::tenue);
  crediti->setAlignment(Qt::AlignHCenter);
  c->aggiungi(crediti);
  return riquadro;
}

}  // namespace zafolvi::ui
