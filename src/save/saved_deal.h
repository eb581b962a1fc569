// A saved deal read back from the preferences store on its own, without a match, and the list
// of what makes it unusable. The resume offer, the resume itself and `phom inspect` all judge a
// store by this one reading.
//
// Conventions:
//   - A saved deal exists once "GameState" is stored. Before that (nothing saved yet, a deal
//     still being dealt, a saved deal reset) there is nothing to check and no problem.
//   - Each problem is one sentence that names the key it is about. An empty list means the deal
//     holds together: every key the snapshot after dealing writes is there and of its kind, every
//     card entry names a card, states and seats are in range, laid melds are melds, every eaten
//     card is in its seat's hand, "ListCardOnTable" holds each of the 52 cards once, and no card
//     is in two places, so the deck and the seats hold the 52 cards between them; and, for a deal
//     in play, each hand, discard row and the deck holds what the stored step allows
//     (deal_counts.h). Damaged text is quoted by its first characters only, and each card or
//     key is named a bounded number of times, so a problem list stays short whatever the store
//     holds.
//   - Cards are the given board's objects; the board is only read.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cards/board_model.h"
#include "cards/seat.h"
#include "engine/preferences.h"

namespace phom {

struct SavedSeat {
  // The hand, eaten cards included.
  CardList list_hold;
  // The eaten cards not yet laid.
  CardList list_eat;
  // The discards, in the order they lie on the table.
  CardList list_out;
  std::vector<CardList> melds;  // in meld order
  // The card the seat took last, drawn or eaten (vừa lấy: just taken).
  CardModel* cardVuaLay = nullptr;
  // The seat's balance "ScoreOfPlayer" + seat as the game reads it (match/player_records.h);
  // none when it is not stored.
  std::optional<int> score;
};

struct SavedDeal {
  bool hasDeal = false;  // "GameState" is stored
  std::optional<int> gameState;
  std::optional<int> turnState;
  std::optional<int> currentTurn;
  // The first-to-lay-down seat (hạ đầu).
  std::optional<int> indexPlayerHaDau;
  std::array<SavedSeat, kSeatCount> seats;
  CardList listCardOnTable;
  // "ListCardOnTable" without any card that a seat holds, laid or discarded, in its order: the
  // deck a resume deals on with.
  CardList deck;
  std::vector<std::string> problems;

  // A deal that has not ended and holds together.
  bool Resumable() const;
};

SavedDeal ReadSavedDeal(const engine::Preferences& prefs, const BoardModel& board);
// The problems of ReadSavedDeal alone: empty when there is no saved deal or it holds together.
std::vector<std::string> CheckSavedDeal(const engine::Preferences& prefs, const BoardModel& board);

// Why `deal`, read from the store at `where`, is not resumed, for a message that goes on with
// what happens instead: "no saved deal to resume in WHERE" when none is stored or it has ended,
// "the saved deal in WHERE is refused: FIRST PROBLEM (and N more)" when it does not hold
// together; empty when it is resumable.
std::string NotResumed(const SavedDeal& deal, std::string_view where);

}  // namespace phom
