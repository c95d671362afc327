#include "platform/SystemLanguages.h"

#include <cstdlib>
#include <sstream>

namespace zafolvi::platform {

namespace {

// "it_IT.UTF-8@euro" -> "it-IT"; "C", "POSIX" and empty -> "".
std::string tag(std::string locale) {
  if (auto at = locale.find('@'); at != std::string::npos) locale.erase(at);
  if (auto dot = locale.find('.'); dot != std::string::npos) locale.erase(dot);
  if (locale.empty() || locale == "C" || locale == "POSIX") return {};
  for (char& c : locale)
    if (c == '_') c = '-';
  return locale;
}

}  // namespace

std::vector<std::string> systemLanguages() {
  std::vector<std::string> result;
  // LANGUAGE is a colon-separated priority list, honoured by gettext only
  // when the locale itself is not C.
  const char* language = std::getenv("LANGUAGE");
  if (language && *language) {
    std::stringstream list(language);
    std::string item;
    while (std::getline(list, item, ':'))
      if (auto t = tag(item); !t.empty()) result.push_back(t);
    if (!result.empty()) return result;
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(name);
    if (v && *v) {
      if (auto t = tag(v); !t.empty()) result.push_back(t);
      return result;  // the first one set decides, even when it is "C"
    }
  }
  return result;
}

}  // namespace zafolvi::platform
