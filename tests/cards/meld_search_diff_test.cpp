// The everyday slice of the differential corpus; meld_search_diff_long_test.cpp runs all of it.
#include <gtest/gtest.h>

#include "meld_search_diff.h"

namespace phom::testing {
namespace {

TEST(MeldSearchDiffTest, AgreesWithLiteralSearchOnQuickCorpus) {
  ExpectCorpusAgrees(CorpusSeed(), 0, 4000);
}

}  // namespace
}  // namespace phom::testing
