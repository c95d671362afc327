/*
 * Drives the running application through a fixed sequence and records it as PNG files and lines on
 * standard output. The first paint of the main window starts Driver; it waits for the thumbnails,
 * walks through four theme and language pairs, converts the queue and closes the windows. Every
 * wait is a timer on the event loop and each step starts the next one, because a blocking wait
 * would stop the very layout and painting being photographed. A wait that runs out of time ends
 * the application with exit code 3.
 */
#include "ui/windows/Schermate.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "core/Lingua.h"
#include "platform/Defaults.h"
#include "platform/Environment.h"
#include "queue/QueueModel.h"
#include "ui/kit/Aspetto.h"
#include "ui/windows/Applicazione.h"
#include "ui/windows/BarraStrumenti.h"
#include "ui/windows/Finestre.h"
#include "ui/windows/PulsanteConverti.h"
#include "ui/windows/RegoleFinestre.h"
#include "ui/windows/ServizioAnteprime.h"
#include "ui/windows/VistaImpostazioni.h"

namespace zafolvi::ui {

namespace {

void riporta(const std::string& riga) {
  // Flushed line by line, so a reader on a pipe sees progress at once and keeps the lines if the
  // process ends abruptly.
  std::fprintf(stdout, "%s\n", riga.c_str());
  std::fflush(stdout);
}

// Runs `passo` once `condizione` holds, checking at once and then every
// 20 ms; gives up (and says so) after `limite` ms. The timer holding the
// check goes as soon as it is done.
void quando(std::function<bool()> condizione, std::function<void()> passo, int limite = 60000) {
  // The application owns the timer, so a pending wait goes away with it.
  auto* prova = new QTimer(QCoreApplication::instance());
  QElapsedTimer orologio;
  orologio.start();
  // Captured by value, since the check outlives this call; the copied clock was already started
  // and keeps its start time.
  QObject::connect(prova, &QTimer::timeout, prova, [=] {
    // The first tick comes with interval 0, on the next turn of the event loop; later ones are 20
    // ms apart.
    prova->setInterval(20);
    if (condizione()) {
      // deleteLater acts only when control returns to the event loop, so the timer is stopped
      // first to rule out another tick. The deferred deletion also keeps this lambda and its
      // captures alive while passo runs.
      prova->stop();
      prova->deleteLater();
      return passo();
    }
    // Tested after the condition, so a condition that comes true on the last tick still counts.
    if (orologio.elapsed() > limite) {
      prova->stop();
      prova->deleteLater();
      riporta("schermate: tempo scaduto");
      QApplication::exit(3);
    }
  });
  prova->start(0);
}

// The window as the display shows it.
void fotografa(QWidget* w, const std::string& percorso) {
  QPixmap foto = w->screen()->grabWindow(w->winId());
  // Where the screen cannot be grabbed, the widget renders itself into the picture instead.
  if (foto.isNull()) foto = w->grab();
  if (!foto.save(QString::fromStdString(percorso))) riporta("schermate: non salvata " + percorso);
}

// Press and release at the button's middle, as a pointer would.
void clicca(QWidget* w) {
  const QPointF centro = QRectF(w->rect()).center();
  const QPointF globale = w->mapToGlobal(centro);
  QMouseEvent giu(QEvent::MouseButtonPress, centro, globale, Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
  QMouseEvent su(QEvent::MouseButtonRelease, centro, globale, Qt::LeftButton, Qt::NoButton,
                 Qt::NoModifier);
  // sendEvent delivers synchronously, so whatever the button does directly on a click has happened
  // when this function returns.
  QCoreApplication::sendEvent(w, &giu);
  QCoreApplication::sendEvent(w, &su);
}

// Runs the sequence as a chain: eventFilter, inizia, prossimaVista for indices 0 to 3, then
// converti. Being the context object of its timers and connections, it takes the pending ones with
// it when it is destroyed.
class Driver : public QObject {
 public:
  Driver(Applicazione& a, std::string cartella)
      : QObject(&a), app_(a), cartella_(std::move(cartella)) {
    app_.principale()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint && !dipinta_) {
      dipinta_ = true;
      // One paint is enough; the filter returns false throughout, so the window still handles the
      // event itself.
      o->removeEventFilter(this);
      // After this paint has reached the display.
      QTimer::singleShot(0, this, [this] {
        if (const auto avvio = platform::envNumber("ZAFOLVI_AVVIO_NS")) {
          // The variable holds nanoseconds since the epoch: a start at 4.2e9 and a clock at 5000
          // ms give (5e9 - 4.2e9) / 1e6 = 800 ms.
          const double ms = (double(QDateTime::currentMSecsSinceEpoch()) * 1e6 - *avvio) / 1e6;
          riporta("avvio: primo disegno dopo " + std::to_string(int(ms)) + " ms");
        }
        inizia();
      });
    }
    return false;
  }

 private:
  void inizia() {
    app_.principale()->move(0, 0);
    app_.apriImpostazioni();
    // Placed side by side, so neither window covers the other in a grab of the screen.
    app_.impostazioni()->move(app_.principale()->frameGeometry().right() + 20, 0);
    // Once every row's thumbnail has arrived, so the photographs show them.
    quando(
        [this] {
          const auto& items = app_.model().items();
          // The size test matters because all_of is true for an empty list. A failed thumbnail
          // counts as settled, otherwise one unreadable file would hold the run until the time
          // limit.
          return items.size() >= 4 && std::all_of(items.begin(), items.end(), [](const auto& i) {
                   const auto s = ServizioAnteprime::condiviso().stato(i.url);
                   return s == ServizioAnteprime::Stato::pronta ||
                          s == ServizioAnteprime::Stato::fallita;
                 });
        },
        [this] { prossimaVista(0); });
  }

  void prossimaVista(std::size_t i) {
    static const std::pair<const char*, const char*> viste[] = {
        {"scuro", "it"}, {"zandoro", "it"}, {"zandoro", "en"}, {"scuro", "en"}};
    if (i == std::size(viste)) return converti();
    const auto [tema, lingua] = viste[i];
    auto& store = app_.store();
    store.set(Aspetti::key, std::string(tema));
    // Must be read before the new language is stored below. The second and fourth views repeat the
    // language of the view before them, so no rebuild is awaited there.
    const bool cambia = store.text(Lingua::key).value_or("") != lingua;
    // Cleared before the language is written, so that a rebuild during the write itself is not
    // lost.
    ricostruite_ = false;
    // The connection is known only after connect returns, yet the lambda has to drop it; the
    // shared holder lets it read the handle later.
    auto conn = std::make_shared<QMetaObject::Connection>();
    *conn = connect(&app_, &Applicazione::ricostruite, this, [this, conn] {
      ricostruite_ = true;
      disconnect(*conn);
    });
    QElapsedTimer t;
    t.start();
    store.set(Lingua::key, std::string(lingua));
    quando([this, cambia] { return !cambia || ricostruite_; },
           [this, i, tema, lingua, cambia, t] {
             if (cambia)
               riporta("cambio lingua: " + std::to_string(t.elapsed()) + " ms con " +
                       std::to_string(app_.model().items().size()) + " file");
             // Let layout and painting settle before photographing.
             QTimer::singleShot(400, this, [this, i, tema, lingua] {
               // For the third view this gives zandoro-en.png, so the main window is saved as
               // principale-zandoro-en.png.
               const std::string suffisso = std::string(tema) + "-" + lingua + ".png";
               fotografa(app_.principale(), cartella_ + "/principale-" + suffisso);
               // A tab switch needs turns of the event loop to be laid out and painted, hence the
               // pause before each photograph. The nesting keeps the order strict, as all tabs
               // share one window.
               app_.impostazioni()->contenuto()->mostraScheda(Scheda::generale);
               QTimer::singleShot(200, this, [this, i, suffisso] {
                 fotografa(app_.impostazioni(), cartella_ + "/impostazioni-generale-" + suffisso);
                 app_.impostazioni()->contenuto()->mostraScheda(Scheda::informazioni);
                 QTimer::singleShot(200, this, [this, i, suffisso] {
                   fotografa(app_.impostazioni(),
                             cartella_ + "/impostazioni-informazioni-" + suffisso);
                   app_.impostazioni()->contenuto()->mostraScheda(Scheda::aggiornamenti);
                   QTimer::singleShot(200, this, [this, i, suffisso] {
                     fotografa(app_.impostazioni(),
                               cartella_ + "/impostazioni-aggiornamenti-" + suffisso);
                     // Called from the innermost step, so the theme and language change only after
                     // the last photograph of this view.
                     prossimaVista(i + 1);
                   });
                 });
               });
             });
           });
  }

  void converti() {
    auto& model = app_.model();
    // Goes through the button instead of calling the model, so the button's own wiring is
    // exercised too.
    clicca(app_.principale()->contenuto()->barra()->converti());
    riporta(std::string("conversione avviata: ") + (model.isRunning() ? "sì" : "no"));
    // The toolbar and the status row of a run, when it lasts long enough.
    QTimer::singleShot(300, this, [this, &model] {
      // A run that ends within 300 ms leaves no such picture.
      if (model.isRunning()) fotografa(app_.principale(), cartella_ + "/principale-in-corso.png");
    });
    // Allows 15 minutes (900000 ms) in place of the default 60 seconds. If no run started, the
    // condition holds at the first check and the results are still printed.
    quando([&model] { return !model.isRunning(); },
           [this, &model] {
             QTimer::singleShot(300, this, [this, &model] {
               fotografa(app_.principale(), cartella_ + "/principale-dopo.png");
               for (const auto& item : model.items())
                 riporta("file: " + item.name() + " | " + label(item.status) + " | " +
                         item.outputURL.value_or(""));
               QApplication::closeAllWindows();
             });
           },
           15 * 60 * 1000);
  }

  Applicazione& app_;
  std::string cartella_;
  bool dipinta_ = false;
  bool ricostruite_ = false;
};

}  // namespace

void avviaSchermate(Applicazione& applicazione, const std::string& cartella) {
  new Driver(applicazione, cartella);  // owned by the application
}

}  // namespace zafolvi::ui
