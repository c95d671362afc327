/*
 * Compares the list heading's title and its line of counts with the exact texts expected in
 * Italian and English, with no window involved: the queue is built in memory from statuses alone.
 */
#include <gtest/gtest.h>

#include "tests/windows/Lingue.h"
#include "ui/windows/IntestazioneCoda.h"

using namespace zafolvi;
using namespace zafolvi::ui;

namespace {

std::vector<QueueItem> coda(std::initializer_list<ItemStatus> stati) {
  std::vector<QueueItem> v;
  for (ItemStatus s : stati) v.emplace_back("/f.nef", "", "", "", ConversionSettings(), s);
  return v;
}

using S = ItemStatus;

TEST(IntestazioneCoda, CountsInBothLanguages) {
  struct Caso {
    std::vector<QueueItem> items;
    int selezionati;
    const char* italiano;
    const char* inglese;
  };
  // The parts for files in progress and for selected rows appear above zero; the other two stay
  // even at 0. The errorOpen item in the third case adds to none of the three status counts.
  const Caso casi[] = {
      {{}, 0, "0 convertiti · 0 da convertire", "0 converted · 0 to convert"},
      {coda({S::done, S::ready, S::ready}), 2, "1 convertito · 2 da convertire · 2 selezionati",
       "1 converted · 2 to convert · 2 selected"},
      {coda({S::done, S::done, S::converting, S::errorOpen}), 1,
       "2 convertiti · 1 in corso · 0 da convertire · 1 selezionato",
       "2 converted · 1 in progress · 0 to convert · 1 selected"},
      {coda({S::converting, S::converting, S::ready}), 0,
       "0 convertiti · 2 in corso · 1 da convertire", "0 converted · 2 in progress · 1 to convert"},
  };
  for (const auto& c : casi) {
    EXPECT_EQ(conteggiCoda(c.items, c.selezionati), c.italiano);
    // Lives until the end of the pass, so the next case starts in Italian again.
    test::InLingua inglese("en");
    EXPECT_EQ(conteggiCoda(c.items, c.selezionati), c.inglese);
  }
  EXPECT_EQ(titoloCoda(0), "File da convertire (0)");
  test::InLingua inglese("en");
  EXPECT_EQ(titoloCoda(12), "Files to convert (12)");
}

}  // namespace
