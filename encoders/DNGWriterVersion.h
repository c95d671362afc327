#pragma once
// The texts of the preview information that do not come from the image:
// the application's version and the moment of writing.
#include <ctime>
#include <string>

namespace zafolvi::DNGWriter {

// The application's version text: the build's version ("dev" when the build
// has none), followed by " (build)" when the build number is present and
// differs from it.
std::string versioneApplicazione();

// An ISO 8601 internet date-time in the local time zone, with the offset's
// colon: "2024-05-17T14:03:22+02:00".
std::string dataOraISO(std::time_t quando);

}  // namespace zafolvi::DNGWriter
