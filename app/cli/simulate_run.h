// The simulation itself: whole deals played headless through the table controller, its timed
// routines and the main-thread queue, with the human's seat played through its controls by the
// autoplayer and the table's invariants checked after every frame.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace phom::app {

struct SimulationOptions {
  int deals = 100;
  std::uint64_t seed = 0;
  std::optional<bool> sendCards;               // none: as stored in the settings
  std::optional<std::filesystem::path> prefs;  // none: a store in memory for this run
  // Game seconds per frame: every wait still lasts at least its time and one frame.
  double step = 1.0;
  // Game seconds per real second; 0: as fast as the work allows. Paced frames take the step of
  // their share of a real second instead of `step`.
  double speed = 0;
  // The first deal is the one saved in the store, when it holds one that can be resumed.
  bool resume = false;
  // Game seconds into the run at which the pause control is pressed once; it is released a
  // fixed number of frames later. The store is then written while the game is paused.
  std::optional<double> pauseAt;
  // Where every deal's record goes, one event per line, written as each deal ends.
  std::optional<std::filesystem::path> record;
  // The computer seats think on worker threads, as in the window. Otherwise the thinking a frame
  // hands over runs on the main thread before the next frame (Workers::HoldTasks): the same deals,
  // without two thread switches per decision.
  bool workerThreads = false;
};

struct SimulationResult {
  int deals = 0;
  bool resumed = false;  // the first deal was the store's saved one
  std::array<int, 4> wins{};
  // Deals ended by each kind of win, and by the empty deck.
  int uTron = 0;
  int uThuong = 0;
  int uKhan = 0;
  int deck = 0;
  int eats = 0;
  std::array<int, 4> chipsStart{};
  std::array<int, 4> chipsEnd{};
  int violations = 0;
  // The first few violations, for the report.
  std::vector<std::string> problems;
  double seconds = 0;  // wall-clock time of the deals
  // Why the store did not keep everything the run wrote; empty when it did (or when the run
  // played in memory).
  std::string notSaved;
  // Why the record file did not get every line; empty when it did or none was asked for.
  std::string notRecorded;
};

// Runs the deals; `error` is set (and nothing played) when the store cannot be opened.
SimulationResult RunSimulation(const SimulationOptions& options, std::string& error);

}  // namespace phom::app
