#pragma once
// A driver of the running application for its end-to-end check, started only
// when the environment asks (ZAFOLVI_SCHERMATE names a folder): it reports
// the time to the first painted main window, photographs both windows (each
// settings tab) in both themes and both languages into the folder, converts
// the queue through the Convert button (photographing the run when it lasts),
// prints each file's result and closes the windows.
#include <string>

namespace zafolvi::ui {

class Applicazione;

void avviaSchermate(Applicazione& applicazione, const std::string& cartella);

}  // namespace zafolvi::ui
