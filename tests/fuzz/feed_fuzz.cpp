// Fuzz target: any bytes as a more-apps feed. Besides crashes and sanitizer findings it checks
// what the panel relies on: a reading has either an app list or a reason; the shuffle keeps
// every record; a link exists exactly for a plain package id and starts with the store prefix;
// a quoted log text is one line of printable ASCII; an icon header has a positive size. The
// same bytes are also read as an icon.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/random.h"
#include "services/more_apps/feed.h"
#include "services/more_apps/icon_header.h"
#include "services/more_apps/log_quote.h"
#include "services/more_apps/package_id.h"

namespace {

using namespace phom::more_apps;

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

void CheckQuoted(std::string_view outside) {
  const std::string quoted = QuoteForLog(outside);
  Check(quoted.size() >= 2 && quoted.front() == '"');
  for (char c : quoted) Check(c >= 0x20 && c < 0x7F);
}

std::vector<std::string> Names(const App& app) {
  std::vector<std::string> names;
  for (const CrossData& record : app.crossData)
    names.push_back(record.name_vi + '\n' + record.icon128);
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  FeedReading reading = ParseFeed(text);
  Check(reading.app.has_value() == reading.error.empty());
  if (reading.app) {
    const std::vector<std::string> before = Names(*reading.app);
    phom::engine::Random random(size);
    reading.app->ShuffleApps(random);
    Check(Names(*reading.app) == before);
    for (const CrossData& record : reading.app->crossData) {
      const std::string link = StoreLink(record.packageUrl);
      Check(link.empty() != IsPlainPackageId(record.packageUrl));
      Check(link.empty() || link == std::string(kStoreLinkPrefix) + record.packageUrl);
      CheckQuoted(record.packageUrl);
    }
  }
  CheckQuoted(text);
  const auto header = ReadIconHeader(std::span<const std::uint8_t>(data, size));
  Check(!header || (header->width > 0 && header->height > 0));
  return 0;
}
