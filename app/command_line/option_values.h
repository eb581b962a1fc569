// The kinds of value phom's options take, each declared with its range where the option is
// declared, read from its text by our own reader and refused with one sentence naming the option.
//
//   AddWholeNumber(app, "--deals", options.deals, 1, kMaxDeals, kNeeds);
//     refuses "0" with: --deals needs a whole number from 1 to 100000000, got '0'
//
// Conventions: CLI11 never converts a number itself (its conversion takes "010" as octal, wraps
// "-3" round to a huge seed and saturates one past the largest): a whole number is decimal digits
// only, a number is what std::from_chars reads, finite; either must lie within its range. Flags
// take no value ("--json=yes" is refused).
#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace phom::app {

// How a refusal is worded: "<option> needs <what>, got '<text>'" (the commands) or "<option>
// takes <what>, not '<text>'" (the window's options).
struct Wording {
  std::string_view verb;
  std::string_view given;
};
inline constexpr Wording kNeeds{"needs", "got"};
inline constexpr Wording kTakes{"takes", "not"};

// "<option> <verb> <what>, <given> '<text>'".
std::string Refusal(std::string_view option, std::string_view what, Wording wording,
                    std::string_view text);

// "1", "3600", "0.5": a range's end as the messages show it.
std::string NumberText(double value);

// Decimal digits only, within [min, max]; nothing for any other text.
std::optional<std::uint64_t> ReadWholeNumber(std::string_view text, std::uint64_t min,
                                             std::uint64_t max);
// A finite number std::from_chars reads whole, within [min, max]; nothing for any other text.
std::optional<double> ReadNumber(std::string_view text, double min, double max);

// The option `name` with a value: `read` turns its text into what `store` keeps, or answers
// nothing, and then the option is refused with `refuse(text)`.
template <class Value>
CLI::Option* AddValue(CLI::App& app, const std::string& name,
                      std::function<std::optional<Value>(std::string_view)> read,
                      std::function<void(Value)> store,
                      std::function<std::string(const std::string&)> refuse) {
  CLI::Validator check(
      [read, refuse](std::string& text) { return read(text) ? std::string() : refuse(text); }, "");
  return app
      .add_option_function<std::string>(
          name, [read, store](const std::string& text) { store(*read(text)); })
      ->check(check);
}

// A whole number from min to max, kept in `target` (an integer, or an optional one).
template <class Target, class Integer>
CLI::Option* AddWholeNumber(CLI::App& app, const std::string& name, Target& target, Integer min,
                            Integer max, Wording wording) {
  const std::string what =
      "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
  return AddValue<std::uint64_t>(
      app, name,
      [min, max](std::string_view text) {
        return ReadWholeNumber(text, static_cast<std::uint64_t>(min),
                               static_cast<std::uint64_t>(max));
      },
      [&target](std::uint64_t value) { target = static_cast<Integer>(value); },
      [name, what, wording](const std::string& text) {
        return Refusal(name, what, wording, text);
      });
}

// A number from min to max, kept in `target` (a double, or an optional one). `noun` says what
// it counts: "a number from 1 to 10000", "seconds from 0 to 3600".
template <class Target>
CLI::Option* AddNumber(CLI::App& app, const std::string& name, Target& target, double min,
                       double max, std::string_view noun, Wording wording) {
  const std::string what =
      std::string(noun) + " from " + NumberText(min) + " to " + NumberText(max);
  return AddValue<double>(
      app, name, [min, max](std::string_view text) { return ReadNumber(text, min, max); },
      [&target](double value) { target = value; },
      [name, what, wording](const std::string& text) {
        return Refusal(name, what, wording, text);
      });
}

// A path, refused with `empty` when it is empty.
template <class Target>
CLI::Option* AddPath(CLI::App& app, const std::string& name, Target& target,
                     const std::string& empty) {
  return AddValue<std::string>(
      app, name,
      [](std::string_view text) -> std::optional<std::string> {
        if (text.empty()) return std::nullopt;
        return std::string(text);
      },
      [&target](std::string text) { target = std::move(text); },
      [empty](const std::string&) { return empty; });
}

// A flag, which takes no value.
CLI::Option* AddFlag(CLI::App& app, const std::string& name, bool& target);

}  // namespace phom::app
