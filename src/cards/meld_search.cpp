// The meld search over card masks (cards/hand_melds.h) and the candidate stream
// (cards/candidate_stream.h). Only TimTatCaListPhom builds every candidate as a PhomModel; the
// choosers and the eating test walk the stream and build the one answer at the end.
//
// Hands are distinct cards of one deck. A hand that repeats a card, or holds a card that is not
// a deck card, has no candidates.
#include "cards/meld_search.h"

#include "cards/board_model.h"
#include "cards/candidate_stream.h"

namespace phom {
namespace {

using meld_search::Candidate;
using meld_search::CandidateStream;
using meld_search::HandMelds;
using meld_search::Mask;
using meld_search::Repeats;

bool SearchableHand(const CardList& cards) {
  if (cards.size() < 3 || cards.size() > meld_search::kMaxCards) return false;
  std::uint64_t seen = 0;
  for (const CardModel* card : cards) {
    if (card->number < 1 || card->number > 13 || card->Suit() < 0 ||
        card->Suit() >= CardModel::kSuitCount) {
      return false;
    }
    const std::uint64_t bit = std::uint64_t{1}
                              << BoardModel::BoardIndex(card->number, card->Suit());
    if (seen & bit) return false;
    seen |= bit;
  }
  return true;
}

CardListPtr SortedMeld(const HandMelds& hand, int id) {
  CardList cards;
  cards.reserve(hand.MeldSize(id));
  for (int i = 0; i < hand.CardCount(); ++i) {
    const int position = hand.Ascending()[i];
    if (hand.MeldMask(id) & meld_search::Bit(position)) cards.push_back(hand.CardAt(position));
  }
  return MakeCardList(std::move(cards));
}

PhomModel BuildCandidate(const HandMelds& hand, const Candidate& candidate) {
  PhomModel phom;
  for (int i = 0; i < candidate.count; ++i) phom.AddPhom(SortedMeld(hand, candidate.meld[i]));
  return phom;
}

// Builds the whole list. A three-meld candidate keeps the very meld lists of the two-meld
// candidate it grew from.
class CollectCandidates {
 public:
  CollectCandidates(const HandMelds& hand, CandidateList& out) : hand_(hand), out_(out) {}

  bool operator()(const Candidate& candidate) {
    if (candidate.grown_from >= 0) {
      const PhomModel& two = out_[two_meld_at_[candidate.grown_from]];
      PhomModel three;
      three.AddPhom(SortedMeld(hand_, candidate.meld[0]));
      three.AddPhom(two.list_phom[0]);
      three.AddPhom(two.list_phom[1]);
      out_.push_back(std::move(three));
      return true;
    }
    if (candidate.count == 2) two_meld_at_.push_back(out_.size());
    out_.push_back(BuildCandidate(hand_, candidate));
    return true;
  }

 private:
  const HandMelds& hand_;
  CandidateList& out_;
  std::vector<size_t> two_meld_at_;
};

// The eaten cards as hand positions. Impossible when one is not in the hand or is named twice:
// then no meld can take it (or its second naming), and every candidate fails.
struct EatenCards {
  Mask mask = 0;
  bool possible = true;
};

EatenCards LocateEaten(const HandMelds& hand, const CardList& list_eat) {
  EatenCards eaten;
  for (const CardModel* card : list_eat) {
    const int position = hand.PositionOf(card);
    if (position < 0 || (eaten.mask & meld_search::Bit(position))) return {0, false};
    eaten.mask = static_cast<Mask>(eaten.mask | meld_search::Bit(position));
  }
  // A candidate has three melds at most, each able to take one eaten card.
  if (std::popcount(static_cast<unsigned>(eaten.mask)) > 3) eaten.possible = false;
  return eaten;
}

// The melds of a candidate are disjoint, so the greedy matching succeeds exactly when every eaten
// card lies in some meld and no meld holds two.
bool HoldsEatenApart(const HandMelds& hand, const Candidate& candidate, Mask eaten) {
  unsigned covered = 0;
  for (int i = 0; i < candidate.count; ++i) {
    const unsigned in_meld = hand.MeldMask(candidate.meld[i]) & eaten;
    if (in_meld & (in_meld - 1)) return false;
    covered |= in_meld;
  }
  return covered == eaten;
}

enum class Measure { kPoints, kCards };

class FirstBest {
 public:
  FirstBest(const HandMelds& hand, Mask eaten, Measure measure)
      : hand_(hand), eaten_(eaten), measure_(measure) {}

  bool operator()(const Candidate& candidate) {
    if (!HoldsEatenApart(hand_, candidate, eaten_)) return true;
    int score = 0;
    for (int i = 0; i < candidate.count; ++i) {
      const int id = candidate.meld[i];
      score += measure_ == Measure::kPoints ? hand_.MeldPoints(id) : hand_.MeldSize(id);
    }
    if (score > best_score_) {  // an equal later candidate never replaces the first
      best_score_ = score;
      best_ = candidate;
    }
    return true;
  }

  bool Found() const { return best_score_ > 0; }
  const Candidate& Best() const { return best_; }

 private:
  const HandMelds& hand_;
  Mask eaten_;
  Measure measure_;
  int best_score_ = 0;
  Candidate best_;
};

class AnyPassing {
 public:
  AnyPassing(const HandMelds& hand, Mask eaten) : hand_(hand), eaten_(eaten) {}

  bool operator()(const Candidate& candidate) {
    found_ = HoldsEatenApart(hand_, candidate, eaten_);
    return !found_;
  }

  bool Found() const { return found_; }

 private:
  const HandMelds& hand_;
  Mask eaten_;
  bool found_ = false;
};

std::optional<PhomModel> ChooseFirstBest(const CardList& list_hold, const CardList& list_eated,
                                         Measure measure) {
  if (!SearchableHand(list_hold)) return std::nullopt;
  const HandMelds hand(list_hold);
  const EatenCards eaten = LocateEaten(hand, list_eated);
  if (!eaten.possible) return std::nullopt;
  FirstBest best(hand, eaten.mask, measure);
  CandidateStream(hand, Repeats::kSkip, best).Run();
  if (!best.Found()) return std::nullopt;
  return BuildCandidate(hand, best.Best());
}

// Greedy, in meld order: each meld takes the first eaten card it holds that no earlier meld took.
// `taken` is scratch of the eaten list's size.
bool MatchEatenGreedily(const PhomModel& phom, const CardList& list_eat, std::vector<bool>& taken) {
  if (phom.list_phom.size() < list_eat.size()) return false;
  taken.assign(list_eat.size(), false);
  size_t matched = 0;
  for (const CardListPtr& meld : phom.list_phom) {
    for (size_t j = 0; j < list_eat.size(); ++j) {
      if (!taken[j] && Contains(*meld, list_eat[j])) {
        taken[j] = true;
        ++matched;
        break;
      }
    }
  }
  return matched == list_eat.size();
}

}  // namespace

CandidateList TimTatCaListPhom(const CardList& list_kiem_tra) {
  CandidateList candidates;
  if (!SearchableHand(list_kiem_tra)) return candidates;
  const HandMelds hand(list_kiem_tra);
  CollectCandidates collect(hand, candidates);
  CandidateStream(hand, Repeats::kAll, collect).Run();
  return candidates;
}

void LocPhomHopLeTuListEat(CandidateList& list_phom, const CardList& list_eat) {
  std::vector<bool> taken;
  std::erase_if(list_phom,
                [&](const PhomModel& phom) { return !MatchEatenGreedily(phom, list_eat, taken); });
}

bool CheckPhomHopLeTuListEat(const PhomModel& phom, const CardList& list_eat) {
  std::vector<bool> taken;
  return MatchEatenGreedily(phom, list_eat, taken);
}

bool ExistsPhomHopLeTuListEat(const CardList& list_hold, const CardList& list_eat) {
  if (!SearchableHand(list_hold)) return false;
  const HandMelds hand(list_hold);
  const EatenCards eaten = LocateEaten(hand, list_eat);
  if (!eaten.possible) return false;
  AnyPassing any(hand, eaten.mask);
  CandidateStream(hand, Repeats::kSkip, any).Run();
  return any.Found();
}

std::optional<PhomModel> TimPhomToiUu(const CardList& list_hold, const CardList& list_eated) {
  return ChooseFirstBest(list_hold, list_eated, Measure::kPoints);
}

std::optional<PhomModel> TimPhomNhieuLa(const CardList& list_hold, const CardList& list_eated) {
  return ChooseFirstBest(list_hold, list_eated, Measure::kCards);
}

}  // namespace phom
