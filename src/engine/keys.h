// The keys of a keyboard that the engine reports, whatever the backend calls them. Game code
// maps them onto what they do (a page of the rules, a card to choose); the engine gives none of
// them a meaning. Escape is not among them: it is the back key (Input::backKeyDown).
#pragma once

#include <cstdint>
#include <optional>

namespace phom::engine {

enum class Key : std::uint8_t {
  kPageUp,
  kPageDown,
  kHome,
  kEnd,
  kUp,
  kDown,
  kLeft,
  kRight,
  kEnter,
  kSpace,
  kTab,
  kBackspace,
  kF1,
  kDigit0,            // kDigit0 + n is the digit n
  kA = kDigit0 + 10,  // kA + n is the n-th letter after A
  kCount = kA + 26,
};

// The key of a digit '0' to '9' or a letter 'a' to 'z' (either case); nothing for any other.
constexpr std::optional<Key> KeyOfCharacter(char c) {
  if (c >= '0' && c <= '9') return static_cast<Key>(static_cast<int>(Key::kDigit0) + (c - '0'));
  if (c >= 'a' && c <= 'z') return static_cast<Key>(static_cast<int>(Key::kA) + (c - 'a'));
  if (c >= 'A' && c <= 'Z') return static_cast<Key>(static_cast<int>(Key::kA) + (c - 'A'));
  return std::nullopt;
}

// One key press; a key held down repeats, each repeat a press of its own marked as one.
struct KeyPress {
  Key key;
  bool repeat = false;

  friend bool operator==(const KeyPress&, const KeyPress&) = default;
};

}  // namespace phom::engine
