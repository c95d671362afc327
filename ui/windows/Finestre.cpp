#include "ui/windows/Finestre.h"

#include <QApplication>
#include <QMenuBar>
#include <QShortcut>
#include <QVBoxLayout>

#include "core/Lingua.h"
#include "queue/QueueModel.h"
#include "ui/windows/Collegamenti.h"
#include "ui/windows/RegoleFinestre.h"
#include "ui/windows/VistaImpostazioni.h"

namespace zafolvi::ui {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// The old content leaves after the current event: its own handlers may be
// on the stack right now. Until then it stays a hidden child of its window,
// so a window closed (or an application ended) first takes it along, never
// leaving it behind the queue model it reads.
void congeda(QWidget* vecchio, QWidget* finestra) {
  if (!vecchio) return;
  vecchio->hide();
  if (vecchio->parentWidget() != finestra) vecchio->setParent(finestra);
  vecchio->deleteLater();
}

// Ctrl+W and Ctrl+Q whatever the desktop's key scheme (some have no Quit key).
QKeySequence tastoChiudi() { return QKeySequence(Qt::CTRL | Qt::Key_W); }
QKeySequence tastoEsci() { return QKeySequence(Qt::CTRL | Qt::Key_Q); }

}  // namespace

FinestraPrincipale::FinestraPrincipale(QueueModel& model, ContentView::Servizi servizi,
                                       QWidget* padre)
    : QMainWindow(padre), model_(model), servizi_(std::move(servizi)) {
  setObjectName(QStringLiteral("principale"));
  setAttribute(Qt::WA_DeleteOnClose);
  connect(&model_, &QueueModel::itemsChanged, this, &FinestraPrincipale::aggiornaTitolo);
  costruisci();
  resize(1280, 780 + menuBar()->sizeHint().height());
}

void FinestraPrincipale::ricostruisci() {
  ContentView* vecchio = contenuto_;
  takeCentralWidget();
  congeda(vecchio, this);
  costruisci();
}

void FinestraPrincipale::costruisci() {
  contenuto_ = new ContentView(model_, servizi_, this);
  connect(contenuto_, &ContentView::impostazioniChieste, this,
          &FinestraPrincipale::impostazioniChieste);
  setCentralWidget(contenuto_);

  auto* barra = new QMenuBar(this);
  setMenuBar(barra);  // the old bar, if any, goes with its menus
  QMenu* file = barra->addMenu(q(T("&File", "&File")));
  QAction* aggiungi = file->addAction(q(L("Aggiungi file o cartelle RAW") + "…"));
  aggiungi->setShortcut(QKeySequence::Open);
  aggiungi->setEnabled(!model_.isRunning());
  connect(aggiungi, &QAction::triggered, this, [this] {
    if (contenuto_) contenuto_->aggiungiFile();
  });
  connect(&model_, &QueueModel::isRunningChanged, aggiungi,
          [this, aggiungi] { aggiungi->setEnabled(!model_.isRunning()); });
  QAction* impostazioni = file->addAction(q(L("Impostazioni") + "…"));
  impostazioni->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
  connect(impostazioni, &QAction::triggered, this, &FinestraPrincipale::impostazioniChieste);
  file->addSeparator();
  QAction* chiudi = file->addAction(q(T("Chiudi", "Close")));
  chiudi->setShortcut(tastoChiudi());
  connect(chiudi, &QAction::triggered, this, &QWidget::close);
  QAction* esci = file->addAction(q(T("Esci da ZAFolvi", "Quit ZAFolvi")));
  esci->setShortcut(tastoEsci());
  connect(esci, &QAction::triggered, qApp, &QApplication::closeAllWindows);

  QMenu* aiuto = barra->addMenu(q(T("&Aiuto", "&Help")));
  connect(aiuto->addAction(q(Collegamenti::voceSito())), &QAction::triggered, this,
          [] { Collegamenti::apriSito(); });
  connect(aiuto->addAction(q(Collegamenti::voceAssistenza())), &QAction::triggered, this,
          [] { Collegamenti::scriviAssistenza(); });
  aggiornaTitolo();
}

void FinestraPrincipale::aggiornaTitolo() {
  setWindowTitle(q(titoloFinestra(model_.items().size())));
}

FinestraImpostazioni::FinestraImpostazioni(platform::Defaults& store, QWidget* padre)
    : QWidget(padre, Qt::Window), store_(store) {
  setObjectName(QStringLiteral("impostazioni"));
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(560, 560);
  auto* colonna = new QVBoxLayout(this);
  colonna->setContentsMargins(0, 0, 0, 0);
  // The menu bar's Close and Quit, which live in the main window, work here
  // too.
  auto* chiudi = new QShortcut(tastoChiudi(), this);
  connect(chiudi, &QShortcut::activated, this, &QWidget::close);
  auto* esci = new QShortcut(tastoEsci(), this);
  connect(esci, &QShortcut::activated, qApp, &QApplication::closeAllWindows);
  ricostruisci();
}

VistaImpostazioni* FinestraImpostazioni::contenuto() const { return contenuto_; }

void FinestraImpostazioni::ricostruisci() {
  VistaImpostazioni* vecchio = contenuto_;
  if (vecchio) layout()->removeWidget(vecchio);
  congeda(vecchio, this);
  contenuto_ = new VistaImpostazioni(store_, this);
  layout()->addWidget(contenuto_);
  setWindowTitle(q(L("Impostazioni")));
}

}  // namespace zafolvi::ui
