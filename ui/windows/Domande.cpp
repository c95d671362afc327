/*
 * Builds the two real dialogs behind Domande, which diSistema() hands out as plain functions. Each
 * call creates its dialog on the stack, runs it modally with exec() and turns the outcome into a
 * value, so no dialog outlives its question. The file choice passes through DialogoAggiunta, which
 * gathers the paths in accept() for scegliFile() to read after exec() returns.
 */
#include "ui/windows/Domande.h"

#include <QAbstractItemView>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSortFilterProxyModel>

#include "platform/RawFile.h"

namespace zafolvi::ui {

namespace {

bool chiediConferma(QWidget* padre, const DomandaConferma& d) {
  QMessageBox box(padre);
  box.setIcon(QMessageBox::Question);
  box.setText(QString::fromStdString(d.titolo));
  box.setInformativeText(QString::fromStdString(d.messaggio));
  QPushButton* si = box.addButton(QString::fromStdString(d.conferma), QMessageBox::DestructiveRole);
  QPushButton* no = box.addButton(QString::fromStdString(d.annulla), QMessageBox::RejectRole);
  // Enter and Escape both land on the declining button, so the destructive answer takes a
  // deliberate choice.
  box.setDefaultButton(no);
  box.setEscapeButton(static_cast<QAbstractButton*>(no));
  box.exec();
  return box.clickedButton() == static_cast<QAbstractButton*>(si);
}

// Folders and files with a RAW extension, nothing else.
class SoloRaw : public QSortFilterProxyModel {
 protected:
  bool filterAcceptsRow(int riga, const QModelIndex& padre) const override {
    const auto* fs = qobject_cast<const QFileSystemModel*>(sourceModel());
    // With a source model of another type nothing is filtered, because there is no file path to
    // test.
    if (!fs) return true;
    const QModelIndex i = fs->index(riga, 0, padre);
    return fs->isDir(i) || platform::hasRawExtension(fs->filePath(i).toStdString());
  }
};

// Qt's own dialog in folder mode shows files too; with several rows
// selectable, its Choose button takes files and folders together. A double
// click still opens a folder.
class DialogoAggiunta : public QFileDialog {
 public:
  explicit DialogoAggiunta(QWidget* padre) : QFileDialog(padre) {
    // This comes first: the proxy model and the item views changed below belong to Qt's own
    // dialog, and a native one would ignore them.
    setOption(QFileDialog::DontUseNativeDialog);
    setFileMode(QFileDialog::Directory);
    setOption(QFileDialog::ShowDirsOnly, false);
    setProxyModel(new SoloRaw);
    for (auto* vista : findChildren<QAbstractItemView*>())
      vista->setSelectionMode(QAbstractItemView::ExtendedSelection);
  }

  std::vector<std::string> scelti;

  void accept() override {
    // accept() can run more than once per dialog, since it stays open when no selected path
    // exists; clearing drops the earlier attempt.
    scelti.clear();
    for (const QString& f : selectedFiles())
      if (QFileInfo::exists(f)) scelti.push_back(QFileInfo(f).absoluteFilePath().toStdString());
    // Calls QDialog's version, bypassing QFileDialog::accept() and its own handling of the
    // selection in folder mode.
    if (!scelti.empty()) QDialog::accept();
  }
};

std::optional<std::vector<std::string>> scegliFile(QWidget* padre) {
  DialogoAggiunta dialogo(padre);
  if (dialogo.exec() != QDialog::Accepted) return std::nullopt;
  return dialogo.scelti;
}

}  // namespace

Domande Domande::diSistema() { return {chiediConferma, scegliFile}; }

}  // namespace zafolvi::ui
