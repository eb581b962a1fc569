// The computer seats' decisions at the searching levels (dễ, khó, cao thủ): each step of such a
// seat asks the search (searching_seat.h) on a worker and acts on its answer on the main thread.
//
// Threads: the worker reads only its copy of the deal's record, taken here on the main thread,
// and writes its answer into a box before it posts the step that reads it (the queue's lock
// orders the two). The step is bound to the deal before the worker starts, so an answer that
// arrives after a reset does nothing, and it is taken up no sooner than the next frame, as the
// other workers' answers are. The seat's pause before the step is the one it always has; a slow
// decision only arrives later, and no frame waits for it.
#include <memory>

#include "search/card_rules.h"
#include "table/game_controller.h"
#include "table/searching_seat.h"

namespace phom {

namespace {

// The melds of the search's arrangement as lists of the seat's own cards, each ascending (the
// search's card order), into `out`; false when a card is not in the hand, which the caller
// answers with the table's own arrangement. No melds: the arrangement lays nothing.
bool PhomOf(const PlayerModel& seat, const search::Arrangement& lay, PhomModel& out) {
  for (int k = 0; k < lay.count; ++k) {
    auto meld = std::make_shared<CardList>();
    for (search::Card card = 0; card < search::kCards; ++card) {
      if (!(lay.melds[k] & search::CardBit(card))) continue;
      CardModel* held = HeldCard(seat, card);
      if (held == nullptr) return false;
      meld->push_back(held);
    }
    out.AddPhom(std::move(meld));
  }
  return true;
}

}  // namespace

bool GameController::Searching() const { return SearchLevelOf(gameModel->difficulty).has_value(); }

void GameController::Think(const PlayerModel& seat, bool sending, search::Level level,
                           std::function<void(const std::optional<search::Decision>&)> act) {
  gameModel->workers().Run(
      [this, level, sending, seat = seat.index, send_cards = gameModel->isGuiBai,
       record = gameModel->record,
       step = NotThisFrame(std::optional<search::Decision>(), std::move(act))]() mutable {
        step.answer = SeatDecision(record, send_cards, sending, seat, level);
        Post(std::move(step));
      });
}

void GameController::SearchingTake(PlayerModel& seat) {
  Think(seat, false, *SearchLevelOf(gameModel->difficulty),
        [&seat](const std::optional<search::Decision>& decision) {
          // Eating was found allowed before the search was asked: only a draw turns it down.
          if (decision && decision->move.kind == search::MoveKind::kDraw) {
            seat.Boc();
          } else {
            seat.An();
          }
        });
}

void GameController::SearchingDiscard(PlayerModel& seat) {
  Think(seat, false, *SearchLevelOf(gameModel->difficulty),
        [&seat](const std::optional<search::Decision>& decision) {
          CardModel* card = decision && decision->move.kind == search::MoveKind::kDiscard
                                ? HeldCard(seat, decision->move.card)
                                : nullptr;
          if (card != nullptr) {
            seat.Danh(card);
          } else {
            seat.AIDanh();
          }
        });
}

void GameController::SearchingLayDown(PlayerModel& seat) {
  Think(seat, false, *SearchLevelOf(gameModel->difficulty),
        [this, &seat](const std::optional<search::Decision>& decision) {
          PhomModel melds;
          if (!decision || decision->move.kind != search::MoveKind::kLay ||
              !PhomOf(seat, decision->move.lay, melds)) {
            seat.AIHaBai();
            return;
          }
          if (melds.list_phom.empty()) {
            StartRoutine(seat.HaAfter(std::nullopt));
          } else {
            StartRoutine(seat.HaAfter(std::move(melds)));
          }
        });
}

void GameController::SearchingSend(PlayerModel& seat) {
  Think(seat, true, *SearchLevelOf(gameModel->difficulty),
        [this, &seat](const std::optional<search::Decision>& decision) {
          if (!decision) {
            seat.AIGuiBai();
            return;
          }
          if (decision->move.kind == search::MoveKind::kSend &&
              seat.GuiBai(HeldCard(seat, decision->move.card))) {
            PlaySound(SoundController::Clip::kPlayCard);
            SearchingSend(seat);
            return;
          }
          seat.SetEndGuiBai();
        });
}

}  // namespace phom
