// The game as the player sees it, read back from a software-rendered window: the start menu,
// a dealt table, a tapped card, panels opened and closed through the back key, settings that
// survive a restart, sound off, and the note that the game is not being saved.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "cards/card_notation.h"
#include "engine/store_fixture.h"
#include "engine/temp_dir.h"
#include "engine/ui_canvas.h"
#include "game_fixture.h"
#include "presentation/card_view.h"
#include "presentation/game_setting.h"
#include "presentation/list_card_view.h"
#include "presentation/refusal_toast.h"
#include "presentation/screen_fitting.h"
#include "presentation/sound_controller.h"
#include "presentation/ui_controller.h"
#include "save/statistics.h"
#include "scene/leaderboard_dialog.h"

namespace phom::scene::testing {
namespace {

using engine::Vector3;

// Long enough for any panel animation and any card move to end.
// Dealing 37 cards and the second after it, with room to spare.
constexpr int kDealFrames = 400;

// Opens the game in a software-rendered window and checks it twice over: by the state of its
// objects and by the pixels read back at chosen points. A point is given in world units and
// reflects the last painted frame, so frames have to run between an action and the pixels that
// show it.
class GameWindowTest : public ::testing::Test {
 protected:
  // The new run is built before the old one is let go by the assignment, so a test that restarts
  // the game resets run itself first, to have the store closed before it is opened again.
  void Open(GameSessionOptions options = {}) {
    run = std::make_unique<GameRun>(dir / "prefs.sqlite", std::move(options));
    ASSERT_TRUE(run->ok());
    run->Frames(kSettle);
  }
  // Counts the gold pixels of a dialog's left edge: its frame is drawn exactly when it shows.
  int GoldEdge(const engine::GameObject& panel) const {
    const auto* frame = panel.GetComponent<engine::SpriteRenderer>();
    const engine::Bounds box = frame->bounds();
    int gold = 0;
    // Only the middle half of the edge is sampled, in a strip from 0.08 to 0.3 units inside the
    // box. On a panel 6 units high that is about 30 rows of 12 points, so the callers can ask for
    // more than 20 gold ones and still allow for a thin frame.
    for (float y = -box.size.y / 4; y <= box.size.y / 4; y += 0.1f) {
      for (float dx = 0.08f; dx <= 0.3f; dx += 0.02f) {
        gold += IsGoldish(run->At({box.min().x + dx, box.center.y + y, 0})) ? 1 : 0;
      }
    }
    return gold;
  }
  bool Showing(const engine::GameObject* panel) const { return engine::IsShowing(panel); }
  // Gives the names as a set, so one comparison says both that the expected panels show and that
  // no other listed one does. A panel that is not on this list goes unnoticed, so a new one has to
  // be added here.
  std::set<std::string> ShowingPanels() const {
    std::set<std::string> names;
    const UIController& ui = run->ui();
    for (const engine::GameObject* panel :
         {ui.StartPanel, ui.PlayingPanel, ui.SettingsPanel, ui.QuitPanel, ui.ResumePanel,
          ui.PausedPanel, ui.RulePanel, ui.MoreAppPanel, ui.LeaderboardPanel, ui.ResetPanel,
          ui.StatisticsPanel}) {
      if (Showing(panel)) names.insert(panel->name());
    }
    // These two are asked for by name from the navigation, as they are not among the controller's
    // panels above.
    if (run->scene().navigation->IsShowing("Overlay")) names.insert("Overlay");
    if (run->scene().navigation->IsShowing("OptionPanel")) names.insert("OptionPanel");
    return names;
  }
  // Starts a deal by the menus' own controls and plays until the human is to discard.
  void DealByTheMenus() {
    // Needs a store without a deal to resume: with one, the play control leads to the resume
    // question and not to the new game's panel that holds the next button.
    run->Tap(*FindChild(*run->ui().StartPanel, "btnPlay"));
    run->Frames(kSettle);
    engine::GameObject* begin = run->engine().scene().Find("btnStartNewGame");
    ASSERT_NE(begin, nullptr);
    run->Tap(*begin);
    ASSERT_TRUE(run->FramesUntil(
        [&] { return run->table().awaitingHuman() == GameController::HumanStep::kDanh; },
        kDealFrames));
    run->Frames(kSettle);
  }
  // From a deal in play back to the start menu, through the pause panel.
  void LeaveForTheMenu() {
    // Works only with no panel open over the deal, because the back key would then close that
    // panel and not pause the game.
    run->Back();
    run->Frames(kSettle);
    run->Tap(*FindChild(*run->ui().PausedPanel, "btnMenu"));
    run->Frames(kSettle);
  }
  // Looks through each child's whole subtree before going on to its next sibling, and gives null
  // when no descendant has the name.
  static engine::GameObject* FindChild(engine::GameObject& parent, const std::string& name) {
    for (int i = 0; i < parent.childCount(); ++i) {
      if (parent.child(i)->name() == name) return parent.child(i);
      if (engine::GameObject* found = FindChild(*parent.child(i), name)) return found;
    }
    return nullptr;
  }

  // Outlives the run, being declared first, so the store's file is there until the game has closed
  // it.
  engine::testing::TempDir dir;
  std::unique_ptr<GameRun> run;
};

// Checks the first screen in two ways, as panels that report themselves shown and as colours on
// screen, since a panel can be active and still be painted over.
TEST_F(GameWindowTest, TheStartMenuDrawsOverTheTableAndNothingElseShows) {
  Open();
  run->Save("start_menu");
  EXPECT_THAT(ShowingPanels(), ::testing::ElementsAre("StartPanel"));
  const UIController& ui = run->ui();
  engine::GameObject* play = FindChild(*ui.StartPanel, "btnPlay");
  ASSERT_NE(play, nullptr);
  EXPECT_TRUE(IsGoldish(run->At(play->position() + Vector3{-1.2f, 0, 0})))
      << "the play control is a gold button";
  // The fan of cards over the title: a good part of the middle card's left half, which no card
  // covers, is white card or the cream of its figure's frame.
  const Vector3 fan = FindChild(*ui.StartPanel, "FanCard2")->position();
  // Seven columns by about twenty rows make some 140 points, of which more than 35 must be paper.
  // The share is low because the figure's picture takes up much of the card.
  int paper = 0, samples = 0;
  for (float dx = -0.65f; dx <= 0; dx += 0.1f) {
    for (float dy = -0.95f; dy <= 0.95f; dy += 0.1f, ++samples) {
      paper += IsCardPaper(run->At(fan + Vector3{dx, dy, 0})) ? 1 : 0;
    }
  }
  EXPECT_GT(paper, samples / 4) << "the fan of cards over the title";
  // The table shows dimmed around the menu, and no dialog frame is drawn.
  const engine::Rgba shaded = run->At({-11, -3, 0});
  // Green has to lead red clearly and stay under 70: brighter would mean the table is not dimmed,
  // and without the lead it would be plain black or grey.
  EXPECT_TRUE(shaded.g > shaded.r + 4 && shaded.g >= shaded.b && shaded.g < 70)
      << "dark green: " << int{shaded.r} << "," << int{shaded.g} << "," << int{shaded.b};
  EXPECT_EQ(GoldEdge(*ui.QuitPanel), 0);
  EXPECT_EQ(GoldEdge(*ui.SettingsPanel), 0);
}

TEST_F(GameWindowTest, AStoreThatRefusesWritesIsSaidOnScreenUntilAWriteGoesThrough) {
  {
    // The store is made before the game opens it, with the table already there and a trigger that
    // aborts each insert. The game can therefore read its settings but not write one. The block
    // ends the helper's own connection before the game starts.
    engine::testing::RawStore store(dir / "prefs.sqlite");
    store.Run(
        "PRAGMA journal_mode=WAL;"
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
        "CREATE TRIGGER refuse BEFORE INSERT ON prefs "
        "BEGIN SELECT RAISE(ABORT, 'no writes here'); END");
  }
  Open();
  engine::GameObject* notice = run->engine().scene().Find("SaveNotice");
  ASSERT_NE(notice, nullptr);
  engine::GameObject* reason = FindChild(*notice, "Reason");
  ASSERT_NE(reason, nullptr);
  // Samples the screen anew on each call, so the same check serves before and after the note goes.
  const auto darkRed = [&] {
    const engine::Rgba c = run->At(notice->position() + Vector3{-2.7f, 0, 0});
    return c.r > c.g + 50 && c.r > c.b + 50;
  };
  run->Save("save_notice");
  EXPECT_TRUE(reason->activeInHierarchy());
  EXPECT_EQ(reason->GetComponent<engine::TextLabel>()->text(), "tệp lưu từ chối ghi");
  EXPECT_TRUE(darkRed()) << "the note's plate over the start menu";

  // The writes kept since go through with the next frame, and the note goes with them.
  engine::testing::RawStore(dir / "prefs.sqlite").Run("DROP TRIGGER refuse");
  // No setting is changed here: the refused writes have to be tried again by the game itself for
  // the note to go.
  run->Frames(2);
  EXPECT_FALSE(reason->activeInHierarchy());
  EXPECT_FALSE(darkRed());
}

// Compares three things for the dealt table: the model's hands, where the card objects stand, and
// what is painted there. They can come apart, for instance when a card has the right place but
// still shows its back.
TEST_F(GameWindowTest, AfterDealingTheCardsLieWhereTheLayoutPutsThemTenFaceUpInTheHumansRow) {
  Open({.start = true});
  ASSERT_TRUE(run->FramesUntil(
      [&] { return run->table().awaitingHuman() == GameController::HumanStep::kDanh; },
      kDealFrames));
  run->Frames(kSettle);
  run->Save("dealt");
  GameController& table = run->table();
  const GameSetting& setting = *GameSetting::Instance;
  int sprites = 0, faceUp = 0;
  // One object for each card of the deck, whether in a hand or waiting, so none was lost or left
  // unmade by the deal.
  for (const CardView* view : table.arrCardViews) sprites += view != nullptr ? 1 : 0;
  EXPECT_EQ(sprites, 52);

  // The human hosts the first deal and holds ten cards, laid out centred at 0.6 of a card apart.
  const ListCardView& hand = *table.playerViews[0]->listHold;
  ASSERT_EQ(hand.listCardViews.size(), 10u);
  const Vector3 row = hand.gameObject().position();
  for (std::size_t i = 0; i < hand.listCardViews.size(); ++i) {
    const CardView& view = *hand.listCardViews[i];
    // The views and the model's hand are two lists that must keep the same order; the index pairs
    // them here and in the game's own tests of a tapped card.
    const CardModel& card = *table.gameModel->GetMainPlayer().list_hold[i];
    SCOPED_TRACE(card.number);
    EXPECT_TRUE(view.isVisible);
    EXPECT_EQ(view.renderer()->sprite()->name,
              setting.imgCards[BoardModel::BoardIndex(card.number, card.Suit())].name);
    // With ten cards the first lies (0 - 5) * 0.6 + 0.3 = -2.7 card widths from the middle of the
    // row and the last (9 - 5) * 0.6 + 0.3 = +2.7, so the hand is centred.
    const float x = row.x + (static_cast<float>(i) - 5) * hand.width * 0.6f + 0.3f * hand.width;
    EXPECT_NEAR(view.gameObject().position().x, x, 1e-3);
    EXPECT_NEAR(view.gameObject().position().y, row.y, 1e-3);
    // Its face is on screen: the paper of its left strip, which the next card does not cover.
    faceUp += IsCardPaper(run->At(view.gameObject().position() + Vector3{-0.55f, -0.6f, 0}));
  }
  EXPECT_EQ(faceUp, 10);

  // Each computer seat holds nine cards face down on its hand row; fifteen wait, unseen, on the
  // deck, whose counter says so.
  for (int seat = 1; seat < 4; ++seat) {
    const ListCardView& pile = *table.playerViews[seat]->listHold;
    EXPECT_EQ(pile.listCardViews.size(), 9u);
    for (const CardView* view : pile.listCardViews) {
      EXPECT_FALSE(view->isVisible);
      // A dealt card hangs under its seat's pile and moves with it; the next check uses the lack
      // of a parent to tell the cards still on the deck.
      EXPECT_EQ(view->gameObject().parent(), &pile.gameObject());
    }
  }
  int onDeck = 0;
  for (const CardView* view : table.arrCardViews) {
    if (view->gameObject().parent() != nullptr) continue;
    ++onDeck;
    EXPECT_EQ(view->gameObject().position(), table.Deck->position());
    EXPECT_EQ(view->gameObject().localScale().x, 0);
  }
  // 52 cards less the player's ten and three times nine leave 15, the same number the counter
  // shows.
  EXPECT_EQ(onDeck, 15);
  EXPECT_EQ(run->ui().txtSoBai->text(), "15");
  // The waiting cards are scaled to nothing, so what is drawn here has to be the deck's own
  // picture.
  EXPECT_FALSE(IsFelt(run->At(table.Deck->position() + Vector3{0, 0.8f, 0})))
      << "the deck pile is drawn";
}

// Taps a card as a player would and follows the tap through to the pixels, the raised position,
// the model's chosen card and the guide arrow.
TEST_F(GameWindowTest, ATappedCardRisesOnScreen) {
  Open();
  DealByTheMenus();
  GameController& table = run->table();
  // The fourth card lies under the fifth, so only its left part can be seen and tapped.
  CardView& card = *table.playerViews[0]->listHold->listCardViews[3];
  const Vector3 at = card.gameObject().position();
  const float height = card.renderer()->sprite()->size.y;
  const float top = at.y + height / 2;
  // Above the resting card's top edge, right of its corner index and left of the next card: felt
  // before the tap; just below and just above where the raised card's top edge is to be.
  const Vector3 under_raised{at.x - 0.25f, top + height / 3 - 0.06f, 0};
  // The two points lie close on either side of the expected edge. For a card 2.1 units high a
  // third is 0.7, so they sit 0.64 and 0.76 above the resting edge, and a rise that is off by more
  // than 0.06 fails one of them.
  const Vector3 over_raised{at.x - 0.25f, top + height / 3 + 0.06f, 0};
  EXPECT_TRUE(IsFelt(run->At(under_raised)));
  // 0.55 units left of the middle, inside the strip the next card leaves open; a tap on the middle
  // could land on the neighbour.
  run->TapAt({at.x - 0.55f, at.y, 0});
  run->Frames(kSettle);
  run->Save("card_raised");
  EXPECT_EQ(card.positionType, CardView::PositionType::UP);
  EXPECT_NEAR(card.gameObject().localPosition().y, CardView::kRaisedY, 1e-4);
  EXPECT_FALSE(IsFelt(run->At(under_raised))) << "the card stands a third of its height up";
  EXPECT_TRUE(IsFelt(run->At(over_raised)));
  // The view that was tapped and the card the table will discard must be the same one, found by
  // the same index in the model's hand.
  EXPECT_EQ(table.currentChooseCard, table.gameModel->GetMainPlayer().list_hold[3]);
  EXPECT_TRUE(table.imgArrowGuide->activeSelf()) << "the guide arrow points at the chosen card";
}

// A refused move has to explain itself without changing anything: the note and the shake are
// checked together with a hand and a step that stay as they were.
TEST_F(GameWindowTest, DiscardingWithNothingChosenSaysSoAboveTheHandAndShakesTheControl) {
  Open({.start = true});
  ASSERT_TRUE(run->FramesUntil(
      [&] { return run->table().awaitingHuman() == GameController::HumanStep::kDanh; },
      kDealFrames));
  run->Frames(kSettle);
  GameController& table = run->table();
  const RefusalToast& toast = *run->ui().toast;
  const ListCardView& hand = *table.playerViews[0]->listHold;
  engine::GameObject& discard = *run->ui().btnDanh;
  // Kept to tell a shake, which moves the control sideways only, and to see that it ends exactly
  // where it began.
  const Vector3 rest = discard.position();
  const std::size_t held = table.gameModel->GetMainPlayer().list_hold.size();

  run->Tap(discard);
  run->Frames(6);  // a tenth of a second: the note is up and the control is shaking
  run->Save("refusal_note");
  EXPECT_EQ(toast.message(), "Chọn một lá để đánh");
  EXPECT_NE(discard.position().x, rest.x) << "the discard control shakes";
  EXPECT_EQ(discard.position().y, rest.y);
  EXPECT_EQ(table.gameModel->GetMainPlayer().list_hold.size(), held);
  EXPECT_EQ(table.awaitingHuman(), GameController::HumanStep::kDanh);

  // The note is a dark plate with light words over the felt above the hand, and every card of
  // the hand still shows the paper of its face.
  const Vector3 middle = toast.note->position();
  // High enough to clear a raised card too: half a card's height plus the distance a chosen card
  // rises.
  EXPECT_GT(middle.y, hand.gameObject().position().y + hand.height / 2 + CardView::kRaisedY);
  // A grid of about 80 by 11 points over the plate's middle, some 890 in all. Nearly half must be
  // dark and a few light, and not one may be felt, which would mean the plate is see-through or
  // too small.
  int dark = 0, light = 0, felt = 0;
  for (float dx = -2.0f; dx <= 2.0f; dx += 0.05f) {
    for (float dy = -0.25f; dy <= 0.25f; dy += 0.05f) {
      const engine::Rgba c = run->At(middle + Vector3{dx, dy, 0});
      dark += c.r < 40 && c.g < 40 && c.b < 40 ? 1 : 0;
      light += c.r > 200 && c.g > 190 ? 1 : 0;
      felt += IsFelt(c) ? 1 : 0;
    }
  }
  EXPECT_EQ(felt, 0) << "the plate hides the felt behind the words";
  EXPECT_GT(dark, 400);
  EXPECT_GT(light, 30) << "the words are drawn";
  for (const CardView* card : hand.listCardViews) {
    EXPECT_TRUE(IsCardPaper(run->At(card->gameObject().position() + Vector3{-0.55f, -0.6f, 0})));
  }

  // The shake is over in well under a second, the control back where it was; the note goes
  // after about two seconds.
  run->Frames(30);
  EXPECT_EQ(discard.position().x, rest.x);
  // Counted after the tap the note has been up for 6 + 30 + 60 = 96 frames here, about 1.6
  // seconds, and must still be there; the 30 frames that follow bring it to 126, or 2.1 seconds,
  // by when it must be gone.
  run->Frames(60);
  EXPECT_EQ(toast.message(), "Chọn một lá để đánh");
  run->Frames(30);
  EXPECT_EQ(toast.message(), "");
  EXPECT_TRUE(IsFelt(run->At(middle + Vector3{0, 0, 0})));
}

// Walks through the menus in one session. Each step starts from the panels the step before left
// open, so steps cannot be moved or dropped without changing the ones after them.
TEST_F(GameWindowTest, TheBackKeyOpensAndClosesPanelsAsItsCasesSay) {
  Open();
  UIController& ui = run->ui();
  // One action and the exact set of panels that must show once it has settled; the words name the
  // step in a failure.
  struct Step {
    const char* what;
    std::function<void()> act;
    std::set<std::string> showing;
  };
  const auto back = [&] { run->Back(); };
  const auto tapStart = [&](const char* name) {
    // The name is copied into the inner function because the parameter is gone by the time the
    // step runs. The control is looked up only then, too.
    return [&, name] { run->Tap(*FindChild(*ui.StartPanel, name)); };
  };
  const std::vector<Step> steps = {
      {"back on the start menu asks to quit", back, {"StartPanel", "Overlay", "QuitPanel"}},
      {"back on the quit dialog closes it", back, {"StartPanel"}},
      {"the rules open from the menu",
       tapStart("btnRules"),
       {"StartPanel", "Overlay", "RulePanel"}},
      {"back closes the rules", back, {"StartPanel"}},
      {"the settings open from the menu",
       tapStart("btnSettings"),
       {"StartPanel", "Overlay", "SettingsPanel"}},
      {"back closes the settings", back, {"StartPanel"}},
      {"the more-apps list opens",
       [&] { ui.onClickMoreApp(); },
       {"StartPanel", "Overlay", "MoreAppPanel"}},
      {"back closes it", back, {"StartPanel"}},
      {"play offers a new game", tapStart("btnPlay"), {"StartPanel", "Overlay", "OptionPanel"}},
      {"the new game starts",
       [&] { run->Tap(*run->engine().scene().Find("btnStartNewGame")); },
       {"PlayingPanel"}},
      {"back in a game pauses it", back, {"PlayingPanel", "Overlay", "PausedPanel"}},
      {"back on the pause panel resumes", back, {"PlayingPanel"}},
      // A deal can be resumed once it is dealt: until then nothing of it is saved.
      {"the deal is dealt",
       [&] {
         // Waits until the player is to discard, which is when the deal is complete and there is
         // something for the later resume step to offer.
         run->FramesUntil(
             [&] { return run->table().awaitingHuman() == GameController::HumanStep::kDanh; },
             kDealFrames);
       },
       {"PlayingPanel"}},
      {"the pause panel leads back to the menu",
       [&] {
         run->Back();
         run->Frames(kSettle);
         run->Tap(*FindChild(*ui.PausedPanel, "btnMenu"));
       },
       {"StartPanel"}},
      {"play offers to resume the deal",
       tapStart("btnPlay"),
       {"StartPanel", "Overlay", "ResumePanel"}},
      {"back declines for now", back, {"StartPanel"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    run->Frames(kSettle);
    EXPECT_EQ(ShowingPanels(), step.showing);
    const GameModel::GameState state = run->table().gameModel->gameState;
    // Checked both ways at every step: the game is paused while the pause panel shows and in no
    // other case, the other dialogs included.
    EXPECT_EQ(state == GameModel::GameState::PAUSED, step.showing.contains("PausedPanel"));
    if (step.showing.contains("PausedPanel")) {
      // Game time stands still here, yet the panel must have finished opening, so its animation
      // cannot depend on scaled time.
      EXPECT_EQ(run->engine().time().timeScale, 0);
      EXPECT_GT(GoldEdge(*ui.PausedPanel), 20) << "the pause panel is drawn";
      run->Save("paused");
    }
    if (step.showing.contains("QuitPanel")) {
      EXPECT_GT(GoldEdge(*ui.QuitPanel), 20);
    }
    if (step.showing.contains("RulePanel")) run->Save("rules");
    if (step.showing.contains("SettingsPanel")) run->Save("settings");
    if (step.showing.contains("ResumePanel")) run->Save("resume");
    if (step.showing.contains("OptionPanel")) run->Save("new_game");
  }
  // After the last step, a return to the menu from a paused deal must not have left time stopped
  // for the next one.
  EXPECT_EQ(run->engine().time().timeScale, 1);
  EXPECT_EQ(GoldEdge(*ui.QuitPanel), 0) << "a closed dialog is not drawn";
}

// Stops a deal while cards are still in the air, the case in which a movement that goes on after
// the table is cleared could put a card back.
TEST_F(GameWindowTest, LeavingForTheMenuInTheMiddleOfDealingLeavesNoCardOnTheTable) {
  Open({.start = true});
  run->Frames(30);  // cards are flying to the seats
  run->Back();
  run->Frames(kSettle);
  ASSERT_TRUE(Showing(run->ui().PausedPanel));
  run->Tap(*FindChild(*run->ui().PausedPanel, "btnMenu"));
  // Twice the usual wait, so that any card still on its way would have arrived and be seen.
  run->Frames(2 * kSettle);
  run->Save("menu_after_dealing");
  EXPECT_EQ(ShowingPanels(), std::set<std::string>{"StartPanel"});
  for (const CardView* view : run->table().arrCardViews) {
    // Scaled to nothing is how this table hides a card, so each of the deck's cards is checked and
    // not just those already dealt.
    EXPECT_EQ(view->gameObject().localScale().x, 0) << view->gameObject().name();
  }
  const Vector3 hand = run->table().playerViews[0]->listHold->gameObject().position();
  EXPECT_TRUE(IsFelt(run->At(hand))) << "nothing where the hand was";
}

// Closes the game in the middle of a deal and compares the resumed one with what was on the table:
// the same cards in the same order, the same pile and the same step.
TEST_F(GameWindowTest, ADealLeftWhenTheWindowClosedIsOfferedAndGoesOnAfterARestart) {
  std::vector<std::string> hand;
  std::string deck;
  // Goes through run each time it is called, so the same function reads the first session's hand
  // and later the second's.
  const auto codes = [&] {
    std::vector<std::string> out;
    for (const CardModel* card : run->table().gameModel->GetMainPlayer().list_hold) {
      out.push_back(CardCode(card));
    }
    return out;
  };
  {
    Open({.start = true, .autoplay = true});
    // A few turns in, then the window closes in the middle of the deal.
    ASSERT_TRUE(run->FramesUntil([&] { return run->ui().txtSoBai->text() == "12"; }, 3000));
    // The counter starts at 15, so at 12 three cards have been drawn; then the player's discard is
    // waited for, a step at which the hand stands still and can be compared.
    ASSERT_TRUE(run->FramesUntil(
        [&] { return run->table().awaitingHuman() == GameController::HumanStep::kDanh; }, 3000));
    hand = codes();
    deck = run->ui().txtSoBai->text();
    run.reset();
  }
  // Opened without autoplay this time, so that the resumed deal waits for the player and can be
  // looked at.
  Open();
  UIController& ui = run->ui();
  run->Tap(*FindChild(*ui.StartPanel, "btnPlay"));
  run->Frames(kSettle);
  EXPECT_EQ(ShowingPanels(), (std::set<std::string>{"StartPanel", "Overlay", "ResumePanel"}));
  run->Tap(*FindChild(*ui.ResumePanel, "btnResumeLastGame"));
  run->Frames(2 * kSettle);
  run->Save("resumed");
  EXPECT_EQ(ShowingPanels(), std::set<std::string>{"PlayingPanel"});
  EXPECT_EQ(codes(), hand);
  EXPECT_EQ(ui.txtSoBai->text(), deck);
  EXPECT_EQ(run->table().awaitingHuman(), GameController::HumanStep::kDanh)
      << "the human's discard is awaited again";
  int faceUp = 0;
  for (const CardView* view : run->table().playerViews[0]->listHold->listCardViews) {
    faceUp += IsCardPaper(run->At(view->gameObject().position() + Vector3{-0.55f, -0.6f, 0}));
  }
  // The count comes from the saved hand and not from a fixed number, as laid-down or eaten cards
  // may have changed its size.
  EXPECT_EQ(faceUp, static_cast<int>(hand.size()));
}

// Asking for a new deal is not yet giving up the old one: a player who turns back at the new
// game's panel must still be able to resume.
TEST_F(GameWindowTest, TheResumeQuestionOffersOneWayToANewDealThatGivesTheOldOneUpOnlyWhenDealt) {
  Open();
  UIController& ui = run->ui();
  DealByTheMenus();
  LeaveForTheMenu();
  run->Tap(*FindChild(*ui.StartPanel, "btnPlay"));
  run->Frames(kSettle);
  ASSERT_TRUE(ShowingPanels().contains("ResumePanel"));
  EXPECT_EQ(FindChild(*ui.ResumePanel, "btnNewGamePanelResume"), nullptr) << "one choice";
  run->Save("resume_question");
  run->Tap(*FindChild(*ui.ResumePanel, "btnVanMoi"));
  run->Frames(kSettle);
  EXPECT_EQ(ShowingPanels(), (std::set<std::string>{"StartPanel", "Overlay", "OptionPanel"}));
  // Asked while the new game's panel is open, the last moment before the choice becomes final with
  // the next tap.
  EXPECT_TRUE(run->table().CanResume()) << "the deal is kept until a new one is dealt";
  run->Tap(*run->engine().scene().Find("btnStartNewGame"));
  ASSERT_TRUE(run->FramesUntil(
      [&] { return run->table().awaitingHuman() == GameController::HumanStep::kDanh; },
      kDealFrames));
  // A full hand of ten at the discard is what a new deal gives its host.
  EXPECT_EQ(run->table().gameModel->GetMainPlayer().list_hold.size(), 10u) << "a fresh deal";
}

// A change of back in mid-deal has to reach the cards already lying on the table, not just those
// turned later.
TEST_F(GameWindowTest, ABackChosenDuringADealTurnsEveryFaceDownCard) {
  Open({.start = true});
  ASSERT_TRUE(run->FramesUntil(
      [&] { return run->table().awaitingHuman() == GameController::HumanStep::kDanh; },
      kDealFrames));
  UIController& ui = run->ui();
  run->Tap(*FindChild(*ui.PlayingPanel, "btnSettings"));
  run->Frames(kSettle);
  run->Tap(*ui.tableChooseCards->child(2));
  run->Frames(kSettle);
  const engine::Sprite& back = run->content().look.backs[2];
  // Makes sure the tap chose the third back before the cards are compared with it; otherwise every
  // card would fail for the same reason.
  ASSERT_EQ(GameSetting::Instance->typeCard, back);
  int face_down = 0;
  for (const CardView* view : run->table().arrCardViews) {
    if (view->isVisible) continue;
    ++face_down;
    EXPECT_EQ(view->renderer()->sprite(), back) << view->gameObject().name();
  }
  // The three computer hands of nine and the 15 on the deck make 42. The bound only guards against
  // a loop that found next to nothing to compare.
  EXPECT_GT(face_down, 30) << "the computers' hands and the deck";
}

// Changes three settings by tapping, restarts, and then checks each in the places where it
// matters: the store, the control's picture, and the sound, the table or the cards it governs.
TEST_F(GameWindowTest, TheSettingsChosenOnScreenAreThereAfterARestart) {
  {
    Open();
    UIController& ui = run->ui();
    run->Tap(*FindChild(*ui.StartPanel, "btnSettings"));
    run->Frames(kSettle);
    run->Tap(*ui.btnSound);
    run->Frames(2);
    run->Tap(*ui.btnGuiBai);
    run->Frames(2);
    run->Tap(*ui.tableChooseCards->child(2));
    run->Frames(kSettle);
    run->Save("settings_changed");
    run.reset();  // the engine commits the store as it goes
  }
  Open();
  const UIController& ui = run->ui();
  const engine::Preferences& prefs = run->engine().prefs();
  // A fallback of -1 is read here so that a setting that was not saved cannot pass for one saved
  // as 0.
  EXPECT_EQ(prefs.GetInt("IsSound", -1), 0);
  EXPECT_EQ(prefs.GetInt("IsGuiBai", -1), 0);
  EXPECT_EQ(prefs.GetInt("TypeCard", -1), 2);
  // The switches share one pair of pictures, the first for off and the second for on.
  EXPECT_EQ(ui.btnSound->GetComponent<engine::SpriteRenderer>()->sprite(), ui.spriteSounds[0]);
  EXPECT_EQ(ui.btnGuiBai->GetComponent<engine::SpriteRenderer>()->sprite(), ui.spriteSounds[0]);
  EXPECT_EQ(ui.sounds->source()->volume(), 0);
  EXPECT_EQ(GameSetting::Instance->isGuiBai, 0);
  // The setting has to reach the table's model as well, since that copy is the one the deal is
  // played by.
  EXPECT_FALSE(run->table().gameModel->isGuiBai) << "the table plays without sending";
  EXPECT_EQ(GameSetting::Instance->typeCard, run->content().look.backs[2]);
  for (int i = 0; i < ui.tableChooseCards->childCount(); ++i) {
    const engine::Color tint =
        ui.tableChooseCards->child(i)->GetComponent<engine::SpriteRenderer>()->color();
    // The chosen sample keeps its full colour and the others are tinted, so exactly one of them
    // may have red at 1.
    EXPECT_EQ(tint.r == 1, i == 2) << "sample " << i;
  }
  // The deck pile shows the chosen back: back 2 is the green one.
  const engine::Rgba pile = run->At(run->table().Deck->position() + Vector3{-0.45f, 0.7f, 0});
  EXPECT_GT(pile.g, pile.r) << "rgba " << int{pile.r} << "," << int{pile.g} << "," << int{pile.b};
}

// The ink a player sees in the index of each card of the human's hand, by the card's suit:
// sampled in the index's box, in the strip the next card leaves showing.
std::map<CardModel::CardType, std::set<std::string>> HandInks(GameRun& run) {
  // Sorts a pixel into one of four inks by how far one channel leads the others. Paper and the
  // blended edges of the strokes fit none of them and give an empty name, which is left out.
  const auto name = [](engine::Rgba c) -> std::string {
    if (c.b > c.r + 80 && c.b > c.g + 40) return "blue";
    if (c.g > c.r + 60 && c.g > c.b + 40) return "green";
    if (c.r > 150 && c.g < 90 && c.b < 90) return "red";
    if (c.r < 70 && c.g < 70 && c.b < 70) return "black";
    return "";
  };
  // A suit missing from the hand gets no entry. A suit drawn in two inks gets both in its set, so
  // it equals no single expected ink.
  std::map<CardModel::CardType, std::set<std::string>> inks;
  const PlayerModel& human = run.table().gameModel->GetMainPlayer();
  const auto& views = run.table().playerViews[0]->listHold->listCardViews;
  for (std::size_t i = 0; i < views.size() && i < human.list_hold.size(); ++i) {
    const Vector3 at = views[i]->gameObject().position();
    // Points 0.04 apart, close enough to hit the thin strokes of the index. The strip ends left of
    // the card's middle, before the neighbour begins.
    for (float dx = -0.68f; dx < -0.3f; dx += 0.04f) {
      for (float dy = 0.35f; dy < 0.98f; dy += 0.04f) {
        const std::string ink = name(run.At(at + Vector3{dx, dy, 0}));
        if (!ink.empty()) inks[human.list_hold[i]->type].insert(ink);
      }
    }
  }
  return inks;
}

// Switches the deck's colours during a deal, again after a restart, and reads the inks from the
// screen each time, since the setting alone would not show that the faces were painted again.
TEST_F(GameWindowTest, AFourColourDeckTurnsEveryFaceAtOnceAndIsThereAfterARestart) {
  using Suit = CardModel::CardType;
  const std::map<Suit, std::set<std::string>> two = {
      {Suit::BICH, {"black"}}, {Suit::CHUON, {"black"}}, {Suit::RO, {"red"}}, {Suit::CO, {"red"}}};
  const std::map<Suit, std::set<std::string>> four = {
      {Suit::BICH, {"black"}}, {Suit::CHUON, {"green"}}, {Suit::RO, {"blue"}}, {Suit::CO, {"red"}}};
  // Cuts the expectation down to the suits actually in the hand, as the deal does not promise all
  // four. The table is taken by value because entries are erased from it.
  const auto only = [](std::map<Suit, std::set<std::string>> want,
                       const std::map<Suit, std::set<std::string>>& seen) {
    std::erase_if(want, [&](const auto& entry) { return !seen.contains(entry.first); });
    return want;
  };
  {
    Open({.start = true});
    ASSERT_TRUE(run->FramesUntil(
        [&] { return run->table().awaitingHuman() == GameController::HumanStep::kDanh; },
        kDealFrames));
    run->Frames(kSettle);
    const auto before = HandInks(*run);
    // Only clubs and diamonds change their ink. With three of the four suits in hand at least one
    // of those two is there, so the switch is bound to be visible.
    ASSERT_GE(before.size(), 3u) << "the seeded hand holds three suits or more";
    EXPECT_EQ(before, only(two, before));
    UIController& ui = run->ui();
    run->Tap(*FindChild(*ui.PlayingPanel, "btnSettings"));
    run->Frames(kSettle);
    run->Tap(*ui.btnBonMau);
    run->Frames(2);
    EXPECT_EQ(ui.btnBonMau->GetComponent<engine::SpriteRenderer>()->sprite(), ui.spriteSounds[1]);
    run->Back();
    run->Frames(kSettle);
    run->Save("four_colours");
    // Compared for the suits seen before the switch: the same cards are still in hand and only
    // their ink may differ.
    EXPECT_EQ(HandInks(*run), only(four, before)) << "the faces already dealt turn at once";
    run.reset();
  }
  Open();
  EXPECT_EQ(run->engine().prefs().GetInt("IsBonMau", -1), 1);
  const UIController& ui = run->ui();
  EXPECT_EQ(ui.btnBonMau->GetComponent<engine::SpriteRenderer>()->sprite(), ui.spriteSounds[1]);
  // The faces are already painted in four colours when the game opens, before anyone touches the
  // switch.
  EXPECT_EQ(run->content().deckColours, art::DeckColours::kFour);
  // Back to two colours from the settings of the start menu: the resumed deal shows them.
  run->Tap(*FindChild(*ui.StartPanel, "btnSettings"));
  run->Frames(kSettle);
  run->Tap(*ui.btnBonMau);
  run->Frames(2);
  EXPECT_EQ(run->engine().prefs().GetInt("IsBonMau", -1), 0);
  run->Back();
  run->Frames(kSettle);
  run->Tap(*FindChild(*ui.StartPanel, "btnPlay"));
  run->Frames(kSettle);
  run->Tap(*FindChild(*ui.ResumePanel, "btnResumeLastGame"));
  run->Frames(2 * kSettle);
  // The resumed deal is the one left in four colours; its hand must come back in the colours
  // chosen since, not in those it was saved under.
  const auto resumed = HandInks(*run);
  EXPECT_GE(resumed.size(), 3u);
  EXPECT_EQ(resumed, only(two, resumed));
}

// Puts the store and the running game away from their defaults, then shows that the reset is asked
// for first, can be declined in two ways, and when confirmed brings back scores, settings,
// statistics and faces.
TEST_F(GameWindowTest, AFullResetStartsTheGameAgainFromTheDefaults) {
  Open();
  // The preferences belong to the engine and outlast the scene, so this reference stays good after
  // the reset. The controller does not, which is why it is fetched through run each time below.
  engine::Preferences& prefs = run->engine().prefs();
  // Values unlike the defaults checked at the end, 5000 chips, sound on and no deals, so that each
  // check can tell a reset from a store left alone.
  prefs.SetInt("ScoreOfPlayer0", 1234);
  prefs.SetInt("IsSound", 0);
  prefs.SetInt("SoTran", 9);
  statistics::Write(prefs, statistics::Add({}, {.place = 0, .balance = 1234}));
  run->ui().onClickOptionBonMau();
  ASSERT_EQ(run->content().deckColours, art::DeckColours::kFour);
  // A reference that turns false once its object is destroyed. It shows that declining left the
  // scene standing and that confirming built another.
  const engine::ObjectRef before = run->ui().gameObject().ref();
  run->Tap(*FindChild(*run->ui().StartPanel, "btnSettings"));
  run->Frames(kSettle);
  run->Tap(*FindChild(*run->ui().SettingsPanel, "btnReset"));
  run->Frames(kSettle);
  // It asks first: declining, or the back key, keeps everything and the settings stay open.
  for (const bool by_back : {false, true}) {
    // Each pass begins with the question open and ends by opening it again, so after both ways of
    // declining it is there for the confirming tap.
    SCOPED_TRACE(by_back ? "the back key" : "Thôi");
    EXPECT_EQ(ShowingPanels(),
              (std::set<std::string>{"StartPanel", "Overlay", "SettingsPanel", "ResetPanel"}));
    run->Save("reset_question");
    if (by_back) {
      run->Back();
    } else {
      run->Tap(*FindChild(*run->ui().ResetPanel, "btnResetNo"));
    }
    run->Frames(kSettle);
    EXPECT_EQ(ShowingPanels(), (std::set<std::string>{"StartPanel", "Overlay", "SettingsPanel"}));
    EXPECT_TRUE(before) << "nothing was reset";
    EXPECT_EQ(prefs.GetInt("ScoreOfPlayer0", -1), 1234);
    run->Tap(*FindChild(*run->ui().SettingsPanel, "btnReset"));
    run->Frames(kSettle);
  }
  run->Tap(*FindChild(*run->ui().ResetPanel, "btnResetYes"));
  run->Frames(kSettle);
  EXPECT_FALSE(before) << "the scene was built again";
  EXPECT_EQ(ShowingPanels(), std::set<std::string>{"StartPanel"});
  EXPECT_EQ(prefs.GetInt("ScoreOfPlayer0", -1), 5000);
  EXPECT_EQ(prefs.GetInt("IsSound", -1), 1);
  EXPECT_EQ(prefs.GetInt("SoTran", -1), 0);
  EXPECT_EQ(statistics::Read(prefs, nullptr), statistics::Statistics{}) << "the statistics too";
  EXPECT_EQ(prefs.GetInt("IsBonMau", -1), 0);
  EXPECT_EQ(run->content().deckColours, art::DeckColours::kTwo) << "the faces are two-coloured";
  // Read from the rebuilt scene: the score board must show the fresh 5000, not only the store hold
  // it.
  const engine::GameObject& board = *run->ui().scoreBoard;
  EXPECT_EQ(board.child(0)->child(0)->GetComponent<engine::TextLabel>()->text(), "5000");
  // The rebuilt table deals as the first one did.
  run->Tap(*FindChild(*run->ui().StartPanel, "btnPlay"));
  run->Frames(kSettle);
  run->Tap(*run->engine().scene().Find("btnStartNewGame"));
  // A scene that looks right could still lack a connection between its parts, so a whole deal is
  // dealt on it.
  EXPECT_TRUE(run->FramesUntil(
      [&] { return run->table().awaitingHuman() == GameController::HumanStep::kDanh; },
      kDealFrames));
}

// Changes the screen from wide to 4:3 during a deal. The view, the rows, the deck and the painted
// faces each have to follow, as they are fitted separately.
TEST_F(GameWindowTest, AResizedScreenGetsTheTableFittedAndTheArtPaintedForIt) {
  Open({.start = true});
  ASSERT_TRUE(run->FramesUntil(
      [&] { return run->table().awaitingHuman() == GameController::HumanStep::kDanh; },
      kDealFrames));
  run->Frames(kSettle);
  engine::Camera& camera = run->engine().camera();
  camera.SetScreenSize(1024, 768);
  // The session is told after the camera has its new size, because the table is fitted to the size
  // the camera then reports.
  run->session().OnResize();
  EXPECT_FLOAT_EQ(camera.orthographicSize(), LayoutFor(1024, 768).table.orthographicSize);
  const engine::Vector2 anchor = run->content().layout.table.rows[0][0].anchor;
  // The layout gives a row's place as a share of the screen: an anchor of 0.5 across is pixel 512
  // of 1024, which the camera then turns into a place on the table.
  const Vector3 hand = camera.ScreenToWorld({anchor.x * 1024, anchor.y * 768, 0});
  EXPECT_NEAR(run->table().playerViews[0]->listHold->gameObject().position().x, hand.x, 1e-3);
  EXPECT_NEAR(run->table().playerViews[0]->listHold->gameObject().position().y, hand.y, 1e-3);
  // A card face is painted one texel a pixel at the new density.
  const auto face = run->engine().images().Find(run->content().look.faces[0].name);
  ASSERT_NE(face, nullptr);
  // A card is 2.1 units high, so at 60 pixels a unit its picture would be 126 texels; one left
  // from the old size would be stretched or shrunk on screen.
  EXPECT_EQ(face->height, static_cast<int>(std::lround(2.1f * camera.pixelsPerUnit())));
  for (const CardView* view : run->table().arrCardViews) {
    // Cards without a parent wait on the deck. They hang under nothing that moves them, so they
    // have to be moved with it, or the next draw would fly from the old place.
    if (view->gameObject().parent() == nullptr) {
      EXPECT_EQ(view->gameObject().position(), run->table().Deck->position());
    }
  }
}

// Opens the board through its control and the service, first empty, then with rows given to the
// dialog by hand so that the texts to expect are known.
TEST_F(GameWindowTest, TheLeaderboardOpensFromTheStartMenuThroughTheGamesService) {
  Open();
  run->Tap(*FindChild(*run->ui().StartPanel, "btnLeaderboard"));
  // The first request signs the player in to the local games service, then shows the board.
  ASSERT_TRUE(run->FramesUntil(
      [&] { return run->scene().navigation->IsShowing("LeaderboardPanel"); }, 300));
  run->Frames(kSettle);
  EXPECT_TRUE(run->scene().navigation->IsShowing("Overlay"));
  engine::GameObject* none = run->engine().scene().Find("None");
  ASSERT_NE(none, nullptr) << "an empty board says so";

  auto* dialog = run->engine().scene().Find("Leaderboard")->GetComponent<LeaderboardDialog>();
  // Two entries go straight to the dialog, past the service. The date comes in as year, month, day
  // and is shown as day, month, year; the rows beyond the second must be blank.
  dialog->Open({"board", {{1, 5124, "2025-12-23"}, {2, 4990, "2025-12-22"}}});
  run->Frames(2);
  run->Save("leaderboard");
  EXPECT_FALSE(none->activeSelf());
  EXPECT_EQ(dialog->rows[0].rank->text(), "1.");
  EXPECT_EQ(dialog->rows[0].score->text(), "5124 chip");
  EXPECT_EQ(dialog->rows[1].date->text(), "22/12/2025");
  EXPECT_EQ(dialog->rows[2].score->text(), "");
  // Both ways out are tried, the control now and the back key after a second opening; each must
  // lead to the bare start menu.
  run->Tap(*FindChild(*run->engine().scene().Find("LeaderboardPanel"), "Close"));
  run->Frames(kSettle);
  EXPECT_EQ(ShowingPanels(), std::set<std::string>{"StartPanel"});
  // The back key closes the board too, rather than asking to quit over it.
  run->Tap(*FindChild(*run->ui().StartPanel, "btnLeaderboard"));
  ASSERT_TRUE(run->FramesUntil(
      [&] { return run->scene().navigation->IsShowing("LeaderboardPanel"); }, 300));
  run->Frames(kSettle);
  run->Back();
  run->Frames(kSettle);
  EXPECT_EQ(ShowingPanels(), std::set<std::string>{"StartPanel"});
}

// Checks the panel with nothing counted, then with 120 made-up deals whose totals can be worked
// out, and last during a real deal.
TEST_F(GameWindowTest, TheStatisticsOpenFromTheMenuAndTheBarAndTheBackKeyClosesThem) {
  Open();
  UIController& ui = run->ui();
  // Looks the label up on each call, so it gives the text of the moment, before and after the
  // panel is filled again.
  const auto text = [&](const char* name) {
    return FindChild(*ui.StatisticsPanel, name)->GetComponent<engine::TextLabel>()->text();
  };
  const auto open_from = [&](engine::GameObject& bar) {
    run->Tap(*FindChild(bar, "btnStatistics"));
    run->Frames(kSettle);
  };
  // Nothing counted yet: zeros, no balances, and the chart says why it is empty.
  open_from(*ui.StartPanel);
  EXPECT_EQ(ShowingPanels(), (std::set<std::string>{"StartPanel", "Overlay", "StatisticsPanel"}));
  run->Save("statistics_empty");
  EXPECT_EQ(text("Deals"), "0");
  // Without a deal there is no best balance, so a dash stands there; a 0 would read as a balance
  // of nothing.
  EXPECT_EQ(text("Best"), "–");
  EXPECT_TRUE(FindChild(*ui.StatisticsPanel, "ChartNone")->activeSelf());
  run->Back();
  run->Frames(kSettle);
  EXPECT_EQ(ShowingPanels(), std::set<std::string>{"StartPanel"}) << "back closes, not quits";

  // 120 deals of a balance that climbs with ups and downs.
  statistics::Statistics stats;
  for (int deal = 0; deal < 120; ++deal) {
    statistics::DealFacts facts;
    // The steady gain outweighs the ups and downs: deal 20 gives 5000 + 120 + 28 - 0 = 5148 and
    // deal 119 gives 5000 + 714 + 28 - 33 = 5709.
    facts.balance = 5000 + 6 * deal + (deal % 9) * 14 - (deal % 4) * 11;
    facts.eaten = deal % 3;
    if (deal % 10 == 0) {
      // Every tenth deal is a win outright, twelve in all and four of each of the three kinds. The
      // other 108 get a place, so fourth place comes up 30 times.
      facts.win = static_cast<LoaiU>(deal / 10 % 3);
    } else {
      facts.place = deal % 4;
      facts.noMeld = deal % 13 == 0;
    }
    stats = statistics::Add(stats, facts);
  }
  // Written to the store behind the panel's back, so the panel has to read it afresh when it is
  // opened next.
  statistics::Write(run->engine().prefs(), stats);
  open_from(*ui.StartPanel);
  run->Save("statistics");
  EXPECT_EQ(text("Deals"), "120");
  EXPECT_EQ(text("UTron"), std::to_string(stats.wins[0]));
  EXPECT_EQ(text("Last"), std::to_string(stats.places[3]));
  EXPECT_EQ(text("NoMeld"), std::to_string(stats.noMeld));
  EXPECT_EQ(text("Best"), std::to_string(*stats.best) + " chip");
  // The chart holds the latest 100 deals, so of 120 the oldest shown is 120 - 100 + 1 = 21.
  EXPECT_EQ(text("ChartOldest"), "Ván 21");
  EXPECT_EQ(text("ChartNewest"), "Ván 120");
  EXPECT_FALSE(FindChild(*ui.StatisticsPanel, "ChartNone")->activeSelf());
  // The line is drawn in gold, and rises from its left end to its right end as the balance did.
  const engine::Bounds chart =
      FindChild(*ui.StatisticsPanel, "Chart")->GetComponent<engine::SpriteRenderer>()->bounds();
  const auto line_at = [&](float share) {
    const float x = chart.min().x + chart.size.x * share;
    // Goes down from the top and stops at the first gold point. Where nothing is drawn it returns
    // a height below the chart, which the check on the left end then catches.
    for (float y = chart.max().y - 0.05f; y > chart.min().y; y -= 0.02f) {
      if (IsGoldish(run->At({x, y, 0}))) return y;
    }
    return chart.min().y - 1;
  };
  // Taken a little inside both ends, so that the chart's own edges are not mistaken for the line.
  const float left = line_at(0.06f), right = line_at(0.94f);
  EXPECT_GT(left, chart.min().y) << "the line's left end is drawn";
  EXPECT_GT(right, left + chart.size.y / 3) << "and climbs to its right end";
  run->Tap(*FindChild(*ui.StatisticsPanel, "btnClose"));
  run->Frames(kSettle);
  EXPECT_EQ(ShowingPanels(), std::set<std::string>{"StartPanel"});

  // In a deal, from the bar beside pause, settings and rules; the back key closes the panel and
  // leaves the deal playing.
  DealByTheMenus();
  open_from(*ui.PlayingPanel);
  EXPECT_EQ(ShowingPanels(), (std::set<std::string>{"PlayingPanel", "Overlay", "StatisticsPanel"}));
  run->Save("statistics_in_a_deal");
  run->Back();
  run->Frames(kSettle);
  EXPECT_EQ(ShowingPanels(), std::set<std::string>{"PlayingPanel"});
  // Unlike the back key with no panel open, which pauses, this one must leave the deal playing.
  EXPECT_EQ(run->table().gameModel->gameState, GameModel::GameState::PLAYING);
}

// Reads the quit question before and after a deal is left unfinished, because the promise to keep
// a deal may be made only when there is one.
TEST_F(GameWindowTest, TheQuitQuestionSaysADealIsKeptOnlyWhenOneIs) {
  Open();
  UIController& ui = run->ui();
  // To be called from the start menu: the first press of the back key opens the question and the
  // second closes it, so the menu is left as it was found.
  const auto quit_note = [&] {
    run->Back();
    run->Frames(kSettle);
    EXPECT_TRUE(ShowingPanels().contains("QuitPanel"));
    // The note is spread over two labels; they are joined with a space to compare it as one
    // sentence.
    const std::string note = ui.quitNote[0]->text() + " " + ui.quitNote[1]->text();
    run->Back();
    run->Frames(kSettle);
    return note;
  };
  EXPECT_EQ(quit_note(), "Số chip và thành tích của bạn đã được lưu lại.") << "no deal yet";
  DealByTheMenus();
  LeaveForTheMenu();
  EXPECT_EQ(quit_note(), "Ván đang chơi được lưu lại, lần sau mở game có thể chơi tiếp.");
}

// Sound is judged by the volume of each clip the platform was asked to play, in three stretches:
// on, off and on again.
TEST_F(GameWindowTest, SoundOffSilencesEveryClipAndOnBringsThemBack) {
  Open({.start = true, .autoplay = true});
  // Takes the clips from a given one to the latest. The result is a set, so comparing it with a
  // single volume says that every clip had it, and a stretch without clips fails.
  const auto volumes = [&](std::size_t from) {
    std::set<float> seen;
    const auto& sounds = run->platform().sounds();
    for (std::size_t i = from; i < sounds.size(); ++i) seen.insert(sounds[i].volume);
    return seen;
  };
  // Five clips from the deal itself first, so that the check at full volume covers more than a
  // button's click.
  ASSERT_TRUE(run->FramesUntil([&] { return run->platform().sounds().size() >= 5; }, kDealFrames));
  EXPECT_EQ(volumes(0), std::set<float>{1.0f});

  UIController& ui = run->ui();
  ui.onClickBtnSound();
  // Counted after the switch, so a clip started by pressing it does not fall into the silent
  // stretch.
  std::size_t from = run->platform().sounds().size();
  ui.onClickButton();
  run->Frames(600);  // the deal goes on: draws, discards, a button press
  // Clips are still started while the sound is off, only at no volume. More than three must come,
  // to show that the deal's sounds were muted and not just the one click.
  EXPECT_GT(run->platform().sounds().size(), from + 3);
  EXPECT_EQ(volumes(from), std::set<float>{0.0f});
  EXPECT_EQ(ui.uiSound()->masterVolume(), 0);

  ui.onClickBtnSound();
  // The mark is moved up again so that the silent clips stay out of the last comparison.
  from = run->platform().sounds().size();
  ui.onClickButton();
  run->Frames(2);
  EXPECT_EQ(volumes(from), std::set<float>{1.0f});
  EXPECT_EQ(ui.uiSound()->masterVolume(), 1);
}

}  // namespace
}  // namespace phom::scene::testing
