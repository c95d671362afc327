#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "queue/FiliDeiLavori.h"

namespace zafolvi {
namespace {

// The owner going away waits for every job still running, and jobs that
// ended earlier are joined as new ones start.
TEST(FiliDeiLavoriTest, EveryJobEndsBeforeTheOwnerGoes) {
  std::promise<void> via;
  std::shared_future<void> segnale = via.get_future().share();
  std::atomic<int> finiti{0};
  std::thread rilascio;
  {
    FiliDeiLavori fili;
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(fili.avvia([&finiti] { ++finiti; }));
    fili.attendiTutti();
    EXPECT_EQ(finiti.load(), 50);
    for (int i = 0; i < 4; ++i)
      ASSERT_TRUE(fili.avvia([segnale, &finiti] {
        segnale.wait();
        ++finiti;
      }));
    rilascio = std::thread([&via] { via.set_value(); });
  }
  EXPECT_EQ(finiti.load(), 54);
  rilascio.join();
}

}  // namespace
}  // namespace zafolvi
