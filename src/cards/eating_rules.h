// Eating, discard legality and the standings.
#pragma once

#include <array>

#include "cards/seat.h"

namespace phom {

// Some arrangement of the hand holds every eaten card in a meld of its own. Neither list changes.
bool CheckCanEat(const CardList& list_hold, const CardList& list_eated);

// Cheap pre-filter: `card` can form a three-card meld with the other cards of `list`. Reorders
// `list` (callers pass a copy).
bool KiemTraCoPhom(CardList& list, const CardModel* card);
// How many cards of `list` have that number (số lá bằng).
int SoLaBang(const CardList& list, int number);
// Whether `list` holds the card of that number and suit (tồn tại).
bool TonTaiCard(const CardList& list, int number, int type);

// The eating rule for the seat whose turn begins, with `previous_discard` the last card of the
// previous seat's discards (absent: it may not eat).
bool CanEatCard(const Seat& seat, const CardModel* previous_discard);
// The quick half of the eating rule: the discard makes a meld with the hand at all. Without it
// CanEatCard is false, and no search is needed to know it.
bool CouldEatCard(const Seat& seat, const CardModel* previous_discard);

// Whether the seat may discard `card` of its hand.
bool CheckDanhQuanHopLe(const Seat& player, const CardModel* card);

// Standing score: the points left in hand, or 1000 for a hand of exactly nine cards (no meld laid).
int CountScoreOfPlayer(const Seat& player);
// Whether player_1 may stay ahead of player_2 in the standings.
bool ComparePlayer(const Seat& player_1, const Seat& player_2, int index_player_ha_dau);
// Exchanges the positions of the two seat numbers in `list`.
void SwapPlayer(std::array<int, kSeatCount>& list, int player1, int player2);
// Seat numbers, best first.
std::array<int, kSeatCount> ListScore(const TableState& table);

}  // namespace phom
