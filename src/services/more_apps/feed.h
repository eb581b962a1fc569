// The more-apps feed: the JSON document fetched from the feed address, read by field name, and
// the shuffle of its app list.
//
// Conventions:
//   - Fields are looked up by name. A field that is missing or not of its type reads as empty
//     (false for `result`); unknown fields are ignored. A `crossData` element that is not an
//     object reads as an empty record, so record k still stands at index k.
//   - The document must be one JSON object; any other text (not JSON, not UTF-8, an array, a
//     number) is not a feed and answers the reason instead.
//   - Every text is bounded where it is read, so nothing later (a slot's label, the log, the
//     HTTP client) meets one that a hostile feed stretched: a name (`name`, `name_vi`,
//     `message`) is cut after kMaxNameCharacters characters, at a character boundary (the JSON
//     reader has checked the UTF-8), since a shortened name still names its app; an address
//     (`icon*`, `ads_*`) longer than kMaxAddressBytes or a package id longer than
//     kMaxPackageIdLength reads as empty, since a cut one would name something else. So a
//     record with an over-long `icon128` is skipped like one without. Records past kMaxRecords
//     are not read: the boxes show eight, and each record read costs memory.
//   - Within those bounds texts are kept as the feed wrote them. Nothing here trusts them:
//     package ids are checked before they become links (package_id.h), icon addresses go only to
//     the HTTP client, and log lines quote them (log_quote.h).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/random.h"

namespace phom::more_apps {

inline constexpr std::size_t kMaxNameCharacters = 80;
inline constexpr std::size_t kMaxAddressBytes = 2048;
inline constexpr std::size_t kMaxRecords = 1000;

// One app record (a `crossData` element).
struct CrossData {
  std::string name;
  std::string name_vi;     // shown in the slot
  std::string packageUrl;  // the store package identifier
  std::string ads_l;
  std::string ads_p;
  std::string icon512;
  std::string icon256;
  std::string icon128;  // the icon downloaded for the slot; a record without it is skipped
};

// The feed document.
struct App {
  bool result = false;
  std::string message;
  std::vector<CrossData> crossData;

  // For i = 0 up to n / 2 (exclusive), with n the number of records: swap record i with record
  // a, a uniform in [0, n). Records from n / 2 on move only when drawn as a; one record draws
  // nothing.
  void ShuffleApps(engine::Random& random);
};

struct FeedReading {
  std::optional<App> app;  // absent: the text is not a feed document
  std::string error;       // why, when `app` is absent
};

FeedReading ParseFeed(std::string_view text);

}  // namespace phom::more_apps
