/*
 * Builds random hands, and the eaten cards that go with them, as pointers into the caller's board.
 * MixedCase seeds a fresh generator from seed and index, draws a size, fills a hand in one of two
 * ways, then picks eaten cards from it. Both ways offer cards to a HandBuilder until it is full
 * and take the shuffled result. The draws of a case share one generator, so adding, removing or
 * reordering a draw changes the hands that a seed and index rebuild.
 */
#include "cards/oracle/hand_corpus.h"

#include <algorithm>
#include <array>

namespace phom::testing {
namespace {

// Plain modulo keeps the corpus identical across standard libraries (distributions are not).
int Below(std::mt19937_64& rng, int bound) { return static_cast<int>(rng() % bound); }

class HandBuilder {
 public:
  HandBuilder(const BoardModel& board, int size) : board_(board), size_(size) {}

  bool Full() const { return static_cast<int>(hand_.size()) >= size_; }

  // Ignores a card that is out of range, already taken or over the size, so callers can offer
  // cards blindly and loop until Full().
  void Add(int number, int suit) {
    if (Full() || number < 1 || number > 13) return;
    const int index = BoardModel::BoardIndex(number, suit);
    if (taken_[index]) return;
    taken_[index] = true;
    hand_.push_back(board_.listCard[index]);
  }

  // A card sharing a number or a suit (one or two apart) with a card already held.
  void AddNeighbour(std::mt19937_64& rng) {
    // An empty hand would make Below divide by zero.
    if (hand_.empty()) return;
    const CardModel* near = hand_[Below(rng, static_cast<int>(hand_.size()))];
    static constexpr std::array<int, 4> kSteps = {-2, -1, 1, 2};
    if (Below(rng, 2) == 0) {
      Add(near->number, Below(rng, CardModel::kSuitCount));
    } else {
      Add(near->number + kSteps[Below(rng, 4)], near->Suit());
    }
  }

  CardList Take(std::mt19937_64& rng) {
    std::shuffle(hand_.begin(), hand_.end(), rng);
    return std::move(hand_);
  }

 private:
  const BoardModel& board_;
  int size_;
  std::array<bool, BoardModel::kCardCount> taken_{};
  CardList hand_;
};

}  // namespace

CardList UniformHand(std::mt19937_64& rng, const BoardModel& board, int size) {
  HandBuilder builder(board, size);
  while (!builder.Full()) builder.Add(1 + Below(rng, 13), Below(rng, CardModel::kSuitCount));
  return builder.Take(rng);
}

CardList MeldRichHand(std::mt19937_64& rng, const BoardModel& board, int size) {
  HandBuilder builder(board, size);
  // A pass may add nothing, so the loop ends only if the board has at least `size` distinct cards.
  while (!builder.Full()) {
    const int pick = Below(rng, 10);
    if (pick < 4) {  // a run of three to seven cards
      const int length = 3 + Below(rng, 5);
      // Keeps the run within 13: length 7 allows starts 1 to 7, ending at 13 at most.
      const int start = 1 + Below(rng, 14 - length);
      const int suit = Below(rng, CardModel::kSuitCount);
      for (int i = 0; i < length; ++i) builder.Add(start + i, suit);
    } else if (pick < 7) {  // three or four cards of one number
      const int number = 1 + Below(rng, 13);
      const int skipped = Below(rng, 5);  // 4: keep all four suits
      for (int suit = 0; suit < CardModel::kSuitCount; ++suit) {
        if (suit != skipped) builder.Add(number, suit);
      }
    } else if (pick < 9) {
      builder.AddNeighbour(rng);
    } else {
      builder.Add(1 + Below(rng, 13), Below(rng, CardModel::kSuitCount));
    }
  }
  return builder.Take(rng);
}

CardList RandomEaten(std::mt19937_64& rng, const BoardModel& board, const CardList& hand) {
  // Out of 20 slots, 6 give no card, 7 one, 4 two, 2 three and 1 four.
  static constexpr std::array<int, 20> kCountWeights = {0, 0, 0, 0, 0, 0, 1, 1, 1, 1,
                                                        1, 1, 1, 2, 2, 2, 2, 3, 3, 4};
  CardList pool = hand;
  std::shuffle(pool.begin(), pool.end(), rng);
  const size_t count = std::min<size_t>(kCountWeights[Below(rng, 20)], pool.size());
  CardList eaten(pool.begin(), pool.begin() + static_cast<std::ptrdiff_t>(count));
  if (Below(rng, 20) == 0) {
    CardModel* outside = board.listCard[Below(rng, BoardModel::kCardCount)];
    // Comes on top of `count`; a card already in the hand is dropped, so `eaten` gains no
    // duplicate.
    if (std::find(hand.begin(), hand.end(), outside) == hand.end()) eaten.push_back(outside);
  }
  return eaten;
}

HandCase MixedCase(const BoardModel& board, std::uint64_t seed, std::uint64_t index) {
  // The unsigned product wraps harmlessly; index 0 uses the seed unchanged.
  std::mt19937_64 rng(seed ^ (index * 0x9E3779B97F4A7C15ull));
  const int size = Below(rng, 12);
  HandCase result;
  result.hand = index % 2 == 0 ? UniformHand(rng, board, size) : MeldRichHand(rng, board, size);
  result.eaten = RandomEaten(rng, board, result.hand);
  return result;
}

}  // namespace phom::testing
