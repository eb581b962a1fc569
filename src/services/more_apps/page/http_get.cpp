// HttpGet in the browser: the page's own XMLHttpRequest. The page has one thread and the feed's
// tasks run between frames (engine/web/page_workers.h), so the request is synchronous: a window
// may not set a timeout on such a request, and the browser's own limits bound its wait instead.
// The size cap is checked on the body as it came, a declared length past it refused before the
// body is read; redirects are the browser's, to http or https only as the page's own origin rules
// allow.
#include "services/more_apps/http_get.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <string_view>

namespace phom::more_apps {

namespace {

// The status in *status (0 when no answer came), the body's bytes in memory the caller frees and
// their count in *size. Returns 0 on an answer, 1 for no connection, 2 for a declared length
// past the cap, 3 for an address the browser cannot read.
// clang-format off
EM_JS(int, page_http_get, (const char* url, double maxBytes, int* status, char** body, int* size), {
  HEAP32[status >> 2] = 0;
  HEAP32[body >> 2] = 0;
  HEAP32[size >> 2] = 0;
  const request = new XMLHttpRequest();
  try {
    request.open("GET", UTF8ToString(url), false);
  } catch (e) {
    return 3;
  }
  // Bytes as they came: each character of the text is one byte.
  request.overrideMimeType("text/plain; charset=x-user-defined");
  try {
    request.send();
  } catch (e) {
    return 1;
  }
  HEAP32[status >> 2] = request.status;
  if (request.status === 0) return 1;
  const declared = Number(request.getResponseHeader("Content-Length"));
  if (declared > maxBytes) return 2;
  const text = request.responseText;
  const length = Math.min(text.length, maxBytes + 1);
  const copy = _malloc(Math.max(length, 1));
  for (let i = 0; i < length; ++i) HEAPU8[copy + i] = text.charCodeAt(i) & 0xff;
  HEAP32[body >> 2] = copy;
  HEAP32[size >> 2] = length;
  return 0;
});
// clang-format on

FetchResult Failed(FetchError error, std::string reason, long status = 0) {
  return {error, status, {}, std::move(reason)};
}

}  // namespace

FetchResult HttpGet(const std::string& url, const FetchLimits& limits,
                    const std::atomic<bool>* cancel) {
  if (url.empty()) return Failed(FetchError::kNoAddress, "no address");
  const std::string_view address(url);
  if (!address.starts_with("http://") && !address.starts_with("https://")) {
    return Failed(FetchError::kScheme, "not an http or https address");
  }
  if (cancel != nullptr && cancel->load()) return Failed(FetchError::kCancelled, "cancelled");
  int status = 0, size = 0;
  char* body = nullptr;
  const int result =
      page_http_get(url.c_str(), static_cast<double>(limits.maxBytes), &status, &body, &size);
  FetchResult fetched{FetchError::kNone, status, {}, {}};
  if (body != nullptr) {
    fetched.body.assign(body, static_cast<std::size_t>(size));
    std::free(body);
  }
  switch (result) {
    case 1:
      return Failed(FetchError::kConnect, "no connection", status);
    case 2:
      return Failed(FetchError::kTooLarge, "the body is larger than the cap", status);
    case 3:
      return Failed(FetchError::kBadAddress, "not an address the browser can read");
    default:
      break;
  }
  if (status < 200 || status > 299) {
    return Failed(FetchError::kStatus, "the server answered " + std::to_string(status), status);
  }
  if (fetched.body.size() > limits.maxBytes) {
    return Failed(FetchError::kTooLarge, "the body is larger than the cap", status);
  }
  return fetched;
}

}  // namespace phom::more_apps
