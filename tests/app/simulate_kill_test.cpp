// The kill test: a paced `phom simulate` playing in a store is killed with SIGKILL at random
// instants, and every store it leaves behind must read as one whole frame of the game: `phom
// inspect` finds no problem in it, and `phom simulate --resume` plays its saved deal (or, when
// the kill came before any deal was saved, a fresh one) to the end with no violation. Half the
// runs are paused through the pause control at a random moment before their kill (the pause
// lasts half a second, so some kills land in it): a paused game's store must resume the same.
//
// Conventions: the instants and the runs' seeds come from one seed, printed, and PHOM_TEST_SEED
// replays them (where in the game an instant lands still varies a little with the machine). The
// children are killed a few at a time, each in a store of its own, so the test waits on the
// wall clock once per batch rather than once per kill.
#include <signal.h>
#include <sys/wait.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "phom_process.h"

namespace phom {
namespace {

using ::testing::HasSubstr;

constexpr int kKills = 50;
constexpr int kAtOnce = 5;
// A deal at speed 20 lasts about five seconds of wall clock: the instants cover the start-up,
// the first deal's dealing (nothing resumable yet) and every step of its play, and reach into
// the second deal.
constexpr double kLatestKillSeconds = 6.0;
// The first kill of each run lands before the program can have saved anything.
constexpr double kEarliestKillWindowSeconds = 0.005;
constexpr std::uint64_t kDefaultSeed = 20261223;
constexpr double kSpeed = 20;

std::uint64_t TestSeed() {
  const char* text = std::getenv("PHOM_TEST_SEED");
  return text != nullptr ? std::strtoull(text, nullptr, 10) : kDefaultSeed;
}

struct Kill {
  std::filesystem::path store;
  double seconds = 0;  // after the start
  std::uint64_t seed = 0;
  std::optional<double> pauseAt;  // game seconds
  pid_t pid = -1;
  bool killed = false;  // still running when the signal came
};

// Starts the batch's children, kills each at its instant and reaps them.
void KillBatch(std::vector<Kill>& batch) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point started = Clock::now();
  for (Kill& kill : batch) {
    std::vector<std::string> args = {"simulate",
                                     "--speed",
                                     std::to_string(kSpeed),
                                     "--deals",
                                     "1000",
                                     "--seed",
                                     std::to_string(kill.seed),
                                     "--prefs",
                                     kill.store.string()};
    if (kill.pauseAt) {
      args.push_back("--pause-at");
      args.push_back(std::to_string(*kill.pauseAt));
    }
    kill.pid = testing::StartPhom(args);
  }
  std::vector<Kill*> order;
  for (Kill& kill : batch) order.push_back(&kill);
  std::sort(order.begin(), order.end(),
            [](const Kill* a, const Kill* b) { return a->seconds < b->seconds; });
  for (Kill* kill : order) {
    if (kill->pid < 0) continue;
    std::this_thread::sleep_until(started + std::chrono::duration_cast<Clock::duration>(
                                                std::chrono::duration<double>(kill->seconds)));
    ::kill(kill->pid, SIGKILL);
    int status = 0;
    waitpid(kill->pid, &status, 0);
    kill->killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }
}

// What a killed run left: a store that reads without problems and plays on to a deal's end.
// Answers whether the store held a deal to resume.
bool CheckStore(const Kill& kill) {
  const testing::PhomRun inspect = testing::RunPhom({"inspect", "--prefs", kill.store.string()});
  EXPECT_EQ(inspect.exit_code, 0) << inspect.err;
  const nlohmann::json saved = nlohmann::json::parse(inspect.out, nullptr, false);
  EXPECT_FALSE(saved.is_discarded()) << inspect.out;
  if (saved.is_discarded()) return false;
  EXPECT_EQ(saved["problems"], nlohmann::json::array()) << inspect.out;
  // The store holds the state play resumes in: a pause is never in it.
  EXPECT_NE(saved["gameState"], 2) << inspect.out;
  EXPECT_TRUE(saved["resumable"].is_boolean()) << inspect.out;
  const bool resumable = saved["resumable"] == true;

  const testing::PhomRun resume =
      testing::RunPhom({"simulate", "--prefs", kill.store.string(), "--resume", "--deals", "1",
                        "--seed", std::to_string(kill.seed), "--json"});
  EXPECT_EQ(resume.exit_code, 0) << resume.out << resume.err;
  const nlohmann::json report = nlohmann::json::parse(resume.out, nullptr, false);
  EXPECT_FALSE(report.is_discarded()) << resume.out << resume.err;
  if (report.is_discarded()) return resumable;
  EXPECT_EQ(report["violations"], 0) << resume.err;
  EXPECT_EQ(report["deals"], 1);
  int wins = 0;
  for (const auto& seat : report["wins"]) wins += seat.get<int>();
  EXPECT_EQ(wins, 1) << "the deal was not played to its end once";
  EXPECT_EQ(report["resumed"], resumable) << inspect.out;
  if (resumable) {
    // The resumed deal starts from the balances the store held.
    for (std::size_t seat = 0; seat < 4; ++seat) {
      EXPECT_EQ(report["chips_start"][seat], saved["seats"][seat]["score"]) << inspect.out;
    }
  } else {
    EXPECT_THAT(resume.err, HasSubstr("no saved deal to resume"));
  }
  return resumable;
}

TEST(SimulateKillTest, EveryKilledRunLeavesAStoreThatResumesToTheDealsEnd) {
  const std::uint64_t seed = TestSeed();
  std::printf("kill test seed %llu (PHOM_TEST_SEED replays it)\n",
              static_cast<unsigned long long>(seed));
  SCOPED_TRACE("PHOM_TEST_SEED=" + std::to_string(seed));
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> instant(0, kLatestKillSeconds);
  std::uniform_real_distribution<double> first(0, kEarliestKillWindowSeconds);

  std::string dir_template = ::testing::TempDir() + "phom_kill_XXXXXX";
  ASSERT_NE(mkdtemp(dir_template.data()), nullptr);
  const std::filesystem::path dir = dir_template;

  int resumable = 0;
  int fresh = 0;
  for (int at = 0; at < kKills; at += kAtOnce) {
    std::vector<Kill> batch;
    for (int k = at; k < std::min(at + kAtOnce, kKills); ++k) {
      Kill kill;
      kill.store = dir / ("store" + std::to_string(k) + ".sqlite");
      kill.seconds = k == 0 ? first(random) : instant(random);
      kill.seed = random();
      if (random() % 2 == 1)
        kill.pauseAt = instant(random) / kLatestKillSeconds * kill.seconds * kSpeed;
      batch.push_back(kill);
    }
    KillBatch(batch);
    for (std::size_t k = 0; k < batch.size(); ++k) {
      const Kill& kill = batch[k];
      SCOPED_TRACE(
          "kill " + std::to_string(at + static_cast<int>(k)) + " at " +
          std::to_string(kill.seconds) + " s, run seed " + std::to_string(kill.seed) +
          (kill.pauseAt ? ", paused at " + std::to_string(*kill.pauseAt) + " game s" : ""));
      ASSERT_GE(kill.pid, 0) << "could not start " << PHOM_EXECUTABLE;
      EXPECT_TRUE(kill.killed) << "the run ended before it was killed";
      (CheckStore(kill) ? resumable : fresh) += 1;
    }
  }
  std::filesystem::remove_all(dir);
  std::printf("%d stores resumed a saved deal, %d started a fresh one\n", resumable, fresh);
  // Both kinds of store were met, or the instants missed what the test is for.
  EXPECT_GT(resumable, 0);
  EXPECT_GT(fresh, 0);
}

}  // namespace
}  // namespace phom
