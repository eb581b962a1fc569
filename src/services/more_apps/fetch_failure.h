// What both HTTP clients, libcurl's on the desktop and the page's fetch in a browser, share: the
// result of a failed fetch and the test of an address's scheme, so that the two answer alike.
#pragma once

#include <string>
#include <string_view>

#include "services/more_apps/http_get.h"

namespace phom::more_apps {

FetchResult Failed(FetchError error, std::string reason, long status = 0);

// http:// or https://, the scheme in any case.
bool IsHttpAddress(std::string_view address);

}  // namespace phom::more_apps
