// The table's one line on whose turn it is and what the player may do now, and the name plates'
// captions, in plain Vietnamese: "Lượt bạn: đánh một lá", "Lượt Máy 2", "Máy 1 · 9 lá".
#pragma once

#include <string>

namespace phom {

// Where the deal on the table is.
enum class TablePhase { kNone, kDealing, kPlaying, kOver };

// What the table waits for the player to do, at the player's turn.
enum class TurnAsk { kNone, kDrawOrEat, kDraw, kDiscard, kLay, kSend };

// Empty when no deal is on the table.
std::string TurnLine(TablePhase phase, int seat, TurnAsk ask);

// A seat's name plate: "Bạn" for the player, whose cards are in view; an opponent's with the
// cards it holds while a deal is on the table ("Máy 1 · 9 lá"), its name alone otherwise.
std::string PlateCaption(int seat, TablePhase phase, int cards);

}  // namespace phom
