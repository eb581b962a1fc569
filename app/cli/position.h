// `phom analyze --position JSON` and `phom analyze --position-batch`: what a computer strategy
// discards in a given position.
//
// A position is one JSON object, read as cli/position_line.h describes. The answer is
// {"list_hop_le": [...], "choice": "2S"}: the current seat's legal list as the computer seat builds
// it (its hand without the cards of its best arrangement) and the strategy's answer for it, null
// for none; with --suggest LEVEL, also "suggest".
//
// Conventions: as the other analyze modes, one JSON object per line on stdout. A bad position
// answers {"error": "..."} naming the problem; the single mode then prints the message on stderr
// instead and exits 2, the batch mode names the line on stderr, goes on, and exits 2 at the end.
#pragma once

#include <optional>
#include <string_view>

#include "search/opponent.h"

namespace phom::app {

// With a level, the answer adds what that searching level would do (cli/suggest.h).
int RunPosition(std::string_view json_text, std::optional<search::Level> suggest = std::nullopt);
int RunPositionBatch();

}  // namespace phom::app
