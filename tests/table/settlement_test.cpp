// Win detection and the end of a deal: the instant wins of the dealt hands in host order, the
// three kinds of win with their payments, the standings when the deck runs out with the penalty
// of a seat that laid no meld, the next host, and what the end of a deal records (the human's
// statistics too) and reports.
#include <gtest/gtest.h>

#include <set>

#include "engine/log.h"
#include "save/statistics.h"
#include "services/recording_vela.h"
#include "table_fixture.h"

namespace phom {
namespace {

using GameState = GameModel::GameState;
using TurnState = GameModel::TurnState;

// Tests reach the end of a deal in two ways: StartDeal deals chosen hands and lets the game run,
// or QuietTable and Give lay out a position and the test calls the controller's own checks. The
// result is then read from several sides that must agree: the reports in ends_, the chips moved
// since start_, and the ledger. The rows of a test share one table, so scores and stored counters
// carry over from row to row and are compared as differences.
class SettlementTest : public testing::TableTest {
 protected:
  // The reports are collected in a list instead of keeping the last one, so a deal that ended
  // twice would show as an extra entry when ends_ is compared.
  SettlementTest() {
    controller().RegisterEndGame([this](const PlayerModel& winner, LoaiU kind) {
      ends_.push_back({winner.index, kind});
    });
  }

  // A table bound for a deal with nothing running: the dealing is stopped at its first card and
  // every seat emptied, so a test can lay out any position.
  void QuietTable() {
    // The order matters: NewGame starts the dealing, so the routines can be stopped only after it,
    // and the seats are emptied once nothing can deal to them any more. The scores are noted last,
    // because they still hold what earlier rows paid.
    controller().NewGame(false);
    controller().StopAllRoutines();
    for (const auto& seat : model().listPlayer) seat->Clear();
    model().gameState = GameState::PLAYING;
    start_ = Scores();
    ends_.clear();
  }
  // Hand, eaten cards and discards are replaced, but laid melds are added to those already there,
  // so a seat needs QuietTable before it is given a new position. Cards are not taken out of the
  // deck or from other seats, and nothing stops two seats from holding the same card.
  void Give(int index, const std::string& hold, const std::string& eat = "",
            const std::string& out = "", const std::vector<std::string>& laid = {}) {
    PlayerModel& seat = Seat(index);
    seat.list_hold = Cards(hold);
    seat.list_eat = Cards(eat);
    seat.list_out = Cards(out);
    for (const std::string& meld : laid) seat.phom.AddPhom(MakeCardList(Cards(meld)));
  }
  // Measured from the scores in start_, so a test that does not go through QuietTable has to
  // refresh start_ itself before each deal.
  std::array<int, 4> Deltas() const {
    std::array<int, 4> deltas{};
    const std::array<int, 4> now = Scores();
    for (std::size_t s = 0; s < 4; ++s) deltas[s] = now[s] - start_[s];
    return deltas;
  }
  // What the deal's ledger lines say each seat gained or lost, and the reasons they give.
  std::array<int, 4> LedgerDeltas() const {
    // Each payment is taken from one seat and given to another, so these four numbers add up to
    // zero. Comparing them with the same expected row as Deltas shows that no chips moved without
    // a ledger line.
    std::array<int, 4> deltas{};
    for (const Payment& payment : model().ledger()) {
      deltas[static_cast<std::size_t>(payment.from)] -= payment.amount;
      deltas[static_cast<std::size_t>(payment.to)] += payment.amount;
    }
    return deltas;
  }
  // A set, so three payments for the same reason count as one entry; a test compares which reasons
  // occur, not how often.
  std::set<PaymentReason> LedgerReasons() const {
    std::set<PaymentReason> reasons;
    for (const Payment& payment : model().ledger()) reasons.insert(payment.reason);
    return reasons;
  }
  // The badge sprite shown at each seat's result place ("" for none).
  std::array<std::string, 4> Badges() const {
    std::array<std::string, 4> badges;
    for (const engine::ObjectRef& ref : controller().listQuanLyRank) {
      const engine::GameObject* object = ref.get();
      // The list can hold references whose object is gone, and objects that are not badges; both
      // are passed over.
      if (object == nullptr || object->name() != "reportPrefab") continue;
      for (std::size_t s = 0; s < 4; ++s) {
        const engine::Vector3 at = controller().listRank[s]->position();
        const engine::Vector3 badge = object->position();
        // A badge is matched to its seat by standing exactly on that seat's result place. Depth is
        // left out of the comparison, so a badge drawn in front of its place still matches.
        if (at.x == badge.x && at.y == badge.y) {
          badges[s] = object->GetComponent<engine::SpriteRenderer>()->sprite()->name;
        }
      }
    }
    return badges;
  }
  // Tells that the clip is among the platform's played sounds, not when or how many times it
  // played.
  bool Played(const std::string& clip) const {
    for (const engine::PlayedSound& sound : platform.sounds()) {
      if (sound.clip == clip) return true;
    }
    return false;
  }

  struct End {
    int winner;
    LoaiU kind;
    friend bool operator==(const End&, const End&) = default;
  };
  std::vector<End> ends_;
  std::array<int, 4> start_{};
};

// Dealt hands that never win at once: partners everywhere, at most six cards in melds.
constexpr const char* kQuiet10 = "5S 6S 6C 7C 5D 7D 5H 6H QS QC";
// For example 8H pairs with 8S and 2D with 4D, which rules out the win without partners, while no
// three cards form a set or a run, which rules out a win by melds.
constexpr const char* kQuiet9 = "2S 3S 8S 9S 3C 4C 2D 4D 8H";
// Nine cards, none with a partner (same number, or same suit within two).
constexpr const char* kKhanA = "AS 4S 7S 10S KS 2C 5C 8C JC";
// Shares no card with kKhanA, nor with the two quiet hands, so one deal can hold both hands
// without partners and show which seat is examined first.
constexpr const char* kKhanB = "3D 6D 9D QD AH 4H 7H 10H KH";

TEST_F(SettlementTest, TheDealtHandsAreExaminedFromTheHostEachForBothKindsOfInstantWin) {
  struct Row {
    const char* name;
    int host;
    // In seat order, not in playing order. The host's hand has ten cards and the others nine, so
    // the host's index and the place of the ten-card hand must change together.
    std::array<std::string, 4> hands;
    int winner;  // -1: nobody, play starts
    LoaiU kind;
    std::array<int, 4> deltas;
  };
  // With host 2 the seats are examined in the order 2, 3, 0, 1. In the first row seats 3 and 1
  // both hold hands without partners, so seat 3 wins and takes 3 x 10 = 30. In the second row the
  // host's nine melded cards come before seat 3's hand without partners, so both kinds are tried
  // on one seat before the next is looked at. A complete hand takes 3 x 20 = 60.
  const std::vector<Row> rows = {
      {"two seats dealt without partners: the first after the host wins",
       2,
       {kQuiet9, kKhanB, kQuiet10, kKhanA},
       3,
       LoaiU::UKHAN,
       {-10, -10, -10, 30}},
      {"the host's nine cards in melds win before the next seat's hand without partners",
       2,
       {"2H 3H 8C 10C 3C 4C 2D 4D 8H", "5C 6C 7D 5D 5H 6H QC QH KS",
        "AS AC AD 5S 6S 7S 9H 9S 9C QS", kKhanB},
       2,
       LoaiU::UTHUONG,
       {-10, -10, 30, -10}},
      {"the host's ten cards all in melds win complete",
       1,
       {"JC JD KC KD 2H 3H 10H QS 7C", "AS AC AD 5S 6S 7S 9H 9S 9C 9D",
        "2S 3S 8S 10S 3C 4C 2D 4D 8H", "5C 6C 7D 5D 5H 6H QC QH KS"},
       1,
       LoaiU::UTRON,
       {-20, 60, -20, -20}},
      {"no instant win",
       1,
       {kQuiet9, kQuiet10, "AS AC 2C 4S 4H 7S 7H 8C 8D", "JS JC 10S 10C QD QH KS KD 9C"},
       -1,
       LoaiU::NONE,
       {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // These deals are really dealt, without QuietTable, so the reports and the starting scores are
    // reset here; otherwise the previous row's payments would count in Deltas.
    ends_.clear();
    start_ = Scores();
    StartDeal(row.host, row.hands);
    // Leaving START covers both outcomes: PLAYING when nobody wins, OVER when a dealt hand does.
    ASSERT_TRUE(RunUntil([&] { return model().gameState != GameState::START; }));
    Frames(2);  // the badges wait a frame
    if (row.winner < 0) {
      EXPECT_EQ(model().gameState, GameState::PLAYING);
      EXPECT_TRUE(ends_.empty());
      continue;
    }
    EXPECT_EQ(model().gameState, GameState::OVER);
    EXPECT_EQ(ends_, (std::vector<End>{{row.winner, row.kind}}));
    EXPECT_EQ(controller().loaiU, row.kind);
    EXPECT_EQ(Deltas(), row.deltas);
    // The winner is stored as the host of the next deal.
    EXPECT_EQ(engine.prefs().GetInt("FirstTurn"), row.winner);
  }
}

// With fewer than three eaten cards each loser pays the price of the kind, 10 for an ordinary win
// and 20 for a complete one. With three eaten, seat 0 pays all three shares and a surcharge that
// grows with its discards: 30 + 6 = 36 after two and 30 + 8 = 38 after three, or 60 + 6 = 66 and
// 60 + 8 = 68 for a complete win.
TEST_F(SettlementTest, AWinByUPaysByItsKindAndAfterThreeEatsTheSeatBeforePaysForTheTable) {
  // Seat 1 wins; seat 0 is the seat before it.
  struct Row {
    const char* name;
    std::string hold;
    std::string eat;
    int eaten;
    const char* taken;
    // Melds already on the table count towards the win: the row with seven cards in melds in hand
    // and three laid makes ten, which is a complete win and not an ordinary one.
    std::vector<std::string> laid;
    std::string before_out;  // seat 0's discards
    LoaiU kind;
    std::array<int, 4> deltas;
    const char* payer_badge;  // seat 0's badge
  };
  const std::vector<Row> rows = {
      {"nine in melds and one over",
       "AS AC AD 5S 6S 7S 9H 9D 9C KH",
       "",
       0,
       "9C",
       {},
       "2C",
       LoaiU::UTHUONG,
       {-10, 30, -10, -10},
       ""},
      {"nine in melds, two cards eaten",
       "AS AC AD 5S 6S 7S 9H 9D 9C KH",
       "AD 9C",
       2,
       "9C",
       {},
       "2C",
       LoaiU::UTHUONG,
       {-10, 30, -10, -10},
       ""},
      {"ten in melds",
       "AS AC AD 5S 6S 7S 9H 9D 9C 9S",
       "",
       0,
       "9S",
       {},
       "2C",
       LoaiU::UTRON,
       {-20, 60, -20, -20},
       ""},
      {"seven in melds on three laid before",
       "5S 6S 7S 9H 9D 9C 9S",
       "",
       1,
       "9S",
       {"AS AC AD"},
       "2C",
       LoaiU::UTRON,
       {-20, 60, -20, -20},
       ""},
      {"three eaten: the seat before pays alone",
       "AS AC AD 5S 6S 7S 9H 9D 9C KH",
       "",
       3,
       "9C",
       {},
       "2C 3C",
       LoaiU::UTHUONG,
       {-36, 36, 0, 0},
       "result_den_lang"},
      {"three eaten, the seat before with three discards",
       "AS AC AD 5S 6S 7S 9H 9D 9C KH",
       "",
       3,
       "9C",
       {},
       "2C 3C 4D",
       LoaiU::UTHUONG,
       {-38, 38, 0, 0},
       "result_den_lang"},
      {"complete, three eaten",
       "AS AC AD 5S 6S 7S 9H 9D 9C 9S",
       "",
       3,
       "9S",
       {},
       "2C 3C",
       LoaiU::UTRON,
       {-66, 66, 0, 0},
       "result_den_lang"},
      {"complete, three eaten, three discards before",
       "AS AC AD 5S 6S 7S 9H 9D 9C 9S",
       "",
       3,
       "9S",
       {},
       "2C 3C 4D",
       LoaiU::UTRON,
       {-68, 68, 0, 0},
       "result_den_lang"},
  };
  // Indexed by the numeric value of LoaiU, so the order of these names must follow the order of
  // the enumerators.
  const std::array<std::string, 3> win_badges = {"win_utron", "win_uthuong", "win_ukhan"};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QuietTable();
    Give(1, row.hold, row.eat, "", row.laid);
    Give(0, "", "", row.before_out);
    // The counter is set separately from the list of eaten cards. The rows with three eaten leave
    // that list empty and still make seat 0 pay for the table, so the payment follows the counter.
    Seat(1).so_quan_an_duoc = row.eaten;
    Seat(1).cardVuaLay = Card(row.taken);
    model().currentTurn = 1;
    model().turnState = TurnState::BOCHOACAN;
    // The check and the payment are two steps: KiemTraU decides the kind, stores it in loaiU and
    // lays the melds, and SetEndGame then settles by that kind. Calling SetEndGame without the
    // check would leave it no kind from this position.
    ASSERT_TRUE(controller().KiemTraU(Seat(1)));
    EXPECT_EQ(controller().loaiU, row.kind);
    // The winning melds are laid: nothing is left in the hand but the card over.
    EXPECT_LE(Seat(1).list_hold.size(), 1u);
    controller().SetEndGame(&Seat(1));
    EXPECT_EQ(Deltas(), row.deltas);
    EXPECT_EQ(LedgerDeltas(), row.deltas) << "every chip has its ledger line";
    // The expected badge of seat 0 doubles as the mark of a row where it pays alone: a non-empty
    // name means the reason kTable, an empty one means the ordinary kWin.
    EXPECT_EQ(LedgerReasons(),
              (std::set<PaymentReason>{*row.payer_badge != '\0' ? PaymentReason::kTable
                                                                : PaymentReason::kWin}));
    EXPECT_EQ(Badges(), (std::array<std::string, 4>{})) << "the badges wait a frame";
    Frames(1);
    const std::array<std::string, 4> badges = Badges();
    EXPECT_EQ(badges[1], win_badges[static_cast<std::size_t>(row.kind)]);
    EXPECT_EQ(badges[0], row.payer_badge);
    EXPECT_EQ(ends_, (std::vector<End>{{1, row.kind}}));
  }
}

TEST_F(SettlementTest, AHandWinsOnlyRightAfterTakingACardThatMeldsOrWhenItEmpties) {
  struct Row {
    const char* name;
    std::string hold;
    const char* taken;
    std::vector<std::string> laid;
    TurnState step;
    LoaiU kind;  // NONE: no win
  };
  // The first row holds nine cards in melds and still does not win, because the card just taken,
  // KH, is the one outside them. In the third row six cards in hand and three laid make the nine
  // needed. After laying down or sending, an empty hand is what wins, and it counts as an ordinary
  // win.
  const std::vector<Row> rows = {
      {"the card taken is the one left over",
       "AS AC AD 5S 6S 7S 9H 9D 9C KH",
       "KH",
       {},
       TurnState::BOCHOACAN,
       LoaiU::NONE},
      {"two cards left over",
       "AS AC AD 5S 6S 7S 9H 9D KH QC",
       "9D",
       {},
       TurnState::BOCHOACAN,
       LoaiU::NONE},
      {"six in melds and one over, on three laid before",
       "5S 6S 7S 9H 9D 9C KH",
       "9C",
       {"AS AC AD"},
       TurnState::BOCHOACAN,
       LoaiU::UTHUONG},
      {"the hand emptied by laying down",
       "",
       "9C",
       {"AS AC AD", "9H 9D 9C"},
       TurnState::HA,
       LoaiU::UTHUONG},
      {"the hand emptied by sending",
       "",
       "9C",
       {"AS AC AD", "9H 9D 9C"},
       TurnState::GUI,
       LoaiU::UTHUONG},
      {"cards still held after laying down",
       "5S 6S 7S KH",
       "9C",
       {"AS AC AD", "9H 9D 9C"},
       TurnState::HA,
       LoaiU::NONE},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QuietTable();
    Give(2, row.hold, "", "", row.laid);
    Seat(2).cardVuaLay = Card(row.taken);
    model().currentTurn = 2;
    // The step selects the rule: at BOCHOACAN the hand is judged together with the card taken, at
    // HA and GUI by whether any card is left.
    model().turnState = row.step;
    EXPECT_EQ(controller().KiemTraU(Seat(2)), row.kind != LoaiU::NONE);
    EXPECT_EQ(controller().loaiU, row.kind);
    // KiemTraU itself moves the game to OVER when it finds a win, before any payment is made; a
    // failed check leaves the game in play.
    EXPECT_EQ(model().gameState, row.kind != LoaiU::NONE ? GameState::OVER : GameState::PLAYING);
  }
}

// No row lays melds on the table, so what sets the penalised seats apart is that they hold nine
// cards against two. Those seats pay 8 each, while second and third place pay 2 and 4. The winner
// collects the sum: 4 + 2 + 8 = 14 in the first row, 2 + 8 + 8 = 18 in the second. The lower hand
// ranks higher, so 2S 3C comes before 9H 9D, and that before KS QC.
TEST_F(SettlementTest, AnEmptyDeckRanksTheSeatsAndASeatWithoutMeldsPaysTheMost) {
  struct Row {
    const char* name;
    std::array<std::string, 4> holds;
    std::array<int, 4> deltas;
    int winner;
    const char* sound;
    std::array<std::string, 4> badges;
    std::set<PaymentReason> reasons;
  };
  const std::vector<Row> rows = {
      {"the human first, one seat without melds last",
       {"2S 3C", "KS QC", "9H 9D", "AH 2H 3H 4H 5H 6H 7H 8H 10H"},
       {14, -4, -2, -8},
       0,
       "clipWin",
       {"rank_1", "rank_3", "rank_2", "result_mom"},
       {PaymentReason::kPlace, PaymentReason::kNoMeld}},
      {"a computer seat first, two seats without melds",
       {"KS KC", "2S", "AH 2H 3H 4H 5H 6H 7H 8H 10H", "AD 2D 3D 4D 5D 6D 7D 8D 10D"},
       {-2, 18, -8, -8},
       1,
       "clipLose",
       {"rank_2", "rank_1", "result_mom", "result_mom"},
       {PaymentReason::kPlace, PaymentReason::kNoMeld}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QuietTable();
    // Read after QuietTable and before the end, so the checks below see just what this one deal
    // adds.
    const int so_tran = engine.prefs().GetInt("SoTran");
    const int so_tran_thang = engine.prefs().GetInt("SoTranThang");
    for (int s = 0; s < 4; ++s) Give(s, row.holds[static_cast<std::size_t>(s)]);
    // With the deck empty, KetThucLuot ends the deal instead of passing the turn on.
    model().listCardOnTable.clear();
    model().index_player_ha_dau = 0;
    engine::LogCapture log(engine.log());
    controller().KetThucLuot();
    // At sixty frames a second, 59 frames stop just short of the one-second wait and the two after
    // them pass it, which pins the delay from both sides.
    Frames(59);
    EXPECT_TRUE(ends_.empty()) << "the end waits a second";
    Frames(2);
    EXPECT_EQ(ends_, (std::vector<End>{{row.winner, LoaiU::NONE}}));
    EXPECT_EQ(Deltas(), row.deltas);
    EXPECT_EQ(LedgerDeltas(), row.deltas) << "every chip has its ledger line";
    EXPECT_EQ(LedgerReasons(), row.reasons);
    EXPECT_EQ(Badges(), row.badges);
    EXPECT_TRUE(Played(row.sound));
    EXPECT_EQ(engine.prefs().GetInt("FirstTurn"), row.winner);
    EXPECT_EQ(engine.prefs().GetInt("SoTran"), so_tran + 1);
    // Counts the human's first places: the total rises by one when seat 0 wins and stays the same
    // when a computer seat does, although the deal is counted in both cases.
    EXPECT_EQ(engine.prefs().GetInt("SoTranThang"), so_tran_thang + (row.winner == 0 ? 1 : 0));
    EXPECT_EQ(log.Count("VelaSDK: ReportScore"), 1);
    EXPECT_EQ(log.Count("VelaSDK: ShowFullScreen"), 0) << "the advertisement waits a second";
    Frames(61);
    EXPECT_EQ(log.Count("VelaSDK: ShowFullScreen"), 1);
  }
}

TEST_F(SettlementTest, TheEndOfADealAddsTheHumansWinOrPlaceToTheStatistics) {
  const auto won_by = [&](int seat, const char* hold, const char* taken, int eaten) {
    // The returned function runs long after won_by has returned, so it copies the arguments;
    // capturing them by reference would leave it reading dead variables.
    return [=, this] {
      Give(seat, hold);
      Seat(seat).cardVuaLay = Card(taken);
      // The eaten count always goes to seat 0, whichever seat wins, because the statistics are the
      // human's. That is why the row won by seat 1 still expects one eaten card.
      Seat(0).so_quan_an_duoc = eaten;
      model().currentTurn = seat;
      model().turnState = TurnState::BOCHOACAN;
      // A failed ASSERT leaves just this function, not the test: SetEndGame is then skipped and
      // the row's checks below still run and report.
      ASSERT_TRUE(controller().KiemTraU(Seat(seat)));
      controller().SetEndGame(&Seat(seat));
    };
  };
  const auto deck_ends = [&](std::array<std::string, 4> holds) {
    return [=, this] {
      for (int s = 0; s < 4; ++s) Give(s, holds[static_cast<std::size_t>(s)]);
      model().listCardOnTable.clear();
      model().index_player_ha_dau = 0;
      controller().KetThucLuot();
    };
  };
  struct Row {
    const char* name;
    std::function<void()> end;
    // The complete win is counted in the first place and the win without partners in the last.
    // Coming first when the deck runs out is not a win here; it is counted in places.
    std::array<int, 3> wins;
    std::array<int, 4> places;
    int noMeld;
    int eaten;
  };
  const std::vector<Row> rows = {
      {"the human wins complete (ù tròn)",
       won_by(0, "AS AC AD 5S 6S 7S 9H 9D 9C 9S", "9S", 2),
       {1, 0, 0},
       {},
       0,
       2},
      {"the human wins without partners (ù khan)",
       [&] {
         Give(0, kKhanA);
         ASSERT_TRUE(controller().KiemTraUKhan(Seat(0)));
         controller().SetEndGame(&Seat(0));
       },
       {0, 0, 1},
       {},
       0,
       0},
      {"a computer seat wins: the human ate, and has no win and no place",
       won_by(1, "AS AC AD 5S 6S 7S 9H 9D 9C KH", "9C", 1),
       {},
       {},
       0,
       1},
      {"the deck ends with the human first",
       deck_ends({"2S 3C", "KS QC", "9H 9D", "AH 2H 3H 4H 5H 6H 7H 8H 10H"}),
       {},
       {1, 0, 0, 0},
       0,
       0},
      {"the deck ends with the human second",
       deck_ends({"9H 9D", "2S 3C", "KS QC", "AH 2H 3H 4H 5H 6H 7H 8H 10H"}),
       {},
       {0, 1, 0, 0},
       0,
       0},
      {"the deck ends with the human last, without a meld (móm)",
       deck_ends({kKhanA, "2S 3C", "KS QC", "9H 9D"}),
       {},
       {0, 0, 0, 1},
       1,
       0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QuietTable();
    const statistics::Statistics before = statistics::Read(engine.prefs(), nullptr);
    row.end();
    // One length serves both ways of ending: a win is settled at once, and 70 frames also cover
    // the 60 that the end by an empty deck waits.
    Frames(70);  // the deck's end waits a second
    const statistics::Statistics after = statistics::Read(engine.prefs(), nullptr);
    EXPECT_EQ(after.deals, before.deals + 1);
    // The statistics keep adding up over the rows, so each figure is compared with its value from
    // before this deal.
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(after.wins[k] - before.wins[k], row.wins[k]);
    for (std::size_t p = 0; p < 4; ++p) {
      EXPECT_EQ(after.places[p] - before.places[p], row.places[p]);
    }
    EXPECT_EQ(after.noMeld - before.noMeld, row.noMeld);
    EXPECT_EQ(after.eaten - before.eaten, row.eaten);
    ASSERT_FALSE(after.history.empty());
    EXPECT_EQ(after.history.back(), Seat(0).score) << "the balance after the payments";
    EXPECT_EQ(after.history.back(), engine.prefs().GetInt("ScoreOfPlayer0"));
    EXPECT_EQ(after.deals, engine.prefs().GetInt("SoTran")) << "counted with the records";
  }
}

TEST_F(SettlementTest, TheWinnerHostsTheNextDeal) {
  // The same deal as the first row of the instant wins: seat 3 wins although seat 2 hosted, so a
  // host of 3 afterwards can come from the win and not from the old host.
  StartDeal(2, {kQuiet9, kKhanB, kQuiet10, kKhanA});
  ASSERT_TRUE(RunUntil([&] { return model().gameState == GameState::OVER; }));
  ASSERT_EQ(ends_.size(), 1u);
  EXPECT_EQ(ends_[0].winner, 3);
  // The replay control appears after the end, and starts the next deal.
  EXPECT_FALSE(IsShown(ui().btnNewGame));
  ASSERT_TRUE(RunUntil([&] { return IsShown(ui().btnNewGame); }));
  engine::LogCapture log(engine.log());
  ASSERT_TRUE(Press(ui().btnNewGame));
  EXPECT_EQ(log.Count("VelaSDK: TrackLevelCompleted"), 1);
  EXPECT_EQ(model().host, 3);
  // The deal is complete when 52 - 10 - 3 x 9 = 15 cards are left in the deck; the tenth card goes
  // to the new host.
  ASSERT_TRUE(RunUntil([&] { return model().listCardOnTable.size() == 15; }));
  EXPECT_EQ(Seat(3).list_hold.size(), 10u);
  EXPECT_EQ(Seat(0).list_hold.size(), 9u);
}

TEST_F(SettlementTest, AChipChangeLabelShowsTheChangeWithItsSignAndGoesAfterASecondAndAHalf) {
  QuietTable();
  const GameSetting& setting = *GameSetting::Instance;
  struct Row {
    int score;
    const char* text;
    engine::Color color;
  };
  // Zero belongs with the gains: it is shown with a plus sign and in the same colour as +12.
  for (const Row& row :
       {Row{0, "+0", setting.colorChangeScore[1]}, Row{12, "+12", setting.colorChangeScore[1]},
        Row{-8, "-8", setting.colorChangeScore[0]}}) {
    SCOPED_TRACE(row.text);
    controller().OnChangeScore(*controller().playerViews[2], row.score);
    engine::GameObject& anchor = *controller().listChangeScore[2];
    // Three labels are made in a row on the same anchor without a frame between them, so the count
    // of one shows that the old label is gone at once. Stopping here on failure also protects the
    // child(0) calls below.
    ASSERT_EQ(anchor.childCount(), 1) << "an earlier label is replaced";
    const auto* label = anchor.child(0)->GetComponent<engine::TextLabel>();
    EXPECT_EQ(label->text(), row.text);
    EXPECT_EQ(label->color(), row.color);
    EXPECT_FLOAT_EQ(anchor.child(0)->position().y, anchor.position().y - 2.0f);
  }
  // 80 frames are about 1.33 s, past the rise but before the label's end at 1.5 s. The 20 frames
  // further down bring the total to about 1.67 s, when it must be gone.
  Frames(80);  // 1.2 s: risen to the anchor
  engine::GameObject& anchor = *controller().listChangeScore[2];
  ASSERT_EQ(anchor.childCount(), 1);
  EXPECT_FLOAT_EQ(anchor.child(0)->position().y, anchor.position().y);
  Frames(20);  // 1.5 s after it was made
  EXPECT_EQ(anchor.childCount(), 0);
}

TEST_F(SettlementTest, TheEndOfADealReachesTheStoreInOneFrame) {
  // What the store says after each frame: whether the deal is over, the chips, the deals played.
  // A game closed at any frame must find the deal either still on, unpaid and uncounted (it
  // ends again on resume), or over, paid and counted.
  auto stored = [&] {
    engine::Preferences& prefs = engine.prefs();
    // A store without the key reads as -1, which matches no state and so counts as a deal still
    // on.
    std::string text =
        prefs.GetInt("GameState", -1) == static_cast<int>(GameState::OVER) ? "over" : "on";
    for (int s = 0; s < 4; ++s) {
      text.append(" ").append(std::to_string(prefs.GetInt("ScoreOfPlayer" + std::to_string(s))));
    }
    return text + ", deals " + std::to_string(prefs.GetInt("SoTran")) + ", in the statistics " +
           std::to_string(statistics::Read(prefs, nullptr).deals);
  };
  struct Row {
    const char* name;
    std::function<void()> end;
  };
  const std::vector<Row> rows = {
      {"won by U",
       [&] {
         Give(1, "AS AC AD 5S 6S 7S 9H 9D 9C KH");
         Seat(1).cardVuaLay = Card("9C");
         model().currentTurn = 1;
         model().turnState = TurnState::BOCHOACAN;
         ASSERT_TRUE(controller().KiemTraU(Seat(1)));
         controller().SetEndGame(&Seat(1));
       }},
      {"the deck ran out",
       [&] {
         for (int s = 0; s < 4; ++s) Give(s, s == 3 ? "AH 2H 3H 4H 5H 6H 7H 8H 10H" : "2S 3C");
         model().listCardOnTable.clear();
         controller().KetThucLuot();
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QuietTable();
    // Lets the writes left from setting up the table reach the store first, so they are not taken
    // for a change made by the end of the deal.
    Frames(1);
    const int deals = engine.prefs().GetInt("SoTran");
    std::vector<std::string> seen = {stored()};
    row.end();
    // 150 frames are 2.5 s, enough for the one-second wait of the empty deck and for what follows
    // the end.
    for (int frame = 0; frame < 150; ++frame) {
      Frames(1);
      if (stored() != seen.back()) seen.push_back(stored());
    }
    // One text from before and one from after. A frame in which the store said, for example, that
    // the chips were paid but the deal was still on would add a third entry.
    EXPECT_EQ(seen.size(), 2u) << ::testing::PrintToString(seen);
    // The checks below read seen[1], which does not exist when the store never changed.
    if (seen.size() != 2u) continue;
    EXPECT_TRUE(seen[1].starts_with("over")) << seen[1];
    const std::string counted = std::to_string(deals + 1);
    EXPECT_TRUE(seen[1].ends_with("deals " + counted + ", in the statistics " + counted))
        << seen[1];
    EXPECT_NE(seen[0].substr(2), seen[1].substr(4)) << "the chips moved";
  }
}

// The leaderboard hears the human's balance after the deal's payments: the store's copy of it is
// written a frame later and still holds the balance from before.
TEST(SettlementScoreTest, TheReportedScoreIsTheBalanceAfterTheDealsPayments) {
  engine::HeadlessPlatform platform;
  engine::Engine engine(platform, 9);
  engine.log().SetSink({});
  GameTable table = BuildGameTable(engine.scene(), {});
  // Put in place before the first frames run, so that the service object the game uses is the
  // recording one; the cast further down depends on it.
  table.services->velaPrefab = testing::RecordingTemplate();
  engine::RunFrames(engine, 2, {.step = testing::kFrame});
  // Has to be set before NewGame, which takes the host from it. The deck prepared next gives seat
  // 0 the ten-card hand, so the two must name the same seat.
  engine.prefs().SetInt("FirstTurn", 0);
  // The human hosts and is dealt three melds holding all ten cards: a complete win at once.
  table.controller->SetNextDeck(
      testing::DealtDeck(table.controller->gameModel->boardModel, 0,
                         {"AS AC AD 5S 6S 7S 9H 9S 9C 9D", "2S 2C 3S 3C 4S 4C 6C 6D 8S",
                          "2D 2H 3D 3H 4D 4H 6H 8C 8D", "10S 10C JS JC QS QC KS KC 8H"}));
  int ends = 0;
  table.controller->RegisterEndGame([&](const PlayerModel&, LoaiU) { ++ends; });
  table.controller->NewGame(false);
  ASSERT_EQ(engine::RunUntil(engine, [&] { return ends > 0; }, {.step = testing::kFrame}).end,
            engine::RunEnd::kCondition);
  const auto* impl = dynamic_cast<const testing::RecordingVela*>(table.services->velaObj());
  ASSERT_NE(impl, nullptr);
  const int balance = table.controller->gameModel->GetMainPlayer().score;
  // The seats start with 5000, and a complete win brings 20 from each of three losers: 5060.
  EXPECT_EQ(balance, 5000 + 3 * 20);
  std::vector<std::string> reported;
  for (const std::string& call : impl->calls) {
    if (call.starts_with("ReportScore")) reported.push_back(call);
  }
  ASSERT_EQ(reported.size(), 1u);
  const std::string amount = std::to_string(balance);
  // The space in front makes the whole number match: without it, a report of 15060 would also end
  // with 5060.
  EXPECT_TRUE(reported[0].ends_with(" " + amount)) << reported[0];
}

}  // namespace
}  // namespace phom
