#pragma once
// A denoise strength row: a titled slider over 0…1 in steps of 0.05 showing
// the strength as a whole number 0…100.
//
//   new CursoreDenoise(L("Luminanza"), {[&] { return p.luminanza; },
//                                        [&](double v) { p.luminanza = v; }});
#include "ui/kit/CursoreConTitolo.h"

namespace zafolvi::ui {

class CursoreDenoise : public CursoreConTitolo {
  Q_OBJECT
 public:
  CursoreDenoise(const QString& titolo, Legame<double> valore, QWidget* parent = nullptr);
};

}  // namespace zafolvi::ui
