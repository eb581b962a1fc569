// The options of `phom` run without a command: the game window.
//
// Conventions: the options are declared on the CLI11 app of the `phom` command line, which reads
// them (command_line/command_line.h); every bad option comes back as a one-line message for the
// usage error (exit 2). Nothing here opens a window or a file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace CLI {
class App;
}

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
  // Print the frames' times on stderr at the end (frame_times.h).
  bool frameTimes = false;
  // The more-apps feed address; none: the one built in.
  std::optional<std::string> feedUrl;
};

// Declares the window's options on `cli`, each read into `options` when the app parses.
void AddGameOptions(CLI::App& cli, GameOptions& options);

// The option lines of the usage text.
std::string_view GameOptionsUsage();

}  // namespace phom::scene
