#include "table/searching_seat.h"

#include <cstdint>

#include "search/card_rules.h"
#include "search/record_state.h"

namespace phom {
namespace {

// FNV-1a over what the seat sees of the cards: its hand in order, every seat's discards, melds,
// eaten cards and shown choices, the unseen cards, the counts and whose step it is. Nothing hidden
// from the seat goes in, so the generator, like the decision, is the same whatever the hidden
// cards are; the view changes with every move, so no two moments of a deal share a stream; and
// the balances stay out, so a deal dealt again plays again whatever the chips did meanwhile.
std::uint64_t ViewSeed(const search::InfoView& view) {
  std::uint64_t hash = 0xCBF29CE484222325u;
  const auto mix = [&hash](std::uint64_t value) {
    for (int byte = 0; byte < 8; ++byte) {
      hash ^= (value >> (8 * byte)) & 0xFFu;
      hash *= 0x100000001B3u;
    }
  };
  const search::DealState& known = view.known;
  mix(static_cast<std::uint64_t>(view.seat));
  for (search::Card card : known.seats[view.seat].hand) mix(card);
  for (const search::SeatState& seat : known.seats) {
    for (search::Card card : seat.out) mix(card);
    mix(0xFF);
    for (int k = 0; k < seat.meld_count; ++k) mix(seat.melds[k]);
    mix(seat.eaten);
    mix(seat.discarded);
    mix(seat.passed);
  }
  for (std::uint8_t count : view.hidden) mix(count);
  mix(view.deck_count);
  mix(view.unseen);
  mix(known.current);
  mix(static_cast<std::uint64_t>(known.step));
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

search::Rng DecisionRng(const search::InfoView& view) {
  return search::Rng::Derived(ViewSeed(view), static_cast<std::uint64_t>(view.seat));
}

std::optional<search::Decision> SeatDecision(const DealRecord& record, bool send_cards,
                                             bool sending, int seat, search::Level level) {
  search::InfoView view;
  if (!SeatView(record, send_cards, sending, seat, view).empty()) return std::nullopt;
  search::Rng rng = DecisionRng(view);
  return search::Decide(view, level, rng);
}

CardModel* HeldCard(const PlayerModel& seat, search::Card card) {
  for (CardModel* held : seat.list_hold) {
    if (search::CardOf(*held) == card) return held;
  }
  return nullptr;
}

}  // namespace phom
