#include "table/auto_player.h"

#include "match/discard_choice.h"
#include "presentation/ui_button.h"

namespace phom {

namespace {

// Taps land on the left part of a card, which the next card of a hand row never covers.
constexpr float kTapFromCentre = 0.3f;
constexpr int kMaxTaps = 6;

bool Press(engine::GameObject* control) {
  if (!IsShown(control)) return false;
  UIButton* button = control->GetComponent<UIButton>();
  return button != nullptr && button->Click();
}

}  // namespace

engine::Vector3 PilePoint(const engine::GameObject& deck) {
  // Off the centre: the undealt card sprites wait there at zero size, and a box of zero size
  // still holds its own centre.
  const auto* renderer = deck.GetComponent<engine::SpriteRenderer>();
  const engine::Vector3 at = deck.position();
  const float width = renderer != nullptr ? renderer->bounds().size.x : 0;
  return {at.x + width * kTapFromCentre, at.y, 0};
}

AutoPlayer::AutoPlayer(engine::Engine& engine, GameController& table, UIController& ui,
                       AutoPlayerOptions options)
    : engine_(engine), table_(table), ui_(ui), options_(options) {}

bool AutoPlayer::Act() {
  using Step = GameController::HumanStep;
  if (options_.sortEvery > 0 && ++looks_ % options_.sortEvery == 0 && IsShown(ui_.btnXep)) {
    // A player sorts only when the table would take it (not while its own move is carried
    // out, nor before or after the deal's play); the look goes to sorting either way.
    return !table_.PressRefusal(TableControl::kXep) && Press(ui_.btnXep);
  }
  const Step step = table_.awaitingHuman();
  if (step != Step::kDanh) wanted_ = nullptr;
  switch (step) {
    case Step::kBocHoacAn:
      return Draw();
    case Step::kDanh:
      return Discard();
    case Step::kHa:
      return Press(ui_.btnDownCard);
    case Step::kGui:
      // A dimmed send control has nothing to send: the step is skipped instead.
      return Press(table_.PressRefusal(TableControl::kGui) ? ui_.btnKetThucGuiBai
                                                           : ui_.btnGiveCard);
    case Step::kNone:
      return false;
  }
  return false;
}

bool AutoPlayer::Draw() {
  // The offer's controls are shown through the queue, a frame after the step begins.
  if (Press(ui_.btnEat)) return true;
  if (!IsShown(ui_.btnGetCardFromBoard)) return false;
  if (++draws_ % 2 == 0 && table_.Deck != nullptr) {
    TapAt(PilePoint(*table_.Deck));
    return false;
  }
  return Press(ui_.btnGetCardFromBoard);
}

bool AutoPlayer::Discard() {
  const GameModel& model = *table_.gameModel;
  const PlayerModel& human = model.GetMainPlayer();
  if (wanted_ == nullptr) {
    TableState snapshot = model.Snapshot();
    snapshot.currentTurn = 0;
    DiscardChoice choice = ChooseDiscard(snapshot, human.botController);
    if (choice.card == nullptr) {
      choice.card =
          !choice.list_hop_le.empty() ? choice.list_hop_le.front() : human.list_hold.front();
    }
    wanted_ = choice.card;
    taps_ = 0;
    TapCard(*wanted_);
    return false;
  }
  if (table_.currentChooseCard == wanted_) return Press(ui_.btnDanh);
  if (engine_.time().frameCount - tappedAt_ < options_.retapFrames) return false;
  if (taps_ >= kMaxTaps) {
    // The card cannot be reached by a tap; the choice is made the way a tap would make it, so
    // the deal goes on, and the miss is counted.
    ++missedTaps_;
    table_.currentChooseCard = const_cast<CardModel*>(wanted_);
    return false;
  }
  TapCard(*wanted_);
  return false;
}

void AutoPlayer::TapCard(const CardModel& card) {
  const CardView& view = table_.ViewOf(card);
  const engine::SpriteRenderer* renderer = view.renderer();
  if (renderer == nullptr) return;
  const engine::Bounds bounds = renderer->bounds();
  TapAt({bounds.center.x - bounds.size.x * kTapFromCentre, bounds.center.y, 0});
  tappedAt_ = engine_.time().frameCount;
  ++taps_;
}

void AutoPlayer::TapAt(engine::Vector3 world) {
  const engine::Vector3 screen = engine_.camera().WorldToScreen(world);
  engine_.input().Tap({screen.x, screen.y});
}

}  // namespace phom
