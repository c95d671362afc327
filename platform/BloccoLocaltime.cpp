/*
 * Hands out one process-wide mutex, built on the first call.
 */
#include "platform/BloccoLocaltime.h"

namespace zafolvi::platform {

std::mutex& bloccoLocaltime() {
  static std::mutex blocco;
  return blocco;
}

}  // namespace zafolvi::platform
