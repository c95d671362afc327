#pragma once
// The three headless modes of the program entry: colour spaces, batch and
// single file. Each prints its lines on standard output and returns the
// process's exit status; none makes a window or any GUI object.
#include <string>
#include <vector>

namespace zafolvi::Comandi {

int spazioRaw(const std::vector<std::string>& args, std::size_t indice);
int batch(const std::vector<std::string>& args, std::size_t indice);
int fileSingolo(const std::vector<std::string>& args, std::size_t indice);

}  // namespace zafolvi::Comandi
