/*
 * Turns the query of the page's address into a PageOptions. The text is cut at '&' and at a pair's
 * first '=' before name and value are decoded, so an escaped separator stays part of its text.
 * Seed and speed are checked before they are stored; a rejected one adds a line to the caller's
 * list and leaves its field as it was. Unknown names are passed over silently.
 */
#include "web/page_options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace phom::page {

namespace {

constexpr double kMinSpeed = 0.1;
constexpr double kMaxSpeed = 50;

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Form encoding: '+' is a space, %XX a byte; a broken escape stays as it is.
std::string Decode(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
               HexDigit(text[i + 2]) >= 0) {
      // For %4a this is 4 * 16 + 10 = 74, the letter J.
      out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

bool Flag(const std::string& value) { return value != "0" && value != "false"; }

// A finite number, read from a bounded copy: the toolchain's from_chars reads no floating point.
std::optional<double> Number(const std::string& text) {
  if (text.empty() || text.size() > 32) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // strtod stops at the first character it cannot use, so "2x" or a decoded zero byte leaves end
  // short; it also reads "inf" and "nan", which isfinite turns away.
  if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

PageOptions ReadPageOptions(std::string_view query, std::vector<std::string>& problems) {
  PageOptions options;
  if (query.starts_with('?')) query.remove_prefix(1);
  while (!query.empty()) {
    const std::size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    // After the last pair the rest must become empty to end the loop: npos + 1 wraps to 0 and
    // would yield the same text again.
    query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
    if (pair.empty()) continue;
    const std::size_t eq = pair.find('=');
    const std::string name = Decode(pair.substr(0, eq));
    const std::string value = eq == std::string_view::npos ? "" : Decode(pair.substr(eq + 1));
    if (name == "seed") {
      std::uint64_t seed = 0;
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seed);
      // An overflow shows in error, while trailing text, as in 12a, shows only in end.
      if (value.empty() || error != std::errc() || end != value.data() + value.size()) {
        problems.push_back("seed=" + value +
                           " is not a whole number from 0 to 2^64-1; a fresh "
                           "seed is used");
      } else {
        options.seed = seed;
      }
    } else if (name == "start") {
      options.start = Flag(value);
    } else if (name == "autoplay") {
      options.autoplay = Flag(value);
    } else if (name == "speed") {
      const std::optional<double> speed = Number(value);
      if (!speed || *speed < kMinSpeed || *speed > kMaxSpeed) {
        problems.push_back("speed=" + value + " is not a number from 0.1 to 50; the speed is 1");
      } else {
        options.speed = *speed;
      }
    } else if (name == "feed") {
      options.feedUrl = value;
    }
  }
  return options;
}

}  // namespace phom::page
