#pragma once
// Goldens of the widget suites, kept under the suite's goldens/ folder: the
// one switch that rewrites them all (ZAFOLVI_AGGIORNA_GOLDEN=1, as
// scripts/goldens sets it), the build folder where a mismatch leaves what was
// made, and goldens that are plain text.
#include <QString>
#include <string>

namespace zafolvi::test {

// Whether this run writes the goldens instead of comparing with them.
bool riscriviGolden();

// golden-falliti/ in the build folder, made if missing: what a failed
// comparison made goes there for a person to compare with the golden.
QString cartellaGoldenFalliti();

// Checks `testo` against the golden goldens/<nome>.txt of the suite (or
// writes it, see riscriviGolden). On a mismatch the text made is saved as
// golden-falliti/<nome>.txt.
void verificaGoldenTesto(const std::string& testo, const QString& nome);

}  // namespace zafolvi::test
