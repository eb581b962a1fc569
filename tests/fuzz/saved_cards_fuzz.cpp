// Fuzz target: the saved game's card texts and a whole saved deal read from damaged data.
//
// Input: lines "<kind><key>=<value>", kind 'i' for an integer key, anything else for a text key,
// written into a store in memory. Every value is also decoded as a card list on its own. Checks
// besides crashes and sanitizer findings: decoded cards are the board's own objects, the Import
// operations agree with the decoder, the good entries of a list read back the same after being
// written out again, and a reading of the deal lists a problem for everything it cannot use.
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cards/board_model.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "save/save_utilities.h"
#include "save/saved_deal.h"

namespace {

using namespace phom;

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

void DecodeAlone(std::string_view value, const BoardModel& board, engine::Log& log) {
  const Utilities::DecodedCards decoded = Utilities::DecodeListCard(value, board);
  for (const CardModel* card : decoded.cards) Check(board.GetIndexOfCardInBoard(card) >= 0);
  const Utilities::DecodedCards again =
      Utilities::DecodeListCard(Utilities::ListCardText(decoded.cards), board);
  Check(again.cards == decoded.cards && again.skipped.empty());

  CardList imported;
  Utilities::ImportDataCards(value, imported, board, log);
  Check(imported == decoded.cards);

  CardModel* slot = nullptr;
  Utilities::ImportDataCardModel(value, slot, board, log);
  Check(slot == nullptr || board.GetIndexOfCardInBoard(slot) >= 0);

  const std::size_t bar = value.find('|');
  if (bar != std::string_view::npos) {
    const CardModel* card =
        Utilities::GetCardModelFromData(value.substr(0, bar), value.substr(bar + 1), board);
    Check(card == nullptr || board.GetIndexOfCardInBoard(card) >= 0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const BoardModel board;
  static engine::Log log;
  static const bool quiet = (log.SetSink({}), true);
  (void)quiet;

  // One store for the whole run (opening one costs a database); each input starts it empty.
  static engine::Preferences prefs = engine::Preferences::InMemory();
  prefs.DeleteAll();
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || equals == 0) continue;
    const std::string key(line.substr(1, equals - 1));
    const std::string_view value = line.substr(equals + 1);
    DecodeAlone(value, board, log);
    if (line[0] == 'i') {
      int number = 0;
      std::from_chars(value.data(), value.data() + value.size(), number);
      prefs.SetInt(key, number);
    } else {
      prefs.SetString(key, value);
    }
  }

  const SavedDeal deal = ReadSavedDeal(prefs, board);
  Check(!deal.Resumable() || deal.problems.empty());
  for (const CardModel* card : deal.deck) Check(board.GetIndexOfCardInBoard(card) >= 0);
  Check(CheckSavedDeal(prefs, board) == deal.problems);
  return 0;
}
