// Eating, discard legality and the standings, over the minimal seat view of the rules.
//
// Conventions: every rule works on copies of the seat's lists, except KiemTraCoPhom, which sorts
// the list it is given. A seat's list_hold includes its eaten cards; list_eat is the subset still
// to be laid, and each of those must end up in a meld of its own.
#include "cards/eating_rules.h"

#include <algorithm>

#include "cards/meld_search.h"

namespace phom {
namespace {

// A seat with exactly nine cards at the end of a deal has laid no meld (mom).
constexpr int kHandWithoutMeld = 9;
constexpr int kScoreWithoutMeld = 1000;

// Position of the seat in the order of laying down, which starts at the first-to-lay-down seat.
int LayDownRank(int seat, int index_player_ha_dau) {
  return ((seat - index_player_ha_dau) % kSeatCount + kSeatCount) % kSeatCount;
}

bool AheadByLayDown(const Seat& player_1, const Seat& player_2, int index_player_ha_dau) {
  return LayDownRank(player_1.index, index_player_ha_dau) <
         LayDownRank(player_2.index, index_player_ha_dau);
}

}  // namespace

bool CheckCanEat(const CardList& list_hold, const CardList& list_eated) {
  return ExistsPhomHopLeTuListEat(list_hold, list_eated);
}

bool KiemTraCoPhom(CardList& list, const CardModel* card) {
  if (card == nullptr) return false;
  const int n = card->number;
  const int t = card->Suit();
  if (SoLaBang(list, n) >= 3) return true;
  SortCardInList(list, false);
  // TonTaiCard finds nothing below the ace or above the king, so runs never wrap around.
  return (TonTaiCard(list, n - 1, t) && TonTaiCard(list, n + 1, t)) ||
         (TonTaiCard(list, n - 2, t) && TonTaiCard(list, n - 1, t)) ||
         (TonTaiCard(list, n + 1, t) && TonTaiCard(list, n + 2, t));
}

int SoLaBang(const CardList& list, int number) {
  return static_cast<int>(std::count_if(
      list.begin(), list.end(), [number](const CardModel* c) { return c->number == number; }));
}

bool TonTaiCard(const CardList& list, int number, int type) {
  return std::any_of(list.begin(), list.end(), [number, type](const CardModel* c) {
    return c->number == number && c->Suit() == type;
  });
}

bool CouldEatCard(const Seat& seat, const CardModel* previous_discard) {
  if (previous_discard == nullptr) return false;
  // Card lists hold the board's cards as mutable pointers; nothing here changes the card.
  CardList hand = seat.list_hold;
  hand.push_back(const_cast<CardModel*>(previous_discard));
  return KiemTraCoPhom(hand, previous_discard);
}

bool CanEatCard(const Seat& seat, const CardModel* previous_discard) {
  if (!CouldEatCard(seat, previous_discard)) return false;
  CardList hand = seat.list_hold;
  hand.push_back(const_cast<CardModel*>(previous_discard));
  CardList eaten = seat.list_eat;
  eaten.push_back(const_cast<CardModel*>(previous_discard));
  return CheckCanEat(hand, eaten);
}

bool CheckDanhQuanHopLe(const Seat& player, const CardModel* card) {
  if (player.list_eat.empty()) return true;
  if (Contains(player.list_eat, card)) return false;
  CardList rest = player.list_hold;
  std::erase(rest, card);
  return CheckCanEat(rest, player.list_eat);
}

int CountScoreOfPlayer(const Seat& player) {
  if (player.list_hold.size() == kHandWithoutMeld) return kScoreWithoutMeld;
  int total = 0;
  for (const CardModel* card : player.list_hold) total += card->number;
  return total;
}

bool ComparePlayer(const Seat& player_1, const Seat& player_2, int index_player_ha_dau) {
  const size_t h1 = player_1.list_hold.size();
  const size_t h2 = player_2.list_hold.size();
  if (h1 == kHandWithoutMeld && h2 < kHandWithoutMeld) return false;
  if (h1 < kHandWithoutMeld && h2 == kHandWithoutMeld) return true;
  if (h1 >= kHandWithoutMeld && h2 >= kHandWithoutMeld) {
    return AheadByLayDown(player_1, player_2, index_player_ha_dau);
  }
  // A hand of ten or more against one of eight or fewer: the first seat keeps its place.
  if (h1 >= kHandWithoutMeld || h2 >= kHandWithoutMeld) return true;
  const int s1 = CountScoreOfPlayer(player_1);
  const int s2 = CountScoreOfPlayer(player_2);
  if (s1 != s2) return s1 < s2;
  return AheadByLayDown(player_1, player_2, index_player_ha_dau);
}

void SwapPlayer(std::array<int, kSeatCount>& list, int player1, int player2) {
  auto first = std::find(list.begin(), list.end(), player1);
  auto second = std::find(list.begin(), list.end(), player2);
  if (first == list.end() || second == list.end()) return;
  std::iter_swap(first, second);
}

std::array<int, kSeatCount> ListScore(const TableState& table) {
  std::array<int, kSeatCount> list{0, 1, 2, 3};
  for (int i = 0; i < kSeatCount - 1; ++i) {
    for (int j = i + 1; j < kSeatCount; ++j) {
      if (!ComparePlayer(table.seats[list[i]], table.seats[list[j]], table.index_player_ha_dau)) {
        SwapPlayer(list, list[i], list[j]);
      }
    }
  }
  return list;
}

}  // namespace phom
