// A whole deal played out by the search's playout policy (search/playout.h), from a freshly
// shuffled deal to its end, without a record, and the same with the record written. Each
// iteration deals the next deck of a fixed seed. "allocs/deal" counts operator new per deal.
//
//   build/bench/deal_playout_bench [--benchmark_min_time=2]
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <random>

#include "search/deal_start.h"
#include "search/playout.h"

namespace {

std::atomic<long> g_allocations{0};

}  // namespace

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace phom::search {
namespace {

constexpr std::array<int, kSeatCount> kChips{5000, 5000, 5000, 5000};

void WholeDeal(benchmark::State& state, bool recorded) {
  std::mt19937_64 rng(0xDEA1u);
  DealRecord record;
  int host = 0;
  const long allocations_before = g_allocations.load();
  for (auto _ : state) {
    const DealSetup setup = ShuffledDeal(rng, host, kChips, true);
    record.clear();
    DealState deal = StartDeal(setup, recorded ? &record : nullptr);
    Playout(deal, recorded ? &record : nullptr);
    benchmark::DoNotOptimize(deal);
    host = (host + 1) % kSeatCount;
  }
  const double deals = static_cast<double>(state.iterations());
  state.counters["allocs/deal"] =
      static_cast<double>(g_allocations.load() - allocations_before) / deals;
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK_CAPTURE(WholeDeal, playout, false);
BENCHMARK_CAPTURE(WholeDeal, playout_recorded, true);

}  // namespace
}  // namespace phom::search

BENCHMARK_MAIN();
