#include "cli/tournament_players.h"

#include <vector>

#include "match/discard_choice.h"
#include "opponents/bot_list.h"
#include "search/card_rules.h"
#include "search/info_view.h"
#include "search/opponent.h"
#include "search/playout.h"

namespace phom::app {
namespace {

using search::Card;
using search::DealState;
using search::Move;
using search::Rng;

void Fill(CardList& list, search::CardMask cards) {
  list.clear();
  for (; cards != 0; cards &= cards - 1) {
    list.push_back(search::BoardCard(static_cast<Card>(std::countr_zero(cards))));
  }
}

template <int N>
void Fill(CardList& list, const search::CardRow<N>& row) {
  list.clear();
  for (Card card : row) list.push_back(search::BoardCard(card));
}

// The table a strategy reads: every seat's hand, eaten cards and discards, as the table's
// snapshot gives them.
TableState TableOf(const DealState& state) {
  TableState table;
  for (int i = 0; i < kSeatCount; ++i) {
    Seat& seat = table.seats[i];
    seat.index = i;
    Fill(seat.list_hold, state.seats[i].hand);
    Fill(seat.list_eat, state.seats[i].eaten);
    Fill(seat.list_out, state.seats[i].out);
  }
  table.currentTurn = state.current;
  table.index_player_ha_dau = state.first_to_lay;
  return table;
}

// How a strategy seat fills in a discard its strategy leaves open: the computer seats draw one
// of the legal list at random, the human's autoplayer takes its first.
enum class Fallback { kRandom, kFirst };

// A seat of the table's strategies over the model: it eats whenever the rules allow, lays its
// best arrangement and sends every card that fits, exactly as the playout policy does, and asks
// its strategy for the discard.
class StrategyPlayer : public TournamentPlayer {
 public:
  explicit StrategyPlayer(Fallback fallback) : fallback_(fallback) {}

  Move Choose(const DealState& state, Rng& rng) override {
    if (state.step != search::Step::kDiscard) return search::PlayoutMove(state);
    const TableState table = TableOf(state);
    const DiscardChoice choice = ChooseDiscard(table, bot_);
    const CardModel* card = choice.card;
    const CardList& among =
        !choice.list_hop_le.empty() ? choice.list_hop_le : table.CurrentPlayer().list_hold;
    if (card == nullptr && !among.empty()) {
      card = fallback_ == Fallback::kFirst
                 ? among.front()
                 : among[static_cast<std::size_t>(rng.Below(static_cast<int>(among.size())))];
    }
    // A strategy answers a card of the legal list, which the discard rule always allows; should
    // it ever not, the policy's discard keeps the deal within the rules.
    if (card == nullptr || !search::MayDiscard(state, search::CardOf(*card))) {
      return search::PlayoutMove(state);
    }
    return Move::Discard(search::CardOf(*card));
  }

 protected:
  BotBasicController* bot_ = nullptr;

 private:
  Fallback fallback_;
};

class NamedStrategyPlayer final : public StrategyPlayer {
 public:
  explicit NamedStrategyPlayer(std::unique_ptr<BotBasicController> bot)
      : StrategyPlayer(Fallback::kRandom), owned_(std::move(bot)) {
    bot_ = owned_.get();
  }

 private:
  std::unique_ptr<BotBasicController> owned_;
};

// The table's computer seats: each deal, a strategy drawn from the table's list of ten.
class MediumPlayer final : public StrategyPlayer {
 public:
  explicit MediumPlayer(Fallback fallback) : StrategyPlayer(fallback) {}

  void NewDeal(Rng& rng) override {
    bot_ = bots_[static_cast<std::size_t>(rng.Below(static_cast<int>(bots_.size())))].get();
  }

 private:
  BotList bots_ = CreateListAllBots();
};

class LevelPlayer final : public TournamentPlayer {
 public:
  explicit LevelPlayer(search::Level level) : level_(level) {}

  Move Choose(const DealState& state, Rng& rng) override {
    return search::Decide(search::ViewOf(state, state.current), level_, rng).move;
  }

 private:
  search::Level level_;
};

}  // namespace

std::unique_ptr<TournamentPlayer> MakeTournamentPlayer(std::string_view name) {
  if (name == "medium") return std::make_unique<MediumPlayer>(Fallback::kRandom);
  // The human's seat is handed a strategy like any other, which its autoplayer asks; it eats
  // whenever offered, lays the melds the table raises for it (the best arrangement) and sends
  // all it can, as a computer seat does. Its presses of sort are left out: the model keeps a hand
  // in the order its cards came.
  if (name == "auto") return std::make_unique<MediumPlayer>(Fallback::kFirst);
  if (const std::optional<search::Level> level = search::LevelNamed(name)) {
    return std::make_unique<LevelPlayer>(*level);
  }
  if (std::unique_ptr<BotBasicController> bot = CreateBotByName(name)) {
    return std::make_unique<NamedStrategyPlayer>(std::move(bot));
  }
  return nullptr;
}

std::string TournamentPlayerNames() {
  return "Bot1Controller to Bot11Controller, easy, medium, hard, expert or auto";
}

}  // namespace phom::app
