#include "cli/deal_report.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "cards/card_notation.h"
#include "engine/log.h"
#include "save/statistics.h"

namespace phom::app {

using nlohmann::ordered_json;

namespace {

// No list of a deal holds more than the deck's 52 cards; a damaged one that does (its problem
// gives the count) shows only its first 52, so the report stays the size of a deal.
ordered_json Codes(const CardList& cards) {
  ordered_json codes = ordered_json::array();
  const size_t shown = std::min(cards.size(), static_cast<size_t>(BoardModel::kCardCount));
  for (size_t k = 0; k < shown; ++k) codes.push_back(CardCode(cards[k]));
  return codes;
}

ordered_json Value(const std::optional<int>& value) {
  return value ? ordered_json(*value) : ordered_json(nullptr);
}

}  // namespace

ordered_json DealReport(const SavedDeal& deal) {
  ordered_json seats = ordered_json::array();
  for (const SavedSeat& seat : deal.seats) {
    ordered_json melds = ordered_json::array();
    for (const CardList& meld : seat.melds) melds.push_back(Codes(meld));
    seats.push_back({
        {"hand", Codes(seat.list_hold)},
        {"eaten", Codes(seat.list_eat)},
        {"out", Codes(seat.list_out)},
        {"melds", melds},
        {"cardVuaLay",
         seat.cardVuaLay != nullptr ? ordered_json(CardCode(seat.cardVuaLay)) : nullptr},
        {"score", Value(seat.score)},
    });
  }
  return {
      {"resumable", deal.Resumable()},
      {"gameState", Value(deal.gameState)},
      {"turnState", Value(deal.turnState)},
      {"currentTurn", Value(deal.currentTurn)},
      {"indexPlayerHaDau", Value(deal.indexPlayerHaDau)},
      {"seats", seats},
      {"deck", Codes(deal.deck)},
      {"problems", deal.problems},
  };
}

// Read as the game reads them, each fallback's log line kept as a problem.
ordered_json StatisticsReport(const engine::Preferences& prefs) {
  std::vector<std::string> problems;
  engine::Log log;
  log.SetSink([&problems](std::string_view line) { problems.emplace_back(line); });
  const statistics::Statistics stats = statistics::Read(prefs, &log);
  return {
      {"deals", stats.deals},
      {"wins", {{"UTRON", stats.wins[0]}, {"UTHUONG", stats.wins[1]}, {"UKHAN", stats.wins[2]}}},
      {"places", stats.places},
      {"eaten", stats.eaten},
      {"noMeld", stats.noMeld},
      {"best", Value(stats.best)},
      {"worst", Value(stats.worst)},
      {"history", stats.history},
      {"problems", problems},
  };
}

}  // namespace phom::app
