#include "ui/windows/VistaImpostazioni.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Lingua.h"
#include "core/RawEngine.h"
#include "platform/Defaults.h"
#include "platform/Informazioni.h"
#include "platform/SystemInfo.h"
#include "queue/Parallelo.h"
#include "ui/kit/Aspetto.h"
#include "ui/kit/Caratteri.h"
#include "ui/kit/LogoZA.h"
#include "ui/kit/Superfici.h"
#include "ui/windows/Collegamenti.h"
#include "ui/windows/Provvisori.h"
#include "ui/windows/RegoleFinestre.h"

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
  schede_ = new SegmentiProvvisori({{Scheda::generale, q(L("Generale"))},
                                    {Scheda::informazioni, q(L("Informazioni"))},
                                    {Scheda::aggiornamenti, q(L("Aggiornamenti"))}},
                                   this);
  schede_->impostaValore(q(scheda_));
  colonna->addWidget(schede_, 0, Qt::AlignHCenter);
  colonna->addSpacing(6);
  scorrimento_ = new QScrollArea(this);
  scorrimento_->setFrameShape(QFrame::NoFrame);
  scorrimento_->setWidgetResizable(true);
  scorrimento_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scorrimento_->viewport()->setAutoFillBackground(false);
  colonna->addWidget(scorrimento_, 1);

  connect(schede_, &SegmentiProvvisori::scelto, this,
          [this](const QString& s) { mostraScheda(s.toStdString()); });
  costruisciScheda();
}

void VistaImpostazioni::mostraScheda(const std::string& scheda) {
  const std::string nuova = Scheda::valida(scheda);
  store_.set(Scheda::key, nuova);
  schede_->impostaValore(q(nuova));
  if (nuova == scheda_) return;
  scheda_ = nuova;
  // An in-window menu open in the old tab closes with it.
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
    colonna->addWidget(segnaposto(QStringLiteral("SchedaAggiornamenti")), 1);
  else
    colonna->addWidget(generale());
  colonna->addStretch(1);
  delete scorrimento_->takeWidget();
  scorrimento_->setWidget(contenuto);
  sincronizza();
}

void VistaImpostazioni::sincronizza() {
  if (aspetto_) aspetto_->impostaValore(q(Aspetti::testo(Aspetti::letto(store_))));
  if (parallelo_) parallelo_->impostaValore(int(store_.integer(Parallelo::key).value_or(0)));
  if (lingua_) lingua_->impostaValore(q(store_.text(Lingua::key).value_or("auto")));
}

QWidget* VistaImpostazioni::generale() {
  auto* pagina = new QWidget;
  auto* colonna = new QVBoxLayout(pagina);
  colonna->setContentsMargins(0, 0, 0, 0);
  colonna->setSpacing(std::max(0, 18 - 2 * int(std::ceil(margineOmbra(true)))));

  auto* riquadroAspetto = new Riquadro;
  riquadroAspetto->contenuto()->setSpacing(10);
  riquadroAspetto->contenuto()->addWidget(new TitoloRiquadro(q(L("Aspetto"))));
  aspetto_ = new SegmentiProvvisori(
      {{q(Aspetti::testo(Aspetto::zandoro)), q(Aspetti::nome(Aspetto::zandoro))},
       {q(Aspetti::testo(Aspetto::scuro)), q(Aspetti::nome(Aspetto::scuro))}});
  riquadroAspetto->contenuto()->addWidget(aspetto_, 0, Qt::AlignLeft);
  connect(aspetto_, &SegmentiProvvisori::scelto, this,
          [this](const QString& v) { store_.set(Aspetti::key, v.toStdString()); });
  colonna->addWidget(riquadroAspetto);

  auto* prestazioni = new Riquadro;
  auto* p = prestazioni->contenuto();
  p->setSpacing(8);
  p->addWidget(new TitoloRiquadro(q(L("Prestazioni"))));
  p->addWidget(new Etichetta(q(L("File convertiti insieme"))));
  std::vector<std::pair<QVariant, QString>> voci;
  for (const auto& v : vociParallelo(Parallelo::automatico(), Parallelo::coreDiPrestazione()))
    voci.emplace_back(v.valore, q(v.testo));
  parallelo_ = new MenuProvvisorio(voci);
  p->addWidget(parallelo_, 0, Qt::AlignLeft);
  connect(parallelo_, &MenuProvvisorio::scelto, this,
          [this](const QVariant& v) { store_.set(Parallelo::key, v.toInt()); });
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
  lingua_ = new MenuProvvisorio({{QStringLiteral("auto"), q(L("Automatica (lingua del sistema)"))},
                                 {QStringLiteral("it"), QStringLiteral("Italiano")},
                                 {QStringLiteral("en"), QStringLiteral("English")}});
  l->addWidget(lingua_, 0, Qt::AlignLeft);
  // The application applies a new language and rebuilds both windows.
  connect(lingua_, &MenuProvvisorio::scelto, this,
          [this](const QVariant& v) { store_.set(Lingua::key, v.toString().toStdString()); });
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
  auto* sito = new QPushButton(q(Collegamenti::pulsanteSito()));
  auto* assistenza = new QPushButton(q(L("Assistenza")));
  connect(sito, &QPushButton::clicked, this, [] { Collegamenti::apriSito(); });
  connect(assistenza, &QPushButton::clicked, this, [] { Collegamenti::scriviAssistenza(); });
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
