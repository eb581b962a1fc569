// The UI controller's menus and panels, settings and back key over a headless engine: each
// handler's panels and table calls, the back key's cases in their order, the settings applied
// from the store, the defaults of a first start, a reset, and the saved-hand test.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/headless/headless_platform.h"
#include "engine/headless/run_loop.h"
#include "engine/ui_navigation.h"
#include "engine/ui_sound.h"
#include "presentation/card_view.h"
#include "presentation/game_setting.h"
#include "presentation/ui_scene.h"
#include "table_fixture.h"

namespace phom {
namespace {

using Names = std::set<std::string>;

// ShowOnly and Showing walk this list, so a panel left out of it is neither reset between rows nor
// seen in a result. The constructor registers each name with the navigation. OptionPanel and
// Overlay get no controller field there and are known by their registered names alone.
const char* const kPanels[] = {"StartPanel",  "PlayingPanel",  "OptionPanel", "ResumePanel",
                               "PausedPanel", "SettingsPanel", "RulePanel",   "MoreAppPanel",
                               "QuitPanel",   "Overlay"};

// Stands in for the table. The seven player actions do nothing, while a new game, a resume and a
// reset each leave a word in calls, so a row can compare the exact sequence a handler caused.
class RecordingTable final : public TableControls {
 public:
  void BocForMainPlayer() override {}
  void AnForMainPlayer() override {}
  void DanhForMainPlayer() override {}
  void HaBaiForMainPlayer() override {}
  void GuiBaiForMainPlayer() override {}
  void KetThucGuiBaiForMainPlayer() override {}
  void SortListForMainPlayer() override {}
  // The flag becomes part of the record, so a handler that starts a fresh game where it should
  // resume fails its row: true gives "resume", false gives "new game".
  void NewGame(bool is_resume) override { calls.push_back(is_resume ? "resume" : "new game"); }
  void ResetGame() override { calls.push_back("reset"); }
  int CardsOnTable() const override { return cards; }
  std::optional<std::array<int, 4>> Scores() const override { return std::nullopt; }
  void SetDifficulty(Difficulty chosen) override { difficulty = chosen; }

  // Kept in call order and never cleared by the table itself; a test that reuses the table clears
  // it before each press.
  std::vector<std::string> calls;
  int cards = 0;
  // Empty until the UI hands over a level, which lets ChosenLevel tell a table that was never told
  // from one that was told a level.
  std::optional<Difficulty> difficulty;
};

// The UI layer of the table with one plain panel per name, the sample backs and the toggles.
class UIPanelsTest : public ::testing::Test {
 protected:
  // The order matters: the scene is built first, then each field the controller reads at its start
  // is filled in, and only the last line runs a frame. A field set after that frame would miss the
  // first application of the stored settings, such as the one deck colouring the four-colour test
  // expects.
  UIPanelsTest() {
    setting = &engine.scene().Create("GameSetting").AddComponent<GameSetting>();
    setting->colorTypeCardNotChoose = kGrey;
    built = BuildUIScene(engine.scene(), {{}, nullptr, nullptr, posted.Poster()});
    UIController& controller = ui();
    controller.SetTable(&table);
    engine::GameObject& facility = engine.scene().Create("UINavigation");
    navigation = &facility.AddComponent<engine::UINavigation>();
    uiSound = &facility.AddComponent<engine::UISoundPlayer>();
    controller.navigation = navigation;
    // The same object goes to the navigation and into the map, so the controller fields set below
    // and the names used by ShowOnly and Showing refer to the same panels.
    for (const char* name : kPanels) {
      engine::GameObject& panel = engine.scene().Create(name);
      navigation->Register(panel);
      panels[name] = &panel;
    }
    controller.StartPanel = panels["StartPanel"];
    controller.PlayingPanel = panels["PlayingPanel"];
    controller.SettingsPanel = panels["SettingsPanel"];
    controller.QuitPanel = panels["QuitPanel"];
    controller.ResumePanel = panels["ResumePanel"];
    controller.PausedPanel = panels["PausedPanel"];
    controller.RulePanel = panels["RulePanel"];
    controller.MoreAppPanel = panels["MoreAppPanel"];

    // The index is the state: 0 is the image for off, 1 the image for on. The sound, send-cards
    // and four-colour toggles all draw from this pair.
    controller.spriteSounds = {{"toggle_off", {1, 0.5f}}, {"toggle_on", {1, 0.5f}}};
    controller.btnSound = &Control("btnSound");
    controller.btnGuiBai = &Control("btnGuiBai");
    controller.btnBonMau = &Control("btnBonMau");
    // Records the request instead of painting anything, so tests can check both how often the UI
    // asked and what for.
    controller.applyDeckColours = [this](bool fourColours) { deckColours.push_back(fourColours); };
    engine::GameObject& samples = engine.scene().Create("tableChooseCards");
    // The child index is the stored TypeCard value: child 2 carries Back(2), the back that
    // TypeCard 2 selects.
    for (int i = 0; i < 4; ++i) {
      engine::GameObject& sample = engine.scene().Create("Back", &samples);
      sample.AddComponent<engine::SpriteRenderer>(Back(i));
    }
    controller.tableChooseCards = &samples;
    // Index 0 marks a level that is not chosen, index 1 the chosen one; ChosenLevel relies on this
    // order.
    controller.spriteSpeeds = {{"choice", {1, 0.5f}}, {"chosen", {1, 0.5f}}};
    engine::GameObject& levels = engine.scene().Create("difficultyChoices");
    // Each choice starts with an image that is neither of the two above, so a choice the UI never
    // painted makes ChosenLevel return -1 instead of passing as not chosen.
    for (int i = 0; i < kDifficultyCount; ++i) {
      engine::GameObject& level = engine.scene().Create("Difficulty", &levels);
      level.AddComponent<engine::SpriteRenderer>(engine::Sprite{"none", {1, 0.5f}});
    }
    controller.difficultyChoices = &levels;
    // This frame runs the controller's start, which writes the first-start defaults and applies
    // them. Each test therefore begins with a filled store, not an empty one.
    Frames(1);
  }

  // The number in the name makes the four backs unequal, so a comparison with Back(2) fails for
  // any of the others.
  static engine::Sprite Back(int i) { return {"back_" + std::to_string(i), {1.5f, 2.1f}}; }
  // Starts with the image "none", which is in neither sprite list, so a toggle the controller
  // failed to paint cannot match an expected image.
  engine::GameObject& Control(const char* name) {
    engine::GameObject& control = engine.scene().Create(name);
    control.AddComponent<engine::SpriteRenderer>(engine::Sprite{"none", {1, 0.5f}});
    return control;
  }
  UIController& ui() const { return *built.ui; }
  void Frames(int count) { engine::RunFrames(engine, count, {.step = testing::kFrame}); }
  // Sets each panel explicitly, shown or hidden, so nothing from an earlier row remains. It does
  // not touch the time scale. The 20 frames, a third of a second, let the panels' animations end
  // before the test acts.
  void ShowOnly(const Names& names) {
    for (const char* name : kPanels) {
      if (names.contains(name)) {
        navigation->Show(name);
      } else {
        navigation->Hide(name);
      }
    }
    Frames(20);
  }
  Names Showing() const {
    Names names;
    for (const char* name : kPanels) {
      if (navigation->IsShowing(name)) names.insert(name);
    }
    return names;
  }
  // The control must have a renderer with a sprite set, since neither is checked here. Control and
  // the constructor's loops see to that.
  const engine::Sprite& ImageOf(const engine::GameObject* control) const {
    return *control->GetComponent<engine::SpriteRenderer>()->sprite();
  }
  // The level the settings show chosen, which the table must have been handed too; -1 when the
  // choices show none, or another than the table's.
  int ChosenLevel() const {
    // With the third image "chosen" and the others "choice", this ends at 2, and 2 is returned
    // only if the table was handed level 2 as well.
    int chosen = -1;
    for (int i = 0; i < kDifficultyCount; ++i) {
      const engine::Sprite& image = ImageOf(ui().difficultyChoices->child(i));
      if (image == ui().spriteSpeeds[1]) {
        // Two choices marked at once are an error, not a matter of which comes first.
        if (chosen >= 0) return -1;
        chosen = i;
      } else if (!(image == ui().spriteSpeeds[0])) {
        return -1;
      }
    }
    if (!table.difficulty || static_cast<int>(*table.difficulty) != chosen) return -1;
    return chosen;
  }

  // Differs from white, the tint of the chosen back, so the two can be told apart in the settings
  // test.
  static constexpr engine::Color kGrey{0.4f, 0.4f, 0.4f, 1};
  // Must stay above the engine, which is constructed from it: members are initialised in the order
  // they are declared and destroyed in reverse.
  engine::HeadlessPlatform platform;
  engine::Engine engine{platform};
  // Sounds wait here until a test calls RunAll; before that the platform has played nothing.
  testing::PostedActions posted;
  // Every deck colouring the UI asked for, true for four colours.
  std::vector<bool> deckColours;
  GameSetting* setting = nullptr;
  UIScene built;
  RecordingTable table;
  engine::UINavigation* navigation = nullptr;
  engine::UISoundPlayer* uiSound = nullptr;
  std::map<std::string, engine::GameObject*> panels;
};

TEST_F(UIPanelsTest, EachHandlerShowsAndHidesItsPanelsAndCallsTheTable) {
  // The handler's name only labels a failure. The press holds a pointer to a member function,
  // which std::function calls on the controller it is given.
  struct Row {
    const char* handler;
    std::function<void(UIController&)> press;
    Names before;
    Names after;
    std::vector<std::string> calls;
  };
  // The first row needs a store with no saved hand, which is what the constructor's frame leaves.
  // The Overlay is part of what is pinned: onClickContinue and OnNewGame leave it showing, while
  // onClickResumeLastGame and onClickStartNewGame take it away.
  const std::vector<Row> rows = {
      {"onClickStartMenu, nothing saved",
       &UIController::onClickStartMenu,
       {"StartPanel"},
       {"StartPanel", "Overlay", "OptionPanel"},
       {}},
      {"onClickResumeLastGame",
       &UIController::onClickResumeLastGame,
       {"Overlay", "StartPanel", "OptionPanel", "ResumePanel"},
       {"PlayingPanel"},
       {"resume"}},
      {"onClickContinue",
       &UIController::onClickContinue,
       {"Overlay", "StartPanel", "ResumePanel"},
       {"Overlay", "PlayingPanel"},
       {"resume"}},
      {"onClickNewGamePanelResume",
       &UIController::onClickNewGamePanelResume,
       {"StartPanel", "Overlay", "ResumePanel"},
       {"StartPanel", "Overlay", "OptionPanel"},
       {}},
      {"onClickVanMoiPanelResume",
       &UIController::onClickVanMoiPanelResume,
       {"StartPanel", "ResumePanel"},
       {"StartPanel", "Overlay", "OptionPanel"},
       {}},
      {"onClickExitPanelResume",
       &UIController::onClickExitPanelResume,
       {"StartPanel", "Overlay", "ResumePanel"},
       {"StartPanel"},
       {}},
      {"onClickStartNewGame",
       &UIController::onClickStartNewGame,
       {"Overlay", "StartPanel", "OptionPanel"},
       {"PlayingPanel"},
       {"new game"}},
      {"OnNewGame",
       &UIController::OnNewGame,
       {"Overlay", "StartPanel", "ResumePanel", "OptionPanel"},
       {"Overlay", "PlayingPanel"},
       {"new game"}},
      {"onClickNewGame",
       &UIController::onClickNewGame,
       {"PlayingPanel"},
       {"PlayingPanel"},
       {"new game"}},
      {"onClickCloseOptionPanel",
       &UIController::onClickCloseOptionPanel,
       {"StartPanel", "Overlay", "OptionPanel"},
       {"StartPanel"},
       {}},
      {"onClickPause",
       &UIController::onClickPause,
       {"PlayingPanel"},
       {"PlayingPanel", "Overlay", "PausedPanel"},
       {}},
      {"onClickResume",
       &UIController::onClickResume,
       {"PlayingPanel", "Overlay", "PausedPanel"},
       {"PlayingPanel"},
       {}},
      {"onClickMenu",
       &UIController::onClickMenu,
       {"PlayingPanel", "Overlay", "PausedPanel"},
       {"StartPanel"},
       {"reset"}},
      {"onClickButtonQuit",
       &UIController::onClickButtonQuit,
       {"StartPanel"},
       {"StartPanel", "Overlay", "QuitPanel"},
       {}},
      {"onClickExitRulePanel",
       &UIController::onClickExitRulePanel,
       {"StartPanel", "Overlay", "RulePanel"},
       {"StartPanel"},
       {}},
      {"onClickMoreApp",
       &UIController::onClickMoreApp,
       {"StartPanel"},
       {"StartPanel", "Overlay", "MoreAppPanel"},
       {}},
      {"onClickExitMoreApp",
       &UIController::onClickExitMoreApp,
       {"StartPanel", "Overlay", "MoreAppPanel"},
       {"StartPanel"},
       {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.handler);
    ShowOnly(row.before);
    // Cleared just before the press, so the comparison below sees this handler's calls and none
    // from the row before.
    table.calls.clear();
    row.press(ui());
    Frames(20);
    EXPECT_EQ(Showing(), row.after);
    EXPECT_EQ(table.calls, row.calls);
  }
}

TEST_F(UIPanelsTest, PauseStopsGameTimeAndResumeAndTheMenuStartItAgain) {
  ShowOnly({"PlayingPanel"});
  ui().onClickPause();
  Frames(1);
  EXPECT_EQ(engine.time().timeScale, 0);
  // Read after the pause has had a frame to take effect. With the scale at 0 nothing is added to
  // game time, so the half second of frames below must leave exactly this value.
  const double frozen = engine.time().gameTime;
  Frames(30);
  EXPECT_EQ(engine.time().gameTime, frozen) << "waits and tweens stand still";
  EXPECT_EQ(Showing(), (Names{"PlayingPanel", "Overlay", "PausedPanel"})) << "the panels animate";
  ui().onClickResume();
  Frames(1);
  EXPECT_EQ(engine.time().timeScale, 1);
  // Pauses again so that the menu, too, has a stopped clock to restart; without that, a game begun
  // from the menu would stand still.
  ui().onClickPause();
  ui().onClickMenu();
  Frames(1);
  EXPECT_EQ(engine.time().timeScale, 1);
}

TEST_F(UIPanelsTest, NewGameFromTheNewGameControlWritesItsRecord) {
  // The first start already stored 0 here, so a different value is put in first; otherwise the
  // check would pass even if the handler wrote nothing.
  engine.prefs().SetInt("NewGame", 7);
  ui().OnNewGame();
  EXPECT_EQ(engine.prefs().GetInt("NewGame", -1), 0);
}

TEST_F(UIPanelsTest, TheBackKeyTakesTheFirstCaseThatMatches) {
  struct Row {
    Names before;
    Names after;
  };
  // Each of the first six rows also shows a panel that belongs to a later case, which is what
  // proves the order: with QuitPanel and RulePanel both up, only QuitPanel may close. The Overlay
  // goes with the closed panel even when another dialog stays.
  const std::vector<Row> rows = {
      // 1. the quit dialog goes first, whatever else shows
      {{"QuitPanel", "RulePanel", "Overlay"}, {"RulePanel"}},
      // 2. then the rules
      {{"RulePanel", "MoreAppPanel", "Overlay"}, {"MoreAppPanel"}},
      // 3. the more-apps list
      {{"MoreAppPanel", "PausedPanel", "PlayingPanel", "Overlay"}, {"PausedPanel", "PlayingPanel"}},
      // 4. the pause panel resumes the game
      {{"PausedPanel", "ResumePanel", "PlayingPanel", "Overlay"}, {"ResumePanel", "PlayingPanel"}},
      // 5. the resume offer
      {{"ResumePanel", "SettingsPanel", "StartPanel", "Overlay"}, {"SettingsPanel", "StartPanel"}},
      // 6. the settings
      {{"SettingsPanel", "PlayingPanel", "Overlay"}, {"PlayingPanel"}},
      // 7. a game on: pause
      {{"PlayingPanel"}, {"PlayingPanel", "Overlay", "PausedPanel"}},
      // 8. the start menu: ask to quit; the new-game panel has no case of its own
      {{"StartPanel"}, {"StartPanel", "Overlay", "QuitPanel"}},
      {{"StartPanel", "OptionPanel", "Overlay"},
       {"StartPanel", "OptionPanel", "Overlay", "QuitPanel"}},
  };
  for (const Row& row : rows) {
    // A set is sorted, so the label is the alphabetically first panel and not necessarily the one
    // under test: the first row is traced as "Overlay".
    SCOPED_TRACE(*row.before.begin());
    ShowOnly(row.before);
    // ShowOnly puts the pause panel up without going through onClickPause, so the stopped clock
    // that belongs to it is set by hand. Row 4 then has a 0 to turn back into 1, while row 3 keeps
    // its 0 because the pause panel stays.
    engine.SetTimeScale(row.before.contains("PausedPanel") ? 0 : 1);
    engine.input().PressBack();
    Frames(20);
    EXPECT_EQ(Showing(), row.after);
    EXPECT_EQ(engine.time().timeScale, row.after.contains("PausedPanel") ? 0 : 1);
  }
  // One press, one case: the frame after a press is a frame without it.
  ShowOnly({"StartPanel"});
  // The second press comes one frame after the first, well before the 20 frames allowed for
  // animations, so the quit dialog must already count as showing for the press to close it.
  engine.input().PressBack();
  Frames(1);
  engine.input().PressBack();
  Frames(20);
  EXPECT_EQ(Showing(), Names{"StartPanel"}) << "the second press closed the quit dialog";
}

TEST_F(UIPanelsTest, TheSettingsTakeEffectFromTheStore) {
  engine::Preferences& prefs = engine.prefs();
  // The 0, 0 and 2 stored for sound, sending and the back differ from the first start's 1, 1 and
  // 0, so the checks below cannot pass on what the constructor left behind.
  prefs.SetInt("IsSound", 0);
  prefs.SetInt("IsGuiBai", 0);
  prefs.SetInt("TypeCard", 2);
  prefs.SetInt("TocDo", static_cast<int>(Pace::kFast));
  prefs.SetInt("DoKho", static_cast<int>(Difficulty::kEasy));
  // The values above went into the store without passing through any handler; this call is what
  // reads and applies them.
  ui().UpdateSettings();
  EXPECT_EQ(setting->pace, Pace::kFast);
  EXPECT_EQ(ChosenLevel(), static_cast<int>(Difficulty::kEasy));
  EXPECT_EQ(ImageOf(ui().btnSound), ui().spriteSounds[0]);
  EXPECT_EQ(built.sounds->source()->volume(), 0);
  EXPECT_EQ(uiSound->masterVolume(), 0) << "the UI's own sounds follow";
  EXPECT_EQ(ImageOf(ui().btnGuiBai), ui().spriteSounds[0]);
  EXPECT_EQ(setting->isGuiBai, 0);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const engine::Color tint =
        ui().tableChooseCards->child(i)->GetComponent<engine::SpriteRenderer>()->color();
    EXPECT_EQ(tint, i == 2 ? engine::kWhite : kGrey);
  }
  EXPECT_EQ(setting->typeCard, Back(2));
  // A card shows the chosen back the next time it is reset.
  engine::GameObject& card = engine.scene().Create("Card");
  // Given a back other than the chosen one, so that Back(2) can only appear through the reset.
  card.AddComponent<engine::SpriteRenderer>(Back(0));
  CardView& view = card.AddComponent<CardView>();
  Frames(1);
  view.Reset();
  EXPECT_EQ(*view.renderer()->sprite(), Back(2));

  // Both toggles are off at this point, so one click each must store 1 and apply it, with no
  // further call to UpdateSettings from the test.
  ui().onClickBtnSound();
  ui().onClickOptionGuiBai();
  EXPECT_EQ(prefs.GetInt("IsSound"), 1);
  EXPECT_EQ(prefs.GetInt("IsGuiBai"), 1);
  EXPECT_EQ(ImageOf(ui().btnSound), ui().spriteSounds[1]);
  EXPECT_EQ(built.sounds->source()->volume(), 1);
  EXPECT_EQ(uiSound->masterVolume(), 1);
  EXPECT_EQ(setting->isGuiBai, 1);
  // The argument is the index of the sample, the same number that is then stored.
  ui().onChangeTypeCards(3);
  EXPECT_EQ(prefs.GetInt("TypeCard"), 3);
  EXPECT_EQ(setting->typeCard, Back(3));
  ui().onChangeSpeed(static_cast<int>(Pace::kSlow));
  EXPECT_EQ(prefs.GetInt("TocDo"), static_cast<int>(Pace::kSlow));
  EXPECT_EQ(setting->pace, Pace::kSlow);
  ui().onChangeDifficulty(static_cast<int>(Difficulty::kExpert));
  EXPECT_EQ(prefs.GetInt("DoKho"), static_cast<int>(Difficulty::kExpert));
  EXPECT_EQ(ChosenLevel(), static_cast<int>(Difficulty::kExpert));
}

TEST_F(UIPanelsTest, TheFourColourDeckIsStoredAndEveryChangeRepaintsTheFaces) {
  engine::Preferences& prefs = engine.prefs();
  // The whole list is compared, so the start must have asked for a colouring exactly once.
  EXPECT_EQ(deckColours, std::vector<bool>{false}) << "the start applies the stored two colours";
  EXPECT_EQ(ImageOf(ui().btnBonMau), ui().spriteSounds[0]);
  ui().onClickOptionBonMau();
  // The fallback of -1 tells a key that was never written from a stored 0.
  EXPECT_EQ(prefs.GetInt("IsBonMau", -1), 1);
  EXPECT_TRUE(ui().IsFourColourDeck());
  EXPECT_EQ(ImageOf(ui().btnBonMau), ui().spriteSounds[1]);
  EXPECT_EQ(deckColours.back(), true);
  ui().onClickOptionBonMau();
  EXPECT_EQ(prefs.GetInt("IsBonMau", -1), 0);
  EXPECT_EQ(deckColours.back(), false);
  // A stored value other than 0 is on, and the toggle turns it off.
  prefs.SetInt("IsBonMau", 7);
  ui().UpdateSettings();
  EXPECT_EQ(deckColours.back(), true);
  EXPECT_EQ(ImageOf(ui().btnBonMau), ui().spriteSounds[1]);
  // The toggle works on on and off, not on the number: the stored 7 counts as on, so the result is
  // 0.
  ui().onClickOptionBonMau();
  EXPECT_EQ(prefs.GetInt("IsBonMau", -1), 0);
  // A UI that nothing paints for still stores and shows the choice.
  ui().applyDeckColours = nullptr;
  // Calling an empty std::function throws, so the controller has to check for one before it asks
  // for a repaint.
  ui().onClickOptionBonMau();
  EXPECT_EQ(prefs.GetInt("IsBonMau", -1), 1);
  EXPECT_EQ(ImageOf(ui().btnBonMau), ui().spriteSounds[1]);
}

TEST_F(UIPanelsTest, StoredSettingsOutOfRangeReadAsTheirNearestMeaning) {
  engine::Preferences& prefs = engine.prefs();
  // Any value but 0 reads as on here, while 9 names none of the four sample backs and falls back
  // to the first, and an unknown pace becomes the medium one.
  prefs.SetInt("IsSound", 7);
  prefs.SetInt("TypeCard", 9);
  prefs.SetInt("TocDo", 7);
  ui().UpdateSettings();
  EXPECT_EQ(ImageOf(ui().btnSound), ui().spriteSounds[1]);
  EXPECT_EQ(built.sounds->source()->volume(), 1);
  EXPECT_EQ(setting->typeCard, Back(0));
  EXPECT_EQ(setting->pace, Pace::kMedium);
  // A text under a key that is read as a number also gives the medium pace. The pace is set to
  // fast first, so that medium has to come from this read and not from the one before.
  prefs.SetString("TocDo", "nhanh");
  setting->pace = Pace::kFast;
  ui().UpdateSettings();
  EXPECT_EQ(setting->pace, Pace::kMedium);
  // A choice that is none of the paces is stored as the medium one.
  ui().onChangeSpeed(-1);
  EXPECT_EQ(prefs.GetInt("TocDo"), static_cast<int>(Pace::kMedium));
  // And so is a level, stored or chosen.
  for (const int stored : {-1, 4, 9}) {
    // Moves the level away from medium before each bad value; without this, a UI that ignored the
    // bad value would still show medium from the pass before.
    prefs.SetInt("DoKho", static_cast<int>(Difficulty::kHard));
    ui().UpdateSettings();
    prefs.SetInt("DoKho", stored);
    ui().UpdateSettings();
    EXPECT_EQ(ChosenLevel(), static_cast<int>(Difficulty::kMedium)) << stored;
    ui().onChangeDifficulty(stored);
    EXPECT_EQ(prefs.GetInt("DoKho"), static_cast<int>(Difficulty::kMedium)) << stored;
  }
  // The send-cards toggle turns from what is in use, not from what the store says.
  prefs.SetInt("IsGuiBai", 5);
  // Store and setting now disagree on purpose. Turning the 0 in use gives 1, whereas a toggle that
  // took the stored 5 as on would write 0.
  setting->isGuiBai = 0;
  ui().onClickOptionGuiBai();
  EXPECT_EQ(prefs.GetInt("IsGuiBai"), 1);
}

TEST_F(UIPanelsTest, AFirstStartWritesEveryDefaultAndASecondChangesNothing) {
  engine::Preferences& prefs = engine.prefs();
  // Used twice: for what the constructor's first start wrote and for what a reset must bring back.
  const std::vector<std::pair<const char*, int>> defaults = {{"SoTran", 0},
                                                             {"SoTranThang", 0},
                                                             {"IsSound", 1},
                                                             {"IsGuiBai", 1},
                                                             {"TypeCard", 0},
                                                             {"IsBonMau", 0},
                                                             {"TocDo", 1},
                                                             {"FirstTurn", 0},
                                                             {"NewGame", 0},
                                                             {"ScoreOfPlayer0", 5000},
                                                             {"ScoreOfPlayer1", 5000},
                                                             {"ScoreOfPlayer2", 5000},
                                                             {"ScoreOfPlayer3", 5000}};
  // The fallback of -1 is none of the defaults, so a key that was not written fails by name.
  for (const auto& [key, value] : defaults) EXPECT_EQ(prefs.GetInt(key, -1), value) << key;
  // The first start creates the hand's key as well, so its presence alone does not count as a
  // saved game; IsLoadData still answers false.
  EXPECT_TRUE(prefs.HasKey("ListHold0"));
  EXPECT_FALSE(ui().IsLoadData());

  prefs.SetInt("ScoreOfPlayer1", 4321);
  prefs.SetInt("IsSound", 0);
  prefs.SetString("ListHold0", ",4|1,5|1");
  // Plays the part of a second start: keys that already exist must keep their values, or each
  // launch would wipe the chips and the saved hand.
  ui().InitPlayerPref();
  EXPECT_EQ(prefs.GetInt("ScoreOfPlayer1"), 4321);
  EXPECT_EQ(prefs.GetInt("IsSound"), 0);
  EXPECT_TRUE(ui().IsLoadData());

  // A reset forgets the saved hand, the records and the chips, and starts from the defaults.
  prefs.SetInt("SoTran", 12);
  // This key is not among the defaults, so after the reset it must be gone, while SoTran, also
  // changed here, must be back at 0.
  prefs.SetInt("GameState", 1);
  ui().onClickReset();
  EXPECT_FALSE(prefs.HasKey("GameState"));
  EXPECT_FALSE(ui().IsLoadData());
  for (const auto& [key, value] : defaults) EXPECT_EQ(prefs.GetInt(key, -1), value) << key;
}

TEST_F(UIPanelsTest, TheSecondDeckCounterShowsTheDeckOrNothingAndPlaysTheDrawSound) {
  engine::GameObject& label = engine.scene().Create("txmNumberCards");
  // Attached after the controller has started, so SubNumberCards has to look at the field each
  // time it is called.
  ui().txmNumberCards = &label.AddComponent<engine::TextLabel>();
  table.cards = 3;
  ui().SubNumberCards();
  EXPECT_EQ(ui().txmNumberCards->text(), "3");
  table.cards = 0;
  ui().SubNumberCards();
  EXPECT_EQ(ui().txmNumberCards->text(), "") << "never 0";
  // The draw sound is only posted by SubNumberCards, so the platform's list stays empty until the
  // queue runs.
  posted.RunAll();
  // Stops the test here if nothing was played, because front() on an empty list is undefined.
  ASSERT_FALSE(platform.sounds().empty());
  EXPECT_EQ(platform.sounds().front().clip, "clipGetCardFromBoard");
}

TEST_F(UIPanelsTest, TheClickSoundIsTheButtonClipAtTheSoundSettingsVolume) {
  ui().onClickButton();
  posted.RunAll();
  // Turns the sound off. The second click is still played, at volume 0, and the toggle adds no
  // sound of its own, since exactly two are expected.
  ui().onClickBtnSound();
  ui().onClickButton();
  posted.RunAll();
  EXPECT_THAT(platform.sounds(), ::testing::ElementsAre(engine::PlayedSound{"clipButtonPress", 1},
                                                        engine::PlayedSound{"clipButtonPress", 0}));
}

}  // namespace
}  // namespace phom
