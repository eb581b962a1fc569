// The HTTP client of the more-apps feed: one GET over libcurl, bounded in every way a server
// could stretch it.
//
// Conventions:
//   - Only http and https, for the address and for every redirect; at most kMaxRedirects
//     redirects. Connect and total timeouts. The size cap is enforced while the body arrives:
//     the write callback ends the transfer on the first byte past it (libcurl's own size option
//     only refuses a body whose length is announced up front, not a chunked one). The headers of
//     each response are capped at kMaxHeaderBytes the same way.
//   - A status outside 200..299 is an error; its body is dropped.
//   - `reason` is our own wording (the kind of error, the status number), never text from the
//     server, so it may go to the log as it is.
//   - Blocks until the transfer ends: call it on a worker thread. Setting `cancel` makes a
//     running transfer end within kCancelLook, even while the server sends nothing. Any thread,
//     any number at once. Desktop only: the game starts its requests with StartGet
//     (start_get.h), which the browser implements with its own fetch.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>

namespace phom::more_apps {

inline constexpr long kMaxRedirects = 3;
// All the header lines of one response, its status line included. Real servers send a few
// hundred bytes; this leaves room for long cookies.
inline constexpr std::size_t kMaxHeaderBytes = 32 * 1024;
inline constexpr std::chrono::milliseconds kCancelLook{20};

struct FetchLimits {
  std::chrono::milliseconds connectTimeout{5000};
  std::chrono::milliseconds totalTimeout{10000};
  std::size_t maxBytes = 256 * 1024;
};

enum class FetchError {
  kNone,
  kNoAddress,       // empty address
  kBadAddress,      // not an address curl can read
  kScheme,          // not http or https, at the start or after a redirect
  kConnect,         // no connection (refused, no route, name not found)
  kTimeout,         // the connect or the total timeout ran out
  kStatus,          // the server answered outside 200..299
  kTooLarge,        // the body went past maxBytes
  kHeaderTooLarge,  // a response's headers went past kMaxHeaderBytes (or one line past curl's)
  kBadReply,        // the server answered, but not in HTTP
  kRedirects,       // more than kMaxRedirects redirects
  kCancelled,       // `cancel` was set
  kTransfer,        // any other failure of the transfer
};

struct FetchResult {
  FetchError error = FetchError::kNone;
  long status = 0;  // the last HTTP status, 0 when none arrived
  std::string body;
  std::string reason;  // empty when the fetch succeeded

  bool ok() const { return error == FetchError::kNone; }
};

FetchResult HttpGet(const std::string& url, const FetchLimits& limits,
                    const std::atomic<bool>* cancel = nullptr);

}  // namespace phom::more_apps
