// The rules panel against the table: every statement of the panel that a table can check is
// played through the table itself (or asked of the pure rules it follows), in tables of cases
// that each name the words of the panel they back. A case fails when the panel no longer says
// its words or the table no longer does what they say, so the two cannot drift apart.
// And the pages the panel cuts its text into.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cards/eating_rules.h"
#include "cards/meld_rules.h"
#include "cards/move_refusals.h"
#include "cards/partner_rules.h"
#include "presentation/deal_result.h"
#include "save/statistics.h"
#include "scene/rules_scroll.h"
#include "scene/rules_text.h"
#include "table/table_fixture.h"

namespace phom {
namespace {

using GameState = GameModel::GameState;
using TurnState = GameModel::TurnState;

// The panel's words, as a player reads them.
void ExpectThePanelSays(const std::string& words) {
  // The match is exact, byte for byte, so the words quoted in a case must follow the panel's
  // spacing, quotes and punctuation. A miss does not stop the case: the table is still checked.
  EXPECT_NE(scene::RulesText().find(words), std::string::npos)
      << "the rules panel no longer says: " << words;
}

// Most cases here run in the same order: QuietTable empties the table and notes the scores, Give
// lays out the seats, the case sets whose turn and which step it is, one rule of the table is run,
// and Deltas tells what it paid. A loop calls QuietTable again for each row, so that no cards or
// payments carry over from the row before.
class RulesTextTest : public testing::TableTest {
 protected:
  // A table bound for a deal with nothing running: the dealing is stopped at its first card and
  // every seat emptied, so a case can lay out any position.
  void QuietTable() {
    // NewGame sets the table up and starts the dealing as a routine; stopping the routines at once
    // keeps it from handing out cards over the position a case lays out. The seats are cleared
    // after that, so a card already dealt goes too.
    controller().NewGame(false);
    controller().StopAllRoutines();
    for (const auto& seat : model().listPlayer) seat->Clear();
    model().gameState = GameState::PLAYING;
    // Taken before the case pays anything, as Deltas measures against it.
    start_ = Scores();
  }
  // Lays out one seat from card codes. Eaten cards are named twice, in `hold` as part of the hand
  // and in `eat` as the ones that were eaten; melds already on the table go in `laid` and are not
  // in `hold`.
  void Give(int index, const std::string& hold, const std::string& eat = "",
            const std::string& out = "", const std::vector<std::string>& laid = {}) {
    PlayerModel& seat = Seat(index);
    seat.list_hold = Cards(hold);
    seat.list_eat = Cards(eat);
    seat.list_out = Cards(out);
    // The three lists above are replaced, but melds are added to those the seat has, so a second
    // Give for a seat keeps its earlier melds.
    for (const std::string& meld : laid) seat.phom.AddPhom(MakeCardList(Cards(meld)));
  }
  // Chips each seat has won or lost since QuietTable, by seat: seat 1 paying 2 to seat 2 gives {0,
  // -2, 2, 0}.
  std::array<int, 4> Deltas() const {
    std::array<int, 4> deltas{};
    const std::array<int, 4> now = Scores();
    for (std::size_t s = 0; s < 4; ++s) deltas[s] = now[s] - start_[s];
    return deltas;
  }
  // The badges the result panel shows for the deal that just ended.
  std::array<std::string, 4> BadgeTexts() const {
    // The result is read from the record, the ranking and the cards still held, so this is
    // meaningful only once the deal has ended.
    std::array<RecordCards, kSeatCount> hands;
    for (int s = 0; s < 4; ++s)
      hands[static_cast<std::size_t>(s)] = RecordCardsOf(Seat(s).list_hold);
    const std::optional<DealResult> result =
        ReadDealResult(model().record, ListScore(model().Snapshot()), hands);
    std::array<std::string, 4> texts;
    // Without a result the four texts stay empty, which matches none of the badges a case expects.
    if (!result) return texts;
    for (std::size_t s = 0; s < 4; ++s) texts[s] = result->seats[s].badgeText;
    return texts;
  }

  std::array<int, 4> start_{};
};

// Nine cards of one suit: a hand that laid no meld at the deck's end.
constexpr const char* kMomHearts = "AH 2H 3H 4H 5H 6H 7H 8H 10H";
// The four hands hold the same ranks in different suits, so they tie on points and the laying
// order alone decides between them.
constexpr const char* kMomDiamonds = "AD 2D 3D 4D 5D 6D 7D 8D 10D";
constexpr const char* kMomClubs = "AC 2C 3C 4C 5C 6C 7C 8C 10C";
constexpr const char* kMomSpades = "AS 2S 3S 4S 5S 6S 7S 8S 10S";

// Replays a deal's record, row by row, and checks each lay-down against the rows: a seat lays
// down right after the discard that made four cards lie in its row, and at each eat the seat
// that was first to lay down loses a card of its row (the one eaten, or the one moved to the
// seat eaten from), so it lays down one discard later.
struct LayDownReplay {
  // Cards lying in front of each seat now: discards add to it, eats take from it and moves shift
  // one card between two seats.
  std::array<int, 4> rows{};
  // Discards each seat has made in the whole deal; this never goes down, unlike `rows`.
  std::array<int, 4> discards{};
  // Cards a seat is short of because of eats. At a lay-down `discards` must equal 4 plus this: a
  // seat that lost one card needs a fifth discard to have four lying there.
  std::array<int, 4> lost{};
  std::array<int, 4> laid{};
  // The seat that is first to lay down, starting with the host and passing to the next seat at
  // each eat.
  int first = 0;
  // These three count the lay-downs of this deal by kind, and the test adds them up over its
  // seeds.
  int afterFourth = 0;
  int afterFifth = 0;
  int again = 0;

  // The event after `i`, payments passed over.
  static const DealEvent* Next(const DealRecord& record, std::size_t i) {
    // An eat or a discard can be followed by payment rows, which would hide the move or lay-down
    // that must come next. Null means the record ends there.
    for (std::size_t j = i + 1; j < record.size(); ++j) {
      if (record[j].kind != DealEventKind::kPay) return &record[j];
    }
    return nullptr;
  }

  // A failed ASSERT leaves this function but not the test that called it, so the tallies may then
  // cover only part of the deal.
  void Play(const DealRecord& record) {
    ASSERT_FALSE(record.empty());
    ASSERT_EQ(record.front().kind, DealEventKind::kDeal);
    first = record.front().host;
    for (std::size_t i = 0; i < record.size(); ++i) {
      const DealEvent& event = record[i];
      const DealEvent* next = Next(record, i);
      switch (event.kind) {
        case DealEventKind::kDiscard: {
          const auto s = static_cast<std::size_t>(event.seat);
          ++rows[s];
          ++discards[s];
          // The lay-down has to be the very next event other than a payment, so a record that ends
          // here fails as well.
          if (rows[s] == 4) {
            ASSERT_NE(next, nullptr);
            EXPECT_EQ(next->kind, DealEventKind::kLay) << "seat " << s << " lays at once";
            EXPECT_EQ(next->seat, event.seat);
          }
          break;
        }
        case DealEventKind::kEat: {
          const int from = event.from;
          // Adding 3 and taking the remainder by 4 steps one seat back without going negative:
          // seat 0 eats from seat 3.
          EXPECT_EQ(from, (event.seat + 3) % 4) << "a seat eats from the seat before it";
          --rows[static_cast<std::size_t>(from)];
          // A card moves only when the seat eaten from is not the first to lay down and the first
          // seat has a card lying there to give. `rows` itself is changed later, when the move's
          // own event is read.
          const bool moves = from != first && rows[static_cast<std::size_t>(first)] > 0;
          if (moves) {
            ASSERT_NE(next, nullptr);
            EXPECT_EQ(next->kind, DealEventKind::kMove);
            EXPECT_EQ(next->from, first);
            EXPECT_EQ(next->to, from);
          } else {
            EXPECT_TRUE(next == nullptr || next->kind != DealEventKind::kMove)
                << "nothing moves when the seat eaten from is the first to lay down";
          }
          // With seat 0 first, seat 2 eating from seat 1 takes a card from seat 1, and the move
          // from seat 0 gives one back, so seat 0 is the one left short. If seat 0 has nothing
          // lying there, no card moves and seat 1 stays short.
          ++lost[static_cast<std::size_t>(moves || from == first ? first : from)];
          first = (first + 1) % 4;
          break;
        }
        case DealEventKind::kMove:
          --rows[static_cast<std::size_t>(event.from)];
          ++rows[static_cast<std::size_t>(event.to)];
          break;
        case DealEventKind::kLay: {
          const auto s = static_cast<std::size_t>(event.seat);
          EXPECT_EQ(rows[s], 4);
          EXPECT_EQ(discards[s], 4 + lost[s]) << "seat " << s << " lost " << lost[s];
          // The count is tested before it is raised, so a seat's first lay-down goes on to the
          // branches below and a later one is counted as `again`. A first lay-down after more than
          // five discards is checked above but enters no tally.
          if (laid[s]++ > 0) {
            ++again;
          } else if (discards[s] == 4) {
            ++afterFourth;
          } else if (discards[s] == 5) {
            ++afterFifth;
          }
          break;
        }
        case DealEventKind::kEnd:
          // Only a deal without an outright win has to bring every seat to a lay-down; a win can
          // end it before some seats have four cards lying there.
          if (event.end == LoaiU::NONE) {
            for (int s = 0; s < 4; ++s) EXPECT_GT(laid[s], 0) << "seat " << s << " laid down";
          }
          break;
        default:
          break;
      }
    }
  }
};

TEST_F(RulesTextTest, ASeatLaysDownWhenFourCardsLieInItsRowAfterAFifthDiscardWhenItLostOne) {
  for (const char* words :
       {"Mỗi người hạ phỏm ngay sau lá đánh làm hàng bài trước mặt mình đủ 4 lá.",
        "không ai ăn thì mỗi người hạ ngay sau lá đánh thứ tư của mình",
        "Mỗi lần có người ăn, người hạ đầu lúc đó mất một lá khỏi hàng bài (lá bị ăn, hoặc lá "
        "chuyển đi), nên phải đánh thêm một lá nữa mới hạ: sau lá đánh thứ năm.",
        "Người đã hạ rồi mà mất lá như thế thì hạ thêm một lần nữa khi hàng bài lại đủ 4 lá."}) {
    ExpectThePanelSays(words);
  }
  int afterFourth = 0;
  int afterFifth = 0;
  int again = 0;
  const std::vector<std::uint64_t> seeds = testing::SeedsToPlay(6);
  for (std::uint64_t seed : seeds) {
    SCOPED_TRACE(::testing::Message() << "PHOM_TEST_SEED=" << seed);
    bool checked = false;
    PlaySeededDeals(seed, 1, 0.25, [&](int) {
      const DealRecord& record = model().record;
      // Calls before the deal's end are passed over, and the flag keeps a finished record from
      // being replayed and tallied twice.
      if (checked || record.empty() || record.back().kind != DealEventKind::kEnd) return;
      checked = true;
      LayDownReplay replay;
      replay.Play(record);
      afterFourth += replay.afterFourth;
      afterFifth += replay.afterFifth;
      again += replay.again;
    });
    // Without this a deal that never reached its end would pass with nothing checked.
    EXPECT_TRUE(checked);
  }
  // The six seeds show every case; one seed replayed alone need not.
  if (seeds.size() == 1) return;
  EXPECT_GT(afterFourth, 0) << "no first lay-down after a fourth discard was seen";
  EXPECT_GT(afterFifth, 0) << "no first lay-down after a fifth discard was seen";
  EXPECT_GT(again, 0) << "no second lay-down was seen";
}

TEST_F(RulesTextTest, AnEatMovesTheDiscardAndPaysAsThePanelSays) {
  // Seat 2 eats 7♦, the last discard of seat 1 (nhà trên).
  struct Row {
    const char* words;
    int first;  // người hạ đầu before the eat
    std::array<std::string, 4> rows;
    std::string hold;  // seat 2's hand, its eaten cards among them
    std::string eaten;
    std::array<std::string, 4> rowsAfter;
    int firstAfter;
    int paid;
    PaymentReason reason;
  };
  // In the first row seat 0 is first to lay down, so when seat 1 loses 7♦ it gets seat 0's last
  // discard, 9♦, and its row goes from 4♣ 7♦ to 4♣ 9♦. In the second row seat 1 is itself the
  // first, so nothing moves. The price follows the cards already eaten: none gives 2, one gives 4,
  // two give 6. With four cards lying in front of seat 1 it is 8, whether seat 2 has eaten none or
  // two before.
  const std::vector<Row> rows = {
      {"nếu người bị ăn không phải người hạ đầu thì lá đánh cuối cùng của người hạ đầu được "
       "chuyển sang hàng bài của người bị ăn",
       0,
       {"2C 9D", "4C 7D", "", ""},
       "7H 7S KD",
       "",
       {"2C", "4C 9D", "", ""},
       1,
       2,
       PaymentReason::kEat},
      {"Sau mỗi lần ăn, người ngồi sau người hạ đầu trở thành người hạ đầu.",
       1,
       {"2C 9D", "4C 7D", "", ""},
       "7H 7S KD",
       "",
       {"2C 9D", "4C", "", ""},
       2,
       2,
       PaymentReason::kEat},
      {"cây ăn thứ nhất trả 2 chip, thứ hai 4, thứ ba 6",
       1,
       {"", "4C 7D", "", ""},
       "7H 7S KS KH KD",
       "KD",
       {"", "4C", "", ""},
       2,
       4,
       PaymentReason::kEat},
      {"cây ăn thứ nhất trả 2 chip, thứ hai 4, thứ ba 6",
       1,
       {"", "4C 7D", "", ""},
       "7H 7S KS KH KD 3C 3H 3S",
       "KD 3S",
       {"", "4C", "", ""},
       2,
       6,
       PaymentReason::kEat},
      {"nếu lá bị ăn là lá thứ tư trong hàng bài đánh trước mặt nhà trên, nhà trên phải trả "
       "8 chip thay cho 2, 4 hay 6, không cộng thêm.",
       1,
       {"", "2C 3C 4C 7D", "", ""},
       "7H 7S KD",
       "",
       {"", "2C 3C 4C", "", ""},
       2,
       8,
       PaymentReason::kEatLast},
      {"nếu lá bị ăn là lá thứ tư trong hàng bài đánh trước mặt nhà trên, nhà trên phải trả "
       "8 chip thay cho 2, 4 hay 6, không cộng thêm.",
       1,
       {"", "2C 3C 4C 7D", "", ""},
       "7H 7S KS KH KD 3C 3H 3S",
       "KD 3S",
       {"", "2C 3C 4C", "", ""},
       2,
       8,
       PaymentReason::kEatLast},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.words);
    ExpectThePanelSays(row.words);
    QuietTable();
    for (int s = 0; s < 4; ++s) Give(s, "", "", row.rows[static_cast<std::size_t>(s)]);
    // Seat 2 is laid out again with its hand; its row is passed once more because Give replaces
    // that list too.
    Give(2, row.hold, row.eaten, row.rows[2]);
    // The eat reads the position, so the first seat, the turn and the draw-or-eat step are all set
    // before An is called.
    model().index_player_ha_dau = row.first;
    model().currentTurn = 2;
    model().turnState = TurnState::BOCHOACAN;
    Seat(2).An();
    for (int s = 0; s < 4; ++s) {
      EXPECT_EQ(Codes(Seat(s).list_out), Codes(Cards(row.rowsAfter[static_cast<std::size_t>(s)])))
          << "seat " << s << "'s row";
    }
    EXPECT_EQ(model().index_player_ha_dau, row.firstAfter);
    // The whole ledger is compared, not just the amount, so a second payment beside the expected
    // one fails: the 8 chips must stand in place of the usual price, not on top of it.
    EXPECT_EQ(model().ledger(), (std::vector<Payment>{{1, 2, row.paid, row.reason}}));
    EXPECT_EQ(Deltas(), (std::array<int, 4>{0, -row.paid, row.paid, 0}));
  }
}

TEST_F(RulesTextTest, PartnersAndRunsAreWhatThePanelSays) {
  struct Partners {
    const char* words;
    const char* card;
    const char* other;
    bool partners;
  };
  // 5♣ and 7♣ are two apart and one card, 6♣, joins them; 5♣ and 8♣ are three apart and would need
  // two. The ace pairs with 2 but not with the king, tried from both sides.
  const std::vector<Partners> partners = {
      {"A♠ với 2♠ hay Q♠ với K♠ là cạ", "AS", "2S", true},
      {"A♠ với 2♠ hay Q♠ với K♠ là cạ", "KS", "QS", true},
      {"riêng A với K thì không, vì bài không vòng.", "AS", "KS", false},
      {"riêng A với K thì không, vì bài không vòng.", "KH", "AH", false},
      {"cùng chất và cách nhau không quá 2 (5♣ với 7♣)", "5C", "7C", true},
      {"cùng chất và cách nhau không quá 2 (5♣ với 7♣)", "5C", "8C", false},
      {"Cạ là hai lá có thể thành phỏm khi có thêm một lá: cùng số", "5C", "5D", true},
  };
  for (const Partners& row : partners) {
    SCOPED_TRACE(::testing::Message() << row.words << " " << row.card << " " << row.other);
    ExpectThePanelSays(row.words);
    // The second argument is a hand of one card, so the answer is about this pair and nothing
    // else.
    EXPECT_EQ(CheckCardCoCa(Card(row.card), Cards(row.other)), row.partners);
  }

  // A run never wraps round the ace: neither as a meld, nor as a card to eat.
  struct Run {
    const char* words;
    const char* hold;
    const char* offered;
    bool meld;
  };
  const std::vector<Run> runs = {
      {"A-2-3 là phỏm", "AS 3S", "2S", true},
      {"còn Q-K-A hay K-A-2 thì không.", "QS KS", "AS", false},
      {"còn Q-K-A hay K-A-2 thì không.", "KS AS", "2S", false},
      {"còn Q-K-A hay K-A-2 thì không.", "KS 2S", "AS", false},
  };
  for (const Run& row : runs) {
    SCOPED_TRACE(::testing::Message() << row.words << " " << row.hold << " + " << row.offered);
    ExpectThePanelSays(row.words);
    CardList cards = Cards(row.hold);
    cards.push_back(Card(row.offered));
    EXPECT_EQ(CheckPhom(cards), row.meld);
    // Written with its namespace because plain Seat is, in these tests, the function that fetches
    // a seat of the table.
    phom::Seat seat;
    // 9♥ and 10♦ share no suit or rank with each other or with the row's cards, so the offered
    // card can be eaten only through the two cards the row names.
    seat.list_hold = Cards(std::string(row.hold) + " 9H 10D");
    EXPECT_EQ(CanEatCard(seat, Card(row.offered)), row.meld) << "eating it";
  }
}

TEST_F(RulesTextTest, HaLaysTheRaisedCardsAndRaisingNothingLaysNothing) {
  struct Row {
    const char* words;
    const char* raised;
    const char* eaten;
    bool lays;
    const char* refusedFor;  // the raised cards a refusal names
  };
  // In the second row 9♣ fits no meld, so it alone is named in the refusal and nothing is laid,
  // not even the three sevens. In the third, 7♦ sits with the sevens and 5♣ in the run 4♣ 5♣ 6♣,
  // so each eaten card has a meld of its own. The last row has neither a plan nor a refusal.
  const std::vector<Row> rows = {
      {"“Hạ” hạ đúng các lá đang nâng", "7S 7H 7D 4C 5C 6C", "", true, ""},
      {"“Hạ” hạ đúng các lá đang nâng: chúng phải thành trọn các phỏm", "7S 7H 7D 9C", "", false,
       "9C"},
      {"mỗi lá đã ăn nằm trong một phỏm riêng", "7S 7H 7D 7C 4C 5C 6C", "7D 5C", true, ""},
      {"Không nâng lá nào thì không hạ gì.", "", "", false, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.words);
    ExpectThePanelSays(row.words);
    const CardList raised = Cards(row.raised);
    const LayDownPlan plan = PlanLayDown(raised, Cards(row.eaten));
    EXPECT_EQ(plan.arrangement.has_value(), row.lays);
    if (plan.arrangement) {
      CardList laid = plan.arrangement->GetAllCards();
      EXPECT_TRUE(PhomModel::CheckTwoListSame(laid, raised)) << "exactly the raised cards";
    }
    EXPECT_EQ(Codes(plan.refusal.cards), Codes(Cards(row.refusedFor)));
    // A refusal must exist exactly when the row names cards for it. Raising nothing is therefore
    // told apart from raising cards that do not fit, though neither lays anything.
    EXPECT_EQ(static_cast<bool>(plan.refusal), *row.refusedFor != '\0');
  }
}

TEST_F(RulesTextTest, SendingIsOpenOnlyToASeatThatLaidAMeldAndStillHoldsCardsComputersToo) {
  struct Row {
    const char* words;
    int seat;
    std::vector<std::string> laid;
    const char* hold;
    bool option;
    bool sends;
  };
  constexpr const char* kLaid =
      "người vừa hạ được ít nhất một phỏm mà trên tay vẫn còn bài thì được gửi ngay sau khi hạ";
  constexpr const char* kEveryone = "Tuỳ chọn này áp dụng cho cả bốn người, các máy cũng vậy.";
  // In the second row J♠ would fit seat 2's jacks, so only the missing meld of its own keeps seat
  // 1 from sending. The rows with the option off repeat positions in which sending is open, so the
  // option alone makes the difference, for the player at seat 0 and for a computer.
  const std::vector<Row> rows = {
      {kLaid, 1, {"5S 6S 7S"}, "8S KD", true, true},
      {kLaid, 1, {}, "JS KD", true, false},
      {kEveryone, 1, {"5S 6S 7S"}, "8S KD", false, false},
      {kEveryone, 0, {"5S 6S 7S"}, "8S KD", true, true},
      {kEveryone, 0, {"5S 6S 7S"}, "8S KD", false, false},
      {"Nếu “Gửi bài sau khi hạ” đang bật trong Cài đặt", 3, {"5S 6S 7S"}, "8S KD", true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.words << " (seat " << row.seat << ", sending "
                                      << (row.option ? "on" : "off") << ")");
    ExpectThePanelSays(row.words);
    QuietTable();
    // Seat 2's meld takes J♠; the seat's own run takes 8♠.
    Give(2, "2D", "", "", {"JC JD JH"});
    Give(row.seat, row.hold, "", "", row.laid);
    model().isGuiBai = row.option;
    model().currentTurn = row.seat;
    model().turnState = TurnState::HA;
    // Called as at the end of a lay-down: the table decides here whether the turn goes on to the
    // send step.
    controller().OnEndHaBai();
    EXPECT_EQ(model().turnState == TurnState::GUI, row.sends) << "the send step";
    // Seat 0 is the player's, so for it only the arrival at the send step is checked.
    if (row.sends && row.seat != 0) {
      // A computer seat sends what fits at once.
      const DealRecord& record = model().record;
      EXPECT_TRUE(std::any_of(record.begin(), record.end(), [](const DealEvent& event) {
        return event.kind == DealEventKind::kSend;
      }));
    }
  }
}

TEST_F(RulesTextTest, AWinPaysAsThePanelSays) {
  // Seat 1 takes a card and is checked; seat 0 is the seat before it.
  struct Row {
    const char* words;
    // A row with no hand stands for a seat that has laid or sent its last card; its melds are then
    // all in `laid`.
    const char* hold;
    const char* taken;
    std::vector<std::string> laid;
    TurnState step;
    // Exactly 3 makes the seat before the winner pay for everyone; the rows with 3 and 4 differ in
    // this alone and pay {-36, 36, 0, 0} and {-10, 30, -10, -10}.
    int eats;
    const char* before;  // the cards lying in front of seat 0
    LoaiU kind;
    // Left empty in the rows without a win, where it is not compared.
    std::array<int, 4> deltas;
  };
  // Cards in melds are counted over hand and table together. The first row has 3 + 4 in the hand
  // and 3 laid, which makes 10 with nothing left over; the second has the same hand with nothing
  // laid, 7 in all, and does not win. The third reaches 9 with K♥ left over, which is allowed,
  // while the fourth also reaches 9 but has two cards left over. When one seat pays for all, it
  // pays 6 more than the three payments together, 30 + 6 or 60 + 6, and 8 more with three cards
  // lying in front of it.
  const std::vector<Row> rows = {
      {"Ù tròn: mọi lá trên tay đều nằm trong phỏm, và các phỏm, kể cả các phỏm đã hạ, có "
       "tổng cộng từ 10 lá trở lên. Mỗi người phải trả 20 chip.",
       "5S 6S 7S 9H 9D 9C 9S",
       "9S",
       {"AS AC AD"},
       TurnState::BOCHOACAN,
       0,
       "2C",
       LoaiU::UTRON,
       {-20, 60, -20, -20}},
      {"Ù tròn: mọi lá trên tay đều nằm trong phỏm, và các phỏm, kể cả các phỏm đã hạ, có "
       "tổng cộng từ 10 lá trở lên.",
       "5S 6S 7S 9H 9D 9C 9S",
       "9S",
       {},
       TurnState::BOCHOACAN,
       0,
       "2C",
       LoaiU::NONE,
       {}},
      {"Ù thường: thừa không quá một lá rác, và các phỏm, kể cả các phỏm đã hạ, có tổng cộng "
       "từ 9 lá trở lên",
       "5S 6S 7S 9H 9D 9C KH",
       "9C",
       {"AS AC AD"},
       TurnState::BOCHOACAN,
       0,
       "2C",
       LoaiU::UTHUONG,
       {-10, 30, -10, -10}},
      {"Ù thường: thừa không quá một lá rác",
       "5S 6S 7S 9H 9D 9C KH QC",
       "9C",
       {"2H 3H 4H"},
       TurnState::BOCHOACAN,
       0,
       "2C",
       LoaiU::NONE,
       {}},
      {"hoặc hết sạch bài sau khi hạ hoặc gửi. Mỗi người phải trả 10 chip.",
       "",
       "9C",
       {"AS AC AD", "9H 9D 9C"},
       TurnState::HA,
       0,
       "2C",
       LoaiU::UTHUONG,
       {-10, 30, -10, -10}},
      {"hoặc hết sạch bài sau khi hạ hoặc gửi.",
       "",
       "9C",
       {"AS AC AD", "9H 9D 9C"},
       TurnState::GUI,
       0,
       "2C",
       LoaiU::UTHUONG,
       {-10, 30, -10, -10}},
      {"nếu người ù đã ăn đúng 3 lá trong ván (ăn 4 lá thì không), nhà trên của người ù trả "
       "thay cả làng, hai người kia không trả: 36 chip",
       "AS AC AD 5S 6S 7S 9H 9D 9C KH",
       "9C",
       {},
       TurnState::BOCHOACAN,
       3,
       "2C 3C",
       LoaiU::UTHUONG,
       {-36, 36, 0, 0}},
      {"nếu người ù đã ăn đúng 3 lá trong ván (ăn 4 lá thì không)",
       "AS AC AD 5S 6S 7S 9H 9D 9C KH",
       "9C",
       {},
       TurnState::BOCHOACAN,
       4,
       "2C 3C",
       LoaiU::UTHUONG,
       {-10, 30, -10, -10}},
      {"hoặc 38 chip nếu trước mặt người trả có đúng 3 lá",
       "AS AC AD 5S 6S 7S 9H 9D 9C KH",
       "9C",
       {},
       TurnState::BOCHOACAN,
       3,
       "2C 3C 4D",
       LoaiU::UTHUONG,
       {-38, 38, 0, 0}},
      {"ù tròn thì 66 hoặc 68 chip.",
       "AS AC AD 5S 6S 7S 9H 9D 9C 9S",
       "9S",
       {},
       TurnState::BOCHOACAN,
       3,
       "2C 3C",
       LoaiU::UTRON,
       {-66, 66, 0, 0}},
      {"ù tròn thì 66 hoặc 68 chip.",
       "AS AC AD 5S 6S 7S 9H 9D 9C 9S",
       "9S",
       {},
       TurnState::BOCHOACAN,
       3,
       "2C 3C 4D",
       LoaiU::UTRON,
       {-68, 68, 0, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.words << " (" << row.hold << ")");
    ExpectThePanelSays(row.words);
    QuietTable();
    Give(1, row.hold, "", "", row.laid);
    Give(0, "", "", row.before);
    Seat(1).so_quan_an_duoc = row.eats;
    // The card is also in `hold`, or in a laid meld when the hand is empty; this only marks it as
    // the one taken last.
    Seat(1).cardVuaLay = Card(row.taken);
    model().currentTurn = 1;
    model().turnState = row.step;
    const bool won = controller().KiemTraU(Seat(1));
    EXPECT_EQ(controller().loaiU, row.kind);
    // The return value and `loaiU` must agree. This is an ASSERT because the payment below makes
    // sense only for a real win.
    ASSERT_EQ(won, row.kind != LoaiU::NONE);
    if (!won) continue;
    // KiemTraU only says whether and how the seat has won; the chips are compared after the deal
    // has been closed in that seat's favour.
    controller().SetEndGame(&Seat(1));
    EXPECT_EQ(Deltas(), row.deltas);
  }
}

TEST_F(RulesTextTest, TheDecksEndRanksAndPaysAsThePanelSaysMomSeatsToo) {
  struct Row {
    const char* words;
    std::array<std::string, 4> holds;
    int first;  // người hạ đầu: the laying order starts there
    // Seats from best to worst, while `deltas` and `badges` go by seat. {1, 3, 0, 2} puts seat 1
    // on top and seat 2 last, so seat 3 pays 2, seat 0 pays 4 and seat 2 pays 6.
    std::array<int, 4> standings;
    std::array<int, 4> deltas;
    std::array<std::string, 4> badges;
  };
  // In the second row seats 0 and 2 tie with a five each; laying starts at seat 3 and goes 3, 0,
  // 1, 2, so seat 0 ranks above seat 2. The third and fourth rows deal the same cards and differ
  // only in the first seat: starting at 2, seat 3 lays before seat 0 and ranks above it, and
  // starting at 0 it is the other way round. Both pay the same 8 chips either way.
  const std::vector<Row> rows = {
      {"Nhì trả 2 chip, Ba trả 4 chip, Bét trả 6 chip; tất cả về tay người Nhất.",
       {"KS", "2S 3C", "9H 9D", "4C 5D"},
       0,
       {1, 3, 0, 2},
       {-4, 12, -6, -2},
       {"Ba", "Nhất", "Bét", "Nhì"}},
      {"Bằng điểm thì ai hạ trước xếp trên.",
       {"5S", "AC", "5D", "KS"},
       3,
       {1, 0, 2, 3},
       {-2, 12, -4, -6},
       {"Nhì", "Nhất", "Ba", "Bét"}},
      {"Người bị móm xếp sau mọi người có phỏm; nhiều người cùng móm thì xếp với nhau theo thứ "
       "tự hạ bài.",
       {kMomHearts, "2S 3C", "KS", kMomDiamonds},
       2,
       {1, 2, 3, 0},
       {-8, 18, -2, -8},
       {"Móm", "Nhất", "Nhì", "Móm"}},
      {"Người móm phải trả 8 chip dù đứng thứ mấy, và hiện chữ “Móm” thay cho thứ hạng.",
       {kMomHearts, "2S 3C", "KS", kMomDiamonds},
       0,
       {1, 2, 0, 3},
       {-8, 18, -2, -8},
       {"Móm", "Nhất", "Nhì", "Móm"}},
      {"Nếu cả bốn người cùng móm, người đầu tiên theo thứ tự hạ bài về Nhất và không phải "
       "trả; ba người kia mỗi người trả 8 chip cho người đó.",
       {kMomHearts, kMomDiamonds, kMomClubs, kMomSpades},
       3,
       {3, 0, 1, 2},
       {-8, -8, -8, 24},
       {"Móm", "Móm", "Móm", "Móm"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.words);
    ExpectThePanelSays(row.words);
    QuietTable();
    // No seat is given a laid meld, so what sets the móm seats apart here is the nine cards they
    // still hold.
    for (int s = 0; s < 4; ++s) Give(s, row.holds[static_cast<std::size_t>(s)]);
    // With no card left in the deck, ending the turn ends the deal and ranks the seats instead of
    // passing to the next one.
    model().listCardOnTable.clear();
    model().index_player_ha_dau = row.first;
    // The ranking is asked for on the untouched position, before the ending runs, so a wrong order
    // shows up apart from a wrong payment.
    EXPECT_EQ(ListScore(model().Snapshot()), row.standings);
    controller().KetThucLuot();
    // The deal's end takes a number of frames, so the chips, badges and stored host are read only
    // after the table says it is over.
    ASSERT_TRUE(RunUntil([&] { return model().gameState == GameState::OVER; }, 200));
    EXPECT_EQ(Deltas(), row.deltas);
    EXPECT_EQ(BadgeTexts(), row.badges);
    // The next host is read from the preferences, where it has to outlive this deal.
    EXPECT_EQ(engine.prefs().GetInt("FirstTurn"), row.standings[0]) << "Nhất hosts next";
  }
}

TEST_F(RulesTextTest, ThePlayerHostsTheFirstDealAndTheFirstAfterAFullResetAndTheWinnerAnyOther) {
  ExpectThePanelSays(
      "Ván đầu tiên bạn làm nhà cái, sau khi “Đặt lại tất cả” trong Cài đặt cũng "
      "vậy.");
  ExpectThePanelSays(
      "Sau mỗi ván, người thắng (người ù, hoặc người về Nhất khi hết nọc) làm nhà "
      "cái ván sau.");
  controller().NewGame(false);
  EXPECT_EQ(model().host, 0) << "a fresh store";

  // Seat 2 wins outright and hosts the next deal.
  QuietTable();
  // Nine cards in three melds and K♥ left over make an ordinary win once 9♣ counts as the card
  // just taken.
  Give(2, "AS AC AD 5S 6S 7S 9H 9D 9C KH");
  Seat(2).cardVuaLay = Card("9C");
  model().currentTurn = 2;
  model().turnState = TurnState::BOCHOACAN;
  ASSERT_TRUE(controller().KiemTraU(Seat(2)));
  controller().SetEndGame(&Seat(2));
  Frames(2);
  // At least one deal must be on the books here, or the zero expected after the reset would prove
  // nothing. The frames before it let the finished deal be counted.
  ASSERT_GE(statistics::Read(engine.prefs(), nullptr).deals, 1);
  controller().NewGame(false);
  EXPECT_EQ(model().host, 2);

  // The full reset of the settings wipes the statistics too, and the player hosts again.
  ui().onClickReset();
  EXPECT_EQ(statistics::Read(engine.prefs(), nullptr).deals, 0);
  // Seat 2 would host again from the last win, so a host of 0 shows that the reset cleared that
  // too.
  controller().NewGame(false);
  EXPECT_EQ(model().host, 0);
}

TEST_F(RulesTextTest, TheDeckCounterIsOnTheDeck) {
  ExpectThePanelSays("con số trên nọc là số lá còn lại");
  DealAndOpen(0);
  // The label is compared after the table has had frames in which to bring it up to date with the
  // deck.
  Frames(2);
  const engine::TextLabel& counter = *ui().txtSoBai;
  // Being a child of the deck's object is what ties the number to the deck on the screen.
  EXPECT_EQ(counter.gameObject().parent(), table.views.Deck);
  EXPECT_EQ(counter.text(), std::to_string(model().listCardOnTable.size()));
}

// The pages of the panel, from hand-made lines: H a heading, T a line that goes on, S one that
// ends a sentence, - a gap.
std::vector<scene::RulesLine> Lines(const std::string& kinds) {
  std::vector<scene::RulesLine> lines;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    using Kind = scene::RulesLine::Kind;
    const char k = kinds[i];
    const Kind kind = k == 'H' ? Kind::kHeading : k == '-' ? Kind::kGap : Kind::kText;
    // Each text is its letter and its place, such as "H0" or "T1", so no two lines of a case are
    // alike.
    std::string text(1, k);
    text += std::to_string(i);
    // A gap counts as the end of a sentence too, so a page may be cut after it as well as after an
    // S.
    lines.push_back({kind, std::move(text), k == 'S' || k == '-'});
  }
  return lines;
}

// Shows the pages as one string, with the place numbers dropped and " | " between pages, so a row
// can be read against its input: "HSTS-HS" in pages of 6 gives "HSTS | HS".
std::string Pages(const std::string& kinds, int pageLines) {
  std::string out;
  for (const std::vector<scene::RulesLine>& page : scene::RulesPages(Lines(kinds), pageLines)) {
    if (!out.empty()) out += " | ";
    for (const scene::RulesLine& line : page) out += line.text.substr(0, 1);
  }
  return out;
}

TEST(RulesPagesTest, APageEndsAtAWholeSentenceNeverAtAHeadingAndNeverStartsWithAGap) {
  struct Row {
    const char* name;
    const char* kinds;
    int pageLines;
    const char* pages;
  };
  // In the second row the first six lines would end at the second heading, so the page stops
  // before it, and the gap in between is dropped, not carried over. In "HSTTS" with 4 lines the
  // cut goes back to the S, leaving "HS". "HTTTTS" with 3 has no sentence end to go back to, so it
  // is cut at the full page.
  const std::vector<Row> rows = {
      {"everything fits", "HTS-HS", 6, "HTS-HS"},
      {"a heading that would end a page goes to the next", "HSTS-HS", 6, "HSTS | HS"},
      {"a heading and its first line that goes on move together", "HSS-HTS", 6, "HSS | HTS"},
      {"a sentence is not cut", "HSTTS", 4, "HS | TTS"},
      {"the gap between sections is not a page's first line", "HSS-HS", 3, "HSS | HS"},
      {"a sentence longer than a page is cut where the page ends", "HTTTTS", 3, "HTT | TTS"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Pages(row.kinds, row.pageLines), row.pages);
  }
}

TEST(RulesLinesTest, ANumberNeverEndsALineWithoutItsUnitAndTheQuotesAreTypographic) {
  // Where the lines break depends on the width, so several are tried: a number and its unit may
  // hold together at one width by chance.
  for (const int width : {30, 45, 60, 75, 90}) {
    SCOPED_TRACE(::testing::Message() << "width " << width);
    const std::vector<scene::RulesLine> lines = scene::RulesLines(width);
    // Each line is looked at with the one after it, so the last is only ever `next`. Adding 1 on
    // the left instead of taking 1 from the size keeps an empty list from wrapping round.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
      const std::string& line = lines[i].text;
      std::string next = lines[i + 1].text;
      // Leading spaces are removed so that an indented continuation is still recognised by its
      // first word; a line of nothing but spaces becomes empty.
      next.erase(0, next.find_first_not_of(' '));
      // The cast is needed because the bytes of Vietnamese letters can be negative as char, and
      // isdigit is undefined for those.
      const bool ends_with_number =
          !line.empty() && std::isdigit(static_cast<unsigned char>(line.back()));
      EXPECT_FALSE(ends_with_number && (next.starts_with("lá") || next.starts_with("chip")))
          << line << " / " << next;
      EXPECT_EQ(line.find('"'), std::string::npos) << line;
      EXPECT_EQ(line.find('~'), std::string::npos) << "a tie left in: " << line;
    }
  }
}

}  // namespace
}  // namespace phom
