// One line of a batch's standard input, read with a bound on its length so that no input, however
// long its lines, makes `phom analyze` run out of memory.
#pragma once

#include <cstddef>
#include <istream>
#include <string>

namespace phom::app {

// Far above any real question (a whole position is a few hundred bytes).
inline constexpr std::size_t kMaxLineBytes = std::size_t{64} << 20;

struct InputLine {
  std::string text;   // without its newline and a trailing carriage return
  std::string error;  // "line longer than 64 MiB" when the rest was skipped, else empty
};

// Reads the next line of `in` into `line`: false at the end of the input. A longer line keeps its
// first kMaxLineBytes bytes and the rest up to the newline is skipped, so the next line is read
// as usual.
bool ReadInputLine(std::istream& in, InputLine& line);

}  // namespace phom::app
