// How many cards each hand, each discard row and the deck may hold at the stored step of a deal
// in play: a saved deal can hold together card by card (every card in one place) and still be
// one that no game reaches, such as a hand of fifteen cards or a draw step with an empty deck.
//
// The counts follow from the order of play. The host is dealt ten cards and the others nine,
// fifteen stay in the deck, and the host opens by discarding. Every later turn takes one card
// (a draw from the deck or an eat of the last discard) and discards one; the fourth discard is
// followed by the lay-down, and a seat that laid melds may send cards onto melds on the table.
// So, at every step:
//   - A seat that has laid no meld holds nine cards, ten when it is the seat whose turn it is
//     and holds its take (or the host's tenth) before discarding. Laying and sending only take
//     cards out of the hand: with k melds laid it holds at most three cards fewer per meld.
//   - A hand is empty only right after the lay-down or the sends that emptied it, which win the
//     deal when it goes on.
//   - The deck and the discard rows hold sixteen cards between them once the seat whose turn it
//     is has discarded or before it takes (a draw leaves the deck, an eat leaves a row), fifteen
//     while it holds its take. A draw step always has a card to draw: the deal ends as soon as
//     the deck is empty.
//   - An eat moves the first-to-lay-down seat on, and that seat gives its last discard to the
//     seat that lost one. So in the order of play from the first-to-lay-down seat the rows count
//     m + 1 up to the seat whose turn it is and m from there (the seat itself counted with the
//     m + 1 once it has discarded): never more than four discards, and four before a send.
//   - A hand keeps at most three eaten cards: each must go into a meld of its own, and ten
//     cards make at most three melds.
// An ended deal is not judged: it is never resumed, and its winner's lay-down may have emptied
// a hand at any step.
#pragma once

#include <string>
#include <vector>

#include "save/saved_deal.h"

namespace phom {

// Appends a problem sentence, naming the key and the count, for each count of `deal` that its
// step does not allow. `deal` holds together otherwise: its states, seats and lists are all read.
void CheckDealCounts(const SavedDeal& deal, std::vector<std::string>& problems);

}  // namespace phom
