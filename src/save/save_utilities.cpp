// Writing card lists as text and reading them back against a board, skipping damaged entries.
#include "save/save_utilities.h"

#include <charconv>
#include <optional>

namespace phom::Utilities {
namespace {

constexpr size_t kShortestEntryText = 3;

std::optional<int> ParseDecimal(std::string_view field) {
  int value = 0;
  const char* end = field.data() + field.size();
  const auto [stop, error] = std::from_chars(field.data(), end, value);
  if (field.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// The entries of a list text: drop the leading comma, split the rest at each ",". A text of
// fewer than three characters holds none.
std::vector<std::string_view> SplitEntries(std::string_view data) {
  std::vector<std::string_view> entries;
  if (data.size() < kShortestEntryText) return entries;
  std::string_view rest = data.substr(1);
  for (;;) {
    const size_t comma = rest.find(',');
    entries.push_back(rest.substr(0, comma));
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return entries;
}

CardModel* ResolveEntry(std::string_view entry, const BoardModel& board) {
  const size_t bar = entry.find('|');
  if (bar == std::string_view::npos) return nullptr;
  // A second "|" leaves the suit field non-decimal, so "1|0|5" is damaged, not the ace of BICH.
  return GetCardModelFromData(entry.substr(0, bar), entry.substr(bar + 1), board);
}

void LogSkipped(const DecodedCards& decoded, engine::Log& log) {
  for (const std::string& entry : decoded.skipped) {
    log.Write("Saved game: skipped damaged card entry \"" + entry + "\"");
  }
}

}  // namespace

std::string CardText(const CardModel& card) {
  return std::to_string(card.number) + "|" + std::to_string(card.Suit());
}

std::string ListCardText(const CardList& arr) {
  std::string text;
  for (const CardModel* card : arr) text += "," + CardText(*card);
  return text;
}

void SaveListCardToPreference(engine::Preferences& prefs, const CardList& arr,
                              std::string_view prefString) {
  prefs.SetString(prefString, ListCardText(arr));
}

void SaveCardToPreference(engine::Preferences& prefs, const CardModel* card,
                          std::string_view prefString) {
  if (card == nullptr) return;
  prefs.SetString(prefString, "," + CardText(*card));
}

DecodedCards DecodeListCard(std::string_view data, const BoardModel& board) {
  DecodedCards decoded;
  // Too short to hold an entry: nothing to decode, but a text the program never writes.
  if (!data.empty() && data.size() < kShortestEntryText) decoded.skipped.emplace_back(data);
  for (std::string_view entry : SplitEntries(data)) {
    if (CardModel* card = ResolveEntry(entry, board)) {
      decoded.cards.push_back(card);
    } else {
      decoded.skipped.emplace_back(entry);
    }
  }
  return decoded;
}

void ImportDataCards(std::string_view data, CardList& list, const BoardModel& board,
                     engine::Log& log) {
  const DecodedCards decoded = DecodeListCard(data, board);
  LogSkipped(decoded, log);
  list.insert(list.end(), decoded.cards.begin(), decoded.cards.end());
}

void ImportDataCardModel(std::string_view data, CardModel*& card_model, const BoardModel& board,
                         engine::Log& log) {
  if (data.empty()) return;
  const DecodedCards decoded = DecodeListCard(data, board);
  LogSkipped(decoded, log);
  if (data.size() < kShortestEntryText) return;
  if (decoded.cards.size() == 1 && decoded.skipped.empty()) {
    card_model = decoded.cards.front();
  } else {
    log.Write("Saved game: \"" + std::string(data) +
              "\" is not one card; the card stays as it was");
  }
}

CardModel* GetCardModelFromData(std::string_view number, std::string_view type,
                                const BoardModel& board) {
  const std::optional<int> n = ParseDecimal(number);
  const std::optional<int> suit = ParseDecimal(type);
  if (!n || !suit) return nullptr;
  for (CardModel* card : board.listCard) {
    if (card->number == *n && card->Suit() == *suit) return card;
  }
  return nullptr;
}

}  // namespace phom::Utilities
