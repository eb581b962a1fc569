#include "scene/game_options.h"

#include <CLI/CLI.hpp>
#include <cstdint>
#include <limits>

#include "command_line/option_values.h"
#include "services/more_apps/feed_address.h"

namespace phom::scene {

namespace {

using app::kTakes;

constexpr int kMinSide = 320;
// An 8K screen is 7680 pixels wide; a frame of 8192 x 8192 already takes a quarter of a
// gigabyte, and a larger window would cost memory and time for a size no screen shows.
constexpr int kMaxSide = 8192;
// An hour of game time: the frames of a --quit-after run are unpaced but each one is still
// painted, so a day of them would keep the machine busy for hours.
constexpr int kMaxSeconds = 3600;

struct WindowSize {
  int width = 0;
  int height = 0;
};

std::optional<WindowSize> ReadWindowSize(std::string_view text) {
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  const auto width = app::ReadWholeNumber(text.substr(0, x), kMinSide, kMaxSide);
  const auto height = app::ReadWholeNumber(text.substr(x + 1), kMinSide, kMaxSide);
  if (!width || !height) return std::nullopt;
  return WindowSize{static_cast<int>(*width), static_cast<int>(*height)};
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
         "  --frame-times         at the end, print how long the frames took (median, 99th\n"
         "                        percentile, max after the first second) on stderr\n"
         "  --feed-url URL        the more-apps feed (http or https; empty for none)\n";
}

void AddGameOptions(CLI::App& cli, GameOptions& options) {
  app::AddPath(cli, "--prefs", options.prefs, "--prefs needs a file path");
  app::AddWholeNumber(cli, "--seed", options.seed, std::uint64_t{0},
                      std::numeric_limits<std::uint64_t>::max(), kTakes);
  app::AddValue<WindowSize>(
      cli, "--window", ReadWindowSize,
      [&options](WindowSize size) {
        options.width = size.width;
        options.height = size.height;
      },
      [](const std::string& text) {
        return app::Refusal("--window",
                            "WxH with each side from " + std::to_string(kMinSide) + " to " +
                                std::to_string(kMaxSide) + ", e.g. 1280x720",
                            kTakes, text);
      });
  app::AddFlag(cli, "--fullscreen", options.fullscreen);
  app::AddFlag(cli, "--autoplay", options.autoplay);
  app::AddFlag(cli, "--start", options.start);
  app::AddFlag(cli, "--software", options.software);
  app::AddFlag(cli, "--frame-times", options.frameTimes);
  app::AddPath(cli, "--screenshot", options.screenshot, "--screenshot needs a file path");
  app::AddNumber(cli, "--quit-after", options.quitAfter, 0, kMaxSeconds, "seconds", kTakes);
  // An empty address is good: no feed.
  app::AddValue<std::string>(
      cli, "--feed-url",
      [](std::string_view url) -> std::optional<std::string> {
        if (more_apps::FeedUrlProblem(url)) return std::nullopt;
        return std::string(url);
      },
      [&options](std::string url) { options.feedUrl = std::move(url); },
      // The problem already names the option.
      [](const std::string& url) { return *more_apps::FeedUrlProblem(url); });
}

}  // namespace phom::scene
