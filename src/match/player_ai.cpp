// The computer seat's discard, lay-down and send steps.
//
// Threads: AIDanh copies the table on the main thread and lets a worker compute over that copy
// alone: the best arrangement, the legal list and the strategy's answer. The copy's card pointers
// are the board's own card objects, which never change, so the answer names a real card. Every
// change (the random fallbacks, whose draws must stay on the main thread for replays, and Danh)
// runs in the step the worker posts back, and only while the deal it was computed for is still on.
#include <memory>

#include "match/discard_choice.h"
#include "match/game_model.h"
#include "match/player_model.h"

namespace phom {

void PlayerModel::AIDanh() {
  TableState snapshot = gameModel.Snapshot();
  // The seat that decides is the seat whose turn it is, for the strategy as for the legal list.
  snapshot.currentTurn = index;
  // The worker fills `choice` and then posts `step`; the queue's lock orders the write before the
  // step reads it on the main thread. The step is bound to the deal here, on the main thread.
  auto choice = std::make_shared<DiscardChoice>();
  std::function<void()> step =
      gameModel.BindToDeal([this, choice] { DanhChosen(choice->card, choice->list_hop_le); });
  gameModel.workers().Run([&host = gameModel.matchHost(), bot = botController, choice,
                           step = std::move(step), snapshot = std::move(snapshot)]() mutable {
    *choice = ChooseDiscard(snapshot, bot);
    host.Post(std::move(step));
  });
}

void PlayerModel::DanhChosen(CardModel* card, const CardList& list_hop_le) {
  engine::Random& random = gameModel.random();
  if (card == nullptr && !list_hop_le.empty()) {
    card = list_hop_le[random.Range(0, static_cast<int>(list_hop_le.size()))];
  }
  if (card == nullptr && !list_hold.empty()) {
    card = list_hold[random.Range(0, static_cast<int>(list_hold.size()))];
  }
  Danh(card);
}

void PlayerModel::AIHaBai() {
  gameModel.matchHost().StartRoutine(HaAfter(TimPhomToiUu(list_hold, list_eat)));
}

engine::Routine PlayerModel::HaAfter(std::optional<PhomModel> phom_toi_uu) {
  // A lay-down decided in one deal never lands in the next.
  const std::function<void()> lay =
      gameModel.BindToDeal([this, phom_toi_uu] { HaBai(phom_toi_uu); });
  co_await engine::WaitSeconds{gameModel.Paced(1.0)};
  lay();
}

void PlayerModel::AIGuiBai() {
  const size_t start = list_hold.size();
  // After a send the walk starts again from the first card: the hand has shrunk, and a card that
  // did not fit before may fit the meld that has just grown.
  for (size_t position = 0; position < list_hold.size();) {
    position = GuiBai(list_hold[position]) ? 0 : position + 1;
  }
  if (list_hold.size() < start) gameModel.matchHost().PlayClip(MatchClip::kPlayCard);
  SetEndGuiBai();
}

}  // namespace phom
