#include "ui/kit/Aspetto.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>
#include <QWidget>

#include "core/Lingua.h"
#include "platform/Defaults.h"

namespace zafolvi::ui {

const std::vector<Aspetto>& Aspetti::tutti() {
  static const std::vector<Aspetto> v{Aspetto::scuro, Aspetto::zandoro};
  return v;
}

std::optional<Aspetto> Aspetti::daTesto(const std::string& raw) {
  if (raw == "scuro") return Aspetto::scuro;
  if (raw == "zandoro") return Aspetto::zandoro;
  return std::nullopt;
}

std::string Aspetti::testo(Aspetto a) { return a == Aspetto::scuro ? "scuro" : "zandoro"; }

std::string Aspetti::nome(Aspetto a) { return a == Aspetto::scuro ? L("Scuro") : L("Chiaro"); }

Schema Aspetti::schema(Aspetto a) { return a == Aspetto::scuro ? Schema::scuro : Schema::chiaro; }

Aspetto Aspetti::letto(const platform::Defaults& store) {
  const auto t = store.text(key);
  return t ? daTesto(*t).value_or(Aspetto::scuro) : Aspetto::scuro;
}

QColor Aspetti::veloZandoro() { return QColor::fromRgbF(0, 0, 0, 0.055f); }

namespace {
platform::Defaults* store_ = nullptr;
int token_ = 0;
Aspetto corrente_ = Aspetto::scuro;
}  // namespace

void Tema::avvia(platform::Defaults* store) {
  if (store_ && token_) store_->unobserve(token_);
  store_ = store ? store : &platform::Defaults::standard();
  // Observers run on the thread that changed the value: hop to the GUI thread.
  token_ = store_->observe(Aspetti::key, [](const std::string&) {
    if (auto* app = QCoreApplication::instance())
      QMetaObject::invokeMethod(
          app, [] { Tema::aggiorna(); }, Qt::QueuedConnection);
  });
  aggiorna();
}

Aspetto Tema::aspetto() { return corrente_; }

Schema Tema::schema() { return Aspetti::schema(corrente_); }

void Tema::aggiorna() {
  if (store_) corrente_ = Aspetti::letto(*store_);
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (!app) return;
  const Schema s = schema();
  app->setStyle(QStyleFactory::create("Fusion"));
  QPalette p;
  p.setColor(QPalette::Window, Rilievo::sfondo.in(s));
  p.setColor(QPalette::Base, Rilievo::sfondo.in(s));
  p.setColor(QPalette::AlternateBase, Rilievo::nota.in(s));
  p.setColor(QPalette::Button, Rilievo::sfondo.in(s));
  p.setColor(QPalette::WindowText, Rilievo::testo.in(s));
  p.setColor(QPalette::Text, Rilievo::testo.in(s));
  p.setColor(QPalette::ButtonText, Rilievo::testo.in(s));
  p.setColor(QPalette::ToolTipBase, Rilievo::nota.in(s));
  p.setColor(QPalette::ToolTipText, Rilievo::testo.in(s));
  p.setColor(QPalette::PlaceholderText, Rilievo::tenue.in(s));
  p.setColor(QPalette::Highlight, zaOrange(s));
  p.setColor(QPalette::HighlightedText, QColor(Qt::white));
  p.setColor(QPalette::Link, zaOrange(s));
  p.setColor(QPalette::Light, Rilievo::luce.in(s));
  p.setColor(QPalette::Dark, Rilievo::ombra.in(s));
  p.setColor(QPalette::Mid, Rilievo::bordo.in(s));
  p.setColor(QPalette::Disabled, QPalette::WindowText, Rilievo::tenue.in(s));
  p.setColor(QPalette::Disabled, QPalette::Text, Rilievo::tenue.in(s));
  p.setColor(QPalette::Disabled, QPalette::ButtonText, Rilievo::tenue.in(s));
  app->setPalette(p);
  for (QWidget* w : QApplication::allWidgets()) w->update();
}

}  // namespace zafolvi::ui
