// Writing card lists as text and reading them back against a board, skipping damaged entries.
#include "save/save_utilities.h"

#include <array>
#include <cassert>
#include <charconv>
#include <cstring>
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

// Calls `visit` on each entry of a list text: the text without its leading comma, split at each
// ",". A text of fewer than three characters holds none. No list of entries is built: a damaged
// text may hold millions.
template <typename Visit>
void ForEachEntry(std::string_view data, Visit visit) {
  if (data.size() < kShortestEntryText) return;
  std::string_view rest = data.substr(1);
  for (;;) {
    const size_t comma = rest.find(',');
    visit(rest.substr(0, comma));
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
}

void Skip(DecodedCards& decoded, std::string_view entry) {
  if (decoded.skipped.size() < kKeptSkipped) decoded.skipped.emplace_back(entry);
  ++decoded.skippedCount;
}

CardModel* ResolveEntry(std::string_view entry, const BoardModel& board) {
  const size_t bar = entry.find('|');
  if (bar == std::string_view::npos) return nullptr;
  // A second "|" leaves the suit field non-decimal, so "1|0|5" is damaged, not the ace of BICH.
  return GetCardModelFromData(entry.substr(0, bar), entry.substr(bar + 1), board);
}

void LogSkipped(const DecodedCards& decoded, engine::Log& log) {
  for (const std::string& entry : decoded.skipped) {
    log.Write("Saved game: skipped damaged card entry " + Quoted(entry));
  }
  if (decoded.skippedCount > decoded.skipped.size()) {
    log.Write("Saved game: skipped " +
              std::to_string(decoded.skippedCount - decoded.skipped.size()) +
              " more damaged card entries");
  }
}

}  // namespace

std::string Quoted(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string body;
  size_t shown = 0;
  for (; shown < text.size(); ++shown) {
    const char c = text[shown];
    const auto byte = static_cast<unsigned char>(c);
    std::string escaped(1, c);
    if (c == '"' || c == '\\') {
      escaped = std::string("\\") + c;
    } else if (byte < 0x20 || byte > 0x7e) {
      escaped = {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xf]};
    }
    if (body.size() + escaped.size() > kQuotedLength) break;
    body += escaped;
  }
  std::string quoted = "\"" + body + "\"";
  if (shown < text.size()) quoted += "… (" + std::to_string(text.size()) + " bytes)";
  return quoted;
}

// Each card is written straight into room made for the longest form (",13|3"), then the text is
// cut to what was written.
namespace {

// The longest entry: ",13|3".
constexpr std::size_t kLongestEntry = 5;

// Every entry a board card can have, made once: a list is written at every move of a deal, and
// two conversions of numbers a card cost several times a copy of its entry.
struct Entry {
  std::array<char, kLongestEntry> text{};
  std::size_t size = 0;
};
constexpr int kNumbers = 13;
constexpr std::array<Entry, kNumbers* CardModel::kSuitCount> kEntries = [] {
  std::array<Entry, kNumbers * CardModel::kSuitCount> entries{};
  for (int number = 1; number <= kNumbers; ++number) {
    for (int suit = 0; suit < CardModel::kSuitCount; ++suit) {
      Entry& entry = entries[static_cast<std::size_t>((number - 1) * CardModel::kSuitCount + suit)];
      entry.text[entry.size++] = ',';
      if (number >= 10) entry.text[entry.size++] = '1';
      entry.text[entry.size++] = static_cast<char>('0' + number % 10);
      entry.text[entry.size++] = '|';
      entry.text[entry.size++] = static_cast<char>('0' + suit);
    }
  }
  return entries;
}();

// Writes the card's entry at `out`, which has room for kLongestEntry characters; returns where
// it ends. Every card is one of a board's (BoardModel makes them all).
char* WriteEntry(const CardModel& card, char* out) {
  const int number = card.number, suit = card.Suit();
  assert(number >= 1 && number <= kNumbers && suit >= 0 && suit < CardModel::kSuitCount);
  const Entry& entry =
      kEntries[static_cast<std::size_t>((number - 1) * CardModel::kSuitCount + suit)];
  std::memcpy(out, entry.text.data(), kLongestEntry);
  return out + entry.size;
}

// Writes the list's text from `out`, which has room for kLongestEntry characters a card; returns
// where the text ends.
char* WriteListCardText(const CardList& arr, char* out) {
  for (const CardModel* card : arr) out = WriteEntry(*card, out);
  return out;
}

}  // namespace

std::string ListCardText(const CardList& arr) {
  std::string text(arr.size() * kLongestEntry, '\0');
  text.resize(static_cast<std::size_t>(WriteListCardText(arr, text.data()) - text.data()));
  return text;
}

void SaveListCardToPreference(engine::Preferences& prefs, const CardList& arr,
                              std::string_view prefString) {
  // Written on the stack: a list is saved on every change, and its text seldom fits a string's
  // own room, so a string made for it would be an allocation and a free each time.
  std::array<char, BoardModel::kCardCount * kLongestEntry> text;
  if (arr.size() > BoardModel::kCardCount) {
    prefs.SetString(prefString, ListCardText(arr));
    return;
  }
  const char* end = WriteListCardText(arr, text.data());
  prefs.SetString(prefString,
                  std::string_view(text.data(), static_cast<std::size_t>(end - text.data())));
}

void SaveCardToPreference(engine::Preferences& prefs, const CardModel* card,
                          std::string_view prefString) {
  if (card == nullptr) return;
  std::array<char, kLongestEntry> text;
  const char* end = WriteEntry(*card, text.data());
  prefs.SetString(prefString,
                  std::string_view(text.data(), static_cast<std::size_t>(end - text.data())));
}

DecodedCards DecodeListCard(std::string_view data, const BoardModel& board) {
  DecodedCards decoded;
  // Too short to hold an entry: nothing to decode, but a text the program never writes.
  if (!data.empty() && data.size() < kShortestEntryText) Skip(decoded, data);
  ForEachEntry(data, [&](std::string_view entry) {
    if (CardModel* card = ResolveEntry(entry, board)) {
      decoded.cards.push_back(card);
    } else {
      Skip(decoded, entry);
    }
  });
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
    log.Write("Saved game: " + Quoted(data) + " is not one card; the card stays as it was");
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
