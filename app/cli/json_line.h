// One JSON value read from one line of outside input (a batch line or a --position argument),
// for `phom analyze`.
//
// Conventions: reading never throws and never builds a value nested deeper than kMaxJsonDepth
// arrays and objects, so nothing later walks a deep value recursively. Every problem comes back
// as a message that quotes at most a short, escaped piece of the input (cli/input_quote.h).
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace phom::app {

// The deepest input asked for is a position: object, "seats" array, seat object, card array.
// A few more levels let a misplaced array be named by the key that holds it.
inline constexpr std::size_t kMaxJsonDepth = 8;

// Reads `text` into `value`; answers what is wrong with it (`value` then null), or nothing.
std::string ReadJsonLine(std::string_view text, nlohmann::json& value);

// A value as a message shows it: a number, true, false or null as written, a string quoted and
// cut short, an array or an object by its kind.
std::string DescribeJsonValue(const nlohmann::json& value);

}  // namespace phom::app
