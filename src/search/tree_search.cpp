#include "search/tree_search.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "search/apply.h"
#include "search/playout.h"

namespace phom::search {
namespace {

constexpr int kNone = -1;

struct Node {
  Move move{};
  int first_child = kNone;
  int next_sibling = kNone;
  int visits = 0;
  int available = 0;  // iterations that reached the parent with this move legal
  double total = 0;   // the chip results, scaled
};

bool SameMove(const Move& a, const Move& b) {
  if (a.kind == MoveKind::kLay && b.kind == MoveKind::kLay) return SameMelds(a.lay, b.lay);
  return a == b;
}

// The tree below the root moves: one node per decision of the seat, reached by the seat's moves
// so far.
class Tree {
 public:
  Tree(const TreeBudget& budget, int seat) : budget_(budget), seat_(seat) {
    nodes_.reserve(static_cast<std::size_t>(budget.iterations) + 1);
  }

  int AddRoot(const Move& move) {
    nodes_.push_back({.move = move, .available = 1});
    return static_cast<int>(nodes_.size()) - 1;
  }

  const Node& node(int index) const { return nodes_[index]; }

  // One iteration through root move `root`: its move on the deal, then down the tree, one new
  // node, the policy to the end, and the result counted on the way back.
  void Iterate(int root, DealState deal, Rng& rng) {
    const int before = deal.seats[seat_].chips;
    Apply(deal, nodes_[root].move);
    path_.assign(1, root);
    int node = root;
    // No widening leaves every later decision of the seat to the policy: flat Monte Carlo below
    // the root, whose means carry no noise from later moves tried on too few samples.
    bool expanded = budget_.widening <= 0;
    while (!deal.over() && !expanded) {
      if (deal.current != seat_) {
        Apply(deal, PlayoutMove(deal, budget_.policy));
        continue;
      }
      LegalMoves(deal, moves_);
      if (moves_.size() == 1) {
        // A forced move is no decision: it takes no node.
        Apply(deal, moves_.front());
        continue;
      }
      untried_.clear();
      int tried = 0;
      for (const Move& move : moves_) {
        const int child = Child(node, move);
        if (child == kNone) {
          untried_.push_back(move);
        } else {
          ++nodes_[child].available;
          ++tried;
        }
      }
      // A node tries more of its moves only as its visits grow (progressive widening), the
      // playout policy's move first: a later decision of the seat is played as the policy plays
      // it until the search has the samples to tell a better one.
      const int room = 1 + static_cast<int>(budget_.widening * std::sqrt(nodes_[node].visits));
      if (!untried_.empty() && tried < room) {
        Move move = untried_[rng.Below(static_cast<int>(untried_.size()))];
        const Move policy = PlayoutMove(deal, budget_.policy);
        for (const Move& untried : untried_) {
          if (SameMove(untried, policy)) move = untried;
        }
        node = Add(node, move);
        Apply(deal, move);
        expanded = true;
      } else {
        node = Select(node);
        Apply(deal, nodes_[node].move);
      }
      path_.push_back(node);
    }
    Playout(deal, nullptr, budget_.policy);
    const double result = (deal.seats[seat_].chips - before) / budget_.chip_scale;
    for (int visited : path_) {
      ++nodes_[visited].visits;
      nodes_[visited].total += result;
    }
  }

 private:
  int Child(int node, const Move& move) const {
    for (int child = nodes_[node].first_child; child != kNone; child = nodes_[child].next_sibling) {
      if (SameMove(nodes_[child].move, move)) return child;
    }
    return kNone;
  }

  int Add(int parent, const Move& move) {
    const int child = static_cast<int>(nodes_.size());
    nodes_.push_back({.move = move, .next_sibling = nodes_[parent].first_child, .available = 1});
    nodes_[parent].first_child = child;
    return child;
  }

  // UCB1 over the children legal in this deal (each counted available just before), judged
  // against the times each was available.
  int Select(int node) const {
    int best = kNone;
    double best_score = 0;
    for (int child = nodes_[node].first_child; child != kNone; child = nodes_[child].next_sibling) {
      const Node& n = nodes_[child];
      if (!IsAvailableNow(n)) continue;
      const double score =
          n.total / n.visits + budget_.exploration * std::sqrt(std::log(n.available) / n.visits);
      if (best == kNone || score > best_score) {
        best = child;
        best_score = score;
      }
    }
    return best;
  }

  bool IsAvailableNow(const Node& n) const {
    for (const Move& move : moves_) {
      if (SameMove(move, n.move)) return true;
    }
    return false;
  }

  const TreeBudget& budget_;
  const int seat_;
  std::vector<Node> nodes_;
  std::vector<int> path_;
  MoveList moves_;
  MoveList untried_;
};

}  // namespace

Decision TreeDecision(const InfoView& view, Rng& rng, const TreeBudget& budget) {
  assert(view.known.current == view.seat && !view.known.over());
  MoveList moves;
  LegalMoves(AnyFilling(view), moves);
  if (moves.size() == 1) return {moves.front()};
  const Determinizer determinizer(view, budget.inference);
  Tree tree(budget, view.seat);
  std::vector<int> active;
  for (const Move& move : moves) active.push_back(tree.AddRoot(move));
  const auto mean = [&tree](int root) { return tree.node(root).total / tree.node(root).visits; };
  // Successive halving: the budget is cut into one phase per halving; in each, every move still
  // in plays each of the phase's deals, and the better half goes on.
  const int phases = static_cast<int>(std::ceil(std::log2(static_cast<double>(moves.size()))));
  for (int phase = 0; phase < phases && active.size() > 1; ++phase) {
    const int deals = std::max(1, budget.iterations / phases / static_cast<int>(active.size()));
    for (int d = 0; d < deals; ++d) {
      const DealState deal = determinizer.Sample(rng);
      for (int root : active) tree.Iterate(root, deal, rng);
    }
    // The better half, the earlier of equals first; the moves that go on have played the same
    // deals, so their means compare sample for sample.
    std::stable_sort(active.begin(), active.end(), [&](int a, int b) { return mean(a) > mean(b); });
    active.resize((active.size() + 1) / 2);
  }
  const Node& best = tree.node(active.front());
  return {best.move, best.total / best.visits * budget.chip_scale, best.visits};
}

}  // namespace phom::search
