/*
 * Pins down how single cards compare, how suits are labelled and how a card's event slots behave.
 * The comparators disagree about the ace, low in one order and high in the others, so code that
 * picks the wrong one misplaces aces only. The event slots hold one callback each, which a setter
 * calls if it is there.
 */
#include "cards/card_model.h"

#include <gtest/gtest.h>

#include "support/cards_fixture.h"

namespace phom {
namespace {

class CardModelTest : public testing::CardsTest {};

// CompareCards ranks the ace below the two, while CompareCardsType2 and CompareNumber rank it
// above the king: AD against KS gives -1, 1, 1. The first two fall back on the suit when numbers
// are equal, so 5H against 5S gives 1, 1, but CompareNumber ignores suits and gives 0.
TEST_F(CardModelTest, ComparatorsOrderAcesDifferently) {
  struct Row {
    const char* first;
    const char* second;
    int compare_cards;
    int compare_type2;
    int compare_number;
  };
  const Row rows[] = {
      {"AS", "2S", -1, 1, 1},  {"2S", "AS", 1, -1, -1}, {"5H", "5S", 1, 1, 0},
      {"5S", "5H", -1, -1, 0}, {"KC", "KC", 0, 0, 0},   {"AH", "AS", 1, 1, 0},
      {"KD", "QH", 1, 1, 1},   {"AD", "KS", -1, 1, 1},  {"9C", "10C", -1, -1, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.first) + " vs " + row.second);
    const CardModel* a = Card(row.first);
    const CardModel* b = Card(row.second);
    EXPECT_EQ(CardModel::CompareCards(a, b), row.compare_cards);
    EXPECT_EQ(CardModel::CompareCardsType2(a, b), row.compare_type2);
    EXPECT_EQ(CardModel::CompareNumber(a, b), row.compare_number);
  }
}

TEST_F(CardModelTest, NumberType2AndSameness) {
  EXPECT_EQ(Card("AC")->GetNumberType2(), 14);
  EXPECT_EQ(Card("KC")->GetNumberType2(), 13);
  EXPECT_EQ(Card("2C")->GetNumberType2(), 2);
  EXPECT_TRUE(CardModel::IsSameType(Card("2C"), Card("KC")));
  EXPECT_FALSE(CardModel::IsSameType(Card("2C"), Card("2D")));
  EXPECT_TRUE(CardModel::IsSameNumber(Card("2C"), Card("2D")));
  EXPECT_FALSE(CardModel::IsSameNumber(Card("2C"), Card("3C")));
}

TEST(CardModelNames, SuitLabels) {
  EXPECT_EQ(CardModel::GetNameTypeCard(0), "BÍCH");
  EXPECT_EQ(CardModel::GetNameTypeCard(1), "CHUỒN");
  EXPECT_EQ(CardModel::GetNameTypeCard(2), "RÔ");
  EXPECT_EQ(CardModel::GetNameTypeCard(3), "CƠ");
  // Suits outside 0 to 3 on either side give an empty label rather than a failure.
  EXPECT_EQ(CardModel::GetNameTypeCard(4), "");
  EXPECT_EQ(CardModel::GetNameTypeCard(-1), "");
}

TEST(CardModelEvents, EmptySlotsDoNothingAndRegisteringReplaces) {
  CardModel card(7, CardModel::CardType::RO);
  card.SetParent(1, 2);  // no listener yet: must not crash
  card.SetVisible(true);
  card.SetCanBocHoacAn(1);

  std::vector<std::string> calls;
  card.RegisterOnSetParent([&](int seat, int row) {
    calls.push_back("first " + std::to_string(seat) + "," + std::to_string(row));
  });
  card.RegisterOnSetParent([&](int seat, int row) {
    calls.push_back("second " + std::to_string(seat) + "," + std::to_string(row));
  });
  card.RegisterSetShadow([&](int level) { calls.push_back("shadow " + std::to_string(level)); });
  card.SetParent(3, 5);
  card.SetShadow(1);
  // Only the second parent callback ran, since registering replaces the earlier one, and the
  // shadow callback has a slot of its own that this leaves alone.
  EXPECT_EQ(calls, (std::vector<std::string>{"second 3,5", "shadow 1"}));

  // Once removed, the slot is empty again and the setter adds no call, so the count stays at two.
  card.RemoveRegisterOnSetParent();
  card.SetParent(0, 0);
  EXPECT_EQ(calls.size(), 2u);

  bool visible = false;
  card.RegisterSetVisible([&](bool v) { visible = v; });
  card.SetVisible(true);
  EXPECT_TRUE(visible);
  card.RemoveRegisterSetVisible();
  card.SetVisible(false);
  // The flag keeps its old true because the removed callback no longer writes to it, although the
  // card was just told to hide.
  EXPECT_TRUE(visible);
}

}  // namespace
}  // namespace phom
