#pragma once
// The maker's web site and support address (values of the build) and the
// texts of the links to them.
#include <string>

namespace zafolvi::ui::Collegamenti {

std::string dominio();
std::string urlSito();
std::string assistenza();
std::string piccolaStampa();

// Help menu: "Sito dominio" / "dominio website" and
// "Assistenza (indirizzo)" / "Support (indirizzo)".
std::string voceSito();
std::string voceAssistenza();
// The status row link's help text.
std::string aiutoSito();
// The About tab's site button.
std::string pulsanteSito();
// The credits line of the About tab.
std::string riconoscimenti();

void apriSito();
void scriviAssistenza();

}  // namespace zafolvi::ui::Collegamenti
