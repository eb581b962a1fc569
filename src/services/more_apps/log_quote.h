// Text from outside (the feed) as it may appear in a log line: cut to a length, then written as
// a JSON string with its quotes, control and non-ASCII characters escaped and bytes that are
// not UTF-8 replaced. So a feed can neither break a log line nor forge one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace phom::more_apps {

std::string QuoteForLog(std::string_view outside, std::size_t maxBytes = 80);

}  // namespace phom::more_apps
