// Known answers of the meld search, held by both the product's search and the literal one.
#include "cards/meld_search.h"

#include <gtest/gtest.h>

#include "cards/oracle/meld_search_oracle.h"
#include "support/cards_fixture.h"

namespace phom {
namespace {

struct FastSearch {
  static CandidateList All(const CardList& hand) { return TimTatCaListPhom(hand); }
  static std::optional<PhomModel> Best(const CardList& hand, const CardList& eaten) {
    return TimPhomToiUu(hand, eaten);
  }
  static std::optional<PhomModel> Most(const CardList& hand, const CardList& eaten) {
    return TimPhomNhieuLa(hand, eaten);
  }
  static bool Exists(const CardList& hand, const CardList& eaten) {
    return ExistsPhomHopLeTuListEat(hand, eaten);
  }
  static bool Check(const PhomModel& phom, const CardList& eaten) {
    return CheckPhomHopLeTuListEat(phom, eaten);
  }
  static void Filter(CandidateList& list, const CardList& eaten) {
    LocPhomHopLeTuListEat(list, eaten);
  }
};

struct LiteralSearch {
  static CandidateList All(const CardList& hand) { return oracle::TimTatCaListPhom(hand); }
  static std::optional<PhomModel> Best(const CardList& hand, const CardList& eaten) {
    return oracle::TimPhomToiUu(hand, eaten);
  }
  static std::optional<PhomModel> Most(const CardList& hand, const CardList& eaten) {
    return oracle::TimPhomNhieuLa(hand, eaten);
  }
  static bool Exists(const CardList& hand, const CardList& eaten) {
    return oracle::ExistsPhomHopLeTuListEat(hand, eaten);
  }
  static bool Check(const PhomModel& phom, const CardList& eaten) {
    return oracle::CheckPhomHopLeTuListEat(phom, eaten);
  }
  static void Filter(CandidateList& list, const CardList& eaten) {
    oracle::LocPhomHopLeTuListEat(list, eaten);
  }
};

struct SearchName {
  template <typename T>
  static std::string GetName(int) {
    return std::is_same_v<T, FastSearch> ? "Fast" : "Literal";
  }
};

using MeldCodes = std::vector<std::string>;  // one candidate: its melds in stored order

template <typename Search>
class MeldSearchTest : public testing::CardsTest {
 protected:
  std::vector<MeldCodes> AllCodes(const CardList& hand) const {
    std::vector<MeldCodes> codes;
    for (const PhomModel& phom : Search::All(hand)) codes.push_back(Codes(phom));
    return codes;
  }
  static MeldCodes CodesOrAbsent(const std::optional<PhomModel>& phom) {
    return phom ? Codes(*phom) : MeldCodes{"absent"};
  }
};

using Searches = ::testing::Types<FastSearch, LiteralSearch>;
TYPED_TEST_SUITE(MeldSearchTest, Searches, SearchName);

TYPED_TEST(MeldSearchTest, ListsCandidatesInDiscoveryOrder) {
  const MeldCodes m1 = {"2S 3S 4S"}, m2 = {"7C 7D 7H"}, m3 = {"JD QD KD"};
  struct Row {
    const char* hand;
    std::vector<MeldCodes> candidates;
  };
  const std::vector<Row> rows = {
      {"", {}},
      {"AS 2S", {}},
      {"5S 9H KD", {}},
      {"KD QD JD", {{"JD QD KD"}}},
      // Groups in the order of the hand's positions; each meld stored ascending.
      {"8S 6S 7S 5S", {{"6S 7S 8S"}, {"5S 6S 7S"}, {"5S 6S 7S 8S"}}},
      {"9S 9D 9H 9C", {{"9S 9D 9H"}, {"9S 9C 9D"}, {"9S 9C 9H"}, {"9C 9D 9H"}, {"9S 9C 9D 9H"}}},
      // No 3+3 candidate (the 5S is needed twice), so the step adds nothing.
      {"3S 4S 5S 5H 5D 6S", {{"3S 4S 5S"}, {"4S 5S 6S"}, {"5S 5D 5H"}, {"3S 4S 5S 6S"}}},
      // Every three-card group besides the two melds leaves a non-meld, so P(3, 3) holds the pair
      // alone; the pair's meld order follows the hand.
      {"3S 4S 5S 9H 9D 9C", {{"3S 4S 5S"}, {"9C 9D 9H"}, {"3S 4S 5S", "9C 9D 9H"}}},
      {"9H 9D 9C 3S 4S 5S", {{"9C 9D 9H"}, {"3S 4S 5S"}, {"9C 9D 9H", "3S 4S 5S"}}},
      // P(3, 3), then P(3, 4) with its first pair swapped by the shape test; a lone meld comes at
      // the first group beside it that is not a meld, and only once per list.
      {"9C 9D 9H 3S 4S 5S 6S",
       {{"9C 9D 9H"},
        {"3S 4S 5S"},
        {"4S 5S 6S"},
        {"3S 4S 5S 6S"},
        {"9C 9D 9H", "3S 4S 5S"},
        {"9C 9D 9H"},
        {"9C 9D 9H", "4S 5S 6S"},
        {"4S 5S 6S"},
        {"3S 4S 5S"},
        {"3S 4S 5S 6S", "9C 9D 9H"},
        {"3S 4S 5S"},
        {"4S 5S 6S"}}},
      // Three disjoint melds: P(3, 3) finds the pairs, the three-meld step adds the third meld in
      // front of each pair.
      {"2S 3S 4S 7H 7D 7C JD QD KD",
       {m1,
        m2,
        m3,
        {m1[0], m2[0]},
        m1,
        {m1[0], m3[0]},
        m3,
        m2,
        {m2[0], m3[0]},
        {m3[0], m1[0], m2[0]},
        {m2[0], m1[0], m3[0]},
        {m1[0], m2[0], m3[0]}}},
      {"AS 2S 3S 4S 5S 6S 7S 8S 9S 10S JS", {}},  // eleven cards are never searched
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.hand);
    EXPECT_EQ(this->AllCodes(this->Cards(row.hand)), row.candidates);
  }
}

TYPED_TEST(MeldSearchTest, ShapeTestSwapsOnlyTheFirstPairOfItsList) {
  std::vector<MeldCodes> three_and_four;
  for (const PhomModel& phom : TypeParam::All(this->Cards("3S 4S 5S 6S 9H 9D 9C JC QC KC"))) {
    if (phom.list_phom.size() == 2 && phom.GetTongBai() == 7)
      three_and_four.push_back(this->Codes(phom));
  }
  const std::vector<MeldCodes> expected = {{"3S 4S 5S 6S", "9C 9D 9H"},
                                           {"JC QC KC", "3S 4S 5S 6S"}};
  EXPECT_EQ(three_and_four, expected);
}

TYPED_TEST(MeldSearchTest, ThreeMeldCandidatesShareTheMeldListsOfTheirPair) {
  const CandidateList all = TypeParam::All(this->Cards("2S 3S 4S 7H 7D 7C JD QD KD"));
  ASSERT_EQ(all.size(), 12u);
  // Candidate 3 is the pair (2S 3S 4S, 7C 7D 7H); candidate 9 grew from it.
  EXPECT_EQ(all[9].list_phom[1], all[3].list_phom[0]);
  EXPECT_EQ(all[9].list_phom[2], all[3].list_phom[1]);
  EXPECT_NE(all[9].list_phom[0], all[2].list_phom[0]);  // the grown meld is a copy of its own
}

TYPED_TEST(MeldSearchTest, ChoosersTakeTheFirstBestCandidate) {
  struct Row {
    const char* hand;
    const char* eaten;
    MeldCodes best;
    int best_points;
    MeldCodes most;
  };
  const MeldCodes absent = {"absent"};
  const std::vector<Row> rows = {
      {"", "", absent, 0, absent},
      {"AS 2S", "", absent, 0, absent},
      // The five-card meld leads: the first pair of P(3, 5), swapped by the shape test.
      {"4C 3D 7D 5D 6D 9D 8D 4S 5H 4D",
       "",
       {"5D 6D 7D 8D 9D", "4S 4C 4D"},
       47,
       {"5D 6D 7D 8D 9D", "4S 4C 4D"}},
      {"3S 4S 5S 5H 5D 6S", "", {"3S 4S 5S 6S"}, 18, {"3S 4S 5S 6S"}},
      {"3S 4S 5S 5H 5D 6S", "5H", {"5S 5D 5H"}, 15, {"5S 5D 5H"}},
      {"3S 4S 5S 5H 5D 6S", "5H 3S", absent, 0, absent},  // would need two melds
      {"3S 4S 5S 9H", "9H", absent, 0, absent},           // the eaten card melds with nothing
      {"5H 6H 7H KS", "6H 7H", absent, 0, absent},        // both eaten cards in the one run
      {"AC 2S 2C JS", "JS", absent, 0, absent},
      // Equal points: the earlier single meld of L(3) wins, whichever it is.
      {"AS 2S 3S 2C 2D", "", {"AS 2S 3S"}, 6, {"AS 2S 3S"}},
      {"2C 2D 2S AS 3S", "", {"2S 2C 2D"}, 6, {"2S 2C 2D"}},
      // Most points and most cards disagree.
      {"AC 2S 2C JS 2D 2H AD 3S AS", "", {"AS 2S 3S", "2C 2D 2H"}, 12, {"2S 2C 2D 2H", "AS AC AD"}},
      // Equal points with more cards later: the later candidate does not replace the first.
      {"3D 3H AD AH AC 3C 3S 2H", "", {"3S 3C 3D", "AH 2H 3H"}, 15, {"3S 3C 3D 3H", "AC AD AH"}},
      // Nine cards in three melds: laid in full, the third meld grown in front of a pair.
      {"2S 3S 4S 7H 7D 7C JD QD KD",
       "",
       {"JD QD KD", "2S 3S 4S", "7C 7D 7H"},
       66,
       {"JD QD KD", "2S 3S 4S", "7C 7D 7H"}},
      // A seven-card run and three kings: no step forms 3+7, the three-meld step lays all ten.
      {"3H 4H 5H 6H 7H 8H 9H KS KD KC",
       "",
       {"6H 7H 8H 9H", "3H 4H 5H", "KS KC KD"},
       81,
       {"6H 7H 8H 9H", "3H 4H 5H", "KS KC KD"}},
      {"3H 4H 5H 6H 7H 8H 9H KS KD KC",
       "3H 9H KD",
       {"6H 7H 8H 9H", "3H 4H 5H", "KS KC KD"},
       81,
       {"6H 7H 8H 9H", "3H 4H 5H", "KS KC KD"}},
      // The run must part between the two eaten cards: the first full lay-down that does so grew
      // from the pair (7H 8H 9H, KS KC KD).
      {"3H 4H 5H 6H 7H 8H 9H KS KD KC",
       "6H 7H",
       {"3H 4H 5H 6H", "7H 8H 9H", "KS KC KD"},
       81,
       {"3H 4H 5H 6H", "7H 8H 9H", "KS KC KD"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.hand) + " / eaten " + row.eaten);
    const CardList hand = this->Cards(row.hand);
    const CardList eaten = this->Cards(row.eaten);
    const std::optional<PhomModel> best = TypeParam::Best(hand, eaten);
    EXPECT_EQ(this->CodesOrAbsent(best), row.best);
    EXPECT_EQ(best ? best->GetTongDiem() : 0, row.best_points);
    EXPECT_EQ(this->CodesOrAbsent(TypeParam::Most(hand, eaten)), row.most);
  }
}

TYPED_TEST(MeldSearchTest, EatingTestNeedsEachEatenCardInAMeldOfItsOwn) {
  struct Row {
    const char* hand;
    const char* eaten;
    bool exists;
  };
  const Row rows[] = {
      {"3S 4S 5S 5H 5D 6S", "", true},
      {"3S 4S 5S 5H 5D 6S", "5H", true},
      {"3S 4S 5S 5H 5D 6S", "5H 3S", false},
      {"5S 9H KD", "", false},
      {"5H 6H 7H 8H KS", "7H 8H", false},  // one run cannot take both
      {"5H 6H 7H 8H 8S 8D", "7H 8H", true},
      {"5H 6H 7H 8H 9H 10H", "7H 8H", true},  // 5H 6H 7H and 8H 9H 10H
      {"5H 6H 7H 8H 9H 10H JH", "5H 10H", true},
      {"AS 2S 3S", "AS", true},
      {"QS KS AS", "AS", false},  // the ace is low only
      {"3S 4S 5S", "9H", false},  // an eaten card outside the hand
      {"3S 4S 5S 9H 9D 9C", "3S 3S", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.hand) + " / eaten " + row.eaten);
    EXPECT_EQ(TypeParam::Exists(this->Cards(row.hand), this->Cards(row.eaten)), row.exists);
  }
}

TYPED_TEST(MeldSearchTest, EatenCardFilterMatchesGreedilyInMeldOrder) {
  struct Row {
    std::vector<std::string> melds;
    const char* eaten;
    bool holds;
  };
  const std::vector<Row> rows = {
      {{"3S 4S 5S", "9C 9D 9H"}, "", true},
      {{"3S 4S 5S", "9C 9D 9H"}, "9C 4S", true},
      {{"3S 4S 5S", "9C 9D 9H"}, "4S 5S", false},
      {{"3S 4S 5S", "9C 9D 9H"}, "4S 9C KD", false},  // more eaten cards than melds
      {{"3S 4S 5S"}, "KD", false},
      // Melds that overlap: the first meld takes the first eaten card it holds, for good.
      {{"3S 4S 5S", "4S 4C 4D"}, "4S 4C", true},
      {{"4S 4C 4D", "3S 4S 5S"}, "4S 4C", false},
      {{"4S 4C 4D", "3S 4S 5S"}, "4C 4S", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.eaten));
    EXPECT_EQ(TypeParam::Check(this->Melds(row.melds), this->Cards(row.eaten)), row.holds);
  }

  CandidateList list = {this->Melds({"3S 4S 5S"}), this->Melds({"4S 4C 4D", "9C 9D 9H"}),
                        this->Melds({"5S 5D 5H"}), this->Melds({"3S 4S 5S", "9C 9D 9H"})};
  TypeParam::Filter(list, this->Cards("9C"));
  std::vector<MeldCodes> kept;
  for (const PhomModel& phom : list) kept.push_back(this->Codes(phom));
  const std::vector<MeldCodes> expected = {{"4S 4C 4D", "9C 9D 9H"}, {"3S 4S 5S", "9C 9D 9H"}};
  EXPECT_EQ(kept, expected);
}

TYPED_TEST(MeldSearchTest, LeavesItsInputsUnchanged) {
  const std::string hand_codes = "4C 3D 7D 5D 6D 9D 8D 4S 5H 4D";
  const CardList hand = this->Cards(hand_codes);
  const CardList eaten = this->Cards("4S 9D");
  CardList hand_copy = hand;
  CardList eaten_copy = eaten;
  TypeParam::All(hand_copy);
  TypeParam::Best(hand_copy, eaten_copy);
  TypeParam::Most(hand_copy, eaten_copy);
  TypeParam::Exists(hand_copy, eaten_copy);
  EXPECT_EQ(hand_copy, hand);
  EXPECT_EQ(eaten_copy, eaten);
}

class MeldSearchInputTest : public testing::CardsTest {};

// Hands reach the search from checked input only; a hand that repeats a card is answered safely.
TEST_F(MeldSearchInputTest, HandRepeatingACardHasNoCandidates) {
  const CardList hand = Cards("3S 4S 5S 5S");
  EXPECT_TRUE(TimTatCaListPhom(hand).empty());
  EXPECT_FALSE(TimPhomToiUu(hand, {}).has_value());
  EXPECT_FALSE(ExistsPhomHopLeTuListEat(hand, {}));
}

}  // namespace
}  // namespace phom
