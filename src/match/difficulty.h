// The table's level (độ khó), the player's setting: how the three computer seats decide.
//   kEasy    dễ: the gentle searching opponent (search/opponent.h's easy level)
//   kMedium  vừa: the table's strategies and their assignment (opponents/bot_list.h)
//   kHard    khó: the sampled search (search's hard level)
//   kExpert  cao thủ: the tree search (search's expert level)
// A deal keeps the level it started with: a change in the settings applies from the next deal,
// and the saved deal keeps its own.
//
// Stored as its index among the settings' choices, easiest first ("DoKho": 0 dễ, 1 vừa, 2 khó,
// 3 cao thủ); any other stored value reads as medium.
#pragma once

namespace phom {

enum class Difficulty { kEasy = 0, kMedium = 1, kHard = 2, kExpert = 3 };

inline constexpr int kDifficultyCount = 4;

constexpr Difficulty DifficultyOfStored(int stored) {
  return stored >= 0 && stored < kDifficultyCount ? static_cast<Difficulty>(stored)
                                                  : Difficulty::kMedium;
}

}  // namespace phom
