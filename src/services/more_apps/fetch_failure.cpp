/*
 * Builds failed fetch results and recognises web addresses by their scheme alone.
 */
#include "services/more_apps/fetch_failure.h"

#include <cstddef>
#include <utility>

namespace phom::more_apps {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    const char c =
        text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

FetchResult Failed(FetchError error, std::string reason, long status) {
  return {error, status, {}, std::move(reason)};
}

bool IsHttpAddress(std::string_view address) {
  return StartsWithNoCase(address, "http://") || StartsWithNoCase(address, "https://");
}

}  // namespace phom::more_apps
