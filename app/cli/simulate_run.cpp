#include "cli/simulate_run.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iostream>
#include <thread>

#include "engine/engine.h"
#include "engine/headless/run_loop.h"
#include "save/deal_record_json.h"
#include "save/saved_deal.h"
#include "table/auto_player.h"
#include "table/game_table.h"
#include "table/table_checks.h"

namespace phom::app {

namespace {

// Plays nothing and keeps nothing: a long run must not grow a record of every sound.
class SilentPlatform final : public engine::Platform {
 public:
  void PlaySound(const engine::AudioClip&, float) override {}
  void OpenUrl(std::string_view) override {}
};

// A deal that has not ended after this many frames is stuck.
constexpr std::int64_t kFramesPerDealLimit = 20000;
constexpr std::size_t kProblemsKept = 10;
constexpr double kFixedStepSeconds = 3600;
// Real frames per second of a paced run.
constexpr double kPacedFrameRate = 60;

// Holds a paced run to one frame per real frame period. A frame that overran starts the next
// period at once, and the lost time is not made up: a burst of short frames would leave the
// game time running ahead of the wall clock.
class Pacer {
 public:
  explicit Pacer(double speed) : paced_(speed > 0) {}

  void Wait() {
    if (!paced_) return;
    next_ += kPeriod;
    const Clock::time_point now = Clock::now();
    if (next_ > now) {
      std::this_thread::sleep_until(next_);
    } else {
      next_ = now;
    }
  }

 private:
  using Clock = std::chrono::steady_clock;
  static constexpr auto kPeriod = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(1.0 / kPacedFrameRate));
  bool paced_;
  Clock::time_point next_ = Clock::now();
};

// Presses the pause control once, at a moment of game time, and releases it a fixed number of
// frames later (game time stands still meanwhile, so frames are what the pause lasts).
class PauseAt {
 public:
  PauseAt(UIController& ui, std::optional<double> at)
      : ui_(ui), armed_(at.has_value()), at_(at.value_or(0)) {}

  // Called before each frame; answers whether the game is playing, so the player may act, and
  // sets `pressed` when it pressed a control.
  bool Step(double gameTime, bool& pressed) {
    if (armed_ && gameTime >= at_) {
      armed_ = false;
      ui_.onClickPause();
      left_ = kFrames;
      pressed = true;
    } else if (left_ > 0 && --left_ == 0) {
      ui_.onClickResume();
      pressed = true;
    }
    return left_ == 0;
  }

 private:
  static constexpr int kFrames = 30;
  UIController& ui_;
  bool armed_;
  double at_;
  int left_ = 0;
};

std::array<int, 4> Chips(const GameController& table) { return *table.Scores(); }

// One frame as RunFrames(engine, 1, ...) steps it, the workers waited for before and after,
// without setting up the general loop around every frame of the run. The wait before is left
// out when no control was pressed since the last wait: only the code a press runs can have
// handed a task over in between.
void StepFrame(engine::Engine& engine, double seconds, bool pressed) {
  if (pressed) engine.workers().WaitIdle();
  if (engine.quitRequested()) return;
  engine.Step(seconds);
  engine.workers().WaitIdle();
}

}  // namespace

SimulationResult RunSimulation(const SimulationOptions& options, std::string& error) {
  SimulationResult result;
  SilentPlatform platform;
  engine::Engine engine(platform, options.seed);
  engine.workers().HoldTasks(!options.workerThreads);
  // The saved game and the services stand-in write lines as they go: a run of deals keeps them
  // to itself, but a store that cannot be used says why.
  std::string why;
  engine.log().SetSink([&why](std::string_view line) { why = line; });
  if (options.prefs) {
    engine::Preferences store = engine::Preferences::Open(*options.prefs, engine.log());
    if (store.path().empty()) {
      error = "cannot use the store " + options.prefs->string() + " (" + why + ")";
      return result;
    }
    // A store that was salvaged from a damaged file, or that can only be read, says so.
    if (!why.empty()) std::cerr << "phom simulate: " << why << '\n';
    engine.UsePreferences(std::move(store));
  }
  engine.log().SetSink({});

  // Nothing of the game runs on fixed steps; at one second a frame they would be fifty a frame.
  engine.SetFixedDeltaTime(kFixedStepSeconds);
  GameTable table = BuildGameTable(engine.scene(), {});
  const engine::RunOptions frame{.step = options.speed > 0 ? options.speed / kPacedFrameRate
                                                           : options.step};
  engine::RunFrames(engine, 2, frame);
  GameController& controller = *table.controller;
  UIController& ui = *table.ui.ui;
  if (options.sendCards) controller.gameModel->isGuiBai = *options.sendCards;

  TableChecks checks(controller);
  AutoPlayer player(engine, controller, ui);
  bool ended = false;
  controller.RegisterEndGame([&](const PlayerModel& winner, LoaiU kind) {
    checks.OnEndGame();
    ended = true;
    ++result.wins[static_cast<std::size_t>(winner.index)];
    switch (kind) {
      case LoaiU::UTRON:
        ++result.uTron;
        break;
      case LoaiU::UTHUONG:
        ++result.uThuong;
        break;
      case LoaiU::UKHAN:
        ++result.uKhan;
        break;
      case LoaiU::NONE:
        ++result.deck;
        break;
    }
    for (const auto& seat : controller.gameModel->listPlayer) result.eats += seat->so_quan_an_duoc;
  });

  // Read before IsResume, which clears a refused deal.
  const SavedDeal saved = ReadSavedDeal(engine.prefs(), controller.gameModel->boardModel);
  result.resumed = options.resume && controller.dataModel->IsResume();
  if (options.resume && !result.resumed) {
    std::cerr << "phom simulate: " << NotResumed(saved, options.prefs->string())
              << "; starting a fresh one\n";
  }
  result.chipsStart = Chips(controller);
  std::ofstream record;
  if (options.record) {
    record.open(*options.record, std::ios::out | std::ios::trunc);
    if (!record) {
      error =
          "cannot write the record " + options.record->string() + " (" + std::strerror(errno) + ")";
      return result;
    }
  }
  Pacer pacer(options.speed);
  PauseAt pause(ui, options.pauseAt);
  const auto started = std::chrono::steady_clock::now();
  for (int deal = 0; deal < options.deals; ++deal) {
    ended = false;
    if (deal == 0 && result.resumed) {
      controller.NewGame(true);
      // The chips are counted from the balances the resume loaded: the store keeps only the
      // latest balances, so the payments made before the stop, in this deal and the earlier
      // ones, are already in them and cannot be told apart. The run answers for its own payments.
      checks.ResumeDeal();
    } else {
      checks.StartDeal();
      if (deal == 0) {
        controller.NewGame(false);
      } else if (auto* replay = ui.btnNewGame->GetComponent<UIButton>(); !replay->Click()) {
        controller.NewGame(false);  // the replay control is not there: counted below
      }
    }
    std::int64_t frames = 0;
    // The deal was just asked for, as a press would.
    bool pressed = true;
    // The deal is over for the player once the replay control is offered.
    while (!(ended && IsShown(ui.btnNewGame)) && frames < kFramesPerDealLimit) {
      if (pause.Step(engine.time().gameTime, pressed)) pressed = player.Act() || pressed;
      StepFrame(engine, frame.step, pressed);
      pressed = false;
      checks.AfterFrame();
      pacer.Wait();
      ++frames;
    }
    checks.EndDeal();
    ++result.deals;
    if (record) {
      for (const DealEvent& event : controller.gameModel->record) {
        record << DealEventLine(result.deals, event) << '\n';
      }
    }
  }
  if (record) record.flush();
  if (options.record && !record) {
    result.notRecorded = "could not write the record " + options.record->string();
  }
  result.seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  // The last frame's writes too: the run's results are what the store keeps.
  engine.prefs().Commit();
  if (const engine::Preferences& prefs = engine.prefs(); prefs.failedCommits() > 0) {
    result.notSaved = "could not save to " + prefs.path().string() + " (" + prefs.writeError() +
                      "): " + std::to_string(prefs.failedCommits()) + " of its commits failed";
  }
  result.chipsEnd = Chips(controller);
  result.violations = checks.violations() + player.missedTaps();
  for (const std::string& problem : checks.problems()) {
    if (result.problems.size() == kProblemsKept) break;
    result.problems.push_back(problem);
  }
  if (player.missedTaps() > 0) {
    result.problems.push_back(std::to_string(player.missedTaps()) +
                              " discards could not be chosen by a tap");
  }
  return result;
}

}  // namespace phom::app
