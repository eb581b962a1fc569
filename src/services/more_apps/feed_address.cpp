/*
 * Chooses between the built-in feed address and the command-line one, and checks the latter's
 * form. FeedUrl does no checking itself, so a flag value has to go through FeedUrlProblem
 * separately.
 */
#include "services/more_apps/feed_address.h"

#include "services/more_apps/more_apps_config.h"

namespace phom::more_apps {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

std::string_view ConfiguredFeedUrl() { return config::kFeedUrl; }

std::string FeedUrl(std::optional<std::string_view> flagValue) {
  return std::string(flagValue ? *flagValue : ConfiguredFeedUrl());
}

std::optional<std::string> FeedUrlProblem(std::string_view url) {
  if (url.empty()) return std::nullopt;
  const bool web = StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
  if (!web || url.find_first_of(" \t\r\n") != std::string_view::npos) {
    return "--feed-url: expected an http:// or https:// address (or \"\" for no feed)";
  }
  return std::nullopt;
}

}  // namespace phom::more_apps
