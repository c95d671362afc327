/*
 * Shows the updater's alerts as modal message boxes over the active window, mapping the clicked
 * button back to its position in the alert's list, and hands file paths to the system's file
 * revealer.
 */
#include "updater/Presentatore.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include "queue/Rivela.h"

namespace zafolvi {

namespace {

class PresentatoreQt : public Presentatore {
 public:
  int mostra(const Avviso& avviso) override {
    QWidget* finestra = QApplication::activeWindow();
    QMessageBox box(QMessageBox::Warning, QStringLiteral("ZAFolvi"), avviso.messaggio,
                    QMessageBox::NoButton, finestra);
    box.setInformativeText(avviso.informativo);
    QList<QAbstractButton*> pulsanti;
    // The list is still empty when the first role is chosen, so three texts give AcceptRole,
    // ActionRole, ActionRole.
    for (const QString& testo : avviso.pulsanti)
      pulsanti.push_back(box.addButton(
          testo, pulsanti.isEmpty() ? QMessageBox::AcceptRole : QMessageBox::ActionRole));
    // Without texts a plain OK button stands at index 0, so front() below has an element.
    if (pulsanti.isEmpty()) pulsanti.push_back(box.addButton(QMessageBox::Ok));
    box.setDefaultButton(qobject_cast<QPushButton*>(pulsanti.front()));
    box.raise();
    box.activateWindow();
    box.exec();
    // indexOf gives -1 when no listed button was clicked; that counts as 0, the default.
    const int scelto = static_cast<int>(pulsanti.indexOf(box.clickedButton()));
    return scelto < 0 ? 0 : scelto;
  }
  void mostraFile(const QString& percorso) override {
    rivelatoreDiSistema()->rivela({percorso.toStdString()});
  }
};

}  // namespace

std::shared_ptr<Presentatore> presentatoreDiSistema() { return std::make_shared<PresentatoreQt>(); }

}  // namespace zafolvi
