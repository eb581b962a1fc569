// The saved deal of a preferences store as the JSON object of `phom inspect`, and the human's
// statistics as the game reads them: shared by the command line and the browser page's view of
// its table for tests (app/web).
#pragma once

#include <nlohmann/json.hpp>

#include "engine/preferences.h"
#include "save/saved_deal.h"

namespace phom::app {

// {"resumable", "gameState", "turnState", "currentTurn", "indexPlayerHaDau", "seats", "deck",
// "problems"}, as `phom inspect --help` describes them.
nlohmann::ordered_json DealReport(const SavedDeal& deal);

// {"deals", "wins", "places", "eaten", "noMeld", "best", "worst", "history", "problems"}.
nlohmann::ordered_json StatisticsReport(const engine::Preferences& prefs);

}  // namespace phom::app
