// The address of the more-apps feed. It is set when the program is built (the CMake cache entry
// PHOM_MORE_APPS_FEED_URL, empty by default) and may be replaced when it starts (--feed-url
// URL). An empty address means no feed: the load counts as failed and the caption hides.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace phom::more_apps {

// The address built in.
std::string_view ConfiguredFeedUrl();
// The address to load: the flag's value when the flag was given (empty included), otherwise
// the one built in.
std::string FeedUrl(std::optional<std::string_view> flagValue);
// What is wrong with a --feed-url value, for the command line to print; nullopt when it can be
// used (an http:// or https:// address, or empty for no feed).
std::optional<std::string> FeedUrlProblem(std::string_view url);

}  // namespace phom::more_apps
