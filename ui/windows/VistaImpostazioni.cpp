#include "ui/windows/VistaImpostazioni.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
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
#include "ui/windows/Collegamenti.h"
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

  auto* colonna = new QVBoxLayout(this);
  colonna->setContentsMargins(0, 16, 0, 0);
  colonna->setSpacing(0);
  schede_ = new SegmentiRilievo<std::string>(
      {{Scheda::generale, q(L("Generale"))},
       {Scheda::informazioni, q(L("Informazioni"))},
       {Scheda::aggiornamenti, q(L("Aggiornamenti"))}},
      {[this] { return scheda_; }, [this](std::string s) { mostraScheda(s); }}, this);
  colonna->addWidget(schede_, 0, Qt::AlignHCenter);
  colonna->addSpacing(6);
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
  auto* colonna = new QVBoxLayout(contenuto);
  // The boxes keep room for their shadows inside their own rectangles: the
  // margins are measured to the boxes' surfaces.
  const int ombra = int(std::ceil(margineOmbra(true)));
  colonna->setContentsMargins(std::max(0, 22 - ombra), std::max(0, 14 - ombra),
                              std::max(0, 22 - ombra), std::max(0, 14 - ombra));
  colonna->setSpacing(std::max(0, 18 - 2 * ombra));
  if (scheda_ == Scheda::informazioni)
    colonna->addWidget(informazioni());
  else if (scheda_ == Scheda::aggiornamenti)
    colonna->addWidget(new SchedaAggiornamenti(ControlloAggiornamenti::shared()), 1);
  else
    colonna->addWidget(generale());
  colonna->addStretch(1);
  delete scorrimento_->takeWidget();
  scorrimento_->setWidget(contenuto);
  sincronizza();
}

void VistaImpostazioni::sincronizza() { aggiornaTutti(this); }

QWidget* VistaImpostazioni::generale() {
  auto* pagina = new QWidget;
  auto* colonna = new QVBoxLayout(pagina);
  colonna->setContentsMargins(0, 0, 0, 0);
  colonna->setSpacing(std::max(0, 18 - 2 * int(std::ceil(margineOmbra(true)))));

  auto* riquadroAspetto = new Riquadro;
  riquadroAspetto->contenuto()->setSpacing(10);
  riquadroAspetto->contenuto()->addWidget(new TitoloRiquadro(q(L("Aspetto"))));
  aspetto_ = new SegmentiRilievo<Aspetto>(
      {{Aspetto::zandoro, q(Aspetti::nome(Aspetto::zandoro))},
       {Aspetto::scuro, q(Aspetti::nome(Aspetto::scuro))}},
      {[this] { return Aspetti::letto(store_); },
       [this](Aspetto a) { store_.set(Aspetti::key, Aspetti::testo(a)); }});
  riquadroAspetto->contenuto()->addWidget(aspetto_, 0, Qt::AlignLeft);
  colonna->addWidget(riquadroAspetto);

  auto* prestazioni = new Riquadro;
  auto* p = prestazioni->contenuto();
  p->setSpacing(8);
  p->addWidget(new TitoloRiquadro(q(L("Prestazioni"))));
  p->addWidget(new Etichetta(q(L("File convertiti insieme"))));
  std::vector<VoceScelta<int>> voci;
  for (const auto& v : vociParallelo(Parallelo::automatico(), Parallelo::coreDiPrestazione()))
    voci.push_back({v.valore, q(v.testo)});
  // A stored count that is not offered shows an empty field.
  parallelo_ = new MenuRilievo<int>(
      voci, {[this] { return int(store_.integer(Parallelo::key).value_or(0)); },
             [this](int n) { store_.set(Parallelo::key, n); }});
  p->addWidget(parallelo_);
  p->addWidget(new Spiegazione(
      q(spiegazionePrestazioni(Parallelo::coreDiPrestazione(), platform::physicalMemory()))));
  p->addSpacing(4);
  auto* elaborazione = new QHBoxLayout;
  elaborazione->setSpacing(0);
  elaborazione->addWidget(new Etichetta(q(L("Elaborazione"))), 0, Qt::AlignTop);
  elaborazione->addSpacing(8);
  elaborazione->addStretch(1);
  auto* dispositivi =
      testo(testoElaborazione(RawEngine::shared().gpu()), fontKit(12.5), Rilievo::testo2);
  dispositivi->setAlignment(Qt::AlignRight | Qt::AlignTop);
  elaborazione->addWidget(dispositivi, 3);
  p->addLayout(elaborazione);
  colonna->addWidget(prestazioni);

  auto* riquadroLingua = new Riquadro;
  auto* l = riquadroLingua->contenuto();
  l->setSpacing(8);
  l->addWidget(new TitoloRiquadro(QStringLiteral("Lingua / Language")));
  // The application applies a new language and rebuilds both windows.
  lingua_ = new MenuRilievo<std::string>(
      {{"auto", q(L("Automatica (lingua del sistema)"))}, {"it", "Italiano"}, {"en", "English"}},
      {[this] { return store_.text(Lingua::key).value_or("auto"); },
       [this](std::string v) { store_.set(Lingua::key, v); }});
  l->addWidget(lingua_);
  l->addWidget(new Spiegazione(
      q(L("Alcuni testi del sistema (come i pulsanti standard) cambiano al prossimo avvio."))));
  colonna->addWidget(riquadroLingua);
  return pagina;
}

QWidget* VistaImpostazioni::informazioni() {
  auto* riquadro = new Riquadro(24);
  auto* c = riquadro->contenuto();
  c->setSpacing(14);
  c->setAlignment(Qt::AlignHCenter);
  c->addWidget(icona(110, devicePixelRatioF()), 0, Qt::AlignHCenter);
  c->addWidget(new LogoZA(34), 0, Qt::AlignHCenter);
  auto* versione =
      testo(L("Versione") + " " + Informazioni::versione(), fontKit(13), Rilievo::testo2, false);
  c->addWidget(versione, 0, Qt::AlignHCenter);
  auto* descrizione = testo(L("Convertitore di file RAW di fotocamera in DNG, TIFF a 16 bit e "
                              "JPEG, con i metadati dello scatto."),
                            fontKit(12), Rilievo::testo);
  descrizione->setAlignment(Qt::AlignHCenter);
  descrizione->setFixedWidth(380);
  c->addWidget(descrizione, 0, Qt::AlignHCenter);

  auto* pulsanti = new QHBoxLayout;
  pulsanti->setSpacing(12);
  pulsanti->setContentsMargins(0, 4, 0, 4);
  auto* sito = BottoneRilievo::rilievo(q(Collegamenti::pulsanteSito()));
  auto* assistenza = BottoneRilievo::rilievo(q(L("Assistenza")));
  connect(sito, &QAbstractButton::clicked, this, [] { Collegamenti::apriSito(); });
  connect(assistenza, &QAbstractButton::clicked, this, [] { Collegamenti::scriviAssistenza(); });
  pulsanti->addWidget(sito);
  pulsanti->addWidget(assistenza);
  c->addLayout(pulsanti);
  c->setAlignment(pulsanti, Qt::AlignHCenter);

  c->addWidget(testo(Collegamenti::piccolaStampa(), fontKit(10), Rilievo::tenue, false), 0,
               Qt::AlignHCenter);
  auto* crediti = testo(Collegamenti::riconoscimenti(), fontKit(10), Rilievo::tenue);
  crediti->setAlignment(Qt::AlignHCenter);
  c->addWidget(crediti);
  return riquadro;
}

}  // namespace zafolvi::ui
