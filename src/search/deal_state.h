// A deal of Phom as plain data, for the searching opponents: the four seats' hands, eaten cards,
// discard rows and laid melds, the deck, whose turn it is and at which step, the chips, and how
// the deal ended. The table controller plays the same deal with the engine; this one is played by
// pure functions and copied freely, so a search can branch from any point of it:
//   search/deal_start.h   dealing and the first turn    search/moves.h        the legal moves
//   search/apply.h        a move and what follows it    search/settlement.h   chips and the end
//   search/deal_events.h  the table's record of a deal  search/playout.h      a cheap policy
//   search/card_rules.h   the rules of src/cards asked about a state
// The state knows every card, the hidden ones too: a seat that searches fills the cards it cannot
// see into a copy before it plays that copy out.
//
// Conventions:
//   - A card is a value 0..51, its board index (number - 1) * 4 + suit (cards/board_model.h), so
//     ascending values are the card order, and a set of cards is a 64-bit mask whose bits ascend
//     the same way. A meld is such a set: the table too keeps every meld sorted ascending.
//   - Lists whose order the rules read keep the table's order: a hand in the order its cards
//     arrived (the meld search takes the first best arrangement in hand order, so a different
//     order can lay different melds), a discard row in the order it lies, the laid melds in the
//     order they were laid (a send tries them in that order), the deck with its top last.
//   - Only fixed-size arrays and integers: a copy is a plain memory copy (a few hundred bytes),
//     with no pointer and no heap, and a state may be copied to any thread.
//   - Seats are 0..3 and turns pass 0, 1, 2, 3, 0; "previous" is the seat before in that order.
#pragma once

#include <array>
#include <bit>
#include <cassert>
#include <cstdint>
#include <type_traits>

#include "cards/seat.h"
#include "cards/u_check.h"

namespace phom::search {

using Card = std::uint8_t;
using CardMask = std::uint64_t;

inline constexpr int kCards = 52;
inline constexpr Card kNoCard = 0xFF;
// The host is dealt ten cards and the others nine; the rest is the deck.
inline constexpr int kHostCards = 10;
inline constexpr int kDealtCards = 9;
inline constexpr int kDeckCards = kCards - kHostCards - 3 * kDealtCards;
// A seat's hand and the cards it laid itself add up to ten at most: nine after each discard, ten
// while it holds its take (the host's dealt tenth included). So a hand holds at most ten cards,
// and a seat's melds, three cards or more of its own each, number at most three.
inline constexpr int kMaxHand = 10;
inline constexpr int kMaxMelds = 3;
// A seat lays down once four discards lie in its row. An eat takes a card off a row and the
// discard it moves puts one back, so rows stay near four (never above it in the seeded runs);
// eight is room to spare.
inline constexpr int kRowFull = 4;
inline constexpr int kMaxRow = 8;
// The table's stake: every payment is a multiple of it.
inline constexpr int kBet = 2;

constexpr CardMask CardBit(Card card) { return CardMask{1} << card; }
constexpr int NumberOf(Card card) { return card / 4 + 1; }
constexpr int SuitOf(Card card) { return card % 4; }
constexpr Card CardAt(int number, int suit) { return static_cast<Card>((number - 1) * 4 + suit); }
constexpr int CountOf(CardMask cards) { return std::popcount(cards); }
// The points of a set of cards: the sum of their numbers.
int PointsOf(CardMask cards);

// Cards in a fixed order, at most N. The places past the count hold 0, so two rows of the same
// cards are the same bytes.
template <int N>
struct CardRow {
  std::array<Card, N> cards{};
  std::uint8_t count = 0;

  int size() const { return count; }
  bool empty() const { return count == 0; }
  const Card* begin() const { return cards.data(); }
  const Card* end() const { return cards.data() + count; }
  Card operator[](int i) const { return cards[static_cast<std::size_t>(i)]; }
  Card back() const { return cards[count - 1u]; }

  void Push(Card card) {
    assert(count < N && "a row holds what the rules let it");
    if (count < N) cards[count++] = card;  // a build without asserts still stays in bounds
  }
  Card Pop() {
    const Card card = cards[--count];
    cards[count] = 0;
    return card;
  }
  bool Contains(Card card) const {
    for (Card c : *this) {
      if (c == card) return true;
    }
    return false;
  }
  // Takes the card out and closes the gap, keeping the order of the rest; false when absent.
  bool Remove(Card card) {
    for (int i = 0; i < count; ++i) {
      if (cards[i] != card) continue;
      for (int j = i + 1; j < count; ++j) cards[j - 1] = cards[j];
      cards[--count] = 0;
      return true;
    }
    return false;
  }
  CardMask Mask() const {
    CardMask mask = 0;
    for (Card c : *this) mask |= CardBit(c);
    return mask;
  }
  bool operator==(const CardRow&) const = default;
};

using Hand = CardRow<kMaxHand>;
using DiscardRow = CardRow<kMaxRow>;
using Deck = CardRow<kDeckCards>;

// Melds to lay, in the order they are laid: at most three, like any arrangement of the meld
// search. None: laying nothing.
struct Arrangement {
  std::array<CardMask, 3> melds{};
  std::uint8_t count = 0;

  CardMask Cards() const { return melds[0] | melds[1] | melds[2]; }
  bool operator==(const Arrangement&) const = default;
};

// The same melds, in any order.
bool SameMelds(const Arrangement& a, const Arrangement& b);

struct SeatState {
  Hand hand;                                // eaten cards included, until they are laid in a meld
  CardMask eaten = 0;                       // eaten and not yet laid (the table's list_eat)
  DiscardRow out;                           // discards, as they lie on the table
  std::array<CardMask, kMaxMelds> melds{};  // laid, in the order laid; sent cards join them
  std::uint8_t meld_count = 0;
  std::uint8_t eats = 0;  // cards eaten this deal; never decreases within it
  int chips = 0;
  // What the table has shown of this seat's choices, which a searching seat reads its hidden
  // hand from (search/determinize.h): every card it discarded this deal, wherever the card lies
  // now, and every discard it was offered and drew past instead of eating.
  CardMask discarded = 0;
  CardMask passed = 0;

  // Cards in this seat's melds, the ones others sent onto them included.
  int LaidCards() const;
  bool operator==(const SeatState&) const = default;
};

// The step of the turn that waits for a decision of the current seat.
enum class Step : std::uint8_t {
  kTake,     // draw the deck's top or eat the previous seat's last discard
  kDiscard,  // discard a card of the hand
  kLayDown,  // lay melds down (or nothing): the seat's discard row holds four cards
  kSend,     // send cards onto laid melds, one at a time, until the seat ends the step
  kOver,     // the deal has ended: no seat decides anything
};

struct DealState {
  std::array<SeatState, kSeatCount> seats{};
  Deck deck{};  // back() is the top
  std::uint8_t host = 0;
  std::uint8_t current = 0;
  std::uint8_t first_to_lay = 0;  // người hạ đầu: the host, moved on by one at every eat
  Step step = Step::kTake;
  Card taken = kNoCard;    // the card the current seat drew or ate this turn
  bool send_cards = true;  // the send option (gửi bài)
  // Once over: how the deal was won (NONE: the deck ran out) and by whom (-1 for none).
  LoaiU win = LoaiU::NONE;
  std::int8_t winner = -1;

  bool over() const { return step == Step::kOver; }
  SeatState& Current() { return seats[current]; }
  const SeatState& Current() const { return seats[current]; }
  static constexpr int Next(int seat) { return (seat + 1) % kSeatCount; }
  static constexpr int Previous(int seat) { return (seat + kSeatCount - 1) % kSeatCount; }
  bool operator==(const DealState&) const = default;
};

static_assert(std::is_trivially_copyable_v<DealState>, "a state copies as plain memory");

}  // namespace phom::search
