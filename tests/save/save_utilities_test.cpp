// The card and card-list text forms, the store writes, the decoding of damaged text, and the key
// names of the saved game.
#include "save/save_utilities.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/preferences.h"
#include "save/save_keys.h"
#include "support/cards_fixture.h"

namespace phom::testing {
namespace {

// Checks how cards become stored text and how that text becomes cards again, through an in-memory
// store and the deck of the base fixture. The tests write a list or a single card, compare the
// exact text, then decode it and expect the board's own card objects back. Damaged text goes
// through the same decoders, which must keep the good cards and account for the bad entries in the
// result and in the log. The last test fixes the key names, since a saved value can be found again
// only under the name it was written with.
class SaveUtilitiesTest : public CardsTest {
 protected:
  // GoogleTest builds a new fixture for each test, so a key written in one test is absent in the
  // next; the HasKey check on CardVuaLay3 relies on that.
  engine::Preferences prefs = engine::Preferences::InMemory();
  engine::Log log;
};

// Each card is stored as a comma, its number, a bar and its suit, with S, C, D and H as 0 to 3, so
// 10H becomes ",10|3". The comma also stands before the first card, and an empty list is an empty
// text.
TEST_F(SaveUtilitiesTest, ListTextsRoundTripToTheBoardsOwnCards) {
  const struct {
    const char* codes;
    const char* text;
  } kCases[] = {
      {"", ""},
      {"AS", ",1|0"},
      {"AS 10H 7D", ",1|0,10|3,7|2"},
      {"KC 10S QH", ",13|1,10|0,12|3"},
      {"10D 10C", ",10|2,10|1"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.codes);
    const CardList cards = Cards(c.codes);
    Utilities::SaveListCardToPreference(prefs, cards, "ListHold1");
    // The default "absent" tells a stored empty text from a key that was never written, which
    // matters for the empty list.
    EXPECT_EQ(prefs.GetString("ListHold1", "absent"), c.text);
    const Utilities::DecodedCards decoded = Utilities::DecodeListCard(c.text, board_);
    EXPECT_EQ(decoded.cards, cards);  // the very objects, not equal copies
    EXPECT_TRUE(decoded.skipped.empty());
  }
}

// The list starts with 2S to show that an import adds behind what is there and does not clear the
// list first.
TEST_F(SaveUtilitiesTest, ImportAppendsInTextOrderAndTwoDecodingsShareTheCards) {
  CardList list = Cards("2S");
  Utilities::ImportDataCards(",13|3,1|1", list, board_, log);
  EXPECT_EQ(CardCodes(list), "2S KH AC");
  CardList again;
  Utilities::ImportDataCards(",13|3,1|1", again, board_, log);
  // These compare pointers: 13|3 decoded twice is the same object in the board's listCard, not two
  // kings of hearts.
  EXPECT_EQ(again[0], list[1]);
  EXPECT_EQ(again[0], board_.listCard[BoardModel::BoardIndex(13, 3)]);
}

// Saving a null card leaves the store untouched: an earlier value stays as it was, and a key that
// did not exist is not created.
TEST_F(SaveUtilitiesTest, OneCardIsStoredAsAOneCardListAndNoCardStoresNothing) {
  Utilities::SaveCardToPreference(prefs, Card("KH"), "CardVuaLay2");
  EXPECT_EQ(prefs.GetString("CardVuaLay2"), ",13|3");
  Utilities::SaveCardToPreference(prefs, nullptr, "CardVuaLay2");
  EXPECT_EQ(prefs.GetString("CardVuaLay2"), ",13|3");
  Utilities::SaveCardToPreference(prefs, nullptr, "CardVuaLay3");
  EXPECT_FALSE(prefs.HasKey("CardVuaLay3"));
}

// An entry must be two plain integers around one bar, with the number in 1 to 13 and the suit in 0
// to 3; signs, spaces and extra parts make it damaged. A leading zero passes. An empty entry, as
// after a trailing comma, counts as damaged too, while the good entries around it still decode.
TEST_F(SaveUtilitiesTest, DamagedEntriesAreSkippedAndLogged) {
  const struct {
    const char* text;
    const char* cards;  // what decodes
    std::vector<std::string> skipped;
  } kCases[] = {
      {",1|0,x|2,13|3", "AS KH", {"x|2"}},
      {",14|0", "", {"14|0"}},
      {",0|1", "", {"0|1"}},
      {",5|4", "", {"5|4"}},
      {",5|-1", "", {"5|-1"}},
      {",-5|1", "", {"-5|1"}},
      {",+5|1", "", {"+5|1"}},
      {",5| 2", "", {"5| 2"}},
      {",5|2 ", "", {"5|2 "}},
      {",5.0|2", "", {"5.0|2"}},
      {",5|2|1", "", {"5|2|1"}},
      {",52", "", {"52"}},
      {",|2", "", {"|2"}},
      {",5|", "", {"5|"}},
      {",99999999999|0", "", {"99999999999|0"}},
      {",1|0,", "AS", {""}},
      {",,1|0", "AS", {""}},
      {"1|0,2|1", "2C", {"|0"}},  // the first character is dropped unseen: it should be a comma
      {"ab", "", {"ab"}},
      {",", "", {","}},
      {",07|2", "7D", {}},  // still a decimal integer
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    // The capture is made anew for each case and before the import, so the counts below cover that
    // import alone. The direct DecodeListCard call takes no log and cannot add to them.
    const engine::LogCapture capture(log);
    CardList list;
    Utilities::ImportDataCards(c.text, list, board_, log);
    EXPECT_EQ(CardCodes(list), c.cards);
    // A skipped entry must leave no null behind in its place, since code walking a hand
    // dereferences each card.
    for (const CardModel* card : list) EXPECT_NE(card, nullptr);
    EXPECT_EQ(Utilities::DecodeListCard(c.text, board_).skipped, c.skipped);
    EXPECT_EQ(capture.Count("skipped damaged card entry"), static_cast<int>(c.skipped.size()));
    for (const std::string& entry : c.skipped) {
      // The quotes are part of the search, so even the empty entry can be looked for, as "".
      EXPECT_EQ(capture.Count("\"" + entry + "\""), 1) << entry;
    }
  }
}

// The decoder keeps the text of the first eight bad entries and only counts the others, so huge
// damage costs neither memory nor log space. A good card after all the damage, here KH, is still
// decoded.
TEST_F(SaveUtilitiesTest, AListOfManyDamagedEntriesKeepsTheFirstFewAndCountsThem) {
  std::string text = ",1|0";
  for (int k = 0; k < 100000; ++k) text += ",bad" + std::to_string(k);
  text += ",13|3";
  const Utilities::DecodedCards decoded = Utilities::DecodeListCard(text, board_);
  EXPECT_EQ(CardCodes(decoded.cards), "AS KH");
  EXPECT_EQ(decoded.skippedCount, 100000u);
  EXPECT_EQ(decoded.skipped, (std::vector<std::string>{"bad0", "bad1", "bad2", "bad3", "bad4",
                                                       "bad5", "bad6", "bad7"}));
  const engine::LogCapture capture(log);
  CardList list;
  Utilities::ImportDataCards(text, list, board_, log);
  // Eight lines for the kept entries and one for the rest: 100000 - 8 = 99992.
  EXPECT_EQ(capture.lines().size(), Utilities::kKeptSkipped + 1);
  EXPECT_EQ(capture.Count("skipped 99992 more damaged card entries"), 1);
}

// The limit of 48 applies to the characters after escaping, without the surrounding quotes. The
// count in brackets is the length of the raw text in bytes. So 46 letters and one \x07 come to 50
// characters; the whole escape is dropped and 47 bytes are reported.
TEST(QuotedTest, ShowsAShortEscapedPrefixOfAnyText) {
  const auto repeat = [](const std::string& piece, int times) {
    std::string text;
    for (int k = 0; k < times; ++k) text += piece;
    return text;
  };
  const auto quote = [](const std::string& inner) { return "\"" + inner + "\""; };
  const struct {
    std::string text;
    std::string quoted;
  } kCases[] = {
      {"", R"("")"},
      {"7|2", R"("7|2")"},
      {R"(a"b\c)", R"("a\"b\\c")"},
      {std::string("\x01\n\x7f\xff", 4), R"("\x01\x0a\x7f\xff")"},
      {repeat("y", 48), quote(repeat("y", 48))},
      {repeat("y", 49), quote(repeat("y", 48)) + "… (49 bytes)"},
      {repeat("x", 10 * 1024 * 1024), quote(repeat("x", 48)) + "… (10485760 bytes)"},
      // An escape is never cut in half: twelve whole escapes fill the 48 characters.
      {repeat("\x07", 13), quote(repeat("\\x07", 12)) + "… (13 bytes)"},
      {repeat("y", 46) + "\x07", quote(repeat("y", 46)) + "… (47 bytes)"},
  };
  for (const auto& c : kCases) EXPECT_EQ(Utilities::Quoted(c.text), c.quoted);
}

// The slot changes when the text decodes to exactly one card with nothing skipped. Two good cards,
// or one good and one damaged, leave it alone and are logged; an empty text leaves it alone
// silently.
TEST_F(SaveUtilitiesTest, ImportDataCardModelPlacesOnlyOneGoodCard) {
  const struct {
    const char* text;
    const char* expected;  // the slot afterwards; it starts as 2S
    int logged;
  } kCases[] = {
      {",7|2", "7D", 0},     {",13|0", "KS", 0}, {"", "2S", 0},         {"7|", "2S", 1},
      {",7|2,8|2", "2S", 1}, {",x|2", "2S", 2},  {",7|2,x|2", "2S", 2}, {",0|0", "2S", 2},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    const engine::LogCapture capture(log);
    // The slot is set to 2S again for each case, so a result of 2S means it was not written.
    CardModel* slot = Card("2S");
    Utilities::ImportDataCardModel(c.text, slot, board_, log);
    EXPECT_EQ(slot, Card(c.expected));
    EXPECT_EQ(static_cast<int>(capture.lines().size()), c.logged);
  }
}

// The two arguments are the halves of an entry, number and suit, still as text. A suit of 4, an
// empty number or a letter for the suit gives null.
TEST_F(SaveUtilitiesTest, GetCardModelFromDataFindsTheBoardCardOrNone) {
  EXPECT_EQ(Utilities::GetCardModelFromData("10", "3", board_), Card("10H"));
  EXPECT_EQ(Utilities::GetCardModelFromData("1", "0", board_), Card("AS"));
  EXPECT_EQ(Utilities::GetCardModelFromData("13", "4", board_), nullptr);
  EXPECT_EQ(Utilities::GetCardModelFromData("", "0", board_), nullptr);
  EXPECT_EQ(Utilities::GetCardModelFromData("1", "C", board_), nullptr);
}

// Reading is wider than writing: any non-zero integer is true, but true is written as 1.
TEST_F(SaveUtilitiesTest, BooleansAreStoredAsOneAndZero) {
  EXPECT_TRUE(Utilities::IntToBool(2));
  EXPECT_TRUE(Utilities::IntToBool(-1));
  EXPECT_FALSE(Utilities::IntToBool(0));
  EXPECT_EQ(Utilities::BoolToInt(false), 0);
  EXPECT_EQ(Utilities::BoolToInt(true), 1);
}

// Seat and meld follow each other without a separator, so ListPhom(3, 2) is "ListPhom32". That
// stays unambiguous because both are single digits. The case (2, 1) would catch the two being
// swapped.
TEST(SaveKeysTest, KeysAreThePrefixThenTheSeatThenTheMeld) {
  const struct {
    std::string key;
    const char* expected;
  } kCases[] = {
      {save_keys::ListHold(2), "ListHold2"},
      {save_keys::ListOut(0), "ListOut0"},
      {save_keys::ListEat(3), "ListEat3"},
      {save_keys::CardVuaLay(1), "CardVuaLay1"},
      {save_keys::CountPhom(3), "CountPhom3"},
      {save_keys::ListPhom(3, 2), "ListPhom32"},
      {save_keys::ListPhom(0, 0), "ListPhom00"},
      {save_keys::ListPhom(2, 1), "ListPhom21"},
      {save_keys::ScoreOfPlayer(2), "ScoreOfPlayer2"},
  };
  for (const auto& c : kCases) EXPECT_EQ(c.key, c.expected);
  // These names belong to the table as a whole and carry no seat.
  const struct {
    std::string_view key;
    const char* expected;
  } kFixed[] = {
      {save_keys::kGameState, "GameState"},
      {save_keys::kCurrentTurn, "CurrentTurn"},
      {save_keys::kTurnState, "TurnState"},
      {save_keys::kIndexPlayerHaDau, "IndexPlayerHaDau"},
      {save_keys::kCanDownCards, "CanDownCards"},
      {save_keys::kListCardOnTable, "ListCardOnTable"},
      {save_keys::kFirstTurn, "FirstTurn"},
      {save_keys::kSoTran, "SoTran"},
      {save_keys::kSoTranThang, "SoTranThang"},
      {save_keys::kNewGame, "NewGame"},
  };
  for (const auto& c : kFixed) EXPECT_EQ(c.key, c.expected);
}

}  // namespace
}  // namespace phom::testing
