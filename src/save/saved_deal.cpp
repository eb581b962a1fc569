// Reading a saved deal key by key and naming each way it fails to hold together.
#include "save/saved_deal.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "cards/card_notation.h"
#include "cards/meld_rules.h"
#include "match/game_model.h"
#include "match/player_records.h"
#include "save/deal_counts.h"
#include "save/save_keys.h"
#include "save/save_utilities.h"

namespace phom {
namespace {

constexpr int kOver = static_cast<int>(GameModel::GameState::OVER);
constexpr int kLastTurnState = static_cast<int>(GameModel::TurnState::GUI);
constexpr int kShortestMeld = 3;

// The store answers the fallback for a key of the other kind, so two different fallbacks tell
// such a key from one that happens to hold the fallback.
bool HoldsInt(const engine::Preferences& prefs, std::string_view key) {
  return prefs.GetInt(key, 0) != 0 || prefs.GetInt(key, 1) != 1;
}
bool HoldsText(const engine::Preferences& prefs, std::string_view key) {
  return prefs.GetString(key, "0") != "0" || prefs.GetString(key, "1") != "1";
}

// The damaged entries of a decoded list, quoted: the first few, then how many more.
std::string NotCards(const Utilities::DecodedCards& decoded) {
  constexpr size_t kNamed = 3;
  const size_t named = std::min(decoded.skipped.size(), kNamed);
  std::string text;
  for (size_t k = 0; k < named; ++k) {
    if (k > 0) text += k + 1 == named && decoded.skippedCount == named ? " and " : ", ";
    text += Utilities::Quoted(decoded.skipped[k]);
  }
  if (decoded.skippedCount > named) {
    text += " and " + std::to_string(decoded.skippedCount - named) + " more entries";
  }
  return text + (decoded.skippedCount == 1 ? " is not a card" : " are not cards");
}

// The codes of a list, up to the thirteen cards of the longest meld, then how many in all.
std::string ShortCodes(const CardList& list) {
  constexpr size_t kShown = 13;
  if (list.size() <= kShown) return CardCodes(list);
  return CardCodes(CardList(list.begin(), list.begin() + kShown)) + "… (" +
         std::to_string(list.size()) + " cards)";
}

int IndexOf(const CardModel* card) { return BoardModel::BoardIndex(card->number, card->Suit()); }

// The cards that `list` holds more than once, each once, in the order they first appear.
CardList Repeated(const CardList& list) {
  std::array<int, BoardModel::kCardCount> count{};
  for (const CardModel* card : list) ++count[IndexOf(card)];
  CardList repeated;
  for (CardModel* card : list) {
    if (int& n = count[IndexOf(card)]; n > 1) {
      repeated.push_back(card);
      n = 0;
    }
  }
  return repeated;
}

class DealReader {
 public:
  DealReader(const engine::Preferences& prefs, const BoardModel& board)
      : prefs_(prefs), board_(board) {}

  std::optional<int> Int(std::string_view key, bool required) {
    if (!Present(key, required)) return std::nullopt;
    if (!HoldsInt(prefs_, key)) {
      Problem(std::string(key) + " is not an integer");
      return std::nullopt;
    }
    return prefs_.GetInt(key);
  }

  // An integer that must lie in [0, last]; `what` names the range for the message.
  std::optional<int> Ranged(std::string_view key, bool required, int last, std::string_view what) {
    const std::optional<int> value = Int(key, required);
    if (value && (*value < 0 || *value > last)) {
      Problem(std::string(key) + " is " + std::to_string(*value) + ", not " + std::string(what) +
              " (0 to " + std::to_string(last) + ")");
    }
    return value;
  }

  // Every pass over a list is linear and names each card at most once, so that a damaged value
  // of any size reads and reports in bounded time and room.
  CardList List(std::string_view key, bool required) {
    if (!Present(key, required)) return {};
    if (!HoldsText(prefs_, key)) {
      Problem(std::string(key) + " is not a card list");
      return {};
    }
    Utilities::DecodedCards decoded = Utilities::DecodeListCard(prefs_.GetString(key), board_);
    if (decoded.skippedCount > 0) Problem(std::string(key) + ": " + NotCards(decoded));
    if (decoded.cards.size() > BoardModel::kCardCount) {
      Problem(std::string(key) + " holds " + std::to_string(decoded.cards.size()) +
              " cards, more than the " + std::to_string(BoardModel::kCardCount) + " of the deck");
    }
    return std::move(decoded.cards);
  }

  // Records that the cards of `list` lie in `key`; a card already recorded is in two places.
  // Each card is named once per list, however often it repeats there.
  void Place(const CardList& list, const std::string& key) {
    std::array<bool, BoardModel::kCardCount> seen{};
    for (const CardModel* card : list) {
      const int index = IndexOf(card);
      if (seen[index]) continue;
      seen[index] = true;
      std::string& where = placeOf_[index];
      if (where.empty()) {
        where = key;
      } else {
        Problem(CardCode(card) + " is in both " + where + " and " + key);
      }
    }
    for (const CardModel* card : Repeated(list)) Problem(CardCode(card) + " is twice in " + key);
  }
  bool Placed(const CardModel* card) const { return !placeOf_[IndexOf(card)].empty(); }

  void Problem(std::string problem) { problems.push_back(std::move(problem)); }

  const engine::Preferences& prefs() const { return prefs_; }

  std::vector<std::string> problems;

 private:
  bool Present(std::string_view key, bool required) {
    if (prefs_.HasKey(key)) return true;
    if (required) Problem(std::string(key) + " is missing");
    return false;
  }

  const engine::Preferences& prefs_;
  const BoardModel& board_;
  std::array<std::string, BoardModel::kCardCount> placeOf_;
};

void ReadSeat(DealReader& reader, int i, SavedSeat& seat) {
  const std::string hold = save_keys::ListHold(i);
  const std::string eat = save_keys::ListEat(i);
  seat.list_hold = reader.List(hold, true);
  seat.list_eat = reader.List(eat, true);
  seat.list_out = reader.List(save_keys::ListOut(i), true);
  reader.Place(seat.list_hold, hold);
  reader.Place(seat.list_out, save_keys::ListOut(i));
  for (const CardModel* card : Repeated(seat.list_eat)) {
    reader.Problem(CardCode(card) + " is twice in " + eat);
  }
  std::array<bool, BoardModel::kCardCount> inHand{};
  for (const CardModel* card : seat.list_hold) inHand[IndexOf(card)] = true;
  std::array<bool, BoardModel::kCardCount> named{};
  for (const CardModel* card : seat.list_eat) {
    const int index = IndexOf(card);
    if (inHand[index] || named[index]) continue;
    named[index] = true;
    reader.Problem(eat + ": " + CardCode(card) + " is not in the hand " + hold);
  }

  const std::string vuaLay = save_keys::CardVuaLay(i);
  const CardList taken = reader.List(vuaLay, false);
  if (taken.size() > 1) {
    reader.Problem(vuaLay + " holds " + std::to_string(taken.size()) + " cards, not one");
  } else if (taken.size() == 1) {
    seat.cardVuaLay = taken.front();
  }

  const std::optional<int> count =
      reader.Ranged(save_keys::CountPhom(i), true, save_keys::kMaxMelds, "a number of melds");
  const int melds = count ? std::clamp(*count, 0, save_keys::kMaxMelds) : 0;
  for (int j = 0; j < melds; ++j) {
    const std::string key = save_keys::ListPhom(i, j);
    CardList meld = reader.List(key, true);
    if (reader.prefs().HasKey(key) &&
        (static_cast<int>(meld.size()) < kShortestMeld || !CheckPhom(meld))) {
      reader.Problem(key + " (" + ShortCodes(meld) + ") is not a meld");
    }
    reader.Place(meld, key);
    seat.melds.push_back(std::move(meld));
  }

  if (reader.prefs().HasKey(save_keys::ScoreOfPlayer(i))) {
    seat.score = records::ReadBalance(reader.prefs(), i, nullptr);
  }
}

// "ListCardOnTable" is the whole shuffled deck of the deal: each board card exactly once.
void CheckWholeDeck(DealReader& reader, const CardList& deck, const BoardModel& board) {
  std::array<int, BoardModel::kCardCount> seen{};
  for (const CardModel* card : deck) ++seen[board.GetIndexOfCardInBoard(card)];
  CardList lacking;
  CardList repeated;
  for (int k = 0; k < BoardModel::kCardCount; ++k) {
    if (seen[k] == 0) lacking.push_back(board.listCard[k]);
    if (seen[k] > 1) repeated.push_back(board.listCard[k]);
  }
  const std::string key(save_keys::kListCardOnTable);
  if (!lacking.empty()) reader.Problem(key + " lacks " + CardCodes(lacking));
  if (!repeated.empty()) reader.Problem(key + " holds " + CardCodes(repeated) + " more than once");
}

}  // namespace

bool SavedDeal::Resumable() const {
  return hasDeal && gameState && *gameState != kOver && problems.empty();
}

SavedDeal ReadSavedDeal(const engine::Preferences& prefs, const BoardModel& board) {
  DealReader reader(prefs, board);
  SavedDeal deal;
  deal.hasDeal = prefs.HasKey(save_keys::kGameState);
  deal.gameState = reader.Ranged(save_keys::kGameState, true, kOver, "a game state");
  deal.turnState = reader.Ranged(save_keys::kTurnState, false, kLastTurnState, "a turn state");
  deal.currentTurn = reader.Ranged(save_keys::kCurrentTurn, true, kSeatCount - 1, "a seat");
  deal.indexPlayerHaDau =
      reader.Ranged(save_keys::kIndexPlayerHaDau, true, kSeatCount - 1, "a seat");
  reader.Int(save_keys::kCanDownCards, false);
  for (int i = 0; i < kSeatCount; ++i) ReadSeat(reader, i, deal.seats[i]);

  deal.listCardOnTable = reader.List(save_keys::kListCardOnTable, true);
  if (prefs.HasKey(save_keys::kListCardOnTable)) {
    CheckWholeDeck(reader, deal.listCardOnTable, board);
  }
  int placed = 0;
  for (const CardModel* card : board.listCard) placed += reader.Placed(card) ? 1 : 0;
  for (CardModel* card : deal.listCardOnTable) {
    if (!reader.Placed(card)) deal.deck.push_back(card);
  }
  const int total = placed + static_cast<int>(deal.deck.size());
  if (total != BoardModel::kCardCount) {
    reader.Problem("the deck and the seats hold " + std::to_string(total) +
                   (total == 1 ? " card, not " : " cards, not ") +
                   std::to_string(BoardModel::kCardCount));
  }

  // The counts mean something only once every card is read and in one place.
  if (deal.hasDeal && reader.problems.empty()) CheckDealCounts(deal, reader.problems);
  // Without a saved deal the keys are leftovers or defaults, and nothing is resumed from them.
  if (deal.hasDeal) deal.problems = std::move(reader.problems);
  return deal;
}

std::vector<std::string> CheckSavedDeal(const engine::Preferences& prefs, const BoardModel& board) {
  return ReadSavedDeal(prefs, board).problems;
}

std::string NotResumed(const SavedDeal& deal, std::string_view where) {
  if (deal.Resumable()) return {};
  if (deal.problems.empty()) return "no saved deal to resume in " + std::string(where);
  std::string why = "the saved deal in " + std::string(where) + " is refused: " + deal.problems[0];
  if (deal.problems.size() > 1) {
    const size_t more = deal.problems.size() - 1;
    why += " (and " + std::to_string(more) + (more == 1 ? " more problem)" : " more problems)");
  }
  return why;
}

}  // namespace phom
