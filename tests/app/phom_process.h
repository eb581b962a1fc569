// Runs the built phom program as a child process, the way a user or a script would.
//
// Conventions: arguments go straight to the program (no shell); the path of the program comes
// from the PHOM_EXECUTABLE compile definition. Waits are bounded so a hung child fails the test
// instead of stalling the suite.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace phom::testing {

struct PhomRun {
  int exit_code = -1;  // -1 when the child did not exit normally
  int signal = 0;      // the signal that ended the child, 0 for none
  bool timed_out = false;
  std::string out;
  std::string err;
};

// Runs phom with `args`, `input` on stdin, and collects stdout, stderr and the exit code. With a
// `timeout_ms` above 0 a child still running after that long is killed (SIGKILL) and the run
// says it timed out: a hang guard, so a hung child fails its test instead of stalling the suite.
PhomRun RunPhom(const std::vector<std::string>& args, const std::string& input = "",
                int timeout_ms = 0);
// The same for another program: a path, or a name looked up on the PATH.
PhomRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                   const std::string& input = "", int timeout_ms = 0);

// A phom child with its standard streams on /dev/null, left running (to be killed and reaped by
// the caller); -1 when it cannot be started.
pid_t StartPhom(const std::vector<std::string>& args);

// A program's output cut into its lines, without their newlines.
std::vector<std::string> Lines(const std::string& text);

// A phom child with its stdin and stdout on pipes, for talking to it line by line.
class PhomProcess {
 public:
  explicit PhomProcess(const std::vector<std::string>& args);
  ~PhomProcess();
  PhomProcess(const PhomProcess&) = delete;
  PhomProcess& operator=(const PhomProcess&) = delete;

  void WriteLine(const std::string& line);
  // The next line of stdout, without its newline; nothing when none arrives in time.
  std::optional<std::string> ReadLine(int timeout_ms);
  // Closes stdin and waits for the exit code.
  int Finish();

 private:
  pid_t pid_ = -1;
  int in_fd_ = -1;
  int out_fd_ = -1;
  std::string buffered_;
};

}  // namespace phom::testing
