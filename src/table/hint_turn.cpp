// The hint of the human's turn (gợi ý): asked by its control or key, worked out on a worker from
// a copy of the deal's record (table/hint.h), shown on the main thread.
//
// Threads: as for the searching seats (searching_turn.cpp), the worker reads only its copy and
// writes its answer into a box before it posts the step that reads it; the step is bound to the
// deal, and it also checks that the human is still at the step the hint was asked at (the same
// step and the same record), since the player may have moved on meanwhile. The control says that
// the hint is being worked out until the answer comes or is dropped; nothing waits for it.
#include <memory>

#include "search/card_rules.h"
#include "table/game_controller.h"
#include "table/human_refusals.h"
#include "table/searching_seat.h"

namespace phom {
namespace {

// What the hint says to do, in the words of the table's controls.
std::string HintWhat(const search::Move& move) {
  const auto face = [](search::Card card) {
    return CardFace({search::NumberOf(card), search::SuitOf(card)});
  };
  switch (move.kind) {
    case search::MoveKind::kDraw:
      return "Bốc";
    case search::MoveKind::kEat:
      return "Ăn";
    case search::MoveKind::kDiscard:
      return "Đánh " + face(move.card);
    case search::MoveKind::kLay:
      return move.lay.count == 0 ? "Hạ (không có phỏm)" : "Hạ";
    case search::MoveKind::kSend:
      return "Gửi";
    case search::MoveKind::kEndSend:
      return "Bỏ qua";
  }
  return "";
}

}  // namespace

void GameController::Await(HumanStep step) {
  awaiting_ = step;
  ui().ShowControl(TableControl::kHint, step != HumanStep::kNone);
}

void GameController::EndHintThinking() {
  hintThinking_ = false;
  ui().SetHintThinking(false);
}

void GameController::HintForMainPlayer() {
  if (Refuse(PressRefusal(TableControl::kHint), TableControl::kHint)) return;
  if (hintThinking_) return;
  hintThinking_ = true;
  ui().SetHintThinking(true);
  const HumanStep asked = awaiting_;
  auto step = [this, asked, events = gameModel->record.size()](const std::optional<Hint>& hint) {
    EndHintThinking();
    if (awaiting_ != asked || gameModel->record.size() != events || !hint) return;
    ShowHint(*hint);
  };
  gameModel->workers().Run([this, sending = asked == HumanStep::kGui,
                            send_cards = gameModel->isGuiBai, record = gameModel->record,
                            step = NotThisFrame(std::optional<Hint>(), std::move(step))]() mutable {
    step.answer = HintFor(record, send_cards, sending);
    Post(std::move(step));
  });
}

void GameController::ShowHint(const Hint& hint) {
  lastHint_ = hint;
  PlayerModel& human = MainPlayer();
  const search::Move& move = hint.decision.move;
  switch (move.kind) {
    case search::MoveKind::kDiscard:
      if (CardModel* card = HeldCard(human, move.card)) ViewOf(*card).MoveCardUp();
      break;
    case search::MoveKind::kLay: {
      // Exactly the melds' cards stand raised, so that the lay-down control lays them.
      const search::CardMask melds = move.lay.Cards();
      for (CardModel* card : human.list_hold) {
        CardView& view = ViewOf(*card);
        const bool raise = (melds & search::CardBit(search::CardOf(*card))) != 0;
        const bool raised = view.positionType == CardView::PositionType::UP;
        if (raise && !raised) view.MoveCardUpOnly();
        if (!raise && raised) view.MoveCardDown();
      }
      break;
    }
    case search::MoveKind::kDraw:
    case search::MoveKind::kEat: {
      // Only the target keeps its guide arrow.
      const CardModel* discard = PreviousDiscard();
      ResetListQuanLy(listQuanLyArrow);
      if (move.kind == search::MoveKind::kEat && discard != nullptr) {
        CreateArrowAt(ViewOf(*discard).gameObject());
      } else if (Deck != nullptr) {
        CreateArrowAt(*Deck);
      }
      break;
    }
    // The send control sends every card that fits: the line names the card.
    case search::MoveKind::kSend:
    case search::MoveKind::kEndSend:
      break;
  }
  const std::string what = HintWhat(move);
  ui().ShowHintLine(hint.why.empty() ? what : what + ": " + hint.why);
}

}  // namespace phom
