/*
 * Turns a hand into bit masks and finds its melds once, when a HandMelds is built. A combination
 * table computed at compile time supplies the triples within four equal cards. The constructor
 * indexes the cards by number and by suit, collects same-number melds and then runs, and sorts
 * them into ids; points and the size index come last because both are stored by final id. IsMeld
 * judges a mask from numbers and suits alone, without consulting the ids.
 */
#include "cards/hand_melds.h"

#include <cassert>

namespace phom::meld_search {
namespace {

constexpr int kCombinationTotal = (1 << (kMaxCards + 1)) - 1;  // sum of C(n, k) for n <= 10

struct CombinationTable {
  std::array<Mask, kCombinationTotal> masks{};
  std::array<std::array<std::uint16_t, kMaxCards + 1>, kMaxCards + 1> start{};
  std::array<std::array<std::uint16_t, kMaxCards + 1>, kMaxCards + 1> count{};
};

constexpr CombinationTable MakeCombinationTable() {
  CombinationTable table;
  int next = 0;
  for (int n = 0; n <= kMaxCards; ++n) {
    for (int k = 0; k <= n; ++k) {
      table.start[n][k] = static_cast<std::uint16_t>(next);
      std::array<int, kMaxCards> index{};
      for (int i = 0; i < k; ++i) index[i] = i;
      // Steps through the k-subsets in lex order: for n = 4, k = 2 it stores 01, 02, 03, 12, 13,
      // 23. The rightmost index that can still grow moves up, and those after it restart just
      // behind it. With k = 0 one empty mask is stored and the loop ends.
      while (true) {
        Mask mask = 0;
        for (int i = 0; i < k; ++i) mask = static_cast<Mask>(mask | Bit(index[i]));
        table.masks[next++] = mask;
        int i = k - 1;
        while (i >= 0 && index[i] == n - k + i) --i;
        if (i < 0) break;
        ++index[i];
        for (int j = i + 1; j < k; ++j) index[j] = index[j - 1] + 1;
      }
      table.count[n][k] = static_cast<std::uint16_t>(next - table.start[n][k]);
    }
  }
  return table;
}

constexpr CombinationTable kCombinations = MakeCombinationTable();

constexpr int CardOrder(int number, int suit) { return number * 4 + suit; }

}  // namespace

// For k above n the table entries stay zero, so the range is empty. Neither argument is checked
// against the table's bounds.
Combinations CombinationsOf(int n, int k) {
  const Mask* first = kCombinations.masks.data() + kCombinations.start[n][k];
  return {first, first + kCombinations.count[n][k]};
}

int Binomial(int n, int k) { return k < 0 || k > n ? 0 : kCombinations.count[n][k]; }

Mask Spread(Mask compact, Mask over) {
  Mask spread = 0;
  // rest & (0u - rest) isolates the lowest set bit. With compact 101 and over 11010, the set bits
  // of over are 1, 3 and 4; the first and third are kept, giving 10010.
  for (unsigned rest = over; rest != 0 && compact != 0; rest &= rest - 1, compact >>= 1) {
    if (compact & 1) spread = static_cast<Mask>(spread | (rest & (0u - rest)));
  }
  return spread;
}

// Only a pointer to the list is kept, so the list must outlive this object and keep its order,
// since every mask refers to positions in it.
HandMelds::HandMelds(const CardList& cards)
    : cards_(&cards), card_count_(static_cast<int>(cards.size())) {
  assert(card_count_ <= kMaxCards);
  std::array<Mask, 14> by_number{};
  std::array<std::array<std::int8_t, 14>, CardModel::kSuitCount> by_suit{};
  // Position 0 is a real card, so -1 marks a number the suit lacks.
  for (auto& suit : by_suit) suit.fill(-1);
  for (int i = 0; i < card_count_; ++i) {
    number_[i] = static_cast<std::uint8_t>(cards[i]->number);
    suit_[i] = static_cast<std::uint8_t>(cards[i]->Suit());
    by_number[number_[i]] = static_cast<Mask>(by_number[number_[i]] | Bit(i));
    by_suit[suit_[i]][number_[i]] = static_cast<std::int8_t>(i);
    int j = i;
    for (; j > 0 && CardOrder(number_[ascending_[j - 1]], suit_[ascending_[j - 1]]) >
                        CardOrder(number_[i], suit_[i]);
         --j) {
      ascending_[j] = ascending_[j - 1];
    }
    ascending_[j] = static_cast<std::int8_t>(i);
  }

  int count = 0;
  std::array<Mask, kMaxMelds> found{};
  for (Mask same : by_number) {
    const int held = std::popcount(static_cast<unsigned>(same));
    if (held < 3) continue;
    // Four equal cards give five melds: the four triples here and the full group below.
    for (Combinations three = CombinationsOf(held, 3); three.begin != three.end; ++three.begin) {
      AddMeld(Spread(*three.begin, same), count, found);
    }
    if (held == 4) AddMeld(same, count, found);
  }
  for (const auto& positions : by_suit) {
    // Each low end is extended as far as the suit goes, and each length from three up is a meld:
    // ace to 5 gives 3 + 2 + 1 = 6. Starts stop at 11 because J Q K is the last run, and nothing
    // wraps from king to ace.
    for (int low = 1; low <= 11; ++low) {
      Mask run = 0;
      for (int high = low; high <= 13 && positions[high] >= 0; ++high) {
        run = static_cast<Mask>(run | Bit(positions[high]));
        if (high - low >= 2) AddMeld(run, count, found);
      }
    }
  }

  // Ids by size, then lex: insertion sort of a few dozen masks at most.
  auto before = [](Mask a, Mask b) {
    const int size_a = std::popcount(static_cast<unsigned>(a));
    const int size_b = std::popcount(static_cast<unsigned>(b));
    return size_a != size_b ? size_a < size_b : LexBefore(a, b);
  };
  for (int i = 0; i < count; ++i) {
    const Mask mask = found[i];
    int j = i;
    for (; j > 0 && before(mask, meld_mask_[j - 1]); --j) meld_mask_[j] = meld_mask_[j - 1];
    meld_mask_[j] = mask;
  }
  for (int id = 0; id < count; ++id) {
    int points = 0;
    for (unsigned rest = meld_mask_[id]; rest != 0; rest &= rest - 1) {
      points += number_[std::countr_zero(rest)];
    }
    meld_points_[id] = static_cast<std::int16_t>(points);
  }
  int id = 0;
  // Sizes with no meld get the id where the next larger size starts, so their range is empty. With
  // melds of sizes 3, 3 and 4, entry 3 is 0, entry 4 is 2 and the later ones are 3. The extra last
  // entry lets EndOfSize work for a ten-card meld.
  for (int size = 0; size <= kMaxCards + 1; ++size) {
    while (id < count && MeldSize(id) < size) ++id;
    first_of_size_[size] = static_cast<std::uint8_t>(id);
  }
}

void HandMelds::AddMeld(Mask mask, int& count, std::array<Mask, kMaxMelds>& found) const {
  assert(count < kMaxMelds);
  found[count++] = mask;
}

int HandMelds::PositionOf(const CardModel* card) const {
  for (int i = 0; i < card_count_; ++i) {
    if ((*cards_)[i] == card) return i;
  }
  return -1;
}

bool HandMelds::IsMeld(Mask mask) const {
  unsigned numbers = 0;
  unsigned suits = 0;
  for (unsigned rest = mask; rest != 0; rest &= rest - 1) {
    const int position = std::countr_zero(rest);
    numbers |= 1u << number_[position];
    suits |= 1u << suit_[position];
  }
  const int size = std::popcount(static_cast<unsigned>(mask));
  if (size < 3) return false;
  if (std::popcount(numbers) == 1) return size <= 4;
  if (std::popcount(suits) != 1 || std::popcount(numbers) != size) return false;
  // Shifted to start at bit 0, consecutive numbers form a solid block of ones, which shares no bit
  // with itself plus one. 5 6 7 gives 111 & 1000 = 0, while 5 6 8 gives 1011 & 1100 = 1000, so the
  // gap is rejected.
  const unsigned from_lowest = numbers >> std::countr_zero(numbers);
  return (from_lowest & (from_lowest + 1)) == 0;
}

}  // namespace phom::meld_search
