/*
 * Turns one deal event into a single line of JSON and reads such a line back. The writer puts down
 * the deal number and the event's word, then the fields that kind of event carries. The reader
 * checks the line's length, its nesting and the word before it takes the fields of that kind, and
 * all of those go through one helper that checks type and range. The first wrong field stops the
 * reading by an exception that is caught here, so the caller gets a message in the result. The two
 * switches, over the same kinds, must name the same keys, or a stored line no longer reads back.
 */
#include "save/deal_record_json.h"

#include <array>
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

// Both directions use this table, so the word written is the word recognised. A kind left out
// would be written with an empty word, which the reader refuses.
constexpr std::array kKinds{
    std::pair{DealEventKind::kDeal, "deal"}, std::pair{DealEventKind::kDraw, "draw"},
    std::pair{DealEventKind::kEat, "eat"},   std::pair{DealEventKind::kDiscard, "discard"},
    std::pair{DealEventKind::kMove, "move"}, std::pair{DealEventKind::kLay, "lay"},
    std::pair{DealEventKind::kSend, "send"}, std::pair{DealEventKind::kPay, "pay"},
    std::pair{DealEventKind::kEnd, "end"},
};
// The reader tries these one by one against the stored name. A new reason must be added here too,
// as the writer does not consult this list.
constexpr std::array kReasons{
    PaymentReason::kEat,   PaymentReason::kEatLast, PaymentReason::kWin,
    PaymentReason::kTable, PaymentReason::kPlace,   PaymentReason::kNoMeld,
};
// As with the reasons, an end kind absent from this list can be written but is refused when read.
constexpr std::array kEnds{LoaiU::UTRON, LoaiU::UTHUONG, LoaiU::UKHAN, LoaiU::NONE};

// The value as a whole number within [low, high]; an unsigned one above the signed range, which
// would read back wrapped, is none.
std::optional<long long> Whole(const Json& value, long long low, long long high) {
  // `high` must not be negative, since the cast would make it huge. Without this test
  // 18446744073709551615 would read back as -1, which a chip balance allows.
  if (value.is_number_unsigned() &&
      value.get<unsigned long long>() > static_cast<unsigned long long>(high)) {
    return std::nullopt;
  }
  // Fractions and numbers written like 3.0 are refused here; unsigned values count as integers and
  // pass.
  if (!value.is_number_integer()) return std::nullopt;
  const long long number = value.get<long long>();
  if (number < low || number > high) return std::nullopt;
  return number;
}

// Keeps the order of the cards. Starting from an array makes an empty hand `[]`; a null would be
// refused by CardList when read back.
Json Cards(const RecordCards& cards) {
  Json list = Json::array();
  for (const CardCodeValue& card : cards) list.push_back(CardCode(card));
  return list;
}

// Reads the fields of one event, throwing the message of the first one that is wrong; the
// caller turns it into the line's error.
class Fields {
 public:
  // Holds only a reference, so the JSON object must outlive this reader.
  explicit Fields(const Json& object) : object_(object) {}

  // The way to every field: a missing key throws here, so no field is optional.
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
  RecordCards CardList(const Json& value, const char* key) const {
    if (!value.is_array()) throw Problem(std::string("\"") + key + "\" is not a list of cards");
    RecordCards cards;
    for (const Json& card : value) cards.push_back(CardOf(card, key));
    return cards;
  }
  RecordCards Cards(const char* key) const { return CardList(At(key), key); }
  // Demands exactly one entry per seat, entry 0 for seat 0, and hands each to `read`, which throws
  // for a bad one.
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
  // The limit of 1,000,000,000 fits an int, so the narrowing loses nothing.
  std::array<int, kSeatCount> Chips(const char* key) const {
    return BySeat<int>(key, [](const Json& value, const char* name) {
      const std::optional<long long> chips = Whole(value, -kMaxChips, kMaxChips);
      if (!chips) throw Problem(std::string("\"") + name + "\" holds a value that is no balance");
      return static_cast<int>(*chips);
    });
  }

  // Being a string itself, a caught problem can be assigned straight to the line's error.
  struct Problem : std::string {
    explicit Problem(std::string text) : std::string(std::move(text)) {}
  };

 private:
  // Anything but a string leaves `card` empty without reaching the parser, so a wrong type and an
  // unknown code give the same message.
  static CardCodeValue CardOf(const Json& value, const char* key) {
    std::optional<CardCodeValue> card;
    if (value.is_string()) card = ParseCardCode(value.get<std::string>());
    if (!card) throw Problem(std::string("\"") + key + "\" holds something that is no card");
    return *card;
  }

  const Json& object_;
};

// Fills only the fields of `event.kind`, which must be set before; the others keep their defaults
// and extra keys are ignored. It checks types and ranges, not whether the event fits the deal: a
// card listed twice passes. A throw midway leaves the event partly filled.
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
      // A send keeps its one meld as the sole entry of `melds`, where a lay keeps all of its
      // melds.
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
      // With no match `event.reason` still has its default, so its name is compared once more: an
      // unknown text differs from it and is refused.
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
      // The key must be present even without a winner: null becomes -1, while a stored -1 is
      // refused as no seat.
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

}  // namespace

// The view points at a literal in the table, so it stays valid after the call.
std::string_view DealEventName(DealEventKind kind) {
  for (const auto& [known, name] : kKinds) {
    if (known == kind) return name;
  }
  return "";
}

// The ordered JSON type keeps keys as they are added, so each line begins with "deal" and "event".
// Ranges are not checked here: an amount above 1,000,000,000 is written, but its line is refused
// when read.
std::string DealEventLine(int deal, const DealEvent& event) {
  Json line{{"deal", deal}, {"event", DealEventName(event.kind)}};
  using enum DealEventKind;
  switch (event.kind) {
    case kDeal: {
      Json hands = Json::array();
      for (const RecordCards& hand : event.hands) hands.push_back(Cards(hand));
      line["host"] = event.host;
      line["hands"] = std::move(hands);
      line["deck"] = Cards(event.deck);
      line["chips"] = event.chips;
      break;
    }
    case kDraw:
    case kDiscard:
      line["seat"] = event.seat;
      line["card"] = CardCode(event.card);
      break;
    case kEat:
      line["seat"] = event.seat;
      line["card"] = CardCode(event.card);
      line["from"] = event.from;
      break;
    case kMove:
      line["card"] = CardCode(event.card);
      line["from"] = event.from;
      line["to"] = event.to;
      break;
    case kLay: {
      Json melds = Json::array();
      for (const RecordCards& meld : event.melds) melds.push_back(Cards(meld));
      line["seat"] = event.seat;
      line["melds"] = std::move(melds);
      break;
    }
    case kSend:
      line["seat"] = event.seat;
      line["card"] = CardCode(event.card);
      line["to"] = event.to;
      // An event without melds is written as an empty list, which reads back as one empty meld
      // rather than none.
      line["meld"] = event.melds.empty() ? Json::array() : Cards(event.melds.front());
      break;
    case kPay:
      line["from"] = event.from;
      line["to"] = event.to;
      line["amount"] = event.amount;
      line["reason"] = PaymentReasonName(event.reason);
      break;
    case kEnd:
      line["kind"] = EndKindName(event.end);
      // Any negative winner is written as null, the form the reader turns into -1.
      line["winner"] = event.winner < 0 ? Json(nullptr) : Json(event.winner);
      line["points"] = event.points;
      line["chips"] = event.chips;
      break;
  }
  return line.dump();
}

// Does not throw for a bad line; it sets `error`. The event may then be half read, so callers must
// look at `error` before using it.
DealEventRead ReadDealEventLine(std::string_view line) {
  DealEventRead read;
  // Checked before parsing, so an overlong line costs no parse.
  if (line.size() > kMaxRecordLineBytes) {
    read.error = "a line longer than " + std::to_string(kMaxRecordLineBytes) + " bytes";
    return read;
  }
  bool too_deep = false;
  const Json object = Json::parse(
      line.begin(), line.end(),
      [&too_deep](int depth, Json::parse_event_t, Json&) {
        // The outer object starts at depth 0, "melds" at 1, a meld at 2 and its cards at 3; a
        // value inside a list standing in a card's place is at 4 and trips this. The flag stays
        // set, so everything after it is rejected too.
        too_deep = too_deep || depth > kMaxDepth;
        return !too_deep;
      },
      /*allow_exceptions=*/false);
  // Tested before the result, because a rejected value is dropped by the parser and what remains
  // would not show why.
  if (too_deep) {
    read.error = "nested deeper than an event";
    return read;
  }
  // With exceptions off, malformed text, an empty line included, comes back as a discarded value.
  if (object.is_discarded() || !object.is_object()) {
    read.error = "not a JSON object";
    return read;
  }
  try {
    const Fields fields(object);
    // The lower bound makes 1 the first valid deal number, and the upper one keeps the cast exact.
    read.deal = static_cast<int>(fields.Number("deal", 1, std::numeric_limits<int>::max()));
    const std::string name = fields.Text("event");
    bool known = false;
    for (const auto& [kind, kind_name] : kKinds) {
      if (name == kind_name) {
        read.event.kind = kind;
        known = true;
      }
    }
    // Without this stop an unknown word would be read as whatever kind a fresh event starts with.
    if (!known) throw Fields::Problem("\"event\" is no kind of event");
    ReadFields(fields, read.event);
  } catch (const Fields::Problem& problem) {
    read.error = problem;
  }
  return read;
}

}  // namespace phom
