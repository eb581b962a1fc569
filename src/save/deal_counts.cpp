// The counts of a saved deal in play, judged against its step and its order of play.
#include "save/deal_counts.h"

#include <cstddef>
#include <string>

#include "match/game_model.h"
#include "save/save_keys.h"

namespace phom {
namespace {

using GameState = GameModel::GameState;
using TurnState = GameModel::TurnState;

constexpr int kHand = 9;           // a seat's hand between its turns, before laying down
constexpr int kHandWithTake = 10;  // the seat whose turn it is, holding its take
constexpr int kCardsPerMeld = 3;   // the fewest cards a laid meld takes out of the hand
constexpr int kRowsAndDeck = 16;   // the deck's fifteen, and one for each discard made
constexpr int kMostDiscards = 4;   // the fourth discard is the lay-down point
constexpr int kMostEaten = 3;      // ten cards make at most three separate melds
constexpr int kDeckAfterDealing = 15;

// Where the deal stands in the turn of the seat whose turn it is.
struct Step {
  bool opening;    // dealt, the host not yet past its first discard step
  bool holdsTake;  // the seat holds its take (or the host its tenth card) and must discard
  bool discarded;  // the seat has discarded: the lay-down and the send come after
  bool sending;    // the seat has laid down and sends cards
  std::string name;
};

Step StepOf(const SavedDeal& deal) {
  const auto turn = static_cast<TurnState>(deal.turnState.value_or(0));
  if (*deal.gameState == static_cast<int>(GameState::START) || turn == TurnState::NONE) {
    return {true, true, false, false, "the opening, before the host's first discard"};
  }
  const std::string stored = "TurnState " + std::to_string(static_cast<int>(turn));
  switch (turn) {
    case TurnState::BOCHOACAN:
      return {false, false, false, false, stored + " (draw or eat)"};
    case TurnState::DANH:
      return {false, true, false, false, stored + " (discard, after the take)"};
    case TurnState::HA:
      return {false, false, true, false, stored + " (after a discard)"};
    case TurnState::GUI:
    case TurnState::NONE:
      break;
  }
  return {false, false, true, true, stored + " (after the lay-down)"};
}

std::string Cards(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " card" : " cards");
}

class Counts {
 public:
  Counts(const SavedDeal& deal, std::vector<std::string>& problems)
      : deal_(deal),
        problems_(problems),
        step_(StepOf(deal)),
        current_(*deal.currentTurn),
        first_(*deal.indexPlayerHaDau) {}

  void Check() {
    if (step_.opening && deal_.turnState.value_or(0) != 0) {
      Problem("TurnState is " + std::to_string(*deal_.turnState) +
              " in a deal not yet played (GameState 0)");
    }
    for (int i = 0; i < kSeatCount; ++i) CheckSeat(i);
    CheckDeck();
    CheckOrder();
  }

 private:
  void Problem(std::string problem) { problems_.push_back(std::move(problem)); }

  void CheckSeat(int i) {
    const SavedSeat& seat = deal_.seats[i];
    const std::string hold = save_keys::ListHold(i);
    const std::size_t hand = seat.list_hold.size();
    const int melds = static_cast<int>(seat.melds.size());
    const bool taking = i == current_ && step_.holdsTake;
    const int full = taking ? kHandWithTake : kHand;
    const std::string whose = "seat " + std::to_string(i) +
                              (taking ? ", at its discard step," : "") + " has laid no meld";
    if (hand > static_cast<std::size_t>(kHandWithTake)) {
      Problem(hold + " holds " + Cards(hand) + ", more than the " + std::to_string(kHandWithTake) +
              " a hand ever holds");
    } else if (melds == 0 && hand != static_cast<std::size_t>(full)) {
      Problem(hold + " holds " + Cards(hand) + ", not " + std::to_string(full) + ": " + whose);
    } else if (melds > 0 && static_cast<int>(hand) > full - kCardsPerMeld * melds) {
      Problem(hold + " holds " + Cards(hand) + "; with " + std::to_string(melds) + " melds laid (" +
              save_keys::CountPhom(i) + ") it holds at most " +
              std::to_string(full - kCardsPerMeld * melds));
    } else if (hand == 0 && !(i == current_ && step_.sending)) {
      Problem(hold + " is empty while the deal goes on (" + step_.name + ")");
    }
    if (seat.list_eat.size() > static_cast<std::size_t>(kMostEaten)) {
      Problem(save_keys::ListEat(i) + " holds " + Cards(seat.list_eat.size()) +
              "; a hand keeps at most " + std::to_string(kMostEaten) + " eaten cards");
    }
    if (step_.opening && melds > 0) {
      Problem(save_keys::CountPhom(i) + " is " + std::to_string(melds) + " at " + step_.name);
    }
    if (step_.opening && !seat.list_eat.empty()) {
      Problem(save_keys::ListEat(i) + " holds " + Cards(seat.list_eat.size()) + " at " +
              step_.name);
    }
    if (seat.list_out.size() > static_cast<std::size_t>(kMostDiscards)) {
      Problem(save_keys::ListOut(i) + " holds " + std::to_string(seat.list_out.size()) +
              " discards, more than the " + std::to_string(kMostDiscards) + " of a deal");
    }
  }

  int Discards() const {
    int rows = 0;
    for (const SavedSeat& seat : deal_.seats) rows += static_cast<int>(seat.list_out.size());
    return rows;
  }

  void CheckDeck() {
    const int deck = static_cast<int>(deal_.deck.size());
    const std::string key(save_keys::kListCardOnTable);
    if (step_.opening && deck != kDeckAfterDealing) {
      Problem(key + " leaves " + Cards(deck) + " in the deck at " + step_.name + ", not " +
              std::to_string(kDeckAfterDealing));
      return;
    }
    const int together = step_.holdsTake ? kRowsAndDeck - 1 : kRowsAndDeck;
    if (deck + Discards() != together) {
      Problem(key + " leaves " + Cards(deck) + " in the deck and the rows ListOut0 to ListOut3 " +
              "hold " + std::to_string(Discards()) + " discards; at " + step_.name + " they hold " +
              std::to_string(together) + " between them");
    }
    if (!step_.opening && !step_.holdsTake && !step_.discarded && deck == 0) {
      Problem(key + " leaves no card in the deck at " + step_.name +
              ": the deal ends when the deck runs out, before another draw");
    }
  }

  // Position q in the order of play from the first-to-lay-down seat has m + 1 discards for q
  // below `ahead`, m from there; `ahead` is the current seat's position, one more once it has
  // discarded. The total fixes m.
  void CheckOrder() {
    const int position = (current_ - first_ + kSeatCount) % kSeatCount;
    const int ahead = step_.discarded ? position + 1 : position;
    const int total = Discards();
    const std::string turns = "the order of play from IndexPlayerHaDau " + std::to_string(first_) +
                              " to CurrentTurn " + std::to_string(current_) + " at " + step_.name;
    if (total < ahead || (total - ahead) % kSeatCount != 0) {
      Problem("the rows ListOut0 to ListOut3 hold " + std::to_string(total) +
              " discards in all, which " + turns + " never leaves");
      return;
    }
    const int m = (total - ahead) / kSeatCount;
    for (int q = 0; q < kSeatCount; ++q) {
      const int seat = (first_ + q) % kSeatCount;
      const int expected = q < ahead ? m + 1 : m;
      const std::size_t held = deal_.seats[seat].list_out.size();
      if (held != static_cast<std::size_t>(expected)) {
        Problem(save_keys::ListOut(seat) + " holds " + std::to_string(held) + " discards where " +
                turns + " leaves " + std::to_string(expected));
      }
    }
    if (step_.sending && deal_.seats[current_].list_out.size() != kMostDiscards) {
      Problem(save_keys::ListOut(current_) + " holds " +
              std::to_string(deal_.seats[current_].list_out.size()) + " discards at " + step_.name +
              ", which follows the fourth");
    }
  }

  const SavedDeal& deal_;
  std::vector<std::string>& problems_;
  const Step step_;
  const int current_;
  const int first_;
};

}  // namespace

void CheckDealCounts(const SavedDeal& deal, std::vector<std::string>& problems) {
  if (!deal.gameState || !deal.currentTurn || !deal.indexPlayerHaDau) return;
  if (*deal.gameState == static_cast<int>(GameState::OVER)) return;
  Counts(deal, problems).Check();
}

}  // namespace phom
