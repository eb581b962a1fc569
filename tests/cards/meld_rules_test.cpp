/*
 * Fixes the rules for what counts as a meld and how meld sets are collected. The shape checks come
 * first, then the two ways of adding: one keeps the caller's own list inside a set, the other
 * stores sorted copies of a whole set. Duplicate detection rests on comparing sets without regard
 * to meld order.
 */
#include "cards/meld_rules.h"

#include <gtest/gtest.h>

#include "support/cards_fixture.h"

namespace phom {
namespace {

class MeldRulesTest : public testing::CardsTest {};

TEST_F(MeldRulesTest, RecognisesMelds) {
  struct Row {
    const char* cards;
    bool cung_so;
    bool sanh;
  };
  const Row rows[] = {
      {"5S 5C 6S", false, false},
      {"9S 9D 9H 9C", true, false},
      {"9S 9D 9H", true, false},
      {"9S 9D", false, false},
      {"9S 9D 9H 10H", false, false},  // three of a number plus another card
      {"7H 5H 6H", false, true},       // unsorted run
      {"5S 5H 6H", false, false},
      {"AD 2D 3D", false, true},   // ace low
      {"QC KC AC", false, false},  // ace is never high
      {"KC AC 2C", false, false},
      {"8H 9H", false, true},  // no length test in the run check
      {"8H", false, true},
      {"", false, true},
      {"3S 4S 5S 6S 7S 8S 9S 10S JS QS KS", false, true},
      {"3S 4S 6S", false, false},
      {"3S 4C 5S", false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.cards);
    const CardList list = Cards(row.cards);
    EXPECT_EQ(CheckPhomCungSo(list), row.cung_so);
    EXPECT_EQ(CheckPhomSanh(list), row.sanh);
    // The combined check is a plain either-or, so it also accepts the empty list and 8H 9H. Code
    // that needs a real meld must test the length as well, as the adding function below does.
    EXPECT_EQ(CheckPhom(list), row.cung_so || row.sanh);
  }
}

TEST_F(MeldRulesTest, RunTestLeavesItsArgumentInOrder) {
  const CardList list = Cards("7H 5H 6H");
  ASSERT_TRUE(CheckPhomSanh(list));
  EXPECT_EQ(CardCodes(list), "7H 5H 6H");
}

TEST_F(MeldRulesTest, CheckAddPhomKeepsOnlyRealMeldsAndTheListItself) {
  PhomModel phom;
  CheckAddPhom(phom, MakeCardList(Cards("8H 9H")));
  CheckAddPhom(phom, MakeCardList(Cards("8H 9S 10H")));
  EXPECT_TRUE(phom.list_phom.empty());

  CardListPtr run = MakeCardList(Cards("8H 9H 10H"));
  CheckAddPhom(phom, run);
  ASSERT_EQ(phom.list_phom.size(), 1u);
  // This compares pointers, not cards: the set shares ownership of the caller's list.
  EXPECT_EQ(phom.list_phom[0], run);
  run->push_back(Card("JH"));  // a card sent later is seen through the set
  EXPECT_EQ(phom.GetTongBai(), 4);
}

TEST_F(MeldRulesTest, AddNewPhomStoresSortedCopiesOnce) {
  std::vector<PhomModel> collected;
  // A set with no melds is refused even when the minimum is 0.
  EXPECT_FALSE(AddNewPhom(collected, PhomModel{}, 0));
  EXPECT_TRUE(collected.empty());

  PhomModel working = Melds({"5H 3H 4H", "KS KD KC"});
  ASSERT_TRUE(AddNewPhom(collected, working, 0));
  ASSERT_EQ(collected.size(), 1u);
  EXPECT_EQ(Codes(collected[0]), (std::vector<std::string>{"3H 4H 5H", "KS KC KD"}));
  // The stored melds are copies: the working set may be refilled freely.
  EXPECT_NE(collected[0].list_phom[0], working.list_phom[0]);
  working.list_phom[0]->clear();
  EXPECT_EQ(collected[0].GetTongBai(), 6);

  // The same two melds in another order, with their cards shuffled, count as already stored.
  EXPECT_FALSE(AddNewPhom(collected, Melds({"KC KS KD", "4H 5H 3H"}), 0));
  EXPECT_EQ(collected.size(), 1u);
  EXPECT_FALSE(AddNewPhom(collected, Melds({"7C 8C 9C"}), 2));  // below min_phom
  EXPECT_TRUE(AddNewPhom(collected, Melds({"3H 4H 5H"}), 0));   // a subset is a different set
  EXPECT_EQ(collected.size(), 2u);
}

TEST_F(MeldRulesTest, ContainmentIgnoresMeldOrder) {
  const std::vector<PhomModel> list = {Melds({"3H 4H 5H"}), Melds({"7C 8C 9C", "KS KC KD"})};
  EXPECT_TRUE(CheckListPhomContainPhom(list, Melds({"KD KS KC", "9C 7C 8C"})));
  // One meld out of a stored pair is not a match; the whole set has to agree.
  EXPECT_FALSE(CheckListPhomContainPhom(list, Melds({"7C 8C 9C"})));
  EXPECT_FALSE(CheckListPhomContainPhom({}, Melds({"7C 8C 9C"})));
}

}  // namespace
}  // namespace phom
