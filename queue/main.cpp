// Program entry. The command-line modes come with the queue; until then the
// executable only reports its version.
#include <cstdio>

#include "platform/Version.h"

int main(int, char**) {
  std::printf("ZAFolvi %s\n", zafolvi::platform::kVersionText[0] ? zafolvi::platform::kVersionText : "dev");
  return 0;
}
