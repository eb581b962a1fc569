#include <gtest/gtest.h>

#include <typeinfo>

#include "opponents/bot_controllers.h"
#include "opponents/bot_list.h"
#include "opponents/discard_toolkit.h"
#include "table_fixture.h"

namespace phom {
namespace {

constexpr const char* kAllBots[] = {
    "Bot1Controller", "Bot2Controller",  "Bot3Controller",  "Bot4Controller",
    "Bot5Controller", "Bot6Controller",  "Bot7Controller",  "Bot8Controller",
    "Bot9Controller", "Bot10Controller", "Bot11Controller",
};

class StrategyTest : public testing::TableTest {
 protected:
  // Seat 1 decides and holds the legal list; seat 2 is the next seat; the discards are dealt over
  // all four rows.
  TableState Position(const std::string& legal, const std::string& next_hold,
                      const std::string& next_eat, const std::string& pile) const {
    std::array<testing::SeatCodes, kSeatCount> seats;
    seats[1].hold = legal;
    seats[2].hold = next_hold;
    seats[2].eat = next_eat;
    const CardList discards = Cards(pile);
    for (size_t i = 0; i < discards.size(); ++i) {
      std::string& out = seats[i % kSeatCount].out;
      out.append(out.empty() ? "" : " ").append(CardCode(discards[i]));
    }
    return Table(seats, 1);
  }

  static std::unique_ptr<BotBasicController> Bot(const char* name) {
    std::unique_ptr<BotBasicController> bot = CreateBotByName(name);
    EXPECT_NE(bot, nullptr) << name;
    return bot;
  }
};

TEST_F(StrategyTest, ChainOrderDecidesTheDiscard) {
  struct Row {
    const char* bot;
    const char* legal;
    const char* next_hold;
    const char* next_eat;
    const char* pile;
    const char* expected;
  };
  // Reasons name the step that answers and the card an earlier or later step would have given.
  const Row rows[] = {
      // The next seat could eat KD, so KhongAnDuoc answers 9S before any largest-card step.
      {"Bot1Controller", "KD 9S 4C", "KS KC", "", "", "9S"},
      // No loose card; the next seat could eat both, so TaoPhom (5H 6H 7H) answers before TaoCa
      // and the largest card, which both give 8H.
      {"Bot1Controller", "7H 8H", "7S 7C 8S 8D", "", "5H 6H", "7H"},
      // The cards the next seat cannot eat are below 5 in both chains: the largest card goes,
      // although the next seat can eat it.
      {"Bot1Controller", "KH 4D 2S", "KS KC", "", "", "KH"},
      {"Bot1Controller", "KH 5D 2S", "KS KC", "", "", "5D"},  // a five meets the minimum 5
      // The loose king comes before TaoPhom, which would give 9S (9D 9H discarded).
      {"Bot2Controller", "KD 9S 4C", "2S 3D", "", "9D 9H", "KD"},
      // Loose 3S is below 6; the dead 6H 7H (8H discarded) comes before the largest card, 9D.
      {"Bot2Controller", "3S 6H 7H 9D 9C", "", "", "8H", "7H"},
      // The king step leaves the tier descending, so CauBai finds 8D for 6H 7H (in tier order it
      // would find 5C and the step would answer 7H).
      {"Bot2Controller", "5C 6H 7H 8S 8D", "5S 5D", "", "", "8D"},
      // TaoPhom (9H with 9S 9D) before CauBai, which would give 10C (for 8H 9H).
      {"Bot2Controller", "8H 9H 10S 10C", "", "", "9S 9D", "9H"},
      // KhongAnDuoc before the king step, which would give KD.
      {"Bot3Controller", "KD 9S 4C", "KS KC", "", "", "9S"},
      // The next seat could eat 5C, but the loose chain's largest-card step (minimum 5) still takes
      // it before the partial-meld chain would give 8D.
      {"Bot3Controller", "5C 6H 7H 8S 8D", "5S 5D", "", "", "5C"},
      // KhongAnDuoc's non-empty list ends the loose chain before its king step.
      {"Bot3Controller", "KH 4D 2S", "KS KC", "", "", "KH"},
      // KhongAnDuoc (the next seat could eat both nines) before the dead pair 9C 9D (9S gone).
      {"Bot3Controller", "2S 6H 7H 9D 9C", "10D JD 10C JC", "", "9S", "7H"},
      // The loose king before TaoPhom's 9S.
      {"Bot4Controller", "KD 9S 4C", "", "", "9D 9H", "KD"},
      // TaoPhom finds only 4C, below its minimum 5, and still ends the loose chain (the largest
      // card step, minimum 3, would give 9S); KhongAnDuoc then leaves out 9S and takes 4C at
      // minimum 4.
      {"Bot4Controller", "9S 4C 3D", "9D 9H", "", "4S 4H", "4C"},
      // The next seat could eat both; TaoPhom (6H 7H 8H) before the dead 8H 9H, which gives 9H.
      {"Bot4Controller", "8H 9H", "8S 8D 9S 9D", "", "6H 7H 10H", "8H"},
      // The loose king before TaoPhom's 9S.
      {"Bot5Controller", "KD 9S 4C", "", "", "9D 9H", "KD"},
      // TaoPhom at minimum 4 takes 4C; the partial-meld chain's largest card would be 9S.
      {"Bot5Controller", "9S 4C 2D", "", "", "4S 4H", "4C"},
      // No loose king: the dead 6H 7H (8H gone) before the largest card, QD.
      {"Bot5Controller", "QD 6H 7H", "", "", "8H", "7H"},
      // TaoPhom (5S 5H) before TaoCa, which would give 9S (with 9D).
      {"Bot6Controller", "9S 5C 3D", "", "", "5S 5H 9D", "5C"},
      // TaoCa (6C with the discarded 6D) before the king step.
      {"Bot6Controller", "KD 9S 6C", "", "", "6D", "6C"},
      // The first three steps find nothing, so the king.
      {"Bot6Controller", "KD 9S 2C", "", "", "", "KD"},
      // No king: the loose chain answers none and KhongAnDuoc leaves out QD.
      {"Bot6Controller", "QD 9S 2C", "QS QC", "", "", "9S"},
      // KhongAnDuoc before the dead pair 9C 9D, which gives 9D.
      {"Bot6Controller", "2S 6H 7H 9D 9C", "10D JD 10C JC", "", "9S", "7H"},
      // Both chains end on lists below their minimums (5, then 3): the largest legal card.
      {"Bot7Controller", "AH 2S", "", "", "", "2S"},
      // The next seat could eat every loose card; KhongAnDuoc at minimum 3 then takes 4C, not QD.
      {"Bot7Controller", "QD 9S 3C 4C", "QS QC 9D 9H", "", "", "4C"},
      {"Bot7Controller", "KH 3D 2S", "KS KC", "", "", "3D"},  // a three meets the minimum 3
      {"Bot7Controller", "KH 2S AD", "KS KC", "", "", "KH"},  // a two does not
      // Loose chain at minimum 5: 5D; a 4D is not enough there, and the partial-meld chain's
      // KhongAnDuoc (minimum 3) takes the largest card it keeps, 9C.
      {"Bot7Controller", "KH 5D 2S 8C 9C", "KS KC", "", "", "5D"},
      {"Bot7Controller", "KH 4D 2S 8C 9C", "KS KC", "", "", "9C"},
      // A meld left in the legal list is in no tier: only the last step reaches 3H.
      {"Bot7Controller", "3C 3D 3H 2S", "", "", "", "3H"},
      // TaoPhom (4S 4H) before TaoCa, which would give 9S (with 9D).
      {"Bot8Controller", "9S 4C 3D", "", "", "4S 4H 9D", "4C"},
      // The switch is off, so 5C is never offered to the next seat: the largest card.
      {"Bot8Controller", "9S 5C 2D", "5S 5D", "", "", "9S"},
      // TaoPhom (6H 7H 8H) before TaoCa in the partial-meld chain; TaoCa would give 9H.
      {"Bot8Controller", "2S 8H 9H", "", "", "6H 7H", "8H"},
      // TaoCa before TaoPhom: the same position gives 4C to Bot8.
      {"Bot9Controller", "9S 4C 3D", "", "", "4S 4H 9D", "9S"},
      // No step reorders the tier before CauBai: 7H for the eights, 5C for 6H 7H, so 7H, not 8D.
      {"Bot9Controller", "5C 6H 7H 8S 8D", "5S 5D", "", "", "7H"},
      // TaoCa before TaoPhom in the partial-meld chain: 9H where Bot8 gives 8H.
      {"Bot9Controller", "2S 8H 9H", "", "", "6H 7H", "9H"},
      // KhongAnDuoc before the largest card, QD, which the next seat could eat.
      {"Bot9Controller", "QD 6H 7H", "QS QC", "", "", "7H"},
      // TaoPhom before KhongAnDuoc: 9S although the next seat could eat it with 10S JS.
      {"Bot10Controller", "KD 9S 4C", "10S JS", "", "9D 9H", "9S"},
      // KhongAnDuoc at minimum 1 lets the ace through; the next seat could eat 2H.
      {"Bot10Controller", "AH 2H", "2S 2D", "", "", "AH"},
      // TaoCa (QD with the discarded QH) before KhongAnDuoc, although the next seat could eat QD.
      {"Bot10Controller", "QD 6H 7H", "QS QC", "", "QH", "QD"},
      // KhongAnDuoc before the largest card, QD.
      {"Bot10Controller", "QD 6H 7H", "QS QC", "", "", "7H"},
      // Feeding the next seat is a plain step here: 5C, where Bot8 gives 9S.
      {"Bot11Controller", "9S 5C 2D", "5S 5D", "", "", "5C"},
      // The loose QD cannot be eaten; the partial-meld chain offers 6H rather than the largest.
      {"Bot11Controller", "QD 6H 7H", "6S 6D", "", "", "6H"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.bot) + ": " + row.legal);
    const TableState table = Position(row.legal, row.next_hold, row.next_eat, row.pile);
    std::unique_ptr<BotBasicController> bot = Bot(row.bot);
    ASSERT_NE(bot, nullptr);
    EXPECT_EQ(CodeOrNone(bot->ChooseCardToOut(table, Cards(row.legal))), row.expected);
  }
}

TEST_F(StrategyTest, NextSeatOfSeatThreeIsSeatZero) {
  const TableState table = Table({{{"KS KC", "", ""}, {}, {}, {"KD 9S 4C", "", ""}}}, 3);
  Bot7Controller bot;
  EXPECT_EQ(CodeOrNone(bot.ChooseCardToOut(table, Cards("KD 9S 4C"))), "9S");
}

TEST_F(StrategyTest, ChainsMayAnswerNoneOnANonEmptyList) {
  const TableState table = Position("AH 2S", "", "", "");
  const Seat& seat = table.CurrentPlayer();
  const CardList legal = Cards("AH 2S");
  Bot7Controller bot;
  EXPECT_EQ(bot.GetCardRac(ListOut(seat, 0, legal), seat, table), nullptr);
  EXPECT_EQ(bot.GetCardCa(ListOut(seat, 1, legal), seat, table), nullptr);
}

TEST_F(StrategyTest, EmptyLegalListGivesNoCard) {
  const TableState table = Position("", "5S 5D", "", "9D 9H");
  for (const char* name : kAllBots) {
    SCOPED_TRACE(name);
    std::unique_ptr<BotBasicController> bot = Bot(name);
    ASSERT_NE(bot, nullptr);
    EXPECT_EQ(bot->ChooseCardToOut(table, {}), nullptr);
  }
}

TEST_F(StrategyTest, GetRandomCardIsTheLargestCardAtTheMinimum) {
  struct Row {
    const char* list;
    int min;
    const char* expected;
  };
  const Row rows[] = {
      {"3S KD 7H", 1, "KD"}, {"3S 4D", 5, "none"}, {"5S", 5, "5S"},
      {"AS", 2, "none"},     {"", 1, "none"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.list);
    CardList list = Cards(row.list);
    EXPECT_EQ(CodeOrNone(ChainBotController::GetRandomCard(list, row.min)), row.expected);
  }
}

TEST_F(StrategyTest, EveryStrategyWantsToEat) {
  for (const char* name : kAllBots) {
    SCOPED_TRACE(name);
    std::unique_ptr<BotBasicController> bot = Bot(name);
    ASSERT_NE(bot, nullptr);
    EXPECT_TRUE(bot->IsShouldEat(Card("7H")));
  }
}

TEST_F(StrategyTest, ListOfAllBotsInItsFixedOrder) {
  const BotList bots = CreateListAllBots();
  const std::type_info* expected[] = {
      &typeid(Bot1Controller), &typeid(Bot3Controller),  &typeid(Bot7Controller),
      &typeid(Bot9Controller), &typeid(Bot10Controller), &typeid(Bot4Controller),
      &typeid(Bot2Controller), &typeid(Bot5Controller),  &typeid(Bot6Controller),
      &typeid(Bot8Controller),
  };
  ASSERT_EQ(bots.size(), std::size(expected));
  for (size_t i = 0; i < bots.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(bots[i], nullptr);
    EXPECT_EQ(typeid(*bots[i]), *expected[i]);
  }
}

TEST_F(StrategyTest, LookUpByClassName) {
  const std::type_info* expected[] = {
      &typeid(Bot1Controller),  &typeid(Bot2Controller),  &typeid(Bot3Controller),
      &typeid(Bot4Controller),  &typeid(Bot5Controller),  &typeid(Bot6Controller),
      &typeid(Bot7Controller),  &typeid(Bot8Controller),  &typeid(Bot9Controller),
      &typeid(Bot10Controller), &typeid(Bot11Controller),
  };
  for (size_t i = 0; i < std::size(kAllBots); ++i) {
    SCOPED_TRACE(kAllBots[i]);
    std::unique_ptr<BotBasicController> bot = CreateBotByName(kAllBots[i]);
    ASSERT_NE(bot, nullptr);
    EXPECT_EQ(typeid(*bot), *expected[i]);
  }
  for (const char* unknown : {"", "Bot0Controller", "Bot12Controller", "bot7controller", "Bot7"}) {
    EXPECT_EQ(CreateBotByName(unknown), nullptr) << unknown;
  }
}

}  // namespace
}  // namespace phom
