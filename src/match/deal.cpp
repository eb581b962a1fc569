// Shuffling and dealing.
#include <algorithm>
#include <utility>

#include "match/game_model.h"

namespace phom {
namespace {

// Nine passes over the four seats deal 36 cards; the host's tenth card stops the deal there.
constexpr int kStopLevel = 51 - 9 * kSeatCount;

}  // namespace

void GameModel::RecordDeal() {
  DealEvent dealt{.kind = DealEventKind::kDeal, .host = host};
  for (const auto& seat : listPlayer) {
    const auto i = static_cast<std::size_t>(seat->index);
    dealt.hands[i] = RecordCardsOf(seat->list_hold);
    dealt.chips[i] = seat->score;
  }
  // The deck's top is its last element; the record lists it first.
  dealt.deck = RecordCardsOf(listCardOnTable);
  std::reverse(dealt.deck.begin(), dealt.deck.end());
  Record(std::move(dealt));
}

void GameModel::ShuffleList() {
  for (int p = static_cast<int>(listCardOnTable.size()) - 1; p >= 1; --p) {
    const int r = random().Range(0, p + 1);
    std::swap(listCardOnTable[r], listCardOnTable[p]);
  }
}

CardModel* GameModel::GetRandomCardFromBoard() {
  if (listCardOnTable.empty()) return nullptr;
  CardModel* card = listCardOnTable.back();
  listCardOnTable.pop_back();
  matchHost_.SetTextSoBai();
  matchHost_.PlayClip(MatchClip::kGetCardFromBoard);
  return card;
}

engine::Routine GameModel::DistributeCardsTest() {
  // A deal routine left over from an earlier deal (or a model that is gone) stops at its next
  // wait instead of dealing into the new one.
  const std::weak_ptr<const int> deal = deal_;
  int counter = static_cast<int>(listCardOnTable.size());
  while (counter > kStopLevel) {
    for (int i = 0; i < kSeatCount && counter > kStopLevel; ++i) {
      CardModel* card = GetRandomCardFromBoard();
      if (card == nullptr) co_return;
      listPlayer[(i + host) % kSeatCount]->AddNewCard(card);
      card->SetFirstDistribute();
      --counter;
      co_await engine::WaitSeconds{Paced(0.01)};
      co_await engine::NextFrame{};
      if (deal.expired()) co_return;
    }
  }
  RecordDeal();
  co_await engine::WaitSeconds{Paced(1.0)};
  if (deal.expired()) co_return;
  SetEndDistributeCards();
}

}  // namespace phom
