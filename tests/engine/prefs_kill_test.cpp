// Kills a writing process with SIGKILL at random instants and checks, after each kill, that the
// store opens and holds exactly the state the writer had at the end of some frame: the last
// frame it reported, or the one after (committed, but killed before it could say so).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include "engine/log.h"
#include "engine/preferences.h"
#include "temp_dir.h"

namespace phom::engine {
namespace {

struct Child {
  pid_t pid;
  int output;
};

Child Spawn(const std::filesystem::path& store) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {-1, -1};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeEnds[1], STDOUT_FILENO);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    execl(PHOM_PREFS_KILL_WRITER, PHOM_PREFS_KILL_WRITER, store.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeEnds[1]);
  return {pid, pipeEnds[0]};
}

// Reads whole lines from the child until it has reported `frames` of them (or has died);
// returns the last frame number seen.
int ReadReports(int fd, int frames, std::string& buffer, int last) {
  int seen = 0;
  char chunk[4096];
  while (frames < 0 || seen < frames) {
    const ssize_t got = read(fd, chunk, sizeof chunk);
    if (got <= 0) break;
    buffer.append(chunk, static_cast<std::size_t>(got));
    for (std::size_t end; (end = buffer.find('\n')) != std::string::npos;) {
      last = std::stoi(buffer.substr(0, end));
      buffer.erase(0, end + 1);
      ++seen;
    }
  }
  return last;
}

// The whole state of frame n, as the writer leaves it; n = 0 is the empty store.
void ExpectFrameState(const Preferences& prefs, int n, const std::string& context) {
  if (n == 0) {
    for (const char* key : {"frame", "k0", "text", "blob", "odd", "late"}) {
      EXPECT_FALSE(prefs.HasKey(key)) << context << key;
    }
    return;
  }
  EXPECT_EQ(prefs.GetInt("frame"), n) << context;
  for (int k = 0; k < 8; ++k)
    EXPECT_EQ(prefs.GetInt(std::string("k").append(std::to_string(k))), n) << context;
  EXPECT_EQ(prefs.GetString("text"), "frame " + std::to_string(n)) << context;
  EXPECT_EQ(prefs.GetString("blob"), std::string(3000, static_cast<char>('a' + n % 26))) << context;
  EXPECT_EQ(prefs.HasKey("odd"), n % 2 == 1) << context;
  if (n % 2 == 1) {
    EXPECT_EQ(prefs.GetInt("odd"), n) << context;
  }
  EXPECT_EQ(prefs.HasKey("late"), n % 10 >= 5) << context;
  if (n % 10 >= 5) {
    EXPECT_EQ(prefs.GetInt("late"), n) << context;
  }
}

TEST(PreferencesKillTest, EveryKillLeavesTheStateOfAFrameBoundary) {
  const char* fromEnv = std::getenv("PHOM_TEST_SEED");
  const unsigned seed = fromEnv != nullptr ? static_cast<unsigned>(std::stoul(fromEnv)) : 20261223u;
  std::printf("kill test seed %u (set PHOM_TEST_SEED to replay)\n", seed);
  std::mt19937 random(seed);
  testing::TempDir dir;
  const std::filesystem::path store = dir / "prefs.sqlite";
  int committed = 0;  // the frame the store held after the previous kill
  for (int round = 0; round < 30; ++round) {
    const std::string context =
        "seed " + std::to_string(seed) + ", round " + std::to_string(round) + ": ";
    Child child = Spawn(store);
    ASSERT_GT(child.pid, 0) << context;
    // Let it run some frames (none, in some rounds: a kill while it opens the store), then
    // kill it a random moment later, most likely in the middle of a commit.
    std::string buffer;
    const int frames = std::uniform_int_distribution<int>(0, 40)(random);
    int reported = ReadReports(child.output, frames, buffer, committed);
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(random)));
    kill(child.pid, SIGKILL);
    int status = 0;
    waitpid(child.pid, &status, 0);
    reported = ReadReports(child.output, -1, buffer, reported);
    close(child.output);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << context << "exited early";

    Log log;
    LogCapture capture(log);
    const Preferences prefs = Preferences::Open(store, log);
    EXPECT_TRUE(capture.lines().empty()) << context << capture.lines().front();
    const int frame = prefs.GetInt("frame");
    EXPECT_GE(frame, reported) << context << "a reported commit was lost";
    EXPECT_LE(frame, reported + 1) << context;
    ExpectFrameState(prefs, frame, context + "frame " + std::to_string(frame) + ": ");
    committed = frame;
  }
  EXPECT_GT(committed, 30) << "the writer barely ran";
}

}  // namespace
}  // namespace phom::engine
