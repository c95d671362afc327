/*
 * Builds a denoise row whose text callback copies only the binding's reader and formats 0.0 when
 * that is empty.
 */
#include "ui/kit/CursoreDenoise.h"

#include "ui/kit/TestiCursori.h"

namespace zafolvi::ui {

CursoreDenoise::CursoreDenoise(const QString& titolo, Legame<double> valore, QWidget* parent)
    : CursoreConTitolo(
          titolo, [leggi = valore.leggi] { return testoDenoise(leggi ? leggi() : 0.0); }, valore, 0,
          1, 0.05, parent) {}

}  // namespace zafolvi::ui
