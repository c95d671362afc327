#include "ui/windows/ContentView.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWindow>

#include "core/Lingua.h"
#include "queue/QueueModel.h"
#include "ui/kit/GestoreMenu.h"
#include "ui/kit/StratoMenu.h"
#include "ui/windows/BarraStrumenti.h"
#include "ui/windows/FileDaAprire.h"
#include "ui/windows/ListaCoda.h"
#include "ui/windows/PannelloImpostazioni.h"
#include "ui/windows/PulsanteConverti.h"
#include "ui/windows/RegoleFinestre.h"
#include "ui/windows/RigaDiStato.h"
#include "updater/BannerAggiornamento.h"
#include "updater/ControlloAggiornamenti.h"

namespace zafolvi::ui {

namespace {

// A 1-point rule in the border colour.
class Regola : public QWidget {
 public:
  Regola(Qt::Orientation o, QWidget* padre) : QWidget(padre) {
    if (o == Qt::Vertical)
      setFixedWidth(1);
    else
      setFixedHeight(1);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), Rilievo::bordo.per(this));
  }
};

// The local files a drag carries; nothing for other content.
std::vector<std::string> fileTrascinati(const QMimeData* dati) {
  std::vector<std::string> file;
  if (!dati || !dati->hasUrls()) return file;
  for (const QUrl& u : dati->urls())
    if (u.isLocalFile()) file.push_back(u.toLocalFile().toStdString());
  return file;
}

}  // namespace

ContentView::ContentView(QueueModel& model, Servizi servizi, QWidget* padre)
    : QWidget(padre), model_(model), servizi_(std::move(servizi)) {
  setAcceptDrops(true);
  setMinimumSize(1040, 560);

  auto* colonna = new QVBoxLayout(this);
  colonna->setContentsMargins(0, 0, 0, 0);
  colonna->setSpacing(0);
  barra_ = new BarraStrumenti(model_, this);
  colonna->addWidget(barra_);
  // The update banner's place; it takes no room while no update is known.
  colonna->addWidget(new BannerAggiornamento(ControlloAggiornamenti::shared(), this));

  auto* corpo = new QHBoxLayout;
  corpo->setSpacing(0);
  // The list opens its menus in this window's layer by itself.
  auto* lista = new ListaCoda(model_, this);
  connect(this, &ContentView::dropTargetedChanged, lista, &ListaCoda::setDropTargeted);
  pannello_ = new PannelloImpostazioni(model_, this);
  corpo->addWidget(lista, 1);
  corpo->addWidget(new Regola(Qt::Vertical, this));
  corpo->addWidget(pannello_);
  colonna->addLayout(corpo, 1);
  colonna->addWidget(new Regola(Qt::Horizontal, this));
  riga_ = new RigaDiStato(model_, this);
  colonna->addWidget(riga_);

  connect(barra_, &BarraStrumenti::stopChiesto, this, &ContentView::chiediStop);
  connect(barra_, &BarraStrumenti::aggiuntaChiesta, this, &ContentView::aggiungiFile);
  connect(barra_, &BarraStrumenti::impostazioniChieste, this, &ContentView::impostazioniChieste);
  connect(&FileDaAprire::condiviso(), &FileDaAprire::avviso, this,
          &ContentView::prendiFileInAttesa);

  // Return is the window's one shortcut of its own: the Convert button.
  for (int tasto : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
    auto* s = new QShortcut(QKeySequence(tasto), this);
    s->setContext(Qt::WindowShortcut);
    connect(s, &QShortcut::activated, this, [this] {
      if (barra_->converti()->isEnabled()) barra_->converti()->click();
    });
  }
  qApp->installEventFilter(this);
  // Over everything, banner and status row included.
  new StratoMenu(this);
}

ContentView::~ContentView() { qApp->removeEventFilter(this); }

void ContentView::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (mostrata_) return;
  mostrata_ = true;
  // After the first painting: files opened before the window existed, then
  // the update checks, in this order.
  QMetaObject::invokeMethod(
      this,
      [this] {
        prendiFileInAttesa();
        if (servizi_.avviaAggiornamenti) servizi_.avviaAggiornamenti();
      },
      Qt::QueuedConnection);
}

void ContentView::prendiFileInAttesa() {
  auto file = FileDaAprire::prendi();
  if (!file.empty()) model_.add(file);
}

void ContentView::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  pannello_->setFixedWidth(int(std::lround(larghezzaPannello(width()))));
}

void ContentView::impostaDropTargeted(bool v) {
  if (v == dropTargeted_) return;
  dropTargeted_ = v;
  emit dropTargetedChanged(v);
}

void ContentView::dragEnterEvent(QDragEnterEvent* e) {
  if (fileTrascinati(e->mimeData()).empty()) return e->ignore();
  e->acceptProposedAction();
  impostaDropTargeted(true);
}

void ContentView::dragMoveEvent(QDragMoveEvent* e) {
  // The highlight follows the drag during a run too; only the drop is refused.
  if (model_.isRunning())
    e->ignore();
  else
    e->acceptProposedAction();
}

void ContentView::dragLeaveEvent(QDragLeaveEvent* e) {
  impostaDropTargeted(false);
  e->accept();
}

void ContentView::dropEvent(QDropEvent* e) {
  impostaDropTargeted(false);
  if (model_.isRunning()) return e->ignore();
  e->acceptProposedAction();
  // Each item is added by its own call, after the drop has returned to the
  // source, so a large folder never holds the drag up.
  for (auto& f : fileTrascinati(e->mimeData()))
    QMetaObject::invokeMethod(
        &model_, [m = &model_, f] { m->add({f}); }, Qt::QueuedConnection);
}

bool ContentView::eventFilter(QObject* o, QEvent* e) {
  // Every pointer move over the window, whichever child is under it; when the
  // pointer leaves, the last location stays.
  if (e->type() == QEvent::MouseMove && o->isWindowType() && window()->windowHandle() == o)
    GestoreMenu::shared().mouse = mapFromGlobal(static_cast<QMouseEvent*>(e)->globalPosition());
  return false;
}

void ContentView::chiediStop() {
  const DomandaConferma d{L("Interrompere la conversione?"),
                          L("Il file in lavorazione viene completato, gli altri restano da "
                            "convertire."),
                          L("Interrompi"), L("Continua")};
  QueueModel* model = &model_;
  if (servizi_.domande.conferma(window(), d)) model->stop();
}

void ContentView::aggiungiFile() {
  QueueModel* model = &model_;
  if (auto scelti = servizi_.domande.sceltaFile(window()); scelti && !scelti->empty())
    model->add(*scelti);
}

}  // namespace zafolvi::ui
