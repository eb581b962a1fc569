// Seat set-up, row refreshes, chip changes and the reset for a new deal.
#include "match/player_model.h"

#include <string>

#include "match/game_model.h"
#include "match/player_records.h"

namespace phom {

PlayerModel::PlayerModel(GameModel& model) : gameModel(model) {}

void PlayerModel::AddNewCard(CardModel* cardModel) {
  if (cardModel == nullptr) return;
  ++count;
  list_hold.push_back(cardModel);
  SetUnChildToSort(kRowHold);
  for (CardModel* card : list_hold) card->SetParent(index, kRowHold);
}

void PlayerModel::SetViewListHold() {
  SetUnChildToSort(kRowHold);
  for (CardModel* card : list_hold) {
    // A computer seat's eaten cards live in their own row; the human's stay among the hand.
    if (IsHuman() || !Contains(list_eat, card)) card->SetParent(index, kRowHold);
  }
  SortList(kRowHold);
  gameModel.matchHost().saved().SaveListHold(*this);
}

void PlayerModel::SetViewListOut() {
  SetUnChildToSort(kRowOut);
  for (CardModel* card : list_out) card->SetParent(index, kRowOut);
  SortList(kRowOut);
  gameModel.matchHost().saved().SaveListOut(*this);
}

void PlayerModel::SetViewListEat() {
  gameModel.matchHost().saved().SaveListEat(*this);
  if (IsHuman()) return;
  SetUnChildToSort(kRowEat);
  for (CardModel* card : list_eat) card->SetParent(index, kRowEat);
  SortList(kRowEat);
}

void PlayerModel::SetViewListPhom() {
  SetUnChildToSort(kRowPhom);
  for (size_t k = 0; k < phom.list_phom.size(); ++k) {
    for (CardModel* card : *phom.list_phom[k]) {
      card->SetParent(index, kRowPhom + static_cast<int>(k));
    }
  }
  SortList(kRowPhom);
  gameModel.matchHost().saved().SaveListPhom(*this);
}

void PlayerModel::SetFlipListHold() {
  for (size_t i = 0; i < list_hold.size(); ++i) list_hold[i]->SetFlip(static_cast<int>(i));
}

int PlayerModel::ChangeScore(int amount) {
  const int before = this->score;
  this->score = records::AddChips(before, amount);
  const int change = this->score - before;
  // The store belongs to the main thread's frame; the write joins the queue behind the saves
  // already posted, like every other write of the game.
  gameModel.matchHost().Post([&prefs = gameModel.prefs(),
                              key = "ScoreOfPlayer" + std::to_string(index),
                              balance = this->score] { prefs.SetInt(key, balance); });
  Fire(cbChangeScore, change);
  return change;
}

void PlayerModel::Clear() {
  list_hold.clear();
  list_eat.clear();
  list_out.clear();
  so_quan_an_duoc = 0;
  phom.Clear();
  cardVuaLay = nullptr;
  is_sorted_list_hold = false;
}

}  // namespace phom
