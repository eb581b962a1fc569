// A deal saved at each step of the turn and resumed by a fresh table on the same store goes on
// from that step, as the continuation table says, and plays to its end with every card in one
// place. The app is "closed" by destroying the first table's engine (which commits the store)
// in the middle of a pause, where the saved game is whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>

#include "cards/card_notation.h"
#include "engine/engine.h"
#include "engine/headless/headless_platform.h"
#include "engine/headless/run_loop.h"
#include "engine/temp_dir.h"
#include "save/save_fixture.h"
#include "save/saved_deal.h"
#include "table/auto_player.h"
#include "table/game_table.h"
#include "table/restart_fixture.h"

namespace phom {
namespace {

using GameState = GameModel::GameState;
using TurnState = GameModel::TurnState;
using HumanStep = GameController::HumanStep;

using testing::App;
using testing::EveryCardInOnePlace;
using testing::Table;

constexpr double kFrame = App::kFrame;

class ResumeTest : public ::testing::Test {
 protected:
  // Plays deals from a fixed seed until `moment` holds for `frames` frames in a row (ten: the
  // middle of a pause, when the store has caught up), then closes the app.
  std::string SaveAt(const std::function<bool(App&)>& moment, bool keep_human_waiting,
                     bool next_deals = true, int frames = 10) {
    App app(store());
    app.engine.random().Seed(31);
    app.engine.prefs().SetInt("FirstTurn", 1);
    app.controller().NewGame(false);
    AutoPlayer player(app.engine, app.controller(), *app.table.ui.ui);
    int held = 0;
    EXPECT_TRUE(app.Run([&] {
      if (next_deals && app.model().gameState == GameState::OVER) {
        if (IsShown(app.table.ui.ui->btnNewGame)) app.controller().NewGame(false);
        return false;
      }
      held = moment(app) ? held + 1 : 0;
      if (!(keep_human_waiting && held > 0)) player.Act();
      return held >= frames;
    }));
    savedRecord = app.model().record;
    return Table(app.model());
  }
  std::filesystem::path store() const { return dir / "prefs.sqlite"; }

  engine::testing::TempDir dir;
  // The record of the deal when the app was closed.
  DealRecord savedRecord;
};

// The resumed deal's whole record, from its deal to its end: each seat's chips moved by what its
// payments say.
void ExpectWholeRecord(const GameModel& model) {
  const DealRecord& record = model.record;
  ASSERT_FALSE(record.empty());
  ASSERT_EQ(record.front().kind, DealEventKind::kDeal);
  EXPECT_EQ(std::count_if(record.begin(), record.end(),
                          [](const DealEvent& event) { return event.kind == DealEventKind::kEnd; }),
            1);
  std::array<int, kSeatCount> chips = record.front().chips;
  for (const Payment& payment : LedgerOf(record)) {
    chips[static_cast<std::size_t>(payment.from)] -= payment.amount;
    chips[static_cast<std::size_t>(payment.to)] += payment.amount;
  }
  for (const auto& seat : model.listPlayer) {
    EXPECT_EQ(chips[static_cast<std::size_t>(seat->index)], seat->score) << "seat " << seat->index;
  }
}

bool ComputerAt(App& app, TurnState state) {
  return app.model().gameState == GameState::PLAYING && app.model().currentTurn != 0 &&
         app.model().turnState == state;
}

// What the store holds of a seat, and the same of a seat in play, as card codes.
using SeatPart = std::function<std::string(const SavedSeat&)>;

SavedSeat AsSaved(const PlayerModel& seat) {
  SavedSeat saved{seat.list_hold, seat.list_eat, seat.list_out, {}, seat.cardVuaLay, seat.score};
  for (const CardListPtr& meld : seat.phom.list_phom) saved.melds.push_back(*meld);
  return saved;
}

std::string Taken(const SavedSeat& seat) {
  return seat.cardVuaLay != nullptr ? CardCode(seat.cardVuaLay) : "";
}
std::string Discards(const SavedSeat& seat) { return CardCodes(seat.list_out); }
std::string Melds(const SavedSeat& seat) {
  std::string text;
  for (const CardList& meld : seat.melds) text.append("[").append(CardCodes(meld)) += "]";
  return text;
}

// The first frame whose store holds a change of `part` of the computer seat in turn: the
// change's saves have run, and the step after it may not have been stored yet.
std::function<bool(App&)> ChangeJustStored(SeatPart part) {
  auto before = std::make_shared<std::array<std::optional<std::string>, kSeatCount>>();
  auto changed = std::make_shared<int>(-1);
  return [part = std::move(part), before, changed](App& app) {
    const GameModel& model = app.model();
    const PlayerModel& seat = model.GetCurrentPlayer();
    if (model.gameState != GameState::PLAYING || seat.index == 0) return false;
    std::optional<std::string>& last = (*before)[static_cast<std::size_t>(seat.index)];
    const std::string now = part(AsSaved(seat));
    if (last && *last != now) *changed = seat.index;
    last = now;
    return *changed == seat.index &&
           part(ReadSavedDeal(app.engine.prefs(), model.boardModel).seats[seat.index]) == now;
  };
}

TEST_F(ResumeTest, ASavedDealGoesOnFromTheStepItWasSavedAtAndPlaysToItsEnd) {
  struct Row {
    const char* name;
    std::function<bool(App&)> moment;
    bool human;
    // What the resumed table does first, checked right after the resume and a few frames on.
    std::function<void(App&, const std::string& saved)> check;
    int frames = 10;  // how long the moment lasts before the app is closed
  };
  const std::vector<Row> rows = {
      {"dealt, before the first turn",
       [](App& app) {
         // Dealing has ended (the sort control shows) and the first turn waits its second.
         return app.model().gameState == GameState::START && IsShown(app.table.ui.ui->btnXep);
       },
       false,
       [](App& app, const std::string&) {
         // The first turn runs again: play starts, the host at its discard step with ten cards.
         EXPECT_EQ(app.model().gameState, GameState::PLAYING);
         ASSERT_TRUE(app.Run([&] { return app.model().turnState == TurnState::DANH; }, 3));
         EXPECT_EQ(app.model().currentTurn, 1);
         EXPECT_EQ(app.model().GetCurrentPlayer().list_hold.size(), 10u);
       }},
      {"a computer seat about to draw or eat",
       [](App& app) { return ComputerAt(app, TurnState::BOCHOACAN); }, false,
       [](App& app, const std::string&) {
         // No pause again: the seat takes its card at once.
         const std::size_t before = app.model().GetCurrentPlayer().list_hold.size();
         ASSERT_TRUE(app.Run(
             [&] { return app.model().GetCurrentPlayer().list_hold.size() == before + 1; }, 3));
       }},
      {"a computer seat about to discard",
       [](App& app) { return ComputerAt(app, TurnState::DANH); }, false,
       [](App& app, const std::string&) {
         // The win check again, then the discard one second later.
         const std::size_t before = app.model().GetCurrentPlayer().list_out.size();
         ASSERT_TRUE(app.Run([&] { return app.model().turnState == TurnState::DANH; }, 3));
         EXPECT_FALSE(
             app.Run([&] { return app.model().GetCurrentPlayer().list_out.size() != before; }, 55));
         ASSERT_TRUE(
             app.Run([&] { return app.model().GetCurrentPlayer().list_out.size() != before; }, 10));
       }},
      {"a computer seat that has just taken its card", ChangeJustStored(Taken), false,
       [](App& app, const std::string&) {
         // The win check after the take again, then the discard a second later; never a second
         // card.
         const PlayerModel& seat = app.model().GetCurrentPlayer();
         const std::size_t hand = seat.list_hold.size();
         const std::size_t out = seat.list_out.size();
         EXPECT_FALSE(app.Run(
             [&] { return seat.list_hold.size() != hand || seat.list_out.size() != out; }, 55));
         ASSERT_TRUE(app.Run([&] { return seat.list_out.size() != out; }, 10));
         EXPECT_EQ(seat.list_hold.size(), hand - 1);
       },
       1},
      {"a computer seat that has just discarded", ChangeJustStored(Discards), false,
       [](App& app, const std::string&) {
         // The turn goes on after the discard, to the next seat at once, and there is no second
         // discard. (The store still holds the seat in turn when it was saved.)
         const PlayerModel& seat =
             *app.model().listPlayer[app.engine.prefs().GetInt("CurrentTurn")];
         const std::size_t hand = seat.list_hold.size();
         const std::size_t out = seat.list_out.size();
         EXPECT_EQ(app.model().currentTurn, GameModel::ConvertTurn(seat.index + 1));
         EXPECT_FALSE(app.Run(
             [&] { return seat.list_hold.size() != hand || seat.list_out.size() != out; }, 55));
       },
       1},
      {"a computer seat that has just laid down", ChangeJustStored(Melds), false,
       [](App& app, const std::string&) {
         // The turn goes on after the lay-down, which is not made again.
         const PlayerModel& seat = app.model().GetCurrentPlayer();
         const std::string laid = Melds(AsSaved(seat));
         ASSERT_TRUE(app.Run([&] { return app.model().currentTurn != seat.index; }, 3));
         EXPECT_EQ(Melds(AsSaved(seat)), laid);
       },
       1},
      {"a computer seat about to lay down",
       [](App& app) {
         return ComputerAt(app, TurnState::HA) &&
                app.model().GetCurrentPlayer().phom.list_phom.empty();
       },
       false,
       [](App& app, const std::string&) {
         // The lay-down step again: the melds go down a second later (or the step ends then).
         EXPECT_EQ(app.model().turnState, TurnState::HA);
         const int seat = app.model().currentTurn;
         EXPECT_FALSE(app.Run([&] { return app.model().turnState != TurnState::HA; }, 55));
         ASSERT_TRUE(app.Run(
             [&] {
               return app.model().turnState != TurnState::HA || app.model().currentTurn != seat;
             },
             10));
       }},
      {"the human at its send step",
       [](App& app) { return app.controller().awaitingHuman() == HumanStep::kGui; }, true,
       [](App& app, const std::string&) {
         EXPECT_EQ(app.model().turnState, TurnState::GUI);
         EXPECT_EQ(app.controller().awaitingHuman(), HumanStep::kGui);
         EXPECT_TRUE(app.controller().canDownCards());
         EXPECT_TRUE(IsShown(app.table.ui.ui->btnGiveCard));
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string saved = SaveAt(row.moment, row.human, true, row.frames);
    App app(store());
    ASSERT_TRUE(app.controller().dataModel->IsResume());
    app.controller().NewGame(true);
    // The seats and the deck are back as they were, before anything moves, and so is the record
    // of what happened in the deal.
    EXPECT_EQ(Table(app.model()), saved);
    EXPECT_EQ(app.model().record, savedRecord);
    row.check(app, saved);
    AutoPlayer player(app.engine, app.controller(), *app.table.ui.ui);
    int ends = 0;
    app.controller().RegisterEndGame([&](const PlayerModel&, LoaiU) { ++ends; });
    bool whole = true;
    EXPECT_TRUE(app.Run([&] {
      player.Act();
      whole = whole && EveryCardInOnePlace(app.model());
      return ends > 0;
    }));
    EXPECT_TRUE(whole);
    ExpectWholeRecord(app.model());
    engine::RunFrames(app.engine, 150, {.step = kFrame});
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(app.controller().dataModel->IsResume()) << "an ended deal is not offered again";
  }
}

TEST_F(ResumeTest, ADealSavedWhenPlayHadStartedButNoStepHadBegunGoesOnWithTheHostsDiscard) {
  // The host at its first discard step; the step itself is then taken out of the store, as if
  // the app had been closed between the start of play and the host's discard step.
  SaveAt(
      [](App& app) {
        return ComputerAt(app, TurnState::DANH) && app.model().listCardOnTable.size() == 15;
      },
      false);
  {
    engine::Log log;
    log.SetSink({});
    engine::Preferences prefs = engine::Preferences::Open(store(), log);
    ASSERT_EQ(prefs.GetInt("GameState"), static_cast<int>(GameState::PLAYING));
    prefs.DeleteKey("TurnState");
    prefs.Commit();
  }
  App app(store());
  ASSERT_TRUE(app.controller().dataModel->IsResume());
  app.controller().NewGame(true);
  EXPECT_EQ(app.model().turnState, TurnState::NONE);
  ASSERT_TRUE(app.Run([&] { return app.model().turnState == TurnState::DANH; }, 3));
  EXPECT_EQ(app.model().currentTurn, 1);
  ASSERT_TRUE(app.Run([&] { return app.model().listPlayer[1]->list_out.size() == 1; }, 70));
  EXPECT_EQ(app.model().listPlayer[1]->list_hold.size(), 9u);
}

TEST_F(ResumeTest, ADamagedRecordOrOneOfAnotherDealIsDroppedAndTheDealStillResumes) {
  struct Row {
    const char* name;
    std::function<void(engine::Preferences&)> damage;
    const char* log;
  };
  const std::vector<Row> rows = {
      {"a line that is no event",
       [](engine::Preferences& prefs) { prefs.SetString("DealRecord1", "{\"deal\":1,"); },
       "DealRecord1: not a JSON object"},
      {"a length no deal reaches",
       [](engine::Preferences& prefs) { prefs.SetInt("DealRecordCount", 5000); },
       "its length is 5000"},
      {"the record of the deal before",
       [](engine::Preferences& prefs) {
         prefs.SetString("DealRecord0",
                         R"({"deal":1,"event":"deal","host":1,"hands":[[],[],[],[]],"deck":[],)"
                         R"("chips":[5000,5000,5000,5000]})");
       },
       "it is the record of another deal"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string saved = SaveAt(
        [](App& app) {
          return ComputerAt(app, TurnState::DANH) && app.model().listCardOnTable.size() < 13;
        },
        false);
    ASSERT_GT(savedRecord.size(), 2u);
    {
      engine::Log log;
      log.SetSink({});
      engine::Preferences prefs = engine::Preferences::Open(store(), log);
      row.damage(prefs);
      prefs.Commit();
    }
    App app(store());
    std::vector<std::string> lines;
    app.engine.log().SetSink([&](std::string_view line) { lines.emplace_back(line); });
    ASSERT_TRUE(app.controller().dataModel->IsResume());
    app.controller().NewGame(true);
    EXPECT_EQ(Table(app.model()), saved) << "the deal itself resumes";
    EXPECT_TRUE(app.model().record.empty());
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
      return line.find("The deal's record is not kept") != std::string::npos &&
             line.find(row.log) != std::string::npos;
    })) << row.log;
    // What happens from here on is recorded, and kept for the next resume.
    AutoPlayer player(app.engine, app.controller(), *app.table.ui.ui);
    ASSERT_TRUE(app.Run([&] {
      player.Act();
      return app.model().record.size() >= 3;
    }));
  }
}

TEST_F(ResumeTest, ASeatWhoseTakeWinsStillWinsWhenResumedBeforeTheCheckAnswered) {
  // The check after seat 1's take finds an ordinary win.
  App app(store());
  testing::GoodDeal::WriteWinningTake(app.engine.prefs(), app.model().boardModel);
  ASSERT_TRUE(app.controller().dataModel->IsResume());
  std::vector<std::pair<int, LoaiU>> ends;
  app.controller().RegisterEndGame(
      [&](const PlayerModel& seat, LoaiU kind) { ends.emplace_back(seat.index, kind); });
  app.controller().NewGame(true);
  ASSERT_TRUE(app.Run([&] { return !ends.empty(); }, 5));
  EXPECT_EQ(ends, (std::vector<std::pair<int, LoaiU>>{{1, LoaiU::UTHUONG}}));
  EXPECT_EQ(app.model().listPlayer[1]->phom.GetTongBai(), 9);
}

TEST_F(ResumeTest, ADealThatHasEndedGivesWayToAFreshOne) {
  SaveAt([](App& app) { return app.model().gameState == GameState::OVER; }, false, false);
  App app(store());
  EXPECT_FALSE(app.controller().dataModel->IsResume());
  app.controller().NewGame(true);
  // Dealing has begun: the host holds the first card, the deck the other 51.
  EXPECT_EQ(app.model().gameState, GameState::START);
  EXPECT_EQ(app.model().listCardOnTable.size(), 51u);
}

}  // namespace
}  // namespace phom
