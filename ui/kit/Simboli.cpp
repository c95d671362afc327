#include "ui/kit/Simboli.h"

#include <QPainter>
#include <array>

namespace zafolvi::ui {

namespace {
constexpr std::array<std::string_view, numeroSimboli> nomi{"chevron.down",
                                                           "photo",
                                                           "photo.on.rectangle.angled",
                                                           "checkmark.circle.fill",
                                                           "exclamationmark.triangle.fill",
                                                           "checkmark.circle",
                                                           "info.circle",
                                                           "line.3.horizontal",
                                                           "folder",
                                                           "arrow.triangle.2.circlepath.camera",
                                                           "play.fill",
                                                           "pause.fill",
                                                           "stop.fill",
                                                           "plus",
                                                           "trash",
                                                           "gearshape",
                                                           "arrow.down.circle.fill"};
}  // namespace

std::optional<Simbolo> simboloDaNome(std::string_view nome) {
  for (int i = 0; i < numeroSimboli; ++i)
    if (nomi[std::size_t(i)] == nome) return Simbolo(i);
  return std::nullopt;
}

std::string_view nomeSimbolo(Simbolo s) { return nomi[std::size_t(s)]; }

void disegnaSimbolo(QPainter& p, Simbolo, const QRectF& r, const QColor& colore) {
  // First cut: a placeholder square until the drawn symbols land.
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(colore, 1.5));
  const qreal s = std::min(r.width(), r.height()) * 0.7;
  p.drawRect(QRectF(r.center().x() - s / 2, r.center().y() - s / 2, s, s));
  p.restore();
}

}  // namespace zafolvi::ui
