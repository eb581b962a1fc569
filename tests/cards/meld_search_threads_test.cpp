// Two searches at once: each keeps its scratch on its own stack, so concurrent searches over the
// same hands give the answers a lone search gives (and ThreadSanitizer sees no shared writes).
#include <gtest/gtest.h>

#include <thread>

#include "cards/card_notation.h"
#include "cards/meld_search.h"
#include "cards/oracle/hand_corpus.h"
#include "meld_search_diff.h"

namespace phom::testing {
namespace {

std::string Text(const PhomModel& phom) {
  std::string text = "[";
  for (const CardListPtr& meld : phom.list_phom) text.append("(").append(CardCodes(*meld)) += ")";
  return text + "]";
}

// Every answer of the search for each case, written out.
std::vector<std::string> Search(const std::vector<HandCase>& cases) {
  std::vector<std::string> answers;
  for (const HandCase& input : cases) {
    std::string text;
    for (const PhomModel& phom : TimTatCaListPhom(input.hand)) text += Text(phom);
    const std::optional<PhomModel> best = TimPhomToiUu(input.hand, input.eaten);
    const std::optional<PhomModel> most = TimPhomNhieuLa(input.hand, input.eaten);
    text += " best " + (best ? Text(*best) : "absent") + " most " + (most ? Text(*most) : "absent");
    text += ExistsPhomHopLeTuListEat(input.hand, input.eaten) ? " eats" : " does not eat";
    answers.push_back(std::move(text));
  }
  return answers;
}

TEST(MeldSearchThreadsTest, ConcurrentSearchesAgreeWithALoneOne) {
  const std::uint64_t seed = CorpusSeed();
  const BoardModel board;
  std::vector<HandCase> cases;
  for (std::uint64_t i = 0; i < 2000; ++i) cases.push_back(MixedCase(board, seed, i));

  const std::vector<std::string> alone = Search(cases);
  std::vector<std::string> first;
  std::vector<std::string> second;
  std::thread worker([&] { first = Search(cases); });
  second = Search(cases);
  worker.join();
  EXPECT_TRUE(first == alone) << "PHOM_TEST_SEED=" << seed;
  EXPECT_TRUE(second == alone) << "PHOM_TEST_SEED=" << seed;
}

}  // namespace
}  // namespace phom::testing
