// The options of the page, from its address: ?seed=S (the seed of the game's random source),
// ?start (a deal at once, skipping the menus), ?autoplay (the human's seat plays itself),
// ?speed=X (real time runs X times faster for the game, 0.1 to 50) and ?feed=URL (the more-apps
// feed instead of the one built in). A flag is set by its name alone or by any value but "0" and
// "false". A value that cannot be used is left out with a warning on the console, never fatal.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace phom::page {

struct PageOptions {
  std::optional<std::uint64_t> seed;
  bool start = false;
  bool autoplay = false;
  double speed = 1;
  std::optional<std::string> feedUrl;
};

// Reads the query part of the address (with or without its "?"); each problem, one line, goes
// into `problems`.
PageOptions ReadPageOptions(std::string_view query, std::vector<std::string>& problems);

}  // namespace phom::page
