// StartGet in the browser: the page's own fetch, with an AbortController that the timeouts, the
// size cap and the cancel flag all end the request through. The page has one thread: the request
// runs while frames go on, and its end calls back into the module (phom_get_done) between them.
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <map>
#include <string_view>
#include <utility>

#include "services/more_apps/fetch_failure.h"
#include "services/more_apps/start_get.h"

namespace phom::more_apps {

namespace {

// How the page's request ended; the body and status come with it.
enum Outcome : int {
  kAnswered = 0,
  kNoConnection = 1,
  kTimedOut = 2,
  kPastCap = 3,
  kCancelledByFlag = 4,
  kBrokeOff = 5,
  kUnreadableAddress = 6,
};

struct Running {
  std::shared_ptr<const std::atomic<bool>> cancel;
  std::function<void(FetchResult)> done;
  std::size_t maxBytes;
};

std::map<int, Running>& Requests() {
  static std::map<int, Running> requests;
  return requests;
}

// The request behind `id`: the connect timer runs until the response's headers arrive, the total
// timer until the end, and every kCancelLook the page asks whether the request was cancelled. A
// declared length past the cap ends it before the body is read, a body that grows past it while
// it streams. Every way it ends reaches _phom_get_done once, with its Outcome (the first reason to
// stop wins over the failure the abort then causes) and the body in memory the module frees.
// clang-format off
EM_JS(void, page_get_start, (int id, const char* url, double maxBytes, double connectMs,
                             double totalMs, double lookMs), {
  const address = UTF8ToString(url);
  let ended = false;
  let why = 0;
  const controller = new AbortController();
  const stop = (outcome) => {
    if (why === 0) why = outcome;
    controller.abort();
  };
  const connectTimer = setTimeout(() => stop(2), connectMs);
  const totalTimer = setTimeout(() => stop(2), totalMs);
  const look = setInterval(() => { if (_phom_get_cancelled(id)) stop(4); }, lookMs);
  const finish = (outcome, status, bytes) => {
    if (ended) return;
    ended = true;
    clearTimeout(connectTimer);
    clearTimeout(totalTimer);
    clearInterval(look);
    let copy = 0;
    if (bytes && bytes.length > 0) {
      copy = _malloc(bytes.length);
      HEAPU8.set(bytes, copy);
    }
    _phom_get_done(id, why || outcome, status, copy, bytes ? bytes.length : 0);
  };
  try {
    new URL(address);
  } catch (e) {
    return finish(6, 0, null);
  }
  (async () => {
    let response;
    try {
      response = await fetch(address, {signal: controller.signal, credentials: "omit",
                                       cache: "no-store", redirect: "follow"});
    } catch (e) {
      return finish(1, 0, null);
    }
    clearTimeout(connectTimer);
    const status = response.status;
    if (status < 200 || status > 299) {
      controller.abort();
      return finish(0, status, null);
    }
    const declared = response.headers.get("Content-Length");
    if (declared !== null && Number(declared) > maxBytes) {
      stop(3);
      return finish(3, status, null);
    }
    if (!response.body) return finish(0, status, null);
    const reader = response.body.getReader();
    const parts = [];
    let length = 0;
    try {
      for (;;) {
        const {done, value} = await reader.read();
        if (done) break;
        length += value.length;
        if (length > maxBytes) {
          stop(3);
          return finish(3, status, null);
        }
        parts.push(value);
      }
    } catch (e) {
      return finish(5, status, null);
    }
    const body = new Uint8Array(length);
    let at = 0;
    for (const part of parts) {
      body.set(part, at);
      at += part.length;
    }
    finish(0, status, body);
  })();
});
// clang-format on

FetchResult Ended(int outcome, long status, std::string body, std::size_t maxBytes) {
  switch (outcome) {
    case kAnswered:
      if (status < 200 || status > 299) {
        return Failed(FetchError::kStatus, "HTTP status " + std::to_string(status), status);
      }
      return {FetchError::kNone, status, std::move(body), {}};
    case kNoConnection:
      return Failed(FetchError::kConnect, "no connection");
    case kTimedOut:
      return Failed(FetchError::kTimeout, "timed out", status);
    case kPastCap:
      return Failed(FetchError::kTooLarge, "larger than " + std::to_string(maxBytes) + " bytes",
                    status);
    case kCancelledByFlag:
      return Failed(FetchError::kCancelled, "cancelled", status);
    case kUnreadableAddress:
      return Failed(FetchError::kBadAddress, "not a valid address");
    default:
      return Failed(FetchError::kTransfer, "the reply broke off", status);
  }
}

}  // namespace

void StartGet(engine::Workers&, std::string url, const FetchLimits& limits,
              std::shared_ptr<const std::atomic<bool>> cancel,
              std::function<void(FetchResult)> done) {
  if (url.empty()) return done(Failed(FetchError::kNoAddress, "no address"));
  if (!IsHttpAddress(url)) {
    return done(Failed(FetchError::kScheme, "not an http or https address"));
  }
  if (cancel && cancel->load()) return done(Failed(FetchError::kCancelled, "cancelled"));
  static int lastId = 0;
  const int id = ++lastId;
  Requests().emplace(id, Running{std::move(cancel), std::move(done), limits.maxBytes});
  page_get_start(id, url.c_str(), static_cast<double>(limits.maxBytes),
                 static_cast<double>(limits.connectTimeout.count()),
                 static_cast<double>(limits.totalTimeout.count()),
                 static_cast<double>(kCancelLook.count()));
}

}  // namespace phom::more_apps

extern "C" {

EMSCRIPTEN_KEEPALIVE int phom_get_cancelled(int id) {
  const auto& requests = phom::more_apps::Requests();
  const auto found = requests.find(id);
  return found != requests.end() && found->second.cancel && found->second.cancel->load() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void phom_get_done(int id, int outcome, int status, char* body, int size) {
  using namespace phom::more_apps;
  std::string bytes;
  if (body != nullptr) {
    bytes.assign(body, static_cast<std::size_t>(size));
    std::free(body);
  }
  auto& requests = Requests();
  const auto found = requests.find(id);
  if (found == requests.end()) return;
  // Out of the table before `done` runs: it may start the next request.
  Running running = std::move(found->second);
  requests.erase(found);
  running.done(Ended(outcome, status, std::move(bytes), running.maxBytes));
}

}  // extern "C"
