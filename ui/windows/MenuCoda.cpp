/*
 * Builds the rows of the two queue menus from the items' current state and carries out the action
 * a row names. The builders are pure functions: they read the items and flags passed in and return
 * fresh rows, so a menu already built doesn't follow later changes. Only `esegui` touches the
 * model, with the ids its caller hands over.
 */
#include "ui/windows/MenuCoda.h"

#include <algorithm>

#include "core/Lingua.h"
#include "queue/QueueModel.h"

namespace zafolvi::ui {
namespace {

using Tipo = RigaMenuCoda::Tipo;
using TipoAzione = AzioneCoda::Tipo;

// Both menus list the modes in this order, so a mode added here appears in each of them.
constexpr ModoSensore modi[] = {ModoSensore::auto_, ModoSensore::zaclear, ModoSensore::zademosaic,
                                ModoSensore::mosaico, ModoSensore::superpixel};

RigaMenuCoda voce(std::string testo, bool attiva, AzioneCoda azione, bool pericolo = false) {
  RigaMenuCoda r;
  r.testo = std::move(testo);
  r.attiva = attiva;
  r.azione = azione;
  r.pericolo = pericolo;
  return r;
}

RigaMenuCoda separatore() {
  RigaMenuCoda r;
  r.tipo = Tipo::separatore;
  return r;
}

RigaMenuCoda titolo(std::string testo) {
  RigaMenuCoda r;
  r.tipo = Tipo::titolo;
  r.testo = std::move(testo);
  return r;
}

// Resolves the stored mode to the method used for this file, from its ISO, output format and
// `conA1`. The pill's text and tooltip both go through here, so they name the same method.
ModoSensore metodo(const QueueItem& item, bool conA1) {
  return effettivo(item.impostazioni.sensore, item.isoNumero(), item.impostazioni.format, conA1);
}

}  // namespace

std::vector<RigaMenuCoda> vociMenuContesto(const std::vector<QueueItem>& items,
                                           const QSet<QUuid>& ids, bool inCorso, bool conA1) {
  std::vector<const QueueItem*> scelti;
  for (const auto& i : items)
    if (ids.contains(i.id)) scelti.push_back(&i);
  // False when no item matches `ids`, which leaves the "show" row disabled. One converted file
  // among several is enough to enable it.
  const bool unoConvertito = std::any_of(scelti.begin(), scelti.end(), [](const QueueItem* i) {
    return i->status == ItemStatus::done;
  });

  std::vector<RigaMenuCoda> righe;
  righe.push_back(voce(L("Mostra nel gestore file"), unoConvertito, {TipoAzione::mostra}));
  righe.push_back(voce(L("Rimetti da convertire"), !inCorso, {TipoAzione::rimetti}));
  righe.push_back(separatore());
  righe.push_back(titolo(L("Demosaicizzazione")));
  for (ModoSensore m : modi) {
    RigaMenuCoda r = voce(label(m, conA1), !inCorso, {TipoAzione::sensore, m});
    // A mode is checked only when every chosen item stores it, so a mixed selection shows no
    // check. The empty test is needed because all_of is true on an empty range and would check all
    // the modes.
    r.spunta = !scelti.empty() &&
               std::all_of(scelti.begin(), scelti.end(),
                           [m](const QueueItem* i) { return i->impostazioni.sensore == m; });
    righe.push_back(std::move(r));
  }
  righe.push_back(separatore());
  righe.push_back(voce(L("Togli dalla coda"), !inCorso, {TipoAzione::togli}, true));
  return righe;
}

std::string testoPillola(const QueueItem& item, bool conA1) {
  std::string t = breve(metodo(item, conA1));
  // The suffix depends on the stored mode, not the resolved one: a file set by hand to the method
  // that automatic would pick shows the same name without it.
  if (item.impostazioni.sensore == ModoSensore::auto_) t += " (auto)";
  return t;
}

std::string suggerimentoPillola(const QueueItem& item, bool conA1) {
  return label(metodo(item, conA1), conA1);
}

bool pillolaAttiva(const QueueItem& item, bool inCorso) {
  return !inCorso && item.status != ItemStatus::converting;
}

QSet<QUuid> destinatariPillola(const QueueItem& item, const QSet<QUuid>& selezione) {
  // With A and B selected, the pill of A acts on both, while the pill of C acts on C alone and
  // leaves the selection as it is.
  return selezione.contains(item.id) ? selezione : QSet<QUuid>{item.id};
}

std::vector<RigaMenuCoda> vociMenuDemosaic(const QueueItem& item, bool conA1) {
  std::vector<RigaMenuCoda> righe;
  const bool dng = item.impostazioni.format == OutputFormat::dng;
  for (ModoSensore m : modi) {
    // The format gates only the raw mosaic row, which stays listed but disabled for other formats,
    // so the menu keeps the same rows for every file.
    RigaMenuCoda r =
        voce(label(m, conA1), m != ModoSensore::mosaico || dng, {TipoAzione::sensore, m});
    r.spunta = item.impostazioni.sensore == m;
    righe.push_back(std::move(r));
  }
  return righe;
}

void esegui(QueueModel& model, const AzioneCoda& a, const QSet<QUuid>& ids) {
  switch (a.tipo) {
    case TipoAzione::nessuna:
      break;
    case TipoAzione::mostra:
      model.mostraNelFinder(ids);
      break;
    case TipoAzione::rimetti:
      model.rimetti(ids);
      break;
    case TipoAzione::sensore:
      // The only action that reads `modo`; in the others it keeps its default and means nothing.
      model.impostaSensore(ids, a.modo);
      break;
    case TipoAzione::togli:
      model.togli(ids);
      break;
  }
}

}  // namespace zafolvi::ui
