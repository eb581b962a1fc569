// The statistics survive a kill: `phom simulate` playing unpaced in a store (a deal every few
// milliseconds) is killed with SIGKILL at random instants, and every store it leaves behind has
// counted in its statistics exactly the deals whose end reached it: as many as the deal counter
// "SoTran", written in the same frame, with the human's wins and first places adding up to
// "SoTranThang", a history of the last balances as long as it should be, and the newest of them
// the stored balance once the deal is over. Resuming the store for one deal then counts that
// deal once: a deal cut short by the kill, or a fresh one.
//
// Conventions: the instants and the runs' seeds come from one seed, printed, and PHOM_TEST_SEED
// replays them (where in the game an instant lands still varies with the machine). The children
// are killed a few at a time, each in a store of its own; every other one starts from a store
// that has already counted a full history, so the history's cap is crossed however slowly the
// machine plays.
#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <numeric>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/store_reader.h"
#include "match/player_records.h"
#include "phom_process.h"
#include "save/statistics.h"

namespace phom {
namespace {

constexpr int kKills = 30;
constexpr int kAtOnce = 5;
constexpr double kLatestKillSeconds = 2.0;
constexpr std::uint64_t kDefaultSeed = 20261224;
constexpr int kGameOver = 3;

std::uint64_t TestSeed() {
  const char* text = std::getenv("PHOM_TEST_SEED");
  return text != nullptr ? std::strtoull(text, nullptr, 10) : kDefaultSeed;
}

// What a store holds of the deals counted.
struct Counted {
  statistics::Statistics stats;
  int soTran = 0;
  int soTranThang = 0;
  int balance = 0;
  int gameState = -1;
  std::vector<std::string> damaged;  // log lines of values read as a fallback
};

Counted ReadCounted(const std::filesystem::path& path) {
  engine::StoreRead read = engine::ReadStore(path);
  // A kill before the program made its store leaves none: nothing is counted.
  EXPECT_NE(read.status, engine::StoreRead::Status::kUnreadable) << read.reason;
  const engine::Preferences prefs = engine::Preferences::InMemory(read.rows);
  Counted counted;
  engine::Log log;
  log.SetSink([&counted](std::string_view line) { counted.damaged.emplace_back(line); });
  counted.stats = statistics::Read(prefs, &log);
  counted.soTran = records::ReadCounter(prefs, "SoTran", &log);
  counted.soTranThang = records::ReadCounter(prefs, "SoTranThang", &log);
  counted.balance = records::ReadBalance(prefs, 0, &log);
  counted.gameState = prefs.GetInt("GameState", -1);
  return counted;
}

void ExpectWhole(const Counted& counted) {
  const statistics::Statistics& stats = counted.stats;
  EXPECT_TRUE(counted.damaged.empty()) << ::testing::PrintToString(counted.damaged);
  EXPECT_EQ(stats.deals, counted.soTran) << "every deal counted once, with its end";
  EXPECT_EQ(std::accumulate(stats.wins.begin(), stats.wins.end(), 0) + stats.places[0],
            counted.soTranThang)
      << "the human's wins are its outright wins and its first places";
  EXPECT_LE(std::accumulate(stats.places.begin(), stats.places.end(), 0) +
                std::accumulate(stats.wins.begin(), stats.wins.end(), 0),
            stats.deals);
  EXPECT_EQ(stats.history.size(),
            static_cast<std::size_t>(std::min(stats.deals, statistics::kHistoryLength)));
  if (stats.deals > 0 && counted.gameState == kGameOver) {
    EXPECT_EQ(stats.history.back(), counted.balance) << "the balance the deal ended on";
  }
}

struct Kill {
  std::filesystem::path store;
  double seconds = 0;
  std::uint64_t seed = 0;
  pid_t pid = -1;
  bool full = false;  // started from a store whose history is full
};

void KillBatch(std::vector<Kill>& batch) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point started = Clock::now();
  for (Kill& kill : batch) {
    kill.pid = testing::StartPhom({"simulate", "--deals", "100000", "--seed",
                                   std::to_string(kill.seed), "--prefs", kill.store.string()});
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
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the run ended before it was killed";
  }
}

TEST(SimulateStatisticsKillTest, AKilledRunHasCountedEachDealWhoseEndReachedTheStoreOnce) {
  const std::uint64_t seed = TestSeed();
  std::printf("statistics kill test seed %llu (PHOM_TEST_SEED replays it)\n",
              static_cast<unsigned long long>(seed));
  SCOPED_TRACE("PHOM_TEST_SEED=" + std::to_string(seed));
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> instant(0.05, kLatestKillSeconds);

  std::string dir_template = ::testing::TempDir() + "phom_statistics_kill_XXXXXX";
  ASSERT_NE(mkdtemp(dir_template.data()), nullptr);
  const std::filesystem::path dir = dir_template;

  // A store that has counted a full history, closed cleanly (nothing beside the file).
  const std::filesystem::path full = dir / "full.sqlite";
  const testing::PhomRun fill =
      testing::RunPhom({"simulate", "--deals", std::to_string(statistics::kHistoryLength), "--seed",
                        "1", "--prefs", full.string(), "--json"});
  ASSERT_EQ(fill.exit_code, 0) << fill.err;
  ASSERT_FALSE(std::filesystem::exists(full.string() + "-wal")) << "a copy of the file is whole";
  int most = 0;
  for (int at = 0; at < kKills; at += kAtOnce) {
    std::vector<Kill> batch;
    for (int k = at; k < std::min(at + kAtOnce, kKills); ++k) {
      Kill kill{dir / ("store" + std::to_string(k) + ".sqlite"), instant(random), random()};
      kill.full = k % 2 == 1;
      if (kill.full) std::filesystem::copy_file(full, kill.store);
      batch.push_back(kill);
    }
    KillBatch(batch);
    for (std::size_t k = 0; k < batch.size(); ++k) {
      const Kill& kill = batch[k];
      SCOPED_TRACE("kill " + std::to_string(at + static_cast<int>(k)) + " at " +
                   std::to_string(kill.seconds) + " s, run seed " + std::to_string(kill.seed));
      ASSERT_GE(kill.pid, 0) << "could not start " << PHOM_EXECUTABLE;
      const Counted killed = ReadCounted(kill.store);
      ExpectWhole(killed);

      const testing::PhomRun resume =
          testing::RunPhom({"simulate", "--prefs", kill.store.string(), "--resume", "--deals", "1",
                            "--seed", std::to_string(kill.seed), "--json"});
      ASSERT_EQ(resume.exit_code, 0) << resume.out << resume.err;
      const nlohmann::json report = nlohmann::json::parse(resume.out);
      const Counted resumed = ReadCounted(kill.store);
      ExpectWhole(resumed);
      EXPECT_EQ(resumed.stats.deals, killed.stats.deals + 1)
          << (report["resumed"] == true ? "the resumed deal" : "a fresh deal")
          << " is counted once";
      EXPECT_EQ(resumed.gameState, kGameOver);
      EXPECT_EQ(resumed.stats.history.back(), report["chips_end"][0]);
      if (kill.full) most = std::max(most, resumed.stats.deals);
    }
  }
  std::filesystem::remove_all(dir);
  std::printf("the most deals a store counted: %d\n", most);
  // The stores that started full went past the history's hundred deals.
  EXPECT_GT(most, statistics::kHistoryLength);
}

}  // namespace
}  // namespace phom
