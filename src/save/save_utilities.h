// The text forms of the saved game and the Utilities operations that write and read them.
//
// Conventions:
//   - A card is its number (1 the ace to 13 the king), "|", and its suit index (BICH 0, CHUON 1,
//     RO 2, CO 3), both plain decimal: the 10 of CO is "10|3". A list is "," before each card,
//     so ",1|0,10|3,7|2" holds three cards and the empty list is the empty string; a card stored
//     alone is a one-card list.
//   - Decoding never makes a card: every entry resolves to the board's own object, so restored
//     lists hold the cards the rest of the match holds and membership by identity keeps working.
//   - Only this program writes these texts, but a store can still be damaged (a bad disk, a
//     hand edit). An entry that is not two decimal fields naming a board card is skipped, and
//     the Import operations log it; it never becomes an absent card in a list. A text of fewer
//     than three characters holds no entry (every written entry takes at least four).
//   - Damaged text can be of any size and hold any bytes, so it is never echoed whole: a log
//     line or a problem sentence quotes it through Quoted, and a decoding keeps only the first
//     few damaged entries, counting the rest.
//   - Booleans are stored as integers, 1 and 0; any non-zero integer reads back as true.
#pragma once

#include <cstddef>

#include <string>
#include <string_view>
#include <vector>

#include "cards/board_model.h"
#include "engine/log.h"
#include "engine/preferences.h"

namespace phom::Utilities {

std::string ListCardText(const CardList& arr);

// Stores the list text of `arr` under `prefString` (the empty string for an empty list).
void SaveListCardToPreference(engine::Preferences& prefs, const CardList& arr,
                              std::string_view prefString);
// Stores `card` as a one-card list; stores nothing when there is no card, so the key keeps its
// previous value.
void SaveCardToPreference(engine::Preferences& prefs, const CardModel* card,
                          std::string_view prefString);

// How many characters of a stored text, escapes included, a log line or a problem sentence shows.
inline constexpr std::size_t kQuotedLength = 48;
// The damaged entries a decoding keeps, as written; the rest are only counted.
inline constexpr std::size_t kKeptSkipped = 8;

// `text` in double quotes, every byte outside printable ASCII, the backslash and the quote
// escaped (\x07, \\, \"). A text whose escaped form is longer than kQuotedLength shows as many
// whole bytes as fit, an ellipsis and its whole length in bytes: "1|0,1|0,1|0"… (10485760 bytes).
std::string Quoted(std::string_view text);

// A card-list text read back against a board.
struct DecodedCards {
  CardList cards;                    // the resolved entries, in text order
  std::vector<std::string> skipped;  // the first kKeptSkipped damaged entries, as written
  std::size_t skippedCount = 0;      // every damaged entry
};
DecodedCards DecodeListCard(std::string_view data, const BoardModel& board);

// Appends the cards of a list text to `list`, in text order; each kept damaged entry is logged,
// and the number of the others in one more line.
void ImportDataCards(std::string_view data, CardList& list, const BoardModel& board,
                     engine::Log& log);
// Places the card of a one-card text into `card_model`. The slot stays as it was when the text
// is too short to hold an entry, and also (logged) when it does not hold exactly one good entry.
void ImportDataCardModel(std::string_view data, CardModel*& card_model, const BoardModel& board,
                         engine::Log& log);
// The first board card with that number and suit; nullptr when either field is not a decimal
// integer or no card matches.
CardModel* GetCardModelFromData(std::string_view number, std::string_view type,
                                const BoardModel& board);

constexpr bool IntToBool(int i) { return i != 0; }
constexpr int BoolToInt(bool i) { return i ? 1 : 0; }

}  // namespace phom::Utilities
