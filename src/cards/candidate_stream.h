// The candidate arrangements of a hand, produced one by one in discovery order without building
// any list: single melds by size, then the two-meld steps of the hand's size, then the three-meld
// step. A visitor sees each candidate as meld ids in stored order and may stop the walk.
//
// The order reproduces the combination generator exactly. A two-meld step P(k, m) pairs each
// k-card group B with each m-card group C of the other cards, both in lex order, and keeps the
// first occurrence of each set of melds:
//   - B and C both melds: the pair (B, C); for k == m the pair (C, B) met later is a repeat.
//   - B a meld, C not: B alone, placed at the first C of B's rest that is not a meld.
//   - B not a meld, C a meld: C alone, placed at the first such B.
// Every one-meld candidate of a step repeats a single-meld candidate listed earlier, so a caller
// that only cares about the first best candidate may skip them (Repeats::kSkip).
#pragma once

#include "cards/hand_melds.h"

namespace phom::meld_search {

struct Candidate {
  std::array<std::uint8_t, 3> meld{};  // meld ids in stored order
  int count = 0;
  // For a three-meld candidate: the two-meld candidate it grew from, counted in list order among
  // the two-meld candidates. -1 otherwise.
  int grown_from = -1;
};

enum class Repeats { kAll, kSkip };

template <typename Visit>  // bool visit(const Candidate&): false ends the walk
class CandidateStream {
 public:
  CandidateStream(const HandMelds& hand, Repeats repeats, Visit& visit)
      : hand_(hand), repeats_(repeats), visit_(visit) {}

  void Run() {
    const int n = hand_.CardCount();
    for (int size = 3; size <= n; ++size) {
      if (hand_.FirstOfSize(size) == hand_.EndOfSize(size)) break;
      for (int id = hand_.FirstOfSize(size); id < hand_.EndOfSize(size); ++id) {
        if (!Emit({{static_cast<std::uint8_t>(id)}, 1})) return;
      }
    }
    // The step table per hand size, steps A..H being P(3,3), P(3,4), P(3,5), P(3,6), P(4,4),
    // P(4,5), P(4,6), P(5,5): a failed A ends the search; a failed B, E or F goes straight to the
    // three-meld step, which below nine cards is the end.
    switch (n) {
      case 6:
        Step(3, 3);
        return;
      case 7:
        if (Step(3, 3)) Step(3, 4);
        return;
      case 8:
        if (Step(3, 3) && Step(3, 4)) {
          Step(3, 5);
          Step(4, 4);
        }
        return;
      case 9:
        if (!Step(3, 3)) return;
        if (Step(3, 4)) {
          if (Step(3, 5)) Step(3, 6);
          if (Step(4, 4)) Step(4, 5);
        }
        ThreeMelds();
        return;
      case 10:
        if (!Step(3, 3)) return;
        if (Step(3, 4)) {
          if (Step(3, 5)) Step(3, 6);
          if (Step(4, 4) && Step(4, 5)) {
            Step(4, 6);
            Step(5, 5);
          }
        }
        ThreeMelds();
        return;
      default:
        return;
    }
  }

 private:
  bool Emit(const Candidate& candidate) {
    if (!stopped_ && !visit_(candidate)) stopped_ = true;
    return !stopped_;
  }

  Mask MeldMask(int id) const { return hand_.MeldMask(id); }

  // A step's list joins the candidates when it holds a two-meld candidate.
  bool Step(int k, int m) {
    if (stopped_ || !HasPair(k, m)) return false;
    succeeded_[succeeded_count_++] = {k, m};
    if (repeats_ == Repeats::kAll) {
      StepWithRepeats(k, m);
    } else {
      Pairs(k, m, [this](int first, int second) {
        return Emit({{static_cast<std::uint8_t>(first), static_cast<std::uint8_t>(second)}, 2});
      });
    }
    return true;
  }

  bool HasPair(int k, int m) const {
    for (int b = hand_.FirstOfSize(k); b < hand_.EndOfSize(k); ++b) {
      for (int c = hand_.FirstOfSize(m); c < hand_.EndOfSize(m); ++c) {
        if ((MeldMask(b) & MeldMask(c)) == 0) return true;
      }
    }
    return false;
  }

  // The two-meld candidates of P(k, m) in list order, each as (first, second) in stored order:
  // the shape test swaps the first one of the list so that its larger meld leads.
  template <typename F>  // bool f(int first, int second): false ends the walk
  void Pairs(int k, int m, F f) const {
    bool first_of_list = true;
    for (int b = hand_.FirstOfSize(k); b < hand_.EndOfSize(k); ++b) {
      for (int c = k == m ? b + 1 : hand_.FirstOfSize(m); c < hand_.EndOfSize(m); ++c) {
        if (MeldMask(b) & MeldMask(c)) continue;
        const bool swap = first_of_list && k < m;
        first_of_list = false;
        if (!(swap ? f(c, b) : f(b, c))) return;
      }
    }
  }

  // The whole list of P(k, m), one-meld candidates included.
  void StepWithRepeats(int k, int m) {
    const int n = hand_.CardCount();
    const Mask all = hand_.AllCards();
    MeldSet listed = 0;
    // m-melds that some k-group outside them, not itself a meld, will list on their own.
    MeldSet pending = 0;
    for (int c = hand_.FirstOfSize(m); c < hand_.EndOfSize(m); ++c) {
      int melds_outside = 0;
      for (int b = hand_.FirstOfSize(k); b < hand_.EndOfSize(k); ++b) {
        if ((MeldMask(b) & MeldMask(c)) == 0) ++melds_outside;
      }
      if (melds_outside < Binomial(n - m, k)) pending |= IdBit(c);
    }
    bool first_pair = true;
    const auto single = [&](int id) {
      if (listed & IdBit(id)) return true;
      listed |= IdBit(id);
      pending &= ~IdBit(id);
      return Emit({{static_cast<std::uint8_t>(id)}, 1});
    };
    const auto pair = [&](int b, int c) {
      const bool swap = first_pair && k < m;
      first_pair = false;
      const auto first = static_cast<std::uint8_t>(swap ? c : b);
      const auto second = static_cast<std::uint8_t>(swap ? b : c);
      return Emit({{first, second}, 2});
    };
    const auto group_is_meld = [&](int b) {
      const Mask lone_at = FirstNonMeld(static_cast<Mask>(all & ~MeldMask(b)), m);
      bool lone_done = lone_at == 0;
      for (int c = hand_.FirstOfSize(m); c < hand_.EndOfSize(m); ++c) {
        if (MeldMask(b) & MeldMask(c)) continue;
        if (!lone_done && LexBefore(lone_at, MeldMask(c))) {
          lone_done = true;
          if (!single(b)) return false;
        }
        if (k == m && c < b) continue;  // listed before as (c, b)
        if (!pair(b, c)) return false;
      }
      return lone_done || single(b);
    };
    const auto group_is_not_meld = [&](Mask group) {
      for (MeldSet open = pending; open != 0; open &= open - 1) {
        const int c = std::countr_zero(open);
        if ((MeldMask(c) & group) == 0 && !single(c)) return false;
      }
      return true;
    };

    int b = hand_.FirstOfSize(k);
    const int b_end = hand_.EndOfSize(k);
    // Walk every k-group while some m-meld still waits for its lone listing; after that only the
    // k-melds add anything.
    const Combinations groups = CombinationsOf(n, k);
    for (const Mask* group = groups.begin; group != groups.end && pending != 0; ++group) {
      if (b < b_end && MeldMask(b) == *group) {
        if (!group_is_meld(b++)) return;
      } else if (!group_is_not_meld(*group)) {
        return;
      }
    }
    for (; b < b_end; ++b) {
      if (!group_is_meld(b)) return;
    }
  }

  // The lex-first m-card group of `rest` that is not a meld; 0 when every one is a meld.
  Mask FirstNonMeld(Mask rest, int m) const {
    const Combinations groups = CombinationsOf(std::popcount(static_cast<unsigned>(rest)), m);
    for (const Mask* group = groups.begin; group != groups.end; ++group) {
      const Mask spread = Spread(*group, rest);
      if (!hand_.IsMeld(spread)) return spread;
    }
    return 0;
  }

  // Each two-meld candidate so far, in order, grown by every candidate of the cards it leaves:
  // single melds of three or four cards. Only the first two steps, P(3, 3) and P(3, 4), leave
  // three cards or more on a hand of ten.
  void ThreeMelds() {
    const int n = hand_.CardCount();
    const Mask all = hand_.AllCards();
    int grown_from = 0;
    for (int s = 0; s < succeeded_count_ && !stopped_; ++s) {
      const auto [k, m] = succeeded_[s];
      if (k + m + 3 > n) break;
      Pairs(k, m, [&](int first, int second) {
        const auto rest = static_cast<Mask>(all & ~(MeldMask(first) | MeldMask(second)));
        for (int size = 3; size <= std::popcount(static_cast<unsigned>(rest)); ++size) {
          bool any = false;
          for (int q = hand_.FirstOfSize(size); q < hand_.EndOfSize(size); ++q) {
            if (MeldMask(q) & ~rest) continue;
            any = true;
            const Candidate three = {
                {static_cast<std::uint8_t>(q), static_cast<std::uint8_t>(first),
                 static_cast<std::uint8_t>(second)},
                3,
                grown_from};
            if (!Emit(three)) return false;
          }
          if (!any) break;
        }
        ++grown_from;
        return true;
      });
    }
  }

  const HandMelds& hand_;
  Repeats repeats_;
  Visit& visit_;
  bool stopped_ = false;
  std::array<std::array<int, 2>, 8> succeeded_{};
  int succeeded_count_ = 0;
};

}  // namespace phom::meld_search
