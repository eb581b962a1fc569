// A GET that never blocks its caller, for the main thread: the feed and its icons are fetched
// with it. The desktop runs HttpGet on a thread of the given pool; the page in a browser has one
// thread, so there the browser's own fetch runs the request and calls back between frames.
//
// Conventions:
//   - `done` is called exactly once with the result: on a thread of `pool` on the desktop, on the
//     page's thread outside any frame in the browser. Whoever started the GET may be gone by then,
//     so `done` only hands the result to state it keeps alive itself (a shared handoff).
//   - Setting *cancel ends a running GET within kCancelLook with kCancelled; the GET keeps the
//     flag alive until it ends.
//   - The limits, the checks and the wording of `reason` are HttpGet's, with two differences in
//     the browser: the connection counts as made once the response's headers arrive (a page sees
//     nothing of the connection itself), and redirects are the browser's, to http or https only.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "engine/workers.h"
#include "services/more_apps/http_get.h"

namespace phom::more_apps {

void StartGet(engine::Workers& pool, std::string url, const FetchLimits& limits,
              std::shared_ptr<const std::atomic<bool>> cancel,
              std::function<void(FetchResult)> done);

}  // namespace phom::more_apps
