/*
 * Maps the stored appearance setting to a scheme and applies it to the whole application.
 * Tema::avvia() starts watching the setting and applies it once; each later change is queued to
 * the application's thread, where aggiorna() reads the value again, then refreshes style, palette
 * and widgets. The store, the observer's token and the current appearance are shared by all of
 * Tema.
 */
#include "ui/kit/Aspetto.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QToolTip>
#include <QWidget>

#include "core/Lingua.h"
#include "platform/Defaults.h"

namespace zafolvi::ui {

const std::vector<Aspetto>& Aspetti::tutti() {
  static const std::vector<Aspetto> v{Aspetto::scuro, Aspetto::zandoro};
  return v;
}

// The inverse of testo(). Other strings give nullopt, leaving the fallback to the caller.
std::optional<Aspetto> Aspetti::daTesto(const std::string& raw) {
  if (raw == "scuro") return Aspetto::scuro;
  if (raw == "zandoro") return Aspetto::zandoro;
  return std::nullopt;
}

std::string Aspetti::testo(Aspetto a) { return a == Aspetto::scuro ? "scuro" : "zandoro"; }

std::string Aspetti::nome(Aspetto a) { return a == Aspetto::scuro ? L("Scuro") : L("Chiaro"); }

Schema Aspetti::schema(Aspetto a) { return a == Aspetto::scuro ? Schema::scuro : Schema::chiaro; }

// A missing setting and an unrecognized text both end in `scuro`.
Aspetto Aspetti::letto(const platform::Defaults& store) {
  const auto t = store.text(key);
  return t ? daTesto(*t).value_or(Aspetto::scuro) : Aspetto::scuro;
}

QColor Aspetti::veloZandoro() { return QColor::fromRgbF(0, 0, 0, 0.055f); }

QPalette paletteQt(Schema s) {
  struct Ruolo {
    QPalette::ColorRole ruolo;
    const ColoreRilievo& colore;
  };
  const Ruolo attivi[] = {
      {QPalette::Window, Rilievo::sfondo},     {QPalette::Base, Rilievo::sfondo},
      {QPalette::Button, Rilievo::sfondo},     {QPalette::AlternateBase, Rilievo::nota},
      {QPalette::WindowText, Rilievo::testo},  {QPalette::Text, Rilievo::testo},
      {QPalette::ButtonText, Rilievo::testo},  {QPalette::ToolTipBase, Rilievo::nota},
      {QPalette::ToolTipText, Rilievo::testo}, {QPalette::PlaceholderText, Rilievo::tenue},
      {QPalette::BrightText, Rilievo::rosso},  {QPalette::Light, Rilievo::luce},
      {QPalette::Midlight, Rilievo::luce},     {QPalette::Dark, Rilievo::ombra},
      {QPalette::Shadow, Rilievo::ombra},      {QPalette::Mid, Rilievo::bordo},
  };
  QPalette p;
  // setColor() without a group sets the active, inactive and disabled colours at once, so the
  // Disabled overrides further down must come after it.
  for (const auto& r : attivi) p.setColor(r.ruolo, r.colore.in(s));
  for (auto r : {QPalette::Highlight, QPalette::Link, QPalette::LinkVisited})
    p.setColor(r, zaOrange(s));
  p.setColor(QPalette::HighlightedText, QColor(Qt::white));
  for (auto r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(QPalette::Disabled, r, Rilievo::tenue.in(s));
  p.setColor(QPalette::Disabled, QPalette::Highlight, Rilievo::nota.in(s));
  return p;
}

// Without the veil the stored choice is ignored and the result is `scuro`.
Aspetto aspettoDelVelo(Aspetto memorizzato, bool velo) {
  return velo ? memorizzato : Aspetto::scuro;
}

bool veloSteso(Aspetto a) { return a == Aspetto::zandoro; }

namespace {
platform::Defaults* store_ = nullptr;
// 0 stands for no observer; ferma() unregisters only when this is nonzero.
int token_ = 0;
Aspetto corrente_ = Aspetto::scuro;
}  // namespace

void Tema::avvia(platform::Defaults* store) {
  // Stopping first removes an earlier observer, so calling avvia() again never leaves two
  // registered. A null `store` selects the standard one.
  ferma();
  store_ = store ? store : &platform::Defaults::standard();
  // Observers run on the thread that changed the value: hop to the GUI thread.
  token_ = store_->observe(Aspetti::key, [](const std::string&) {
    // The text passed to the observer is ignored: the queued call reads the store when it runs, so
    // after several quick changes the latest value wins. Without an application object nothing is
    // queued.
    if (auto* app = QCoreApplication::instance())
      QMetaObject::invokeMethod(
          app, [] { Tema::aggiorna(); }, Qt::QueuedConnection);
  });
  aggiorna();
}

void Tema::ferma() {
  if (store_ && token_) store_->unobserve(token_);
  store_ = nullptr;
  token_ = 0;
}

Aspetto Tema::aspetto() { return corrente_; }

Schema Tema::schema() { return Aspetti::schema(corrente_); }

void Tema::aggiorna() {
  // After ferma() there is no store, and the last appearance read stays in force.
  if (store_) corrente_ = Aspetti::letto(*store_);
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (!app) return;
  const Schema s = schema();
  // Setting a style makes Qt polish every widget again, so it is done only when Fusion is not
  // already in use.
  if (app->style()->name().compare("fusion", Qt::CaseInsensitive) != 0)
    app->setStyle(QStyleFactory::create("Fusion"));
  const QPalette p = paletteQt(s);
  app->setPalette(p);
  QToolTip::setPalette(p);
  // Widgets that pick their colours from the scheme while painting need a repaint of their own,
  // whatever the palette change triggers.
  for (QWidget* w : QApplication::allWidgets()) w->update();
}

}  // namespace zafolvi::ui
