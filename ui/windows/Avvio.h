#pragma once
// The windowed launch, for a command line that asks for no headless mode.
namespace zafolvi::ui {

// Hands the launch's files to a running copy and returns 0, or starts the
// application and returns its exit status when its last window has closed.
int avviaApplicazione(int argc, char** argv);

}  // namespace zafolvi::ui
