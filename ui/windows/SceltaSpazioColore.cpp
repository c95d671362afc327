/*
 * Lets the user choose an output colour space and import or remove ICC profiles. The choice is
 * read and written through scelta_, while importati_ is a local copy of the profile list that has
 * to be read again after each import or removal. Both operations follow the same order: change the
 * profiles, reload the list, rebuild the menu, write the choice, then call mostra to bring the
 * remove button and the notice in line.
 */
#include "ui/windows/SceltaSpazioColore.h"

#include "core/ProfiliImportati.h"
#include "ui/kit/BottoneRilievo.h"
#include "ui/kit/Caratteri.h"
#include "ui/windows/BottoniAffiancati.h"
#include "ui/windows/ColonnaRilievo.h"
#include "ui/windows/ContenutoGruppo.h"
#include "ui/windows/OmbreKit.h"
#include "ui/windows/RegoleSpazioColore.h"
#include "ui/windows/TestiPannello.h"

namespace zafolvi::ui {

namespace {

// The notice in the brand orange (standing for the desktop's own orange), in
// the caption size, wrapping as far as it needs.
class Avviso : public TestoRilievo {
 public:
  Avviso() : TestoRilievo(QString(), fontKit(10), Rilievo::arancioTesto, true) {}

 protected:
  // The colour is looked up at each paint, so it follows the scheme in force at that moment.
  // QLabel's painting is called directly, which bypasses any painting of TestoRilievo.
  void paintEvent(QPaintEvent* e) override {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, zaOrange(schemaDi(this)));
    setPalette(p);
    QLabel::paintEvent(e);
  }
};

std::vector<VoceScelta<OutputColorSpace>> voci(const SpazioColore::Menu& m) {
  std::vector<VoceScelta<OutputColorSpace>> v;
  for (const auto& voce : m.voci) v.push_back({voce.id, qs(voce.testo), voce.attiva});
  return v;
}

}  // namespace

SceltaSpazioColore::SceltaSpazioColore(Legame<OutputColorSpace> scelta,
                                       PannelloImpostazioni::SceltaProfili sceltaProfili,
                                       QWidget* parent)
    : QWidget(parent),
      scelta_(std::move(scelta)),
      sceltaProfili_(std::move(sceltaProfili)),
      importati_(ProfiliImportati::elenco()),
      // Room for the buttons' shadows, which the chooser's row gives back.
      colonna_(
          new ColonnaRilievo(10, QMargins(stanzaOmbre(), 0, stanzaOmbre(), stanzaOmbre()), this)) {
  setObjectName("spazioColore");
  QSizePolicy p(QSizePolicy::Expanding, QSizePolicy::Preferred);
  p.setHeightForWidth(true);
  setSizePolicy(p);

  colonna_->aggiungi(new Etichetta(qs(Testi::spazioColore())));
  // Read once, so the menu built here and the final mostra describe the same choice.
  const OutputColorSpace c = scelta_.valore();
  const SpazioColore::Menu m = SpazioColore::menu(importati_, c);
  fuoriElenco_ = qs(m.testoFuoriElenco);
  menu_ = new MenuRilievo<OutputColorSpace>(voci(m), scelta_, m.separaPrima, fuoriElenco_);
  menu_->setObjectName("spazioColore.menu");
  colonna_->aggiungi(menu_);

  importa_ = BottoneRilievo::rilievo(qs(Testi::importaProfilo()));
  importa_->setObjectName("spazioColore.importa");
  rimuovi_ = BottoneRilievo::rilievoPericolo(qs(Testi::rimuovi()));
  rimuovi_->setObjectName("spazioColore.rimuovi");
  bottoni_ = new BottoniAffiancati(importa_, rimuovi_, importa_->margine(), 8);
  colonna_->aggiungi(bottoni_, Ombre::di(importa_));
  connect(importa_, &QAbstractButton::clicked, this, [this] { importa(); });
  connect(rimuovi_, &QAbstractButton::clicked, this, [this] { rimuovi(); });

  auto* avviso = new Avviso;
  avviso->setObjectName("spazioColore.avviso");
  avviso_ = avviso;
  colonna_->aggiungi(avviso_);
  // Comes last because it touches the menu, the remove button, the button row and the notice,
  // which must all exist by then.
  mostra(c);
}

std::optional<QString> SceltaSpazioColore::avviso() const {
  if (avviso_->isHidden()) return std::nullopt;
  return avviso_->text();
}

// Replaces the entries and the fallback text together, and keeps fuoriElenco_ equal to what the
// menu was last given; mostra relies on that to skip needless updates.
void SceltaSpazioColore::aggiornaMenu(const OutputColorSpace& c) {
  const SpazioColore::Menu m = SpazioColore::menu(importati_, c);
  menu_->impostaVoci(voci(m), m.separaPrima);
  fuoriElenco_ = qs(m.testoFuoriElenco);
  menu_->impostaTestoFuoriElenco(fuoriElenco_);
}

void SceltaSpazioColore::mostra(const OutputColorSpace& c) {
  const bool conRimuovi = SpazioColore::mostraRimuovi(c, importati_);
  // Hidden equal to wanted means the two disagree: hidden (true) while it should show (true), or
  // the reverse. Only then is the button row asked to lay itself out again.
  if (rimuovi_->isHidden() == conRimuovi) {
    rimuovi_->setVisible(conRimuovi);
    bottoni_->updateGeometry();
  }
  if (qs(c.label()) != fuoriElenco_) {
    fuoriElenco_ = qs(c.label());
    menu_->impostaTestoFuoriElenco(fuoriElenco_);
  }
  const auto n = SpazioColore::notizia(errore_, c, importati_);
  // The text is set before the line is shown; without a notice the old text stays in the hidden
  // label, which is why avviso() checks for hiding first.
  if (n) avviso_->setText(qs(*n));
  ui::mostra(avviso_, n.has_value());
}

void SceltaSpazioColore::importa() {
  const std::vector<std::string> files = sceltaProfili_(window());
  if (files.empty()) return;  // cancelled: an earlier error line stays
  const auto esito = SpazioColore::importa(files);
  // Overwrites the earlier error even with nothing, so an import that reports no error clears the
  // old one.
  errore_ = esito.errore;
  importati_ = ProfiliImportati::elenco();
  // The menu is rebuilt for the coming choice before the binding is written, so a newly imported
  // profile already has its entry when the value changes. An import that yields no choice keeps
  // the current one.
  aggiornaMenu(esito.scelta.value_or(scelta_.valore()));
  if (esito.scelta) scelta_.imposta(*esito.scelta);
  mostra(scelta_.valore());
}

void SceltaSpazioColore::rimuovi() {
  // The profile to remove is read from the binding, so this must run before the choice goes back
  // to sRGB.
  ProfiliImportati::rimuovi(scelta_.valore());
  importati_ = ProfiliImportati::elenco();
  aggiornaMenu(OutputColorSpace::sRGB());
  scelta_.imposta(OutputColorSpace::sRGB());
  mostra(scelta_.valore());
}

}  // namespace zafolvi::ui
