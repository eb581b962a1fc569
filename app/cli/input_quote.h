// How a message of `phom analyze` shows a piece of the user's input: in double quotes, short,
// and printable, so a message stays one readable line whatever the input held.
//
// Conventions: at most kQuotedBytes bytes of the input are shown, cut between two characters and
// followed by "…" when there was more. Control bytes, DEL and bytes that are not part of valid
// UTF-8 show as \xNN (\n, \r and \t by name); a double quote and a backslash get a backslash.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace phom::app {

inline constexpr std::size_t kQuotedBytes = 40;

std::string QuoteInput(std::string_view text);

}  // namespace phom::app
