// The game played from the keyboard and the mouse in the window, through SDL's own events: each
// key presses its control (a refused one answered as the control would be), the hand's cursor,
// the keys a dialog keeps from the table, N and F1 from the menus, the key hints on the controls,
// the hand reordered by a drag and kept across a restart, and the pace chosen in the settings.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cards/card_notation.h"
#include "cards/hand_arrangement.h"
#include "engine/engine.h"
#include "engine/temp_dir.h"
#include "engine/ui_canvas.h"
#include "engine/ui_scroll_view.h"
#include "game_fixture.h"
#include "presentation/game_setting.h"
#include "presentation/refusal_toast.h"
#include "presentation/shake.h"
#include "presentation/ui_button.h"
#include "save/saved_deal.h"
#include "scene/hand_cursor.h"
#include "scene/result_panel.h"
#include "sdl_events.h"
#include "search/card_rules.h"
#include "table/auto_player.h"
#include "table/refusal_messages.h"
#include "table/table_fixture.h"

namespace phom::scene::testing {
namespace {

using engine::Vector3;
using HumanStep = GameController::HumanStep;

constexpr int kKeyboardDealFrames = 3000;

// The human hosts with 5S 5C 5D and partners; nobody's dealt hand wins at once.
const std::array<std::string, 4> kHands = {
    "5S 5C 5D 9H 10H 2C 7D KS QD 3H", "2S 3S 8S 9S 3C 4C 2D 4D 8H", "AS AC 4S 4H 7S 7H 8C 8D JC",
    "JS JD 10S 10C QH KH KD 9C 6H"};

engine::GameObject* OwnChild(engine::GameObject* parent, const std::string& name) {
  for (int i = 0; parent != nullptr && i < parent->childCount(); ++i) {
    if (parent->child(i)->name() == name) return parent->child(i);
  }
  return nullptr;
}

engine::GameObject* FindChild(engine::GameObject* parent, const std::string& name) {
  if (parent == nullptr) return nullptr;
  for (int i = 0; i < parent->childCount(); ++i) {
    if (parent->child(i)->name() == name) return parent->child(i);
    if (engine::GameObject* found = FindChild(parent->child(i), name)) return found;
  }
  return nullptr;
}

bool Shaking(const engine::GameObject* object) {
  const Shake* shake = object != nullptr ? object->GetComponent<Shake>() : nullptr;
  return shake != nullptr && shake->shaking();
}

class GameKeyboardTest : public ::testing::Test {
 protected:
  void Open(std::uint64_t seed = 7) {
    run = std::make_unique<GameRun>(dir / "prefs.sqlite", GameSessionOptions{}, seed);
    ASSERT_TRUE(run->ok());
    run->Frames(kSettle);
  }
  // Presses the key and runs the frames in which it lands and what it set off is seen.
  void Key(SDL_Keycode key, int frames = 3) {
    PushKey(key);
    run->Frames(frames);
  }

  // The object of that name, shown or not.
  engine::GameObject* Named(const std::string& name) const {
    for (engine::GameObject* object : run->engine().scene().Objects()) {
      if (object->name() == name) return object;
    }
    return nullptr;
  }
  UIController& ui() const { return run->ui(); }
  GameController& table() const { return run->table(); }
  PlayerModel& human() const { return table().gameModel->GetMainPlayer(); }
  HandCursor& cursor() const { return *run->scene().cursor; }
  const std::vector<CardView*>& handViews() const { return ui().listHoldMainPlayer->listCardViews; }
  std::string Hand() const { return CardCodes(human().list_hold); }
  std::string SavedHand() const {
    const SavedDeal saved = ReadSavedDeal(run->engine().prefs(), table().gameModel->boardModel);
    return CardCodes(saved.seats[0].list_hold);
  }
  CardModel* Card(const std::string& code) const {
    return ParseCards(code, table().gameModel->boardModel).cards.at(0);
  }
  bool WaitFor(HumanStep step) {
    return run->FramesUntil([&] { return table().awaitingHuman() == step; }, kKeyboardDealFrames);
  }

  // From the start menu, N deals kHands with the human hosting; it stands at its first discard.
  void DealAsHost() {
    run->engine().prefs().SetInt("FirstTurn", 0);
    table().SetNextDeck(phom::testing::DealtDeck(table().gameModel->boardModel, 0, kHands));
    Key(SDLK_n);
    ASSERT_TRUE(WaitFor(HumanStep::kDanh));
    run->Frames(kSettle);  // the hand's layout settles
    ASSERT_EQ(Hand(), kHands[0]);
  }

  // Presses the key of `control` and checks that it was answered as a press of the control is
  // answered at this moment: refused with the same words, or taken. Answers whether it was refused.
  bool PressAsControl(SDL_Keycode key, TableControl control) {
    const Refusal expected = table().PressRefusal(control);
    const int refused = table().refusals();
    Key(key);
    if (!expected) {
      EXPECT_EQ(table().refusals(), refused) << table().lastRefusal();
      return false;
    }
    EXPECT_EQ(table().refusals(), refused + 1);
    EXPECT_EQ(table().lastRefusal(), RefusalMessage(expected));
    EXPECT_EQ(ui().toast->message(), RefusalMessage(expected));
    return true;
  }

  // The note over the hand leaves the guide arrow over the raised card (when one is) and the
  // player's cards on the table in sight, and stays in the window.
  void ExpectLineLeavesInSight(const char* when, bool arrowShown) {
    SCOPED_TRACE(when);
    const engine::GameObject& arrow = *table().imgArrowGuide;
    ASSERT_EQ(arrow.activeInHierarchy(), arrowShown);
    std::vector<std::pair<std::string, engine::Bounds>> marks;
    if (arrowShown) {
      marks.emplace_back("the arrow", arrow.GetComponent<engine::SpriteRenderer>()->bounds());
    }
    for (const CardView* card : table().playerViews[0]->listOut->listCardViews) {
      marks.emplace_back("the discard " + card->gameObject().name(), card->renderer()->bounds());
    }
    const Vector3 note = ui().toast->note->position();
    const float half = ui().toast->plateWidth() / 2;
    const float tall = RefusalToast::kPlateHeight / 2;
    for (const auto& [what, mark] : marks) {
      EXPECT_TRUE(mark.max().x <= note.x - half + 1e-3f || mark.min().x >= note.x + half - 1e-3f ||
                  mark.max().y <= note.y - tall || mark.min().y >= note.y + tall)
          << what << " spans x " << mark.min().x << ".." << mark.max().x << " y " << mark.min().y
          << ".." << mark.max().y << ", the line x " << note.x - half << ".." << note.x + half
          << " y " << note.y - tall << ".." << note.y + tall;
    }
    const engine::Camera& camera = run->engine().camera();
    const float reach = camera.orthographicSize() * camera.aspect();
    EXPECT_GE(note.x - half, camera.position().x - reach);
    EXPECT_LE(note.x + half, camera.position().x + reach);
  }

  // Discards the last card of the hand that the rules let go, choosing it with the cursor.
  void DiscardByKeys() {
    for (std::size_t i = 0; i <= handViews().size(); ++i) Key(SDLK_RIGHT, 1);
    for (std::size_t tries = handViews().size(); tries > 0; --tries) {
      Key(SDLK_UP);
      if (!table().PressRefusal(TableControl::kDanh)) {
        const std::size_t out = human().list_out.size();
        EXPECT_FALSE(PressAsControl(SDLK_RETURN, TableControl::kDanh));
        EXPECT_EQ(human().list_out.size(), out + 1);
        return;
      }
      Key(SDLK_DOWN);
      Key(SDLK_LEFT);
    }
    ADD_FAILURE() << "no card of " << Hand() << " may be discarded";
  }

  // The index of the one choice drawn as chosen among `choices`, or -1 if not exactly one is.
  int Chosen(const engine::GameObject& choices) {
    int which = -1, count = 0;
    for (int i = 0; i < choices.childCount(); ++i) {
      if (*choices.child(i)->GetComponent<engine::SpriteRenderer>()->sprite() ==
          ui().spriteSpeeds[1]) {
        which = i;
        ++count;
      }
    }
    return count == 1 ? which : -1;
  }

  engine::testing::TempDir dir;
  std::unique_ptr<GameRun> run;
};

TEST_F(GameKeyboardTest, EachKeyPressesItsControlAndARefusedKeyIsAnsweredAsItsControlWouldBe) {
  // A seed on which nobody wins before the human has laid down and sent.
  Open(5);
  DealAsHost();

  // The discard step: the other steps' keys are refused in the words their hidden controls would
  // get, shaking nothing; the discard key with no card chosen shakes the discard control.
  const std::pair<SDL_Keycode, TableControl> elsewhere[] = {{SDLK_SPACE, TableControl::kBoc},
                                                            {SDLK_e, TableControl::kEat},
                                                            {SDLK_g, TableControl::kGui},
                                                            {SDLK_b, TableControl::kSkipSend}};
  for (const auto& [key, control] : elsewhere) {
    SCOPED_TRACE(SDL_GetKeyName(key));
    EXPECT_TRUE(PressAsControl(key, control));
  }
  EXPECT_FALSE(Shaking(ui().btnGetCardFromBoard));
  EXPECT_TRUE(PressAsControl(SDLK_RETURN, TableControl::kDanh));
  EXPECT_EQ(table().lastRefusal(), "Chọn một lá để đánh");
  EXPECT_TRUE(Shaking(ui().btnDanh));
  run->Save("keys_refused_discard");

  // The cursor: the first arrow shows it on the first card, then it moves and stops at the ends.
  struct Move {
    SDL_Keycode key;
    int place;
  };
  for (const Move& move : {Move{SDLK_RIGHT, 0}, Move{SDLK_RIGHT, 1}, Move{SDLK_RIGHT, 2},
                           Move{SDLK_LEFT, 1}, Move{SDLK_LEFT, 0}, Move{SDLK_LEFT, 0}}) {
    Key(move.key);
    ASSERT_EQ(cursor().card(), handViews()[static_cast<std::size_t>(move.place)]);
  }
  // Up raises the card under it as a tap would (it is chosen), Down lowers it.
  const CardView& ks = table().ViewOf(*Card("KS"));
  while (cursor().card() != &ks) Key(SDLK_RIGHT, 1);
  const engine::GameObject& ring =
      *FindChild(run->engine().scene().Find("KeyboardPlay"), "CursorRing");
  EXPECT_TRUE(ring.activeInHierarchy());
  EXPECT_FLOAT_EQ(ring.position().x, ks.renderer()->bounds().center.x);
  struct Lift {
    SDL_Keycode key;
    bool chosen;
  };
  for (const Lift& lift : {Lift{SDLK_UP, true}, Lift{SDLK_UP, true}, Lift{SDLK_DOWN, false},
                           Lift{SDLK_DOWN, false}, Lift{SDLK_UP, true}}) {
    Key(lift.key);
    EXPECT_EQ(table().currentChooseCard == Card("KS"), lift.chosen) << SDL_GetKeyName(lift.key);
    EXPECT_EQ(ks.positionType == CardView::PositionType::UP, lift.chosen);
  }
  run->Frames(kSettle);
  run->Save("keys_cursor_raised");
  EXPECT_FALSE(PressAsControl(SDLK_RETURN, TableControl::kDanh));
  EXPECT_EQ(CardCodes(human().list_out), "KS");

  // The computer seats' turns: the human's moves are refused, the sort is taken, N does nothing
  // to a deal in play.
  EXPECT_TRUE(PressAsControl(SDLK_SPACE, TableControl::kBoc));
  EXPECT_EQ(table().lastRefusal(), RefusalMessage({RefusalReason::kNotYourTurn, {}, {}}));
  phom::Seat sorted = human();
  SortPhomOfPlayer(sorted);
  EXPECT_FALSE(PressAsControl(SDLK_s, TableControl::kXep));
  EXPECT_EQ(Hand(), CardCodes(sorted.list_hold));
  const int deals = table().sotran;
  Key(SDLK_n);
  EXPECT_EQ(table().sotran, deals);
  EXPECT_EQ(table().gameModel->gameState, GameModel::GameState::PLAYING);

  // The human's turns to the discard that fills its row (an eaten discard leaves a gap, so it
  // may take more than four): the discard key is refused before the take, and Space draws.
  const auto next = [&] {
    const HumanStep step = table().awaitingHuman();
    return step == HumanStep::kBocHoacAn || step == HumanStep::kHa;
  };
  for (int turn = 2; turn <= 8; ++turn) {
    SCOPED_TRACE("turn " + std::to_string(turn));
    ASSERT_TRUE(run->FramesUntil(next, kKeyboardDealFrames))
        << static_cast<int>(table().gameModel->gameState) << " out " << CardCodes(human().list_out)
        << " deck " << table().gameModel->listCardOnTable.size() << " turn "
        << table().gameModel->currentTurn << " step " << static_cast<int>(table().awaitingHuman());
    if (table().awaitingHuman() == HumanStep::kHa) break;
    EXPECT_TRUE(PressAsControl(SDLK_RETURN, TableControl::kDanh));
    EXPECT_FALSE(PressAsControl(SDLK_SPACE, TableControl::kBoc));
    ASSERT_TRUE(WaitFor(HumanStep::kDanh));
    run->Frames(kSettle);
    DiscardByKeys();
  }
  // The lay-down step: Enter presses the lay-down control, which shows in the discard's place.
  ASSERT_TRUE(WaitFor(HumanStep::kHa));
  run->Frames(kSettle);
  EXPECT_TRUE(IsShown(ui().btnDownCard));
  run->Save("keys_lay_down");
  EXPECT_FALSE(PressAsControl(SDLK_RETURN, TableControl::kHa));
  EXPECT_FALSE(human().phom.list_phom.empty()) << "5S 5C 5D are laid";
  // The send step: Enter is refused there, G sends or says why not, B ends the step.
  ASSERT_TRUE(WaitFor(HumanStep::kGui));
  EXPECT_TRUE(PressAsControl(SDLK_RETURN, TableControl::kDanh));
  if (PressAsControl(SDLK_g, TableControl::kGui)) {
    EXPECT_FALSE(PressAsControl(SDLK_b, TableControl::kSkipSend));
  }
  EXPECT_NE(table().awaitingHuman(), HumanStep::kGui);
}

TEST_F(GameKeyboardTest, WhileADialogIsOpenTheTableTakesNoKeyAndTheDialogUsesItsOwn) {
  Open();
  DealAsHost();
  Key(SDLK_RIGHT);
  Key(SDLK_RIGHT);
  const CardView* under = cursor().card();
  ASSERT_NE(under, nullptr);
  engine::GameObject& settings = *FindChild(ui().PlayingPanel, "btnSettings");
  const engine::ScrollView& rules = *run->scene().rules->GetComponent<engine::ScrollView>();

  struct Dialog {
    const char* name;
    std::function<void()> open;
    engine::GameObject* panel;
    std::function<void()> close;
  };
  const Dialog dialogs[] = {
      {"pause, by P", [&] { Key(SDLK_p); }, ui().PausedPanel, [&] { Key(SDLK_p); }},
      {"the rules, by F1", [&] { Key(SDLK_F1); }, ui().RulePanel, [&] { run->Back(); }},
      {"the settings, by their button", [&] { run->Tap(settings); }, ui().SettingsPanel,
       [&] { run->Back(); }},
  };
  for (const Dialog& dialog : dialogs) {
    SCOPED_TRACE(dialog.name);
    dialog.open();
    run->Frames(kSettle);
    ASSERT_TRUE(engine::IsShowing(dialog.panel));
    const std::string hand = Hand();
    const int refusals = table().refusals();
    const std::size_t deck = table().gameModel->listCardOnTable.size();
    const int line = rules.targetLine();
    for (SDL_Keycode key : {SDLK_SPACE, SDLK_RETURN, SDLK_e, SDLK_s, SDLK_g, SDLK_b, SDLK_n,
                            SDLK_LEFT, SDLK_RIGHT, SDLK_DOWN, SDLK_DOWN, SDLK_UP}) {
      Key(key, 1);
    }
    run->Frames(kSettle);
    EXPECT_TRUE(engine::IsShowing(dialog.panel));
    EXPECT_EQ(Hand(), hand);
    EXPECT_EQ(table().refusals(), refusals);
    EXPECT_EQ(table().gameModel->listCardOnTable.size(), deck);
    EXPECT_EQ(table().awaitingHuman(), HumanStep::kDanh);
    EXPECT_EQ(cursor().card(), under);
    EXPECT_EQ(table().currentChooseCard, nullptr) << "no card was raised";
    // The rules scroll with the arrows: two Downs and an Up, one line on.
    EXPECT_EQ(rules.targetLine(), dialog.panel == ui().RulePanel ? line + 1 : line);
    if (dialog.panel == ui().PausedPanel) run->Save("keys_under_pause");
    dialog.close();
    run->Frames(kSettle);
    EXPECT_FALSE(engine::IsShowing(dialog.panel));
    EXPECT_TRUE(engine::IsShowing(ui().PlayingPanel));
    EXPECT_EQ(run->engine().time().timeScale, 1) << "the deal goes on";
  }
  EXPECT_EQ(table().gameModel->gameState, GameModel::GameState::PLAYING);
}

TEST_F(GameKeyboardTest, NStartsADealFromTheMenusAndAfterADealAndF1OpensTheRules) {
  Open();
  Key(SDLK_F1, kSettle);
  EXPECT_TRUE(engine::IsShowing(ui().RulePanel));
  run->Back();
  run->Frames(kSettle);
  ASSERT_FALSE(engine::IsShowing(ui().RulePanel));

  // The new-game dialog of "Chơi" takes N as its own start.
  run->Tap(*FindChild(ui().StartPanel, "btnPlay"));
  run->Frames(kSettle);
  ASSERT_TRUE(run->scene().navigation->IsShowing("OptionPanel"));
  Key(SDLK_n, kSettle);
  EXPECT_TRUE(engine::IsShowing(ui().PlayingPanel));
  EXPECT_FALSE(engine::IsShowing(ui().StartPanel));
  EXPECT_EQ(table().sotran, 1);

  // The deal played to its end at the fast pace; under the result panel N deals the next one,
  // as the panel's own "Ván mới" does.
  ui().onChangeSpeed(static_cast<int>(Pace::kFast));
  AutoPlayer player(run->engine(), table(), ui());
  ASSERT_TRUE(run->FramesUntil(
      [&] {
        player.Act();
        return run->scene().result->showing();
      },
      4 * kKeyboardDealFrames));
  run->Frames(kSettle);
  run->Save("keys_result_panel");
  Key(SDLK_n, kSettle);
  EXPECT_FALSE(run->scene().result->showing());
  EXPECT_EQ(table().sotran, 2);
  EXPECT_NE(table().gameModel->gameState, GameModel::GameState::OVER);

  // Back at the start menu with that deal unfinished, N asks first, as "Chơi" does: the resume
  // offer, whose "Ván mới" it presses next, then the new-game dialog's start.
  ASSERT_TRUE(run->FramesUntil(
      [&] { return table().gameModel->gameState == GameModel::GameState::PLAYING; },
      kKeyboardDealFrames));
  ui().onClickPause();
  run->Tap(*FindChild(ui().PausedPanel, "btnMenu"));
  run->Frames(kSettle);
  ASSERT_TRUE(engine::IsShowing(ui().StartPanel));
  ASSERT_TRUE(table().CanResume());
  Key(SDLK_n, kSettle);
  EXPECT_TRUE(engine::IsShowing(ui().ResumePanel));
  EXPECT_EQ(table().sotran, 2);
  Key(SDLK_n, kSettle);
  EXPECT_FALSE(engine::IsShowing(ui().ResumePanel));
  EXPECT_TRUE(run->scene().navigation->IsShowing("OptionPanel"));
  Key(SDLK_n, kSettle);
  EXPECT_TRUE(engine::IsShowing(ui().PlayingPanel));
  EXPECT_EQ(table().sotran, 3);

  // With nothing to go on with, N on the start menu deals at once.
  ui().onClickPause();
  run->Tap(*FindChild(ui().PausedPanel, "btnMenu"));
  run->Frames(kSettle);
  table().ResetSavedDeal();
  Key(SDLK_n, kSettle);
  EXPECT_TRUE(engine::IsShowing(ui().PlayingPanel));
  EXPECT_EQ(table().sotran, 4);
}

TEST_F(GameKeyboardTest, EachControlShowsItsKeyInsideItsTopRightCornerClearOfItsLabel) {
  Open();
  UIController& ui = this->ui();
  struct Hint {
    engine::GameObject* control;
    const char* key;
  };
  const Hint hints[] = {
      {ui.btnGetCardFromBoard, "Space"},
      {ui.btnEat, "E"},
      {ui.btnDanh, "Enter"},
      {ui.btnDownCard, "Enter"},
      {ui.btnGiveCard, "G"},
      {ui.btnKetThucGuiBai, "B"},
      {ui.btnXep, "S"},
      {ui.btnHint, "H"},
      {ui.btnNewGame, "N"},
      {FindChild(ui.PlayingPanel, "btnPause"), "P"},
      {FindChild(ui.PlayingPanel, "btnRules"), "F1"},
      {FindChild(ui.ResultPanel, "btnResultNewGame"), "N"},
      {FindChild(ui.ResumePanel, "btnVanMoi"), "N"},
      {FindChild(Named("OptionPanel"), "btnStartNewGame"), "N"},
  };
  const engine::Camera& camera = run->engine().camera();
  const auto overlap = [](engine::Bounds a, engine::Bounds b) {
    return std::abs(a.center.x - b.center.x) * 2 < a.size.x + b.size.x &&
           std::abs(a.center.y - b.center.y) * 2 < a.size.y + b.size.y;
  };
  const auto inside = [](engine::Bounds inner, engine::Bounds outer) {
    return inner.min().x >= outer.min().x && inner.max().x <= outer.max().x &&
           inner.min().y >= outer.min().y && inner.max().y <= outer.max().y;
  };
  const auto drawn = [&](const engine::TextLabel& label) {
    const int em = static_cast<int>(std::lround(label.fontSize() * camera.pixelsPerUnit()));
    const engine::Image text = run->window().text().Render(label.text(), em, label.bold());
    return engine::Vector2{static_cast<float>(text.width) / camera.pixelsPerUnit(),
                           static_cast<float>(text.height) / camera.pixelsPerUnit()};
  };
  // The hint's label is checked twice: its name, then the words shown while it is worked out.
  for (const bool thinking : {false, true}) {
    ui.SetHintThinking(thinking);
    const engine::GameObject* label = OwnChild(ui.btnHint, "Label");
    ASSERT_NE(label, nullptr);
    const auto& text = *label->GetComponent<engine::TextLabel>();
    EXPECT_EQ(text.text(), thinking ? UIController::kHintThinking : UIController::kHintName);
    const engine::Vector2 size = drawn(text);
    const engine::Bounds words{label->position(), {size.x, size.y, 0}};
    const engine::Bounds button = ui.btnHint->GetComponent<engine::SpriteRenderer>()->bounds();
    const engine::GameObject* cap = OwnChild(ui.btnHint, "KeyHint");
    ASSERT_NE(cap, nullptr);
    EXPECT_TRUE(inside(words, button)) << text.text();
    EXPECT_FALSE(overlap(words, cap->GetComponent<engine::SpriteRenderer>()->bounds()))
        << text.text();
  }
  ui.SetHintThinking(false);
  for (const Hint& hint : hints) {
    ASSERT_NE(hint.control, nullptr);
    SCOPED_TRACE(hint.control->name());
    engine::GameObject* cap = OwnChild(hint.control, "KeyHint");
    engine::GameObject* name = OwnChild(hint.control, "KeyName");
    ASSERT_NE(cap, nullptr);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetComponent<engine::TextLabel>()->text(), hint.key);
    const engine::Bounds button = hint.control->GetComponent<engine::SpriteRenderer>()->bounds();
    const engine::Bounds keycap = cap->GetComponent<engine::SpriteRenderer>()->bounds();
    EXPECT_TRUE(inside(keycap, button));
    EXPECT_GT(keycap.center.x, button.center.x);
    EXPECT_GT(keycap.center.y, button.center.y);
    // The key's name as the window's font draws it fits its keycap.
    const auto& keyName = *name->GetComponent<engine::TextLabel>();
    EXPECT_LE(drawn(keyName).x, keycap.size.x);
    engine::GameObject* label = OwnChild(hint.control, "Label");
    if (label == nullptr) continue;
    const auto& text = *label->GetComponent<engine::TextLabel>();
    if (text.text().empty()) continue;
    const engine::Vector2 size = drawn(text);
    const engine::Bounds words{label->position(), {size.x, size.y, 0}};
    EXPECT_TRUE(inside(words, button)) << text.text();
    EXPECT_FALSE(overlap(words, keycap)) << text.text();
  }

  // Each control of the table as the player sees it, alone on the table.
  DealAsHost();
  const std::vector<engine::GameObject*> controls = {
      ui.btnGetCardFromBoard, ui.btnEat,  ui.btnDanh,   ui.btnDownCard,
      ui.btnGiveCard,         ui.btnHint, ui.btnNewGame};
  for (engine::GameObject* control : controls) {
    for (engine::GameObject* other : controls) SetShown(other, other == control);
    run->Frames(2);
    run->Save("key_hint_" + control->name());
  }
}

TEST_F(GameKeyboardTest, ACardDraggedAlongTheHandTakesItsPlaceThereAndARestartKeepsTheOrder) {
  Open();
  DealAsHost();
  const auto at = [&](const std::string& code) {
    return table().ViewOf(*Card(code)).gameObject().position();
  };
  // Where a drag grips the card: its left part, which the next card of the hand leaves free; and
  // where the pointer goes for the card's middle to end at `x`.
  const auto grip = [&](const std::string& code) {
    const engine::Bounds bounds = table().ViewOf(*Card(code)).renderer()->bounds();
    return Vector3{bounds.center.x - bounds.size.x * 0.3f, bounds.center.y, 0};
  };
  const auto pointerFor = [&](const std::string& code, float x) {
    return Vector3{x - (at(code).x - grip(code).x), grip(code).y, 0};
  };
  const auto laidOutInOrder = [&] {
    for (std::size_t i = 1; i < handViews().size(); ++i) {
      if (handViews()[i - 1]->gameObject().position().x >=
          handViews()[i]->gameObject().position().x) {
        return false;
      }
    }
    return handViews().size() == human().list_hold.size();
  };

  // 5S, the first card, slid past 5C, 5D and 9H to just left of 10H: it follows the pointer over
  // the cards it passes, and is let go there.
  const CardView& moved = table().ViewOf(*Card("5S"));
  const float target = at("10H").x - 0.3f;
  const Vector3 from = grip("5S");
  const Vector3 to = pointerFor("5S", target);
  PushMouseTo(*run, from);
  PushMouseButton(*run, SDL_MOUSEBUTTONDOWN, from);
  for (int i = 1; i <= 6; ++i) {
    PushMouseTo(*run, engine::Lerp(from, to, static_cast<float>(i) / 6));
    run->Frame();
  }
  EXPECT_NEAR(moved.gameObject().position().x, target, 0.05f) << "held where it was gripped";
  EXPECT_GT(moved.renderer()->sortingOrder(),
            table().ViewOf(*Card("10H")).renderer()->sortingOrder())
      << "over the cards it passes";
  run->Save("drag_held");
  PushMouseButton(*run, SDL_MOUSEBUTTONUP, to);
  run->Frames(kSettle);
  const std::string dragged = "5C 5D 9H 5S 10H 2C 7D KS QD 3H";
  EXPECT_EQ(Hand(), dragged);
  EXPECT_EQ(SavedHand(), dragged);
  EXPECT_EQ(table().currentChooseCard, nullptr) << "a drag is no tap";
  EXPECT_TRUE(laidOutInOrder());
  EXPECT_NEAR(moved.gameObject().localPosition().y, 0, 1e-4) << "still down";
  run->Save("drag_dropped");

  // A sort still sorts; a drag then takes the sorted hand's last card to the front.
  phom::Seat sorted = human();
  SortPhomOfPlayer(sorted);
  Key(SDLK_s, kSettle);
  ASSERT_EQ(Hand(), CardCodes(sorted.list_hold));
  const std::string last = CardCode(human().list_hold.back());
  const std::string first = CardCode(human().list_hold.front());
  DragMouse(*run, grip(last), pointerFor(last, at(first).x - 0.3f));
  run->Frames(kSettle);
  CardList expected = sorted.list_hold;
  expected.insert(expected.begin(), expected.back());
  expected.pop_back();
  const std::string reordered = CardCodes(expected);
  ASSERT_EQ(Hand(), reordered);
  EXPECT_EQ(SavedHand(), reordered);
  EXPECT_TRUE(laidOutInOrder());
  // A drag that starts off the hand moves nothing.
  DragMouse(*run, {0, -1, 0}, {3, -1, 0});
  run->Frames(kSettle);
  EXPECT_EQ(Hand(), reordered);

  // Closed and opened again, the resumed deal holds the hand in the player's order.
  run.reset();
  Open();
  run->Tap(*FindChild(ui().StartPanel, "btnPlay"));
  run->Frames(kSettle);
  run->Tap(*FindChild(ui().ResumePanel, "btnResumeLastGame"));
  run->Frames(2 * kSettle);
  EXPECT_EQ(Hand(), reordered);
  EXPECT_TRUE(laidOutInOrder());
  run->Save("drag_resumed");
}

TEST_F(GameKeyboardTest, HAsksForTheHintWhichRaisesTheCardToDiscardAndSaysWhyAtEachShape) {
  for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
    const std::string name = std::to_string(width) + "x" + std::to_string(height);
    SCOPED_TRACE(name);
    run = std::make_unique<GameRun>(dir / ("hint-" + name + ".sqlite"), GameSessionOptions{}, 5,
                                    width, height);
    ASSERT_TRUE(run->ok());
    run->Frames(kSettle);
    DealAsHost();
    ASSERT_TRUE(IsShown(ui().btnHint));
    engine::GameObject* label = OwnChild(ui().btnHint, "Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<engine::TextLabel>()->text(), UIController::kHintName);
    Key(SDLK_h, 1);
    ASSERT_TRUE(run->FramesUntil([&] { return !table().hintThinking(); }, 600));
    run->Frames(kSettle);
    EXPECT_EQ(label->GetComponent<engine::TextLabel>()->text(), UIController::kHintName);
    const std::optional<Hint>& hint = table().lastHint();
    ASSERT_TRUE(hint.has_value());
    ASSERT_EQ(hint->decision.move.kind, search::MoveKind::kDiscard);
    const CardModel* card = table().currentChooseCard;
    ASSERT_NE(card, nullptr) << "the hint's card is chosen, as a tap would";
    EXPECT_EQ(search::CardOf(*card), hint->decision.move.card);
    EXPECT_EQ(table().ViewOf(*card).positionType, CardView::PositionType::UP);
    EXPECT_TRUE(ui().toast->message().starts_with("Đánh " + CardFaces({table().currentChooseCard})))
        << ui().toast->message();
    run->Save("hint_discard_" + name);
    ExpectLineLeavesInSight("the first hint", true);
    // The player takes the hint: the discard control discards the raised card.
    EXPECT_FALSE(PressAsControl(SDLK_RETURN, TableControl::kDanh));
    EXPECT_EQ(human().list_out.back(), card);

    // At the next turn the player's discard lies on the table just above the hand's raised
    // cards: the line leaves it in sight too.
    ASSERT_TRUE(WaitFor(HumanStep::kBocHoacAn));
    run->Frames(kSettle);
    EXPECT_FALSE(PressAsControl(SDLK_SPACE, TableControl::kBoc));
    ASSERT_TRUE(WaitFor(HumanStep::kDanh));
    run->Frames(kSettle);
    // The refusal's note is wider than the hint's line: it reaches over the discard.
    ASSERT_TRUE(PressAsControl(SDLK_RETURN, TableControl::kDanh)) << "no card is chosen yet";
    run->Frames(kSettle);
    run->Save("refusal_beside_discards_" + name);
    ExpectLineLeavesInSight("the refusal", false);
    Key(SDLK_h, 1);
    ASSERT_TRUE(run->FramesUntil([&] { return !table().hintThinking(); }, 600));
    run->Frames(kSettle);
    ASSERT_TRUE(ui().toast->showing());
    ExpectLineLeavesInSight("the second hint", true);
  }
}

TEST_F(GameKeyboardTest, ThePaceIsChosenInTheSettingsAndKeptAcrossARestart) {
  Open();
  run->Tap(*FindChild(ui().StartPanel, "btnSettings"));
  run->Frames(kSettle);
  ASSERT_TRUE(engine::IsShowing(ui().SettingsPanel));
  ASSERT_EQ(ui().speedChoices->childCount(), kPaceCount);
  const auto chosen = [&] { return Chosen(*ui().speedChoices); };
  EXPECT_EQ(chosen(), static_cast<int>(Pace::kMedium)) << "medium at the first start";
  run->Save("settings_pace_medium");
  run->Tap(*ui().speedChoices->child(static_cast<int>(Pace::kFast)));
  run->Frames(kSettle);
  EXPECT_EQ(chosen(), static_cast<int>(Pace::kFast));
  EXPECT_EQ(run->engine().prefs().GetInt("TocDo"), static_cast<int>(Pace::kFast));
  EXPECT_EQ(run->scene().table.views.gameSetting->pace, Pace::kFast);
  EXPECT_EQ(table().gameModel->pace, Pace::kFast);
  run->Save("settings_pace_fast");
  run->Tap(*ui().speedChoices->child(static_cast<int>(Pace::kSlow)));
  run->Frames(kSettle);

  run.reset();
  Open();
  EXPECT_EQ(chosen(), static_cast<int>(Pace::kSlow));
  EXPECT_EQ(run->scene().table.views.gameSetting->pace, Pace::kSlow);
  EXPECT_EQ(table().gameModel->pace, Pace::kSlow);
}

TEST_F(GameKeyboardTest, TheLevelIsChosenInTheSettingsKeptAcrossARestartAndPlaysTheNextDeal) {
  const auto chosen = [&] { return Chosen(*ui().difficultyChoices); };
  for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
    const std::string name = std::to_string(width) + "x" + std::to_string(height);
    SCOPED_TRACE(name);
    const std::filesystem::path store = dir / ("level-" + name + ".sqlite");
    run = std::make_unique<GameRun>(store, GameSessionOptions{}, 7, width, height);
    ASSERT_TRUE(run->ok());
    run->Frames(kSettle);
    run->Tap(*FindChild(ui().StartPanel, "btnSettings"));
    run->Frames(kSettle);
    ASSERT_TRUE(engine::IsShowing(ui().SettingsPanel));
    ASSERT_EQ(ui().difficultyChoices->childCount(), kDifficultyCount);
    const std::vector<std::string> labels = {"Dễ", "Vừa", "Khó", "Cao thủ"};
    for (int i = 0; i < kDifficultyCount; ++i) {
      engine::GameObject* label = OwnChild(ui().difficultyChoices->child(i), "Label");
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->GetComponent<engine::TextLabel>()->text(),
                labels[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(chosen(), static_cast<int>(Difficulty::kMedium)) << "medium at the first start";
    run->Tap(*ui().difficultyChoices->child(static_cast<int>(Difficulty::kHard)));
    run->Frames(kSettle);
    EXPECT_EQ(chosen(), static_cast<int>(Difficulty::kHard));
    EXPECT_EQ(run->engine().prefs().GetInt("DoKho"), static_cast<int>(Difficulty::kHard));
    run->Save("settings_level_" + name);

    run.reset();
    run = std::make_unique<GameRun>(store, GameSessionOptions{}, 7, width, height);
    ASSERT_TRUE(run->ok());
    run->Frames(kSettle);
    EXPECT_EQ(chosen(), static_cast<int>(Difficulty::kHard));
    ui().onClickStartNewGame();
    run->Frames(2);
    EXPECT_EQ(table().gameModel->difficulty, Difficulty::kHard);
  }
}

}  // namespace
}  // namespace phom::scene::testing
