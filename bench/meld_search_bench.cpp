// TimPhomToiUu, the product's search against the literal one, on ten-card hands: meld-rich
// hands (runs, same-number groups and their neighbours) and uniform random hands. Each call takes
// the next hand of a fixed-seed corpus of 10,000. "allocs/call" counts operator new per call: the
// product's search allocates only to build the answer it returns.
//
//   build/bench/meld_search_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "cards/meld_search.h"
#include "cards/oracle/hand_corpus.h"
#include "cards/oracle/meld_search_oracle.h"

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

namespace phom {
namespace {

constexpr int kCorpusSize = 10000;

enum class Corpus { kMeldRich, kUniform };

const std::vector<CardList>& Hands(Corpus corpus) {
  static const BoardModel board;
  static const auto build = [](Corpus kind) {
    std::mt19937_64 rng(kind == Corpus::kMeldRich ? 0x5EEDu : 0xD1CEu);
    std::vector<CardList> hands;
    for (int i = 0; i < kCorpusSize; ++i) {
      hands.push_back(kind == Corpus::kMeldRich ? testing::MeldRichHand(rng, board, 10)
                                                : testing::UniformHand(rng, board, 10));
    }
    return hands;
  };
  static const std::vector<CardList> meld_rich = build(Corpus::kMeldRich);
  static const std::vector<CardList> uniform = build(Corpus::kUniform);
  return corpus == Corpus::kMeldRich ? meld_rich : uniform;
}

template <typename Search>
void RunOverCorpus(benchmark::State& state, Corpus corpus, Search search) {
  const std::vector<CardList>& hands = Hands(corpus);
  const CardList no_eaten;
  size_t next = 0;
  const long allocations_before = g_allocations.load();
  for (auto _ : state) {
    benchmark::DoNotOptimize(search(hands[next], no_eaten));
    next = next + 1 == hands.size() ? 0 : next + 1;
  }
  const double calls = static_cast<double>(state.iterations());
  state.counters["allocs/call"] =
      static_cast<double>(g_allocations.load() - allocations_before) / calls;
  state.SetItemsProcessed(state.iterations());
}

void Fast(benchmark::State& state, Corpus corpus) {
  RunOverCorpus(state, corpus, [](const CardList& hand, const CardList& eaten) {
    return TimPhomToiUu(hand, eaten);
  });
}

void Literal(benchmark::State& state, Corpus corpus) {
  RunOverCorpus(state, corpus, [](const CardList& hand, const CardList& eaten) {
    return oracle::TimPhomToiUu(hand, eaten);
  });
}

// The eating test as the eating rule asks it: the hand's last card just taken, so it is the one
// eaten card. Builds nothing, so it allocates nothing.
void FastEatingTest(benchmark::State& state, Corpus corpus) {
  const std::vector<CardList>& hands = Hands(corpus);
  std::vector<CardList> eaten;
  for (const CardList& hand : hands) eaten.push_back({hand.back()});
  size_t next = 0;
  const long allocations_before = g_allocations.load();
  for (auto _ : state) {
    benchmark::DoNotOptimize(ExistsPhomHopLeTuListEat(hands[next], eaten[next]));
    next = next + 1 == hands.size() ? 0 : next + 1;
  }
  state.counters["allocs/call"] =
      static_cast<double>(g_allocations.load() - allocations_before) / state.iterations();
}

// The literal search runs one pass over each corpus (about half a minute); the fast one as often
// as Google Benchmark likes.
BENCHMARK_CAPTURE(Fast, MeldRich, Corpus::kMeldRich);
BENCHMARK_CAPTURE(Literal, MeldRich, Corpus::kMeldRich)->Iterations(kCorpusSize);
BENCHMARK_CAPTURE(Fast, Uniform, Corpus::kUniform);
BENCHMARK_CAPTURE(Literal, Uniform, Corpus::kUniform)->Iterations(kCorpusSize);
BENCHMARK_CAPTURE(FastEatingTest, MeldRich, Corpus::kMeldRich);
BENCHMARK_CAPTURE(FastEatingTest, Uniform, Corpus::kUniform);

}  // namespace
}  // namespace phom

BENCHMARK_MAIN();
