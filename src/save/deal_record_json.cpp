/*
 * Turns one deal event into one line of JSON and reads such a line back. Writing goes from
 * DealEventLine through a LineWriter, which puts the characters straight into a buffer. Reading
 * goes from ReadDealEventLine through nlohmann's parser to a Fields object, which checks each
 * value before ReadFields stores it in the event. Both directions share the table of kind names,
 * and their two switches must agree on keys and value shapes for a written line to be readable. A
 * problem in a field is thrown as Fields::Problem and ends as the error text of the result.
 */
#include "save/deal_record_json.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cstring>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

namespace phom {

namespace {

using Json = nlohmann::ordered_json;

// The deepest event: the object, its melds, a meld, a card.
constexpr int kMaxDepth = 3;
// Far above any deal's amounts and balances (a balance stays within ±500,000,000).
constexpr long long kMaxChips = 1'000'000'000;
// Ten kings.
constexpr long long kMaxPoints = 130;

// Serves both directions: DealEventName looks up a kind's name, and the reader looks up a name's
// kind. A kind missing here would be written with an empty name, which no entry matches on
// reading.
constexpr std::array kKinds{
    std::pair{DealEventKind::kDeal, "deal"}, std::pair{DealEventKind::kDraw, "draw"},
    std::pair{DealEventKind::kEat, "eat"},   std::pair{DealEventKind::kDiscard, "discard"},
    std::pair{DealEventKind::kMove, "move"}, std::pair{DealEventKind::kLay, "lay"},
    std::pair{DealEventKind::kSend, "send"}, std::pair{DealEventKind::kPay, "pay"},
    std::pair{DealEventKind::kEnd, "end"},
};
constexpr std::array kReasons{
    PaymentReason::kEat,   PaymentReason::kEatLast, PaymentReason::kWin,
    PaymentReason::kTable, PaymentReason::kPlace,   PaymentReason::kNoMeld,
};
constexpr std::array kEnds{LoaiU::UTRON, LoaiU::UTHUONG, LoaiU::UKHAN, LoaiU::NONE};

// The value as a whole number within [low, high]; an unsigned one above the signed range, which
// would read back wrapped, is none.
std::optional<long long> Whole(const Json& value, long long low, long long high) {
  // The parser stores a number without a minus sign as unsigned. Taken as signed,
  // 18446744073709551615 would become -1 and pass as a balance. The cast needs `high` to be zero
  // or more, as it is in each call.
  if (value.is_number_unsigned() &&
      value.get<unsigned long long>() > static_cast<unsigned long long>(high)) {
    return std::nullopt;
  }
  // Refuses 5.0 as well, which is a floating-point number to the parser, as is an integer too long
  // for 64 bits.
  if (!value.is_number_integer()) return std::nullopt;
  const long long number = value.get<long long>();
  if (number < low || number > high) return std::nullopt;
  return number;
}

// Reads the fields of one event, throwing the message of the first one that is wrong; the
// caller turns it into the line's error.
class Fields {
 public:
  // Keeps a reference, so the parsed value must outlive this reader; it must be a JSON object for
  // the lookups by key.
  explicit Fields(const Json& object) : object_(object) {}

  const Json& At(const char* key) const {
    const auto it = object_.find(key);
    if (it == object_.end()) throw Problem(std::string("no \"") + key + "\"");
    return *it;
  }
  long long Number(const char* key, long long low, long long high) const {
    const std::optional<long long> number = Whole(At(key), low, high);
    if (!number) {
      throw Problem(std::string("\"") + key + "\" is not a whole number from " +
                    std::to_string(low) + " to " + std::to_string(high));
    }
    return *number;
  }
  int Seat(const char* key) const { return static_cast<int>(Number(key, 0, kSeatCount - 1)); }
  std::string Text(const char* key) const {
    const Json& value = At(key);
    if (!value.is_string()) throw Problem(std::string("\"") + key + "\" is not a string");
    return value.get<std::string>();
  }
  CardCodeValue Card(const char* key) const { return CardOf(At(key), key); }
  // Takes the value instead of looking it up, so that the lists inside "hands" and "melds" get the
  // same check; `key` serves only the message. An empty array gives an empty list.
  RecordCards CardList(const Json& value, const char* key) const {
    if (!value.is_array()) throw Problem(std::string("\"") + key + "\" is not a list of cards");
    RecordCards cards;
    for (const Json& card : value) cards.push_back(CardOf(card, key));
    return cards;
  }
  RecordCards Cards(const char* key) const { return CardList(At(key), key); }
  // Element i belongs to seat i, so the length must be exact before the loop indexes the array.
  // `read` converts one element and throws to refuse it.
  template <typename Value, typename Read>
  std::array<Value, kSeatCount> BySeat(const char* key, Read read) const {
    const Json& value = At(key);
    if (!value.is_array() || value.size() != kSeatCount) {
      throw Problem(std::string("\"") + key + "\" does not hold four seats");
    }
    std::array<Value, kSeatCount> values{};
    for (std::size_t i = 0; i < kSeatCount; ++i) values[i] = read(value[i], key);
    return values;
  }
  std::array<int, kSeatCount> Chips(const char* key) const {
    return BySeat<int>(key, [](const Json& value, const char* name) {
      const std::optional<long long> chips = Whole(value, -kMaxChips, kMaxChips);
      if (!chips) throw Problem(std::string("\"") + name + "\" holds a value that is no balance");
      return static_cast<int>(*chips);
    });
  }

  // A type of its own, so that the catch in ReadDealEventLine takes these messages alone. The kind
  // checks before each get() keep the library's type errors from arising.
  struct Problem : std::string {
    explicit Problem(std::string text) : std::string(std::move(text)) {}
  };

 private:
  static CardCodeValue CardOf(const Json& value, const char* key) {
    std::optional<CardCodeValue> card;
    if (value.is_string()) card = ParseCardCode(value.get<std::string>());
    if (!card) throw Problem(std::string("\"") + key + "\" holds something that is no card");
    return *card;
  }

  const Json& object_;
};

// Fills only the members that event.kind uses, so the kind must be set first. A problem thrown
// halfway leaves the earlier members filled. Keys that are not looked up are ignored.
void ReadFields(const Fields& fields, DealEvent& event) {
  using enum DealEventKind;
  switch (event.kind) {
    case kDeal:
      event.host = fields.Seat("host");
      event.hands = fields.BySeat<RecordCards>(
          "hands", [&](const Json& hand, const char* key) { return fields.CardList(hand, key); });
      event.deck = fields.Cards("deck");
      event.chips = fields.Chips("chips");
      return;
    case kDraw:
    case kDiscard:
      event.seat = fields.Seat("seat");
      event.card = fields.Card("card");
      return;
    case kEat:
      event.seat = fields.Seat("seat");
      event.card = fields.Card("card");
      event.from = fields.Seat("from");
      return;
    case kMove:
      event.card = fields.Card("card");
      event.from = fields.Seat("from");
      event.to = fields.Seat("to");
      return;
    case kLay: {
      event.seat = fields.Seat("seat");
      const Json& melds = fields.At("melds");
      if (!melds.is_array()) throw Fields::Problem("\"melds\" is not a list of melds");
      for (const Json& meld : melds) event.melds.push_back(fields.CardList(meld, "melds"));
      return;
    }
    case kSend:
      event.seat = fields.Seat("seat");
      event.card = fields.Card("card");
      event.to = fields.Seat("to");
      event.melds = {fields.Cards("meld")};
      return;
    case kPay: {
      event.from = fields.Seat("from");
      event.to = fields.Seat("to");
      event.amount = static_cast<int>(fields.Number("amount", 0, kMaxChips));
      const std::string reason = fields.Text("reason");
      for (PaymentReason known : kReasons) {
        if (PaymentReasonName(known) == reason) event.reason = known;
      }
      // Comparing the names again replaces a flag: if nothing matched, event.reason still has its
      // initial value, whose name differs from the text. If the text is that very name, the reason
      // is right anyway.
      if (PaymentReasonName(event.reason) != reason) {
        throw Fields::Problem("\"reason\" is no payment reason");
      }
      return;
    }
    case kEnd: {
      const std::string kind = fields.Text("kind");
      bool known = false;
      for (LoaiU end : kEnds) {
        if (EndKindName(end) == kind) {
          event.end = end;
          known = true;
        }
      }
      if (!known) throw Fields::Problem("\"kind\" is no way a deal ends");
      // No winner is null in the line and -1 in the event. A -1 in the line is refused, since a
      // seat is at least 0.
      event.winner = fields.At("winner").is_null() ? -1 : fields.Seat("winner");
      event.points = fields.BySeat<int>("points", [](const Json& value, const char* key) {
        const std::optional<long long> points = Whole(value, 0, kMaxPoints);
        if (!points) throw Fields::Problem(std::string("\"") + key + "\" holds no points");
        return static_cast<int>(*points);
      });
      event.chips = fields.Chips("chips");
      return;
    }
  }
}

// Writes one event's line as nlohmann's compact dump would, key by key in the order given, without
// building a document first: every move of a deal is saved as a line. The pieces go into a buffer
// on the stack, which reaches the line only when it fills and at the end, so the line is made
// once at its size and no piece pays for a check of the string's room.
class LineWriter {
 public:
  // The first key takes no comma, so it is written raw; from then on Key supplies one. A draw in
  // deal 1 starts as {"deal":1,"event":"draw" and goes on with ,"seat":2 for seat 2.
  LineWriter(int deal, std::string_view event) {
    Raw("{\"deal\":");
    Number(deal);
    Key("event").Text(event);
  }
  // The key with its quotes, comma and colon: one copy of a literal.
  template <std::size_t N>
  LineWriter& Key(const char (&key)[N]) {
    // N counts the literal's closing null, which is not written. For "seat", N is 5, kLength is 4,
    // and the piece takes 8 characters with its comma, two quotes and colon.
    constexpr std::size_t kLength = N - 1;
    static_assert(kLength + 4 <= kRoom);
    char* at = Room(kLength + 4);
    *at++ = ',';
    *at++ = '"';
    std::memcpy(at, key, kLength);
    at += kLength;
    *at++ = '"';
    *at++ = ':';
    at_ = at;
    return *this;
  }
  void Number(long long number) {
    char* at = Room(kLongestNumber);
    at_ = std::to_chars(at, at + kLongestNumber, number).ptr;
  }
  void Null() { Raw("null"); }
  // The texts written are the program's own names and card codes, none of which needs an escape.
  void Text(std::string_view text) {
    assert(std::none_of(text.begin(), text.end(), [](char c) {
      return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
    }));
    // A text of more than 254 characters cannot fit the buffer with its quotes, so it goes to the
    // line directly. The flush comes first to keep the earlier pieces ahead of it.
    if (text.size() + 2 > kRoom) {
      Flush();
      line_ += '"';
      line_ += text;
      line_ += '"';
      return;
    }
    char* at = Room(text.size() + 2);
    *at++ = '"';
    std::memcpy(at, text.data(), text.size());
    at += text.size();
    *at++ = '"';
    at_ = at;
  }
  void Card(CardCodeValue card) { Text(CardCode(card)); }
  template <class Items, class Write>
  void List(const Items& items, Write write) {
    Put('[');
    bool first = true;
    for (const auto& item : items) {
      if (!std::exchange(first, false)) Put(',');
      write(item);
    }
    Put(']');
  }
  void Cards(const RecordCards& cards) {
    List(cards, [this](CardCodeValue card) { Card(card); });
  }
  template <class Items>
  void Numbers(const Items& numbers) {
    List(numbers, [this](long long number) { Number(number); });
  }
  // To be called once, as the last step: it closes the object and may move the line out. An empty
  // line_ means that nothing was flushed, so the string is made straight from the buffer.
  std::string Done() {
    Put('}');
    if (line_.empty()) return std::string(buffer_.data(), at_);
    Flush();
    return std::move(line_);
  }

 private:
  // "-9223372036854775808".
  static constexpr std::size_t kLongestNumber = 20;
  // Most lines fit whole; a deal's line is flushed once or twice.
  static constexpr std::size_t kRoom = 256;

  // Room for `size` more characters, which must be at most kRoom.
  char* Room(std::size_t size) {
    // The pointer returned is not advanced: the caller writes there, then moves at_ past what it
    // wrote. A flush empties the buffer, so any size up to kRoom fits afterwards.
    if (static_cast<std::size_t>(buffer_.data() + kRoom - at_) < size) Flush();
    return at_;
  }
  void Flush() {
    line_.append(buffer_.data(), static_cast<std::size_t>(at_ - buffer_.data()));
    at_ = buffer_.data();
  }
  void Put(char c) {
    *Room(1) = c;
    ++at_;
  }
  template <std::size_t N>
  void Raw(const char (&text)[N]) {
    char* at = Room(N - 1);
    std::memcpy(at, text, N - 1);
    at_ = at + (N - 1);
  }

  std::array<char, kRoom> buffer_;
  // Points into this object's own buffer, so a writer has to stay where it was made: a copy's at_
  // would still point into the first one.
  char* at_ = buffer_.data();
  std::string line_;
};

}  // namespace

std::string_view DealEventName(DealEventKind kind) {
  for (const auto& [known, name] : kKinds) {
    if (known == kind) return name;
  }
  return "";
}

// Each Key must be followed by exactly one value, since the writer does not check the pairing. The
// order of the calls is the order of the keys in the line.
std::string DealEventLine(int deal, const DealEvent& event) {
  LineWriter line(deal, DealEventName(event.kind));
  using enum DealEventKind;
  switch (event.kind) {
    case kDeal:
      line.Key("host").Number(event.host);
      line.Key("hands").List(event.hands, [&line](const RecordCards& hand) { line.Cards(hand); });
      line.Key("deck").Cards(event.deck);
      line.Key("chips").Numbers(event.chips);
      break;
    case kDraw:
    case kDiscard:
      line.Key("seat").Number(event.seat);
      line.Key("card").Card(event.card);
      break;
    case kEat:
      line.Key("seat").Number(event.seat);
      line.Key("card").Card(event.card);
      line.Key("from").Number(event.from);
      break;
    case kMove:
      line.Key("card").Card(event.card);
      line.Key("from").Number(event.from);
      line.Key("to").Number(event.to);
      break;
    case kLay:
      line.Key("seat").Number(event.seat);
      line.Key("melds").List(event.melds, [&line](const RecordCards& meld) { line.Cards(meld); });
      break;
    case kSend:
      line.Key("seat").Number(event.seat);
      line.Key("card").Card(event.card);
      line.Key("to").Number(event.to);
      line.Key("meld").Cards(event.melds.empty() ? RecordCards{} : event.melds.front());
      break;
    case kPay:
      line.Key("from").Number(event.from);
      line.Key("to").Number(event.to);
      line.Key("amount").Number(event.amount);
      line.Key("reason").Text(PaymentReasonName(event.reason));
      break;
    case kEnd:
      line.Key("kind").Text(EndKindName(event.end));
      if (event.winner < 0) {
        line.Key("winner").Null();
      } else {
        line.Key("winner").Number(event.winner);
      }
      line.Key("points").Numbers(event.points);
      line.Key("chips").Numbers(event.chips);
      break;
  }
  return line.Done();
}

// On failure `error` is set, while `deal` and `event` may hold what was read before the problem,
// so callers must look at `error` first.
DealEventRead ReadDealEventLine(std::string_view line) {
  DealEventRead read;
  if (line.size() > kMaxRecordLineBytes) {
    read.error = "a line longer than " + std::to_string(kMaxRecordLineBytes) + " bytes";
    return read;
  }
  bool too_deep = false;
  const Json object = Json::parse(
      line.begin(), line.end(),
      [&too_deep](int depth, Json::parse_event_t, Json&) {
        // The depth is 0 at the outer object, 1 for its members, 2 for a meld inside "melds" and 3
        // for a card in that meld. The flag stays set once a value at depth 4 is met, so every
        // later value is refused too.
        too_deep = too_deep || depth > kMaxDepth;
        return !too_deep;
      },
      /*allow_exceptions=*/false);
  // Tested before the discarded check: refusing values leaves the whole result discarded as well,
  // and the more exact message would be lost.
  if (too_deep) {
    read.error = "nested deeper than an event";
    return read;
  }
  if (object.is_discarded() || !object.is_object()) {
    read.error = "not a JSON object";
    return read;
  }
  try {
    const Fields fields(object);
    read.deal = static_cast<int>(fields.Number("deal", 1, std::numeric_limits<int>::max()));
    const std::string name = fields.Text("event");
    bool known = false;
    for (const auto& [kind, kind_name] : kKinds) {
      if (name == kind_name) {
        read.event.kind = kind;
        known = true;
      }
    }
    if (!known) throw Fields::Problem("\"event\" is no kind of event");
    ReadFields(fields, read.event);
  } catch (const Fields::Problem& problem) {
    read.error = problem;
  }
  return read;
}

}  // namespace phom
