// Playouts on several threads at once: the rules' one board is shared and their scratch lists are
// each thread's own, so every deal must end as it does when played alone on one thread (and
// ThreadSanitizer must find nothing).
#include <gtest/gtest.h>

#include <random>
#include <thread>
#include <vector>

#include "search/deal_start.h"
#include "search/playout.h"

namespace phom::search {
namespace {

constexpr int kThreads = 4;
constexpr int kDealsPerThread = 40;

DealRecord PlayedOut(std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  DealRecord record;
  DealState state = StartDeal(
      ShuffledDeal(rng, static_cast<int>(seed % 4), {5000, 5000, 5000, 5000}, true), &record);
  Playout(state, &record);
  return record;
}

TEST(PlayoutThreadsTest, DealsPlayedOutOnSeveralThreadsEndAsOnOne) {
  std::vector<DealRecord> alone;
  for (int i = 0; i < kThreads * kDealsPerThread; ++i) alone.push_back(PlayedOut(i));
  std::vector<DealRecord> together(alone.size());
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &together] {
      for (int i = t; i < kThreads * kDealsPerThread; i += kThreads) together[i] = PlayedOut(i);
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (std::size_t i = 0; i < alone.size(); ++i) EXPECT_EQ(together[i], alone[i]) << "deal " << i;
}

}  // namespace
}  // namespace phom::search
