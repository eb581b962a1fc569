/*
 * These tests check the model that holds a hand's melds: its totals, what it accepts, how two of
 * them compare, and its text dump. Card codes are turned into cards by the fixture, and most cases
 * build a whole model from them through Melds.
 */
#include "cards/phom_model.h"

#include <gtest/gtest.h>

#include "support/cards_fixture.h"

namespace phom {
namespace {

class PhomModelTest : public testing::CardsTest {};

TEST_F(PhomModelTest, TotalsAndCards) {
  const PhomModel phom = Melds({"AS 2S 3S", "KH KD KC"});
  // An ace counts 1 and a king 13: 1 + 2 + 3 + 3 * 13 = 45.
  EXPECT_EQ(phom.GetTongDiem(), 45);
  EXPECT_EQ(phom.GetTongBai(), 6);
  EXPECT_EQ(CardCodes(phom.GetAllCards()), "AS 2S 3S KH KD KC");
  const PhomModel empty;
  EXPECT_EQ(empty.GetTongDiem(), 0);
  EXPECT_EQ(empty.GetTongBai(), 0);
  EXPECT_TRUE(empty.GetAllCards().empty());
}

TEST_F(PhomModelTest, AddPhomDropsShortListsAndAbsentOnes) {
  PhomModel phom;
  phom.AddPhom(MakeCardList(Cards("2S 3S")));
  phom.AddPhom(nullptr);
  EXPECT_TRUE(phom.list_phom.empty());
  phom.AddPhom(MakeCardList(Cards("2S 3S 9D")));  // not checked for being a meld
  EXPECT_EQ(phom.list_phom.size(), 1u);
  phom.Clear();
  EXPECT_TRUE(phom.list_phom.empty());
}

TEST_F(PhomModelTest, SamenessIgnoresOrderButNotContent) {
  EXPECT_TRUE(PhomModel::CheckTwoListSame(Cards("3S 4S 5S"), Cards("5S 3S 4S")));
  EXPECT_FALSE(PhomModel::CheckTwoListSame(Cards("3S 4S 5S"), Cards("3S 4S 5S 6S")));
  EXPECT_FALSE(PhomModel::CheckTwoListSame(Cards("3S 4S 5S"), Cards("3S 4S 6S")));

  // Both the melds and the cards inside them may come in another order, but the number of melds
  // must match: one meld is not the same as two that include it.
  const PhomModel m1_m2 = Melds({"3S 4S 5S", "9H 9D 9C"});
  EXPECT_TRUE(PhomModel::CheckTwoPhomSame(m1_m2, Melds({"9C 9H 9D", "5S 4S 3S"})));
  EXPECT_FALSE(PhomModel::CheckTwoPhomSame(Melds({"3S 4S 5S"}), m1_m2));
  EXPECT_FALSE(PhomModel::CheckTwoPhomSame(m1_m2, Melds({"3S 4S 5S", "9H 9D 9S"})));
  EXPECT_TRUE(PhomModel::CheckTwoPhomSame(PhomModel{}, PhomModel{}));
}

TEST_F(PhomModelTest, PrintPhomDumpsEachMeld) {
  EXPECT_EQ(Melds({"AS 2S 3S"}).PrintPhom(), "--START--\n1 BÍCH\n2 BÍCH\n3 BÍCH\n--END--\n");
}

}  // namespace
}  // namespace phom
