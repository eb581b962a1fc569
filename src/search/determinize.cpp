#include "search/determinize.h"

#include <bit>
#include <span>

#include "search/card_rules.h"

namespace phom::search {
namespace {

// A sample that gives some eaten card no meld is drawn again; a view that no deal fits gives up
// after this many.
constexpr int kTries = 32;

// How much a discard, or a discard drawn past, makes the cards around it less likely in that
// seat's hand. A seat throws the card its hand does least with, and the rules let it eat any card
// that makes a meld, so a pass says more about the card's own number than a discard does; a card
// two away in the suit could only have made a partial run.
constexpr double kDiscardedSameNumber = 0.35;
constexpr double kDiscardedNearInSuit = 0.5;
constexpr double kPassedSameNumber = 0.25;
constexpr double kPassedNearInSuit = 0.45;

bool SameNumber(Card a, Card b) { return NumberOf(a) == NumberOf(b); }
bool NearInSuit(Card a, Card b) {
  const int apart = NumberOf(a) - NumberOf(b);
  return SuitOf(a) == SuitOf(b) && apart != 0 && apart >= -2 && apart <= 2;
}

double WeightNear(Card card, CardMask shown, double same_number, double near_in_suit) {
  double weight = 1;
  for (; shown != 0; shown &= shown - 1) {
    const Card other = static_cast<Card>(std::countr_zero(shown));
    if (SameNumber(card, other)) weight *= same_number;
    if (NearInSuit(card, other)) weight *= near_in_suit;
  }
  return weight;
}

// The pairs of cards that make a three-card meld with `card`: two of its number, or its
// neighbours in a run.
int PartnerPairs(Card card, std::array<std::array<Card, 2>, 6>& out) {
  int count = 0;
  const int number = NumberOf(card);
  const int suit = SuitOf(card);
  for (int a = 0; a < 4; ++a) {
    for (int b = a + 1; b < 4; ++b) {
      if (a != suit && b != suit) out[count++] = {CardAt(number, a), CardAt(number, b)};
    }
  }
  for (int low = number - 2; low <= number; ++low) {
    if (low < 1 || low + 2 > 13) continue;
    std::array<Card, 2> pair{};
    int k = 0;
    for (int n = low; n <= low + 2; ++n) {
      if (n != number) pair[k++] = CardAt(n, suit);
    }
    out[count++] = pair;
  }
  return count;
}

// A span, not the array: GCC 12 at -O3 confuses the two arrays' sizes when both are inlined
// into one caller and reports indexes past the smaller one.
void Shuffle(std::span<Card> items, Rng& rng) {
  for (int top = static_cast<int>(items.size()) - 1; top >= 1; --top) {
    std::swap(items[static_cast<std::size_t>(top)],
              items[static_cast<std::size_t>(rng.Below(top + 1))]);
  }
}

}  // namespace

Determinizer::Determinizer(const InfoView& view, Inference inference) : view_(view) {
  for (auto& row : weights_) row.fill(1);
  if (inference == Inference::kNone) return;
  for (int seat = 0; seat < kSeatCount; ++seat) {
    if (seat == view.seat) continue;
    const SeatState& shown = view.known.seats[seat];
    for (CardMask rest = view.unseen; rest != 0; rest &= rest - 1) {
      const Card card = static_cast<Card>(std::countr_zero(rest));
      weights_[card][seat] =
          WeightNear(card, shown.discarded, kDiscardedSameNumber, kDiscardedNearInSuit) *
          WeightNear(card, shown.passed, kPassedSameNumber, kPassedNearInSuit);
    }
  }
}

CardMask Determinizer::PickPartners(CardMask eaten, CardMask free, int seat, bool weighted,
                                    Rng& rng) const {
  // Each eaten card's open pairs; a seat has eaten three cards at most, so the sets of pairs,
  // one per eaten card, number 6 * 6 * 6 at most.
  std::array<std::array<std::array<Card, 2>, 6>, 3> pairs{};
  std::array<int, 3> counts{};
  int cards = 0;
  for (CardMask rest = eaten; rest != 0 && cards < 3; rest &= rest - 1, ++cards) {
    std::array<std::array<Card, 2>, 6> all{};
    const int count = PartnerPairs(static_cast<Card>(std::countr_zero(rest)), all);
    for (int k = 0; k < count; ++k) {
      if ((free & CardBit(all[k][0])) && (free & CardBit(all[k][1]))) {
        pairs[cards][counts[cards]++] = all[k];
      }
    }
  }
  std::array<CardMask, 216> choices{};
  std::array<double, 216> weight{};
  int choice_count = 0;
  double total = 0;
  const auto add = [&](auto&& self, int card, CardMask taken, double w) -> void {
    // `cards` is at most the arrays' length; saying so in the test lets the optimiser see the
    // recursion never indexes past them.
    if (card >= cards || card >= static_cast<int>(pairs.size())) {
      choices[choice_count] = taken;
      weight[choice_count++] = w;
      total += w;
      return;
    }
    for (int k = 0; k < counts[card]; ++k) {
      const CardMask pair = CardBit(pairs[card][k][0]) | CardBit(pairs[card][k][1]);
      if (pair & taken) continue;
      const double pair_weight =
          weighted ? Weight(pairs[card][k][0], seat) * Weight(pairs[card][k][1], seat) : 1.0;
      self(self, card + 1, taken | pair, w * pair_weight);
    }
  };
  add(add, 0, 0, 1.0);
  if (choice_count == 0) return 0;
  double pick = rng.Unit() * total;
  int chosen = 0;
  while (chosen < choice_count - 1 && (pick -= weight[chosen]) >= 0) ++chosen;
  return choices[chosen];
}

DealState Determinizer::Sample(Rng& rng) const {
  DealState state;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    if (TrySample(attempt, rng, state)) break;
  }
  return state;
}

bool Determinizer::TrySample(int attempt, Rng& rng, DealState& out) const {
  constexpr int kDeck = kSeatCount;  // the deck as a fifth place
  std::array<int, kSeatCount + 1> room{};
  for (int i = 0; i < kSeatCount; ++i) room[i] = view_.hidden[i];
  room[kDeck] = view_.deck_count;
  std::array<CardRow<kMaxHand>, kSeatCount> dealt{};
  CardMask free = view_.unseen;

  // Partners first: the eaten cards of each hand get pairs that make a meld with each, apart
  // from one another, drawn as likely as the seat's weights make the pairs together. When two
  // seats' eaten cards need the same cards, the seat served first may leave the other none: so
  // each attempt begins at another seat, and the later attempts draw the pairs evenly, lest the
  // weights keep choosing the pair that blocks.
  for (int k = 0; k < kSeatCount; ++k) {
    const int seat = (attempt + k) % kSeatCount;
    const CardMask eaten = view_.known.seats[seat].eaten;
    if (eaten == 0 || room[seat] < 2 * CountOf(eaten)) continue;
    const CardMask partners = PickPartners(eaten, free, seat, attempt < kTries / 2, rng);
    for (CardMask rest = partners; rest != 0; rest &= rest - 1) {
      dealt[seat].Push(static_cast<Card>(std::countr_zero(rest)));
    }
    free &= ~partners;
    room[seat] -= CountOf(partners);
  }

  // The rest, in random order, each to a place drawn by its room left times the card's weight
  // there: the room always adds up to the cards left, so every place fills exactly.
  std::array<Card, kCards> rest{};
  int count = 0;
  for (CardMask cards = free; cards != 0; cards &= cards - 1) {
    rest[count++] = static_cast<Card>(std::countr_zero(cards));
  }
  Shuffle(std::span(rest).first(static_cast<std::size_t>(count)), rng);
  out = view_.known;
  for (int k = 0; k < count; ++k) {
    const Card card = rest[k];
    std::array<double, kSeatCount + 1> chance{};
    double total = 0;
    for (int place = 0; place <= kDeck; ++place) {
      chance[place] = room[place] * (place == kDeck ? 1.0 : Weight(card, place));
      total += chance[place];
    }
    double pick = rng.Unit() * total;
    int place = 0;
    while (place < kDeck && (pick -= chance[place]) >= 0) ++place;
    while (room[place] == 0) --place;  // rounding past the last place with room
    --room[place];
    if (place == kDeck) {
      out.deck.Push(card);
    } else {
      dealt[place].Push(card);
    }
  }

  bool holds = true;
  for (int seat = 0; seat < kSeatCount; ++seat) {
    if (seat == view_.seat) continue;
    CardRow<kMaxHand>& hidden = dealt[seat];
    std::array<Card, kMaxHand> order = hidden.cards;
    Shuffle(std::span(order).first(static_cast<std::size_t>(hidden.size())), rng);
    Hand& hand = out.seats[seat].hand;
    const Hand shown = hand;
    hand = {};
    for (int k = 0; k < hidden.size(); ++k) hand.Push(order[k]);
    for (Card card : shown) hand.Push(card);
    holds = holds && HoldsEatenInMelds(out.seats[seat]);
  }
  return holds;
}

}  // namespace phom::search
