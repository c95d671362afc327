#pragma once
// The moment of writing as PreviewDateTime carries it.
#include <ctime>
#include <string>

namespace zafolvi::DNGWriter {

// An ISO 8601 internet date-time in the local time zone, with the offset's
// colon: "2024-05-17T14:03:22+02:00".
std::string dataOraISO(std::time_t quando);

}  // namespace zafolvi::DNGWriter
