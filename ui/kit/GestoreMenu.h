#pragma once
// The one open in-window menu of the process: its rows, where it goes and
// which window's layer shows it. Opening writes everything and sets `aperto`
// last; closing clears only `aperto`, so a leaving panel keeps its rows.
// Opening while a menu is open replaces it (in the same window or another).
//
//   GestoreMenu::shared().apri(voci, CorniceInFinestra::di(pill));   // under a control
//   GestoreMenu::shared().apri(voci, GestoreMenu::shared().mouse);  // at the pointer
//   GestoreMenu::shared().chiudi();
//
// `mouse` is the last pointer location in the main window's coordinates: a
// plain member that the main window writes on every pointer move and that
// notifies nobody. Everything here lives on the main thread.
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

#include "ui/kit/VoceMenu.h"

namespace zafolvi::ui {

inline const QString finestraPrincipale = QStringLiteral("principale");
inline const QString finestraImpostazioni = QStringLiteral("impostazioni");

class GestoreMenu : public QObject {
  Q_OBJECT
 public:
  static GestoreMenu& shared();
  // A model of its own (tests); windows use shared().
  explicit GestoreMenu(QObject* parent = nullptr);

  const std::vector<VoceMenu>& voci() const { return voci_; }
  bool aperto() const { return aperto_; }
  QPointF punto() const { return punto_; }
  std::optional<QRectF> ancora() const { return ancora_; }
  double larghezzaMinima() const { return larghezzaMinima_; }
  QString finestra() const { return finestra_; }
  // Open for the layer of window `chiave`.
  bool apertoPer(const QString& chiave) const { return aperto_ && finestra_ == chiave; }

  QPointF mouse;

  // Under the anchor `sotto` (window coordinates): 6 below it, left-aligned,
  // at least as wide.
  void apri(std::vector<VoceMenu> voci, const QRectF& sotto,
            const QString& finestra = finestraPrincipale);
  // With its top-left corner at `a`, at least 200 wide.
  void apri(std::vector<VoceMenu> voci, const QPointF& a,
            const QString& finestra = finestraPrincipale);
  void chiudi();
  // Closes, then runs the row's action (a row whose action opens another
  // menu works). Inactive rows, titles and separators do nothing.
  void scegli(const VoceMenu& voce);

 signals:
  // Any observable value changed (opening, closing).
  void cambiato();

 private:
  std::vector<VoceMenu> voci_;
  bool aperto_ = false;
  QPointF punto_;
  std::optional<QRectF> ancora_;
  double larghezzaMinima_ = 200;
  QString finestra_ = finestraPrincipale;
};

}  // namespace zafolvi::ui
