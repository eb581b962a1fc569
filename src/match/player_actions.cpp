// The moves of a seat: draw, eat, discard, lay down, send.
#include <algorithm>
#include <cassert>
#include <utility>

#include "cards/payments.h"
#include "match/game_model.h"
#include "match/player_model.h"

namespace phom {
namespace {

void Remove(CardList& list, const CardModel* card) { std::erase(list, card); }

}  // namespace

void PlayerModel::Boc() {
  CardModel* card = gameModel.GetRandomCardFromBoard();
  if (card == nullptr) return;
  list_hold.push_back(card);
  if (IsHuman()) {
    card->SetVisible(true);
    card->SetCanClick(true);
  }
  SetViewListHold();
  cardVuaLay = card;
  gameModel.Record({.kind = DealEventKind::kDraw, .seat = index, .card = RecordCard(*card)});
  SetEndBocHoacAn();
  is_sorted_list_hold = false;
  gameModel.matchHost().saved().SaveCardVuaLay(*this);
}

void PlayerModel::An() {
  PlayerModel& previous = gameModel.GetPreviousPlayer();
  if (previous.list_out.empty()) return;
  CardModel* card = previous.list_out.back();
  list_hold.push_back(card);
  card->SetShadow(1);
  if (IsHuman()) card->SetCanClick(true);
  list_eat.push_back(card);
  ++so_quan_an_duoc;

  PlayerModel& first = gameModel.GetPlayerHaHienTai();
  gameModel.Record({.kind = DealEventKind::kEat,
                    .seat = index,
                    .card = RecordCard(*card),
                    .from = previous.index});
  // The eater gains what was paid.
  ChangeScore(gameModel.Charge(EatPayment(index, previous.index, static_cast<int>(list_eat.size()),
                                          previous.list_out.size() == 4, gameModel.scoreBet)));
  previous.list_out.pop_back();

  // The eaten discard leaves a gap in the order of laying down: the first-to-lay-down seat hands
  // its last discard to the seat that lost one, and the next seat lays down first.
  if (&previous != &first && !first.list_out.empty()) {
    CardModel* moved = first.list_out.back();
    previous.list_out.push_back(moved);
    first.list_out.pop_back();
    gameModel.Record({.kind = DealEventKind::kMove,
                      .card = RecordCard(*moved),
                      .from = first.index,
                      .to = previous.index});
  }
  gameModel.index_player_ha_dau = GameModel::ConvertTurn(gameModel.index_player_ha_dau + 1);

  previous.SetViewListOut();
  first.SetViewListOut();
  SetViewListHold();
  SetViewListEat();
  cardVuaLay = card;
  SetEndBocHoacAn();
  is_sorted_list_hold = false;
  SavedGame& saved = gameModel.matchHost().saved();
  saved.SaveIndexPlayerHaDau();
  saved.SaveCardVuaLay(*this);
  gameModel.matchHost().PlayClip(MatchClip::kEatCards);
}

void PlayerModel::Danh(CardModel* cardModel) {
  if (cardModel == nullptr) return;
  // Both the human's control and the strategies choose among the cards of the hand.
  assert(Contains(list_hold, cardModel) && "a discard comes from the hand");
  if (IsHuman()) cardModel->SetCanClick(false);
  cardModel->SetVisible(true);
  list_out.push_back(cardModel);
  Remove(list_hold, cardModel);
  gameModel.Record(
      {.kind = DealEventKind::kDiscard, .seat = index, .card = RecordCard(*cardModel)});
  SetViewListHold();
  SetViewListOut();
  SetEndDanh();
  is_sorted_list_hold = false;
  gameModel.matchHost().PlayClip(MatchClip::kPlayCard);
}

void PlayerModel::HaBai(const std::optional<PhomModel>& arrangement) {
  // Laying nothing is recorded too: it is how a seat ends up without a meld (móm).
  DealEvent lay{.kind = DealEventKind::kLay, .seat = index};
  if (arrangement) {
    for (const CardListPtr& meld : arrangement->list_phom)
      lay.melds.push_back(RecordCardsOf(*meld));
  }
  gameModel.Record(std::move(lay));
  if (arrangement) {
    for (const CardListPtr& meld : arrangement->list_phom) CheckAddPhom(phom, meld);
    for (const CardListPtr& meld : arrangement->list_phom) {
      DeleteCardByList(list_hold, *meld);
      DeleteCardByList(list_eat, *meld);
      for (CardModel* card : *meld) card->SetVisible(true);
    }
    if (IsHuman()) {
      for (CardModel* card : arrangement->GetAllCards()) card->SetCanClick(false);
    }
    gameModel.matchHost().PlayClip(MatchClip::kDownCards);
    gameModel.matchHost().ShowEffectHaPhom(index);
  }
  SetViewListHold();
  SetViewListOut();
  SetViewListEat();
  SetViewListPhom();
  SetEndHaBai();
  is_sorted_list_hold = false;
}

bool PlayerModel::GuiBai(CardModel* cardModel) {
  if (cardModel == nullptr) return false;
  for (const auto& owner : gameModel.listPlayer) {
    for (const CardListPtr& meld : owner->phom.list_phom) {
      CardList extended = *meld;
      extended.push_back(cardModel);
      // Four of one number, or an unbroken run of one suit: CheckPhom tests both.
      if (!CheckPhom(extended)) continue;
      meld->push_back(cardModel);
      SortCardInList(*meld, false);
      Remove(list_hold, cardModel);
      gameModel.Record({.kind = DealEventKind::kSend,
                        .seat = index,
                        .card = RecordCard(*cardModel),
                        .to = owner->index,
                        .melds = {RecordCardsOf(*meld)}});
      cardModel->SetVisible(true);
      owner->SetViewListPhom();
      SetViewListHold();
      if (IsHuman()) {
        cardModel->SetCanClick(false);
        gameModel.matchHost().ClearCurrentChooseCard();
      }
      is_sorted_list_hold = false;
      return true;
    }
  }
  return false;
}

}  // namespace phom
