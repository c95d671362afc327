#pragma once
// How far the surfaces of the kit's controls lie inside their widgets, so a
// column can line every surface up with the text rows around it.
#include <QMargins>

#include "ui/kit/BottoneRilievo.h"
#include "ui/kit/CursoreConTitolo.h"
#include "ui/kit/RegolazioneFacoltativa.h"
#include "ui/kit/SegmentiRilievo.h"
#include "ui/windows/ColonnaRilievo.h"

namespace zafolvi::ui::Ombre {

inline ColonnaRilievo::Ombra intorno(int m) {
  return [m] { return QMargins(m, m, m, m); };
}
inline ColonnaRilievo::Ombra di(const BottoneRilievo* b) { return intorno(b->margine()); }
inline ColonnaRilievo::Ombra di(const SegmentiBase* s) { return intorno(s->margine()); }
// Title and track share the slider's side margin; the track keeps it below too.
inline ColonnaRilievo::Ombra di(const CursoreConTitolo* c) {
  return [c] {
    const int m = c->cursore()->margine();
    return QMargins(m, 0, m, m);
  };
}
// The segments at the trailing end, and the slider below them while on.
inline ColonnaRilievo::Ombra di(const RegolazioneFacoltativa* r) {
  return [r] {
    const int s = r->segmenti()->margine();
    const bool on = !r->testoValore().isEmpty();
    return QMargins(0, s, s, on ? r->cursore()->margine() : s);
  };
}

}  // namespace zafolvi::ui::Ombre
