#include "ui/windows/SceltaSpazioColore.h"

#include <QHBoxLayout>

#include "core/ProfiliImportati.h"
#include "ui/kit/Caratteri.h"
#include "ui/windows/ColonnaRilievo.h"
#include "ui/windows/ContenutoGruppo.h"
#include "ui/windows/PostiKit.h"
#include "ui/windows/RegoleSpazioColore.h"
#include "ui/windows/TestiPannello.h"

namespace zafolvi::ui {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }

// The notice in orange, in the caption size, wrapping as far as it needs.
class Avviso : public TestoRilievo {
 public:
  Avviso() : TestoRilievo(QString(), fontKit(10), Rilievo::arancioTesto, true) {}

 protected:
  void paintEvent(QPaintEvent* e) override {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, zaOrange(schemaDi(this)));
    setPalette(p);
    QLabel::paintEvent(e);
  }
};
}  // namespace

SceltaSpazioColore::SceltaSpazioColore(Scelta scelta,
                                       PannelloImpostazioni::SceltaProfili sceltaProfili,
                                       QWidget* parent)
    : QWidget(parent),
      scelta_(std::move(scelta)),
      sceltaProfili_(std::move(sceltaProfili)),
      importati_(ProfiliImportati::elenco()),
      colonna_(new ColonnaRilievo(10, {}, this)) {
  setObjectName("spazioColore");
  QSizePolicy p(QSizePolicy::Expanding, QSizePolicy::Preferred);
  p.setHeightForWidth(true);
  setSizePolicy(p);
  didascalia_ = new Etichetta(QString());
  colonna_->aggiungi(didascalia_);
  menu_ = posto("spazioColore.menu");
  colonna_->aggiungi(menu_);
  bottoni_ = new QWidget;
  auto* fila = new QHBoxLayout(bottoni_);
  fila->setContentsMargins(0, 0, 0, 0);
  importa_ = posto("spazioColore.importa");
  rimuovi_ = posto("spazioColore.rimuovi");
  fila->addWidget(importa_);
  fila->addWidget(rimuovi_);
  fila->addStretch(1);
  colonna_->aggiungi(bottoni_);
  auto* avviso = new Avviso;
  avviso->setObjectName("spazioColore.avviso");
  avviso_ = avviso;
  colonna_->aggiungi(avviso_);
  aggiornaTesti();
}

void SceltaSpazioColore::aggiornaTesti() { didascalia_->setText(q(Testi::spazioColore())); }

std::optional<QString> SceltaSpazioColore::notizia() const {
  const auto n = SpazioColore::notizia(errore_, scelta_.leggi(), importati_);
  if (!n) return std::nullopt;
  return q(*n);
}

void SceltaSpazioColore::aggiorna(const OutputColorSpace& c) {
  mostra(rimuovi_, SpazioColore::mostraRimuovi(c, importati_));
  const auto n = SpazioColore::notizia(errore_, c, importati_);
  if (n) avviso_->setText(q(*n));
  mostra(avviso_, n.has_value());
}

void SceltaSpazioColore::importa() {
  const std::vector<std::string> files = sceltaProfili_(window());
  if (files.empty()) return;  // cancelled: an earlier error line stays
  const auto esito = SpazioColore::importa(files);
  errore_ = esito.errore;
  importati_ = ProfiliImportati::elenco();
  if (esito.scelta) scelta_.scrivi(*esito.scelta);
  aggiorna(scelta_.leggi());
}

void SceltaSpazioColore::rimuovi() {
  ProfiliImportati::rimuovi(scelta_.leggi());
  importati_ = ProfiliImportati::elenco();
  scelta_.scrivi(OutputColorSpace::sRGB());
  aggiorna(scelta_.leggi());
}

}  // namespace zafolvi::ui
