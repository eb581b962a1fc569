// The hand as the meld search sees it: card positions as bits, and every meld of the hand.
//
// Conventions: a Mask has bit i set for the card at position i of the hand as given (at most ten
// cards, so a mask fits 16 bits). Lex order of two position sets of one size is the order of the
// combination generator: the set holding the lowest position where they differ comes first. Melds
// carry ids 0..count-1 ordered by size, then lex, so the melds of one size form one id range and
// a bitmap over ids walks them in generator order. Everything is plain data on the caller's
// stack; nothing here allocates.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "cards/card_list.h"

namespace phom::meld_search {

using Mask = std::uint16_t;
using MeldSet = std::uint64_t;  // bitmap over meld ids

inline constexpr int kMaxCards = 10;
// Ten cards hold at most 36 runs (one ten-card run) plus 10 same-number melds (two groups of
// four), so 46 ids at most.
inline constexpr int kMaxMelds = 64;

constexpr Mask Bit(int position) { return static_cast<Mask>(1u << position); }
constexpr MeldSet IdBit(int id) { return MeldSet{1} << id; }

// The combination generator's order for two position sets of one size.
constexpr bool LexBefore(Mask a, Mask b) {
  const unsigned differ = static_cast<unsigned>(a ^ b);
  return (a & (differ & (0u - differ))) != 0;
}

// Every k-combination of positions 0..n-1 (n <= 10), in lex order.
struct Combinations {
  const Mask* begin;
  const Mask* end;
};
Combinations CombinationsOf(int n, int k);
int Binomial(int n, int k);

// Spreads the low bits of `compact` over the set bits of `over`, lowest first (the k-th set bit of
// `over` is kept when bit k of `compact` is set).
Mask Spread(Mask compact, Mask over);

class HandMelds {
 public:
  // `cards` holds 3 to 10 distinct cards.
  explicit HandMelds(const CardList& cards);

  int CardCount() const { return card_count_; }
  Mask AllCards() const { return static_cast<Mask>(Bit(card_count_) - 1); }
  CardModel* CardAt(int position) const { return (*cards_)[position]; }
  // Positions in the card order (number, then suit), for writing melds out sorted.
  const std::array<std::int8_t, kMaxCards>& Ascending() const { return ascending_; }
  // Position of that very card object, -1 if the hand does not hold it.
  int PositionOf(const CardModel* card) const;

  // Whether the cards of `mask` form a meld: three or four of one number, or three or more
  // consecutive numbers of one suit.
  bool IsMeld(Mask mask) const;

  int FirstOfSize(int size) const { return first_of_size_[size]; }
  int EndOfSize(int size) const { return first_of_size_[size + 1]; }
  Mask MeldMask(int id) const { return meld_mask_[id]; }
  int MeldSize(int id) const { return std::popcount(static_cast<unsigned>(meld_mask_[id])); }
  int MeldPoints(int id) const { return meld_points_[id]; }

 private:
  void AddMeld(Mask mask, int& count, std::array<Mask, kMaxMelds>& found) const;

  const CardList* cards_;
  int card_count_;
  std::array<std::uint8_t, kMaxCards> number_{};
  std::array<std::uint8_t, kMaxCards> suit_{};
  std::array<std::int8_t, kMaxCards> ascending_{};
  std::array<Mask, kMaxMelds> meld_mask_{};
  std::array<std::int16_t, kMaxMelds> meld_points_{};
  std::array<std::uint8_t, kMaxCards + 2> first_of_size_{};
};

}  // namespace phom::meld_search
