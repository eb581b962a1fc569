// Dealing the cards a seat cannot see back into their places at random, consistently with what
// the seat has seen (a determinization): a full deal a search can play out as if it were true.
//
// What the view proves is always kept: the unseen cards fill exactly the hidden places, and
// every eaten card still in a hand gets two partners with which it makes a meld of its own (the
// rule let that seat eat it only so), which the rest of the hand must not take away. Beyond that,
// a plain determinization is as likely to deal any card anywhere. With inference it weighs what
// the opponents' choices suggest: a seat that discarded a card, or drew past one it was offered,
// seldom holds the cards that would have made a meld or a partial meld with it; so each such card
// weighs less in that seat's hand than in the deck.
//
// Conventions: a Determinizer is built once per decision (it works out the weights) and then
// samples as often as the search asks; its only randomness is the caller's generator.
#pragma once

#include <array>
#include <cstdint>

#include "search/deal_state.h"
#include "search/info_view.h"
#include "search/rng.h"

namespace phom::search {

enum class Inference : std::uint8_t { kNone, kWeighted };

class Determinizer {
 public:
  Determinizer(const InfoView& view, Inference inference);

  // A full deal consistent with the view. Every card the view knows stays where it is; the
  // hidden cards of another hand come before its eaten ones, in random order, and the deck is
  // shuffled. A view that no deal fits (a hand-made one) still gets its cards dealt, partners or
  // not.
  DealState Sample(Rng& rng) const;

  // How much more or less likely an unseen card is in that seat's hand than in the deck: 1 for
  // a plain determinization.
  double Weight(Card card, int seat) const { return weights_[card][seat]; }

 private:
  bool TrySample(int attempt, Rng& rng, DealState& out) const;
  // Partners for each of the seat's eaten cards among the free cards, by the seat's weights or
  // evenly; none when they cannot all be found.
  CardMask PickPartners(CardMask eaten, CardMask free, int seat, bool weighted, Rng& rng) const;

  InfoView view_;
  std::array<std::array<double, kSeatCount>, kCards> weights_{};
};

}  // namespace phom::search
