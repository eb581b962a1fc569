// The options of `phom` run without a command: the game window.
//
// Conventions: every bad option comes back as a one-line message for the usage error (exit 2);
// nothing here opens a window or a file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace phom::scene {

struct GameOptions {
  // The preferences store; empty: the game's own (Preferences::DefaultPath).
  std::filesystem::path prefs;
  // The seed of the game's random source; none: a fresh one each run.
  std::optional<std::uint64_t> seed;
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool autoplay = false;
  bool start = false;
  // Skip the accelerated renderer (measurements, drivers that misbehave).
  bool software = false;
  std::optional<std::filesystem::path> screenshot;
  // Game seconds after which the game quits (after the screenshot, with one).
  std::optional<double> quitAfter;
  // The more-apps feed address; none: the one built in.
  std::optional<std::string> feedUrl;
};

// Reads the options after `phom` (no command name) into `options`; answers what is wrong with
// them, or nothing when they are good.
std::string ParseGameOptions(std::span<const std::string_view> args, GameOptions& options);

// The option lines of the usage text.
std::string_view GameOptionsUsage();

}  // namespace phom::scene
