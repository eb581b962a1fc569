// The full differential corpus: 200,000 hands in shards that ctest runs in parallel.
#include <gtest/gtest.h>

#include "meld_search_diff.h"

namespace phom::testing {
namespace {

constexpr std::uint64_t kShards = 20;
constexpr std::uint64_t kCasesPerShard = 10000;

class MeldSearchDiffLongTest : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(MeldSearchDiffLongTest, AgreesWithLiteralSearch) {
  ExpectCorpusAgrees(CorpusSeed(), GetParam() * kCasesPerShard, kCasesPerShard);
}

INSTANTIATE_TEST_SUITE_P(Shards, MeldSearchDiffLongTest,
                         ::testing::Range<std::uint64_t>(0, kShards));

}  // namespace
}  // namespace phom::testing
