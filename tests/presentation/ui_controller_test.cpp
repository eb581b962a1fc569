// The UI layer of the table: the human's controls and their handlers, the replay control's
// delayed fade-in, the deck counter, the score board, the settings read at start-up, the deck
// pile's taps, the fireworks and the sounds.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/headless/headless_platform.h"
#include "engine/headless/run_loop.h"
#include "presentation/game_setting.h"
#include "presentation/ui_scene.h"
#include "table_fixture.h"

namespace phom {
namespace {

using ::testing::ElementsAre;

// Records what the controls ask of the table.
class FakeTable final : public TableControls {
 public:
  void BocForMainPlayer() override { calls.push_back("boc"); }
  void AnForMainPlayer() override { calls.push_back("an"); }
  void DanhForMainPlayer() override { calls.push_back("danh"); }
  void HaBaiForMainPlayer() override { calls.push_back("ha"); }
  void GuiBaiForMainPlayer() override { calls.push_back("gui"); }
  void KetThucGuiBaiForMainPlayer() override { calls.push_back("ket thuc gui"); }
  void SortListForMainPlayer() override { calls.push_back("xep"); }
  void NewGame(bool is_resume) override { calls.push_back(is_resume ? "resume" : "new game"); }
  int CardsOnTable() const override { return cards; }
  std::optional<std::array<int, 4>> Scores() const override { return scores; }

  // Kept in call order and compared whole, so a handler that runs twice fails as surely as one
  // that does not run.
  std::vector<std::string> calls;
  // Tests change this between a request and the queue's run, to see when the UI reads it.
  int cards = 15;
  std::optional<std::array<int, 4>> scores = std::array<int, 4>{5000, 4990, 5012, 4998};
};

// Builds the UI layer around a fake table. The deck is made first because the builder takes it,
// and the table is attached before the first frame. Changes posted to the main thread wait in
// posted until a test calls RunAll.
class UIControllerTest : public ::testing::Test {
 protected:
  UIControllerTest() {
    setting = &engine.scene().Create("GameSetting").AddComponent<GameSetting>();
    deck = &engine.scene().Create("Deck");
    deck->AddComponent<engine::SpriteRenderer>(engine::Sprite{"deck", {1.5f, 2.1f}});
    deck->AddComponent<engine::TouchArea>();
    built = BuildUIScene(engine.scene(), {{}, deck, nullptr, posted.Poster()});
    ui().SetTable(&table);
    Frames(1);
  }
  UIController& ui() const { return *built.ui; }
  void Frames(int count) { engine::RunFrames(engine, count, {.step = testing::kFrame}); }
  // Returns what Click reports, which is false for a hidden control.
  static bool Press(engine::GameObject* control) {
    return control->GetComponent<UIButton>()->Click();
  }

  engine::HeadlessPlatform platform;
  engine::Engine engine{platform};
  testing::PostedActions posted;
  GameSetting* setting = nullptr;
  engine::GameObject* deck = nullptr;
  UIScene built;
  FakeTable table;
};

TEST_F(UIControllerTest, EachControlLeadsToItsHandlerOnlyWhileShown) {
  struct Row {
    engine::GameObject* control;
    const char* call;
  };
  const std::vector<Row> rows = {
      {ui().btnGetCardFromBoard, "boc"}, {ui().btnEat, "an"},       {ui().btnDanh, "danh"},
      {ui().btnDownCard, "ha"},          {ui().btnGiveCard, "gui"}, {ui().btnXep, "xep"},
      {ui().btnNewGame, "new game"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.call);
    // The rows share one fake table, so each begins with an empty record.
    table.calls.clear();
    EXPECT_FALSE(IsShown(row.control)) << "controls start hidden";
    EXPECT_FALSE(Press(row.control));
    EXPECT_TRUE(table.calls.empty());
    SetShown(row.control, true);
    EXPECT_TRUE(Press(row.control));
    EXPECT_THAT(table.calls, ElementsAre(row.call));
    // Hidden again so that only one control is shown at a time.
    SetShown(row.control, false);
  }
  table.calls.clear();
  // Called directly, since none of the controls in the rows leads to this handler.
  ui().onClickKetThucGuiBai();
  EXPECT_THAT(table.calls, ElementsAre("ket thuc gui"));
}

TEST_F(UIControllerTest, TheReplayControlFadesInTwoSecondsAfterItIsAskedFor) {
  ui().SetEnableBtnNewGame(true);
  // 119 frames are 1.98 s, just short of the two-second wait; the two frames after them reach 2.02
  // s, when the control is shown but still almost transparent.
  Frames(119);
  EXPECT_FALSE(IsShown(ui().btnNewGame));
  Frames(2);
  ASSERT_TRUE(IsShown(ui().btnNewGame));
  const auto* image = ui().btnNewGame->GetComponent<engine::SpriteRenderer>();
  EXPECT_LT(image->color().a, 0.1f);
  // About one second into the fade, so the alpha must lie between its ends. The 61 frames that
  // follow bring the total to 242, or 4.03 s, by which time it is opaque.
  Frames(60);
  EXPECT_GT(image->color().a, 0.1f);
  EXPECT_LT(image->color().a, 1.0f);
  Frames(61);
  EXPECT_FLOAT_EQ(image->color().a, 1.0f);
  ui().SetEnableBtnNewGame(false);
  EXPECT_FALSE(IsShown(ui().btnNewGame));
}

TEST_F(UIControllerTest, HidingTheReplayControlCallsOffAFadeInStillToCome) {
  // The end of one deal asks for it; a new deal starts within the two seconds.
  ui().SetEnableBtnNewGame(true);
  Frames(60);
  ui().SetEnableBtnNewGame(false);
  // One second has passed before the hiding and three follow it, well beyond the moment when the
  // fade-in was due.
  Frames(180);
  EXPECT_FALSE(IsShown(ui().btnNewGame));
}

TEST_F(UIControllerTest, TheDeckCounterReadsTheDeckWhenItsPostRunsAndShowsNothingForNone) {
  ui().SetTextSoBai();
  // Changed after the request but before the queue runs: showing 12 and not 15 proves that the
  // count is read when the post runs.
  table.cards = 12;
  EXPECT_EQ(ui().txtSoBai->text(), "") << "the change waits for the main-thread queue";
  posted.RunAll();
  EXPECT_EQ(ui().txtSoBai->text(), "12");
  table.cards = 0;
  ui().SetTextSoBai();
  posted.RunAll();
  EXPECT_EQ(ui().txtSoBai->text(), "");
}

TEST_F(UIControllerTest, TheDrawAndEatControlsChangeThroughTheQueueTheOthersAtOnce) {
  ui().SetEnableBtnEat(true);
  ui().SetEnableBtnGetCardFromBoard(true);
  EXPECT_FALSE(IsShown(ui().btnEat));
  EXPECT_FALSE(IsShown(ui().btnGetCardFromBoard));
  posted.RunAll();
  EXPECT_TRUE(IsShown(ui().btnEat));
  EXPECT_TRUE(IsShown(ui().btnGetCardFromBoard));
  ui().SetEnableBtnDownCard(true);
  ui().SetEnableBtnGiveCard(true);
  EXPECT_TRUE(IsShown(ui().btnDownCard));
  EXPECT_TRUE(IsShown(ui().btnGiveCard));
  bool given = false;
  // The click handler both hides the control and calls the registered action, and does so at once,
  // without the queue.
  ui().RegisterClickGiveCard([&] { given = true; });
  ui().onClickGiveCard();
  EXPECT_FALSE(IsShown(ui().btnGiveCard));
  EXPECT_TRUE(given);
}

TEST_F(UIControllerTest, TheScoreBoardNamesTheSeatsAndShowsTheirChips) {
  ui().UpdateScoreBoard();
  std::vector<std::string> names;
  std::vector<std::string> chips;
  for (int seat = 0; seat < 4; ++seat) {
    // Each seat's row carries the name on its own label and the chips on its first child.
    engine::GameObject& row = *ui().scoreBoard->child(seat);
    names.push_back(row.GetComponent<engine::TextLabel>()->text());
    chips.push_back(row.child(0)->GetComponent<engine::TextLabel>()->text());
  }
  EXPECT_THAT(names, ElementsAre("Bạn", "Máy 1", "Máy 2", "Máy 3"));
  EXPECT_THAT(chips, ElementsAre("5000", "4990", "5012", "4998"));
}

TEST_F(UIControllerTest, ATapOnTheDeckPileDrawsOnlyWhileItIsArmed) {
  const engine::Vector3 screen = engine.camera().WorldToScreen(deck->position());
  // Taps take screen coordinates, hence the conversion from the deck's world position. The frame
  // after it lets the engine handle the tap.
  engine.input().Tap({screen.x, screen.y});
  Frames(1);
  EXPECT_TRUE(table.calls.empty());
  // Arms the pile. The earlier tap must not be remembered: exactly one call is expected after the
  // second.
  built.dealer->can_boc = true;
  engine.input().Tap({screen.x, screen.y});
  Frames(1);
  EXPECT_THAT(table.calls, ElementsAre("boc"));
}

TEST_F(UIControllerTest, FifteenFireworksGoOffOverTheTableAFewTenthsOfASecondApart) {
  std::vector<double> times;
  std::vector<engine::Vector3> places;
  // The prefab's build function serves as a probe, noting the game time and position of each
  // firework as it is created.
  ui().fireWorkPrefab = {"FireWork", [&](engine::GameObject& firework) {
                           times.push_back(engine.time().gameTime);
                           places.push_back(firework.position());
                         }};
  ui().StartRoutine(ui().FireWork());
  // Ten seconds are ample: 14 gaps of at most 0.4 s plus one frame add up to about 5.8 s.
  Frames(600);
  ASSERT_EQ(times.size(), 15u);
  for (const engine::Vector3& at : places) {
    EXPECT_GE(at.x, -8.0f);
    EXPECT_LE(at.x, 8.0f);
    EXPECT_GE(at.y, -2.0f);
    EXPECT_LE(at.y, 5.0f);
  }
  for (std::size_t i = 1; i < times.size(); ++i) {
    // The small allowance absorbs rounding in the subtraction. The upper bound has a whole frame
    // to spare, because a wait can end only when a frame runs.
    EXPECT_GE(times[i] - times[i - 1], 0.2 - 1e-9);
    EXPECT_LE(times[i] - times[i - 1], 0.4 + testing::kFrame);
  }
}

// Does not use the fixture, whose constructor already runs the first frame; here the preferences
// must be stored before the UI starts.
TEST(UIControllerStartTest, TheMissingSettingsAndRecordsGetTheirDefaultsAndTakeEffect) {
  engine::HeadlessPlatform platform;
  engine::Engine engine{platform};
  // The only balance stored beforehand. Seat 0 has none and must get 5000, while this one must not
  // be overwritten.
  engine.prefs().SetInt("ScoreOfPlayer2", 1234);
  engine.prefs().SetInt("IsSound", 0);
  engine.prefs().SetInt("IsGuiBai", 0);
  GameSetting& setting = engine.scene().Create("GameSetting").AddComponent<GameSetting>();
  testing::PostedActions posted;
  // Built without a deck, which this start-up check does not need.
  const UIScene built = BuildUIScene(engine.scene(), {{}, nullptr, nullptr, posted.Poster()});
  engine::RunFrames(engine, 1);
  const engine::Preferences& prefs = engine.prefs();
  EXPECT_EQ(prefs.GetInt("ScoreOfPlayer0", -1), 5000);
  EXPECT_EQ(prefs.GetInt("ScoreOfPlayer2", -1), 1234) << "a stored balance stays";
  EXPECT_EQ(prefs.GetInt("FirstTurn", -1), 0);
  EXPECT_EQ(prefs.GetInt("SoTran", -1), 0);
  EXPECT_TRUE(prefs.HasKey("ListHold0"));
  EXPECT_EQ(prefs.GetInt("TypeCard", -1), 0);
  EXPECT_EQ(setting.isGuiBai, 0);
  // The stored IsSound of 0 reaches the audio source as zero volume.
  EXPECT_EQ(built.sounds->source()->volume(), 0.0f);
}

}  // namespace
}  // namespace phom
