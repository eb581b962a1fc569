/*
 * Starts child programs with posix_spawn, waits for them and hands back what they wrote and how
 * they ended. A one-shot run puts all three streams on temporary files, so a child can write any
 * amount without blocking on a full pipe, and the files are read only after the wait. A child that
 * is talked to gets pipes on stdin and stdout instead, and bytes read past one line are kept for
 * the next call.
 */
#include "app/phom_process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

// Handed to each child as it stands, so a setenv in a test reaches the programs it starts
// afterwards.
extern char** environ;

namespace phom::testing {
namespace {

// The pointers borrow from `program` and `args`, which must both outlive the spawn call; the null
// at the end marks where the list stops.
std::vector<char*> Argv(const std::string& program, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  return argv;
}

std::string TempPath() {
  std::string path = ::testing::TempDir() + "phom_cli_XXXXXX";
  // mkstemp writes the final name into `path` and creates the file. RunProgram relies on that, as
  // its children open these files without O_CREAT.
  const int fd = mkstemp(path.data());
  if (fd < 0) ADD_FAILURE() << "mkstemp failed for " << path;
  close(fd);
  return path;
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Gives -1 both when the wait fails and when a signal ended the child.
int ExitCode(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Waits for the child, killing it once `timeout_ms` (above 0) has passed.
void WaitWithin(pid_t pid, int timeout_ms, PhomRun& run) {
  // With a timeout of 0 this deadline has no effect, as waitpid then blocks and returns either the
  // child or an error.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  int status = 0;
  while (true) {
    const pid_t done = waitpid(pid, &status, timeout_ms > 0 ? WNOHANG : 0);
    if (done == pid) break;
    if (done < 0) return;
    if (std::chrono::steady_clock::now() >= deadline) {
      run.timed_out = true;
      kill(pid, SIGKILL);
      // The killed child still has to be reaped, and this wait fills `status`, from which the
      // signal is read below.
      waitpid(pid, &status, 0);
      break;
    }
    // A poll on no descriptors is a 5 ms sleep between looks at the child.
    poll(nullptr, 0, 5);
  }
  if (WIFEXITED(status)) run.exit_code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
}

}  // namespace

pid_t StartPhom(const std::vector<std::string>& args) {
  const std::string program = PHOM_EXECUTABLE;
  std::vector<char*> argv = Argv(program, args);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  // posix_spawn returns an error number and may leave `pid` unspecified on failure, so -1 is set
  // again.
  if (posix_spawn(&pid, PHOM_EXECUTABLE, &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

PhomRun RunPhom(const std::vector<std::string>& args, const std::string& input, int timeout_ms) {
  return RunProgram(PHOM_EXECUTABLE, args, input, timeout_ms);
}

PhomRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                   const std::string& input, int timeout_ms) {
  const std::string in_path = TempPath();
  const std::string out_path = TempPath();
  const std::string err_path = TempPath();
  // The unnamed stream is closed at the end of this statement, so the whole input is on disk
  // before the child opens it.
  std::ofstream(in_path, std::ios::binary) << input;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in_path.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_TRUNC, 0);
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_TRUNC, 0);
  std::vector<char*> argv = Argv(program, args);
  pid_t pid = -1;
  PhomRun run;
  // A program without a slash is looked up on the PATH.
  if (posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
    WaitWithin(pid, timeout_ms, run);
  } else {
    // `run` keeps its defaults here, so the caller sees an exit code of -1.
    ADD_FAILURE() << "could not start " << program;
  }
  posix_spawn_file_actions_destroy(&actions);
  run.out = ReadFile(out_path);
  run.err = ReadFile(err_path);
  for (const std::string& path : {in_path, out_path, err_path}) unlink(path.c_str());
  return run;
}

PhomProcess::PhomProcess(const std::vector<std::string>& args) {
  int to_child[2];
  int from_child[2];
  if (pipe(to_child) != 0 || pipe(from_child) != 0) {
    ADD_FAILURE() << "pipe failed";
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, to_child[0], 0);
  posix_spawn_file_actions_adddup2(&actions, from_child[1], 1);
  // If the child kept the write end of its own stdin, closing ours in Finish would never give it
  // an end of input.
  posix_spawn_file_actions_addclose(&actions, to_child[1]);
  posix_spawn_file_actions_addclose(&actions, from_child[0]);
  const std::string program = PHOM_EXECUTABLE;
  std::vector<char*> argv = Argv(program, args);
  if (posix_spawn(&pid_, PHOM_EXECUTABLE, &actions, nullptr, argv.data(), environ) != 0) {
    ADD_FAILURE() << "could not start " << PHOM_EXECUTABLE;
    pid_ = -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  close(to_child[0]);
  // With our copy of the write end closed, ReadLine can see the end of the output once the child
  // is gone.
  close(from_child[1]);
  in_fd_ = to_child[1];
  out_fd_ = from_child[0];
}

PhomProcess::~PhomProcess() {
  if (pid_ > 0) Finish();
  if (out_fd_ >= 0) close(out_fd_);
}

void PhomProcess::WriteLine(const std::string& line) {
  const std::string text = line + "\n";
  ASSERT_EQ(write(in_fd_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

// `timeout_ms` bounds each wait for more bytes. At the end of the output an unfinished line is not
// returned but stays in `buffered_`.
std::optional<std::string> PhomProcess::ReadLine(int timeout_ms) {
  while (buffered_.find('\n') == std::string::npos) {
    pollfd ready{out_fd_, POLLIN, 0};
    if (poll(&ready, 1, timeout_ms) <= 0) return std::nullopt;
    char chunk[4096];
    const ssize_t got = read(out_fd_, chunk, sizeof chunk);
    if (got <= 0) return std::nullopt;
    buffered_.append(chunk, static_cast<size_t>(got));
  }
  const size_t end = buffered_.find('\n');
  std::string line = buffered_.substr(0, end);
  // If one read brought "a\nb\n", this call returns "a" and the next returns "b" without reading.
  buffered_.erase(0, end + 1);
  return line;
}

int PhomProcess::Finish() {
  if (in_fd_ >= 0) close(in_fd_);
  in_fd_ = -1;
  const int code = pid_ > 0 ? ExitCode(pid_) : -1;
  // Forgetting the child makes a second call return -1 and keeps the destructor from waiting
  // again.
  pid_ = -1;
  return code;
}

// A final newline adds no empty line, but an empty line in the middle is kept.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

}  // namespace phom::testing
