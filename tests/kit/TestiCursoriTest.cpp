/*
 * Checks two formatters that turn a number into text, each against a table of values and expected
 * texts.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <limits>

#include "ui/kit/TestiCursori.h"

using namespace zafolvi::ui;

namespace {

TEST(TestiCursori, DenoiseStrengthAsAWholeNumber) {
  // Halves round away from zero: 0.125 is 12.5 percent and gives 13, -0.005 gives -1. Values above
  // 1 are not clamped, and NaN and infinity give an empty text.
  struct Caso {
    double v;
    const char* testo;
  } casi[] = {{0.9, "90"},
              {0.125, "13"},
              {0.42, "42"},
              {0, "0"},
              {1, "100"},
              {1.2, "120"},
              {0.55, "55"},
              {0.005, "1"},
              {-0.005, "-1"},
              {std::numeric_limits<double>::quiet_NaN(), ""},
              {std::numeric_limits<double>::infinity(), ""}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(testoDenoise(c.v).toStdString(), c.testo);
  }
}

TEST(TestiCursori, AdjustmentValueWithTwoDecimalsAndAPointInAnyLanguage) {
  const char* prima = std::setlocale(LC_NUMERIC, nullptr);
  // Copied because the next setlocale call may overwrite what the returned pointer refers to.
  const std::string salvato = prima ? prima : "C";
  std::setlocale(LC_NUMERIC, "it_IT.UTF-8");  // may be missing; the point must not depend on it
  // 0.125 is an exact tie in binary: printf would round it to the even 0.12, while 0.13 is wanted
  // here.
  struct Caso {
    double v;
    const char* testo;
  } casi[] = {{1.5, "1.50"}, {3, "3.00"}, {0, "0.00"}, {0.125, "0.13"}, {2.999, "3.00"}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(testoRegolazione(c.v).toStdString(), c.testo);
  }
  std::setlocale(LC_NUMERIC, salvato.c_str());
}

}  // namespace
