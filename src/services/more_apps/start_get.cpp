/*
 * Wraps the blocking HttpGet in one pool task, which ends by handing its result to `done`.
 */
#include "services/more_apps/start_get.h"

#include <utility>

namespace phom::more_apps {

void StartGet(engine::Workers& pool, std::string url, const FetchLimits& limits,
              std::shared_ptr<const std::atomic<bool>> cancel,
              std::function<void(FetchResult)> done) {
  // `limits` is copied and the rest moved in, since the task can outlive this call.
  pool.Run([url = std::move(url), limits, cancel = std::move(cancel), done = std::move(done)] {
    done(HttpGet(url, limits, cancel.get()));
  });
}

}  // namespace phom::more_apps
