#include "table/searching_seat.h"

#include <cstdint>

#include "search/record_state.h"

namespace phom {
namespace {

// FNV-1a over the deal event's host, hands and deck: a fixed function of the dealt cards.
std::uint64_t DealSeed(const DealRecord& record) {
  std::uint64_t hash = 0xCBF29CE484222325u;
  const auto mix = [&hash](int value) {
    hash ^= static_cast<std::uint64_t>(value) & 0xFFu;
    hash *= 0x100000001B3u;
  };
  if (record.empty()) return hash;
  const DealEvent& deal = record.front();
  mix(deal.host);
  for (const RecordCards& hand : deal.hands) {
    for (const CardCodeValue& card : hand) mix(card.number * 4 + card.suit);
    mix(0xFF);
  }
  for (const CardCodeValue& card : deal.deck) mix(card.number * 4 + card.suit);
  return hash;
}

}  // namespace

std::optional<search::Level> SearchLevelOf(Difficulty difficulty) {
  switch (difficulty) {
    case Difficulty::kEasy:
      return search::Level::kEasy;
    case Difficulty::kHard:
      return search::Level::kHard;
    case Difficulty::kExpert:
      return search::Level::kExpert;
    case Difficulty::kMedium:
      break;
  }
  return std::nullopt;
}

std::string SeatView(const DealRecord& record, bool send_cards, bool sending, int seat,
                     search::InfoView& out) {
  search::DealState state;
  if (std::string error = search::StateOfRecord(record, send_cards, sending, state);
      !error.empty()) {
    return error;
  }
  if (state.over()) return "the deal is over";
  if (state.current != seat) return "it is seat " + std::to_string(state.current) + "'s turn";
  out = search::ViewOf(state, seat);
  return "";
}

search::Rng DecisionRng(const DealRecord& record, int seat) {
  return search::Rng::Derived(
      DealSeed(record),
      static_cast<std::uint64_t>(record.size()) * kSeatCount + static_cast<std::uint64_t>(seat));
}

std::optional<search::Decision> SeatDecision(const DealRecord& record, bool send_cards,
                                             bool sending, int seat, search::Level level) {
  search::InfoView view;
  if (!SeatView(record, send_cards, sending, seat, view).empty()) return std::nullopt;
  search::Rng rng = DecisionRng(record, seat);
  return search::Decide(view, level, rng);
}

}  // namespace phom
