#pragma once
// Where the program keeps things, after the XDG base directory rules.
#include <string>

namespace zafolvi::platform {

std::string homeFolder();
std::string configHome();        // $XDG_CONFIG_HOME or ~/.config
std::string dataHome();          // $XDG_DATA_HOME or ~/.local/share (Application Support)
std::string stateHome();         // $XDG_STATE_HOME or ~/.local/state (logs)
std::string downloadsFolder();   // $XDG_DOWNLOAD_DIR or ~/Downloads
std::string temporaryFolder();   // $TMPDIR or /tmp
std::string executableFolder();  // folder of the running executable

}  // namespace zafolvi::platform
