/*
 * Derives what the chooser shows from the imported profiles and the current choice, and runs
 * imports through ProfiliImportati. The remove button and the missing-profile notice rest on the
 * same test, equality with an entry of the list passed in. An error handed to notizia hides the
 * missing-profile notice.
 */
#include "ui/windows/RegoleSpazioColore.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/ProfiliImportati.h"
#include "core/ProfiloICC.h"
#include "ui/windows/TestiPannello.h"

namespace zafolvi::ui::SpazioColore {

namespace {
bool contiene(const std::vector<OutputColorSpace>& v, const OutputColorSpace& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}
}  // namespace

Menu menu(const std::vector<OutputColorSpace>& importati, const OutputColorSpace& scelta) {
  Menu m;
  for (const auto& s : OutputColorSpace::predefiniti()) m.voci.push_back({s, s.label(), true});
  for (const auto& s : importati) m.voci.push_back({s, s.label(), true});
  // front() needs a non-empty list, so without imports there is no separator.
  if (!importati.empty()) m.separaPrima.push_back(importati.front());
  m.testoFuoriElenco = scelta.label();
  return m;
}

bool mostraRimuovi(const OutputColorSpace& scelta, const std::vector<OutputColorSpace>& importati) {
  return contiene(importati, scelta);
}

std::optional<std::string> notizia(const std::optional<std::string>& errore,
                                   const OutputColorSpace& scelta,
                                   const std::vector<OutputColorSpace>& importati) {
  if (errore) return errore;
  if (scelta.fileImportato() && !contiene(importati, scelta)) return Testi::profiloMancante();
  return std::nullopt;
}

EsitoImportazione importa(const std::vector<std::string>& files) {
  EsitoImportazione esito;
  for (const auto& file : files) {
    const std::string nome = std::filesystem::path(file).filename().string();
    try {
      // A throw leaves the earlier choice in place, and a later success keeps an earlier error:
      // good, bad, good ends with the third file chosen and the second one's error.
      esito.scelta = ProfiliImportati::importa(file);
    } catch (const ErroreProfilo& e) {
      esito.errore = nome + ": " + e.messaggio();
    } catch (const std::system_error& e) {
      // Handlers are tried in order, so this one must stand before its base std::exception.
      esito.errore = nome + ": " + e.code().message();
    } catch (const std::exception& e) {
      esito.errore = nome + ": " + e.what();
    }
  }
  return esito;
}

}  // namespace zafolvi::ui::SpazioColore
