#pragma once
// The gallery's pages. Each is a name (the PNG file's stem) and a function
// that builds the page for a scheme's widget; the program paints every page in both
// schemes at ratios 1 and 2. A new page is one line in pagine().
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "ui/kit/Rilievo.h"

namespace zafolvi::galleria {

struct Pagina {
  QString nome;
  std::function<QWidget*(ui::Schema)> costruisci;
};

const std::vector<Pagina>& pagine();

QWidget* paginaSuperfici(ui::Schema schema);
QWidget* paginaRiquadro(ui::Schema schema);
QWidget* paginaSimboli(ui::Schema schema);
QWidget* paginaLogo(ui::Schema schema);
QWidget* paginaVelo(ui::Schema schema);
QWidget* paginaBottoni(ui::Schema schema);
QWidget* paginaInterruttori(ui::Schema schema);
QWidget* paginaCursori(ui::Schema schema);
QWidget* paginaSegmenti(ui::Schema schema);
QWidget* paginaCampi(ui::Schema schema);
QWidget* paginaMenu(ui::Schema schema);
QWidget* paginaRighe(ui::Schema schema);

}  // namespace zafolvi::galleria
