#include "scene/game_options.h"

#include <charconv>
#include <cmath>

#include "services/more_apps/feed_address.h"

namespace phom::scene {

namespace {

constexpr int kMinSide = 320;
// An 8K screen is 7680 pixels wide; a frame of 8192 x 8192 already takes a quarter of a
// gigabyte, and a larger window would cost memory and time for a size no screen shows.
constexpr int kMaxSide = 8192;
// An hour of game time: the frames of a --quit-after run are unpaced but each one is still
// painted, so a day of them would keep the machine busy for hours.
constexpr int kMaxSeconds = 3600;

bool ParseUnsigned(std::string_view text, std::uint64_t& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool ParseSize(std::string_view text, int& width, int& height) {
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  std::uint64_t w = 0, h = 0;
  if (!ParseUnsigned(text.substr(0, x), w) || !ParseUnsigned(text.substr(x + 1), h)) return false;
  if (w < kMinSide || h < kMinSide || w > kMaxSide || h > kMaxSide) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

bool ParseSeconds(std::string_view text, double& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out) && out >= 0 &&
         out <= static_cast<double>(kMaxSeconds);
}

}  // namespace

std::string_view GameOptionsUsage() {
  return "  --prefs PATH          the preferences store (default: the game's own)\n"
         "  --seed S              seed of the game's random source (default: a fresh one)\n"
         "  --window WxH          window size in points (default 1280x720)\n"
         "  --fullscreen          fill the screen\n"
         "  --start               skip the menus and start a new deal\n"
         "  --autoplay            the autoplayer plays your seat, deal after deal (a demo)\n"
         "  --software            draw with SDL's software renderer\n"
         "  --screenshot FILE     save a PNG of the frame at --quit-after seconds, then quit\n"
         "  --quit-after SECONDS  quit after this much game time\n"
         "  --feed-url URL        the more-apps feed (http or https; empty for none)\n";
}

std::string ParseGameOptions(std::span<const std::string_view> args, GameOptions& options) {
  options = {};
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    const auto value = [&]() -> std::optional<std::string_view> {
      if (i + 1 >= args.size()) return std::nullopt;
      return args[++i];
    };
    const std::string missing = std::string(arg) + " needs a value";
    if (arg == "--fullscreen") {
      options.fullscreen = true;
    } else if (arg == "--autoplay") {
      options.autoplay = true;
    } else if (arg == "--start") {
      options.start = true;
    } else if (arg == "--software") {
      options.software = true;
    } else if (arg == "--prefs") {
      const auto path = value();
      if (!path) return missing;
      if (path->empty()) {
        return "--prefs needs a file path";
      }
      options.prefs = *path;
    } else if (arg == "--seed") {
      const auto text = value();
      if (!text) return missing;
      std::uint64_t seed = 0;
      if (!ParseUnsigned(*text, seed)) {
        return "--seed takes a whole number from 0 to 18446744073709551615, not '" +
               std::string(*text) + "'";
      }
      options.seed = seed;
    } else if (arg == "--window") {
      const auto text = value();
      if (!text) return missing;
      if (!ParseSize(*text, options.width, options.height)) {
        return "--window takes WxH with each side from " + std::to_string(kMinSide) + " to " +
               std::to_string(kMaxSide) + ", e.g. 1280x720, not '" + std::string(*text) + "'";
      }
    } else if (arg == "--screenshot") {
      const auto path = value();
      if (!path) return missing;
      if (path->empty()) {
        return "--screenshot needs a file path";
      }
      options.screenshot = *path;
    } else if (arg == "--quit-after") {
      const auto text = value();
      if (!text) return missing;
      double seconds = 0;
      if (!ParseSeconds(*text, seconds)) {
        return "--quit-after takes seconds from 0 to " + std::to_string(kMaxSeconds) + ", not '" +
               std::string(*text) + "'";
      }
      options.quitAfter = seconds;
    } else if (arg == "--feed-url") {
      const auto url = value();
      if (!url) return missing;
      // The problem already names the option.
      if (auto problem = more_apps::FeedUrlProblem(*url)) {
        return *problem;
      }
      options.feedUrl = std::string(*url);
    } else {
      return (arg.starts_with("-") ? "unknown option '" : "unexpected argument '") +
             std::string(arg) + "'";
    }
  }
  return "";
}

}  // namespace phom::scene
