// Store links built from a feed's package identifiers.
//
// A package identifier goes into a link only when it is a plain dotted identifier: segments of
// a letter followed by letters, digits and underscores, joined by single dots, at most 255
// characters ("com.vela.phom"). Anything else (spaces, quotes, slashes, '?', '&', '%', control
// or non-ASCII characters, empty segments) could change what the store address means, so it
// makes no link at all.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace phom::more_apps {

inline constexpr std::string_view kStoreLinkPrefix = "market://details?id=";
inline constexpr std::size_t kMaxPackageIdLength = 255;

bool IsPlainPackageId(std::string_view id);
// "market://details?id=" followed by the identifier; empty when the identifier is not plain.
std::string StoreLink(std::string_view id);

}  // namespace phom::more_apps
