// The key names: a prefix, then the seat, then the meld.
#include "save/save_keys.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cstring>

#include "cards/seat.h"

namespace phom::save_keys {
namespace {

using SeatKeys = std::array<std::string, kSeatCount>;

// Appends the seat in decimal, so "ListHold" gives "ListHold0" to "ListHold3", each at its seat's
// index.
SeatKeys KeysOf(std::string_view prefix) {
  SeatKeys keys;
  for (int seat = 0; seat < kSeatCount; ++seat) {
    keys[static_cast<std::size_t>(seat)] = std::string(prefix).append(std::to_string(seat));
  }
  return keys;
}

std::size_t Seat(int seat) {
  assert(seat >= 0 && seat < kSeatCount);
  return static_cast<std::size_t>(seat);
}

// A key's prefix as a template argument, so that each prefix keeps its own table of keys.
template <std::size_t N>
struct Prefix {
  // Implicit, so that a literal names the prefix.
  constexpr Prefix(const char (&text)[N]) { std::copy_n(text, N, chars); }
  // N counts the literal's closing null, which the view leaves out: "ListEat" has an N of 8 and a
  // view of 7 characters.
  std::string_view view() const { return {chars, N - 1}; }
  // Public because a class type used as a template argument may have no private members.
  char chars[N];
};

template <Prefix prefix>
const std::string& SeatKey(int seat) {
  // Each prefix gets its own table, built at the first call for any seat. The references handed
  // out stay valid until static objects are destroyed at exit.
  static const SeatKeys keys = KeysOf(prefix.view());
  return keys[Seat(seat)];
}

}  // namespace

const std::string& ListHold(int seat) { return SeatKey<"ListHold">(seat); }
const std::string& ListOut(int seat) { return SeatKey<"ListOut">(seat); }
const std::string& ListEat(int seat) { return SeatKey<"ListEat">(seat); }
const std::string& CardVuaLay(int seat) { return SeatKey<"CardVuaLay">(seat); }
const std::string& CountPhom(int seat) { return SeatKey<"CountPhom">(seat); }
const std::string& SoQuanAnDuoc(int seat) { return SeatKey<"SoQuanAnDuoc">(seat); }
const std::string& ScoreOfPlayer(int seat) { return SeatKey<"ScoreOfPlayer">(seat); }

const std::string& ListPhom(int seat, int meld) {
  static const std::array<std::array<std::string, kMaxMelds>, kSeatCount> keys = [] {
    std::array<std::array<std::string, kMaxMelds>, kSeatCount> made;
    const SeatKeys seats = KeysOf("ListPhom");
    for (std::size_t s = 0; s < made.size(); ++s) {
      for (std::size_t m = 0; m < made[s].size(); ++m) made[s][m] = seats[s] + std::to_string(m);
    }
    return made;
  }();
  assert(meld >= 0 && meld < kMaxMelds);
  return keys[Seat(seat)][static_cast<std::size_t>(meld)];
}

RecordEventKey::RecordEventKey(int index) {
  constexpr std::string_view kPrefix = "DealRecord";
  std::memcpy(text_.data(), kPrefix.data(), kPrefix.size());
  // The prefix takes 10 of the 24 characters and a 32-bit int at most 11 with its sign, so the
  // number fits. No closing null is written; size_ marks the end.
  char* const end =
      std::to_chars(text_.data() + kPrefix.size(), text_.data() + text_.size(), index).ptr;
  size_ = static_cast<std::size_t>(end - text_.data());
}

// The key carries its own characters, so a view taken from it is good only while that key lives.
RecordEventKey DealRecordEvent(int index) { return RecordEventKey(index); }

}  // namespace phom::save_keys
