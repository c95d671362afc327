#pragma once
// Menu texts of the DNG options (the options themselves live with the writer).
#include <string>

#include "encoders/DNGOpzioni.h"

namespace zafolvi {

std::string label(DNGCompression c);  // through L

}  // namespace zafolvi
