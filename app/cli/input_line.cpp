/*
 * Reads one line byte by byte, storing a limited length but consuming the excess, so the next call
 * starts on the next line.
 */
#include "cli/input_line.h"

#include <streambuf>

namespace phom::app {

bool ReadInputLine(std::istream& in, InputLine& line) {
  line.text.clear();
  line.error.clear();
  std::streambuf& source = *in.rdbuf();
  bool read_any = false;
  bool cut = false;
  for (int c = source.sbumpc(); c != std::char_traits<char>::eof(); c = source.sbumpc()) {
    read_any = true;
    if (c == '\n') break;
    if (line.text.size() < kMaxLineBytes) {
      line.text.push_back(static_cast<char>(c));
    } else {
      cut = true;
    }
  }
  if (cut) line.error = "line longer than " + std::to_string(kMaxLineBytes >> 20) + " MiB";
  if (line.text.ends_with('\r')) line.text.pop_back();
  // A last line without a newline still counts; an empty line does too.
  return read_any;
}

}  // namespace phom::app
