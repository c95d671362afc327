// The checked builds (sanitizers) keep the asserts of the code they run; the
// case exists only there.
#include <gtest/gtest.h>

#ifdef ZAFOLVI_BUILD_CONTROLLATA
TEST(BuildControllata, AssertsAreOn) {
#ifdef NDEBUG
  FAIL() << "NDEBUG is defined: the asserts of this build check nothing";
#endif
}
#endif
