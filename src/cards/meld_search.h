// The meld arrangement search: which melds a hand lays, whether a card may be eaten, whether a
// discard is allowed, whether a hand wins, how the player's hand is sorted.
//
// The search is not exhaustive: it tries a fixed list of meld-size shapes per hand size in a fixed
// order, and the choosers take the first best candidate, so the candidate order decides which
// arrangement a seat lays. Every function here returns exactly what the literal formulation of the
// rules returns (the test oracle in tests/cards/oracle), candidate for candidate and meld for meld,
// but works on bit masks of hand positions with scratch local to the call, so searches may run
// concurrently.
//
// A hand is distinct cards of the deck. A hand that repeats a card (or holds an object that is
// no deck card) has no candidates; checked input never gets here with one.
#pragma once

#include <optional>
#include <vector>

#include "cards/phom_model.h"

namespace phom {

using CandidateList = std::vector<PhomModel>;

// Every candidate arrangement of 3 to 10 cards, in discovery order; empty for any other count.
// Each meld is sorted ascending; meld order within a candidate is the order of formation, except
// where the shape test put the larger meld of a two-meld candidate first.
CandidateList TimTatCaListPhom(const CardList& list_kiem_tra);

// Removes, in place and keeping the order of the rest, every candidate that does not hold each
// eaten card in a meld of its own.
void LocPhomHopLeTuListEat(CandidateList& list_phom, const CardList& list_eat);
// Whether the arrangement holds each eaten card in a meld of its own (hợp lệ: allowed).
bool CheckPhomHopLeTuListEat(const PhomModel& phom, const CardList& list_eat);

// Whether some candidate of the hand passes the eaten-card filter: the eating rule's real test.
// Same answer as filtering TimTatCaListPhom(list_hold), but may stop at the first passing
// candidate.
bool ExistsPhomHopLeTuListEat(const CardList& list_hold, const CardList& list_eat);

// The first candidate (after the eaten-card filter) with the most points (the best melds, tối ưu).
std::optional<PhomModel> TimPhomToiUu(const CardList& list_hold, const CardList& list_eated);
// The first candidate (after the eaten-card filter) with the most cards (nhiều lá).
std::optional<PhomModel> TimPhomNhieuLa(const CardList& list_hold, const CardList& list_eated);

}  // namespace phom
