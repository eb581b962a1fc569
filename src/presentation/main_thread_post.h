// How a view hands work to the main thread.
//
// The views are driven by the table controller, which owns the main-thread work queue and links
// this library; a view that linked the queue's library back would tie the two into a cycle. So
// a view that must post (the lay-down effect may be asked for from a bot's worker thread) is
// given the posting function instead: the controller and the table scene pass
// MainThreadQueue::executeInFrame, tests pass a queue of their own. The function must be safe
// to call from any thread and must run the action later on the main thread.
#pragma once

#include <functional>

namespace phom {

using PostToMainThread = std::function<void(std::function<void()>)>;

}  // namespace phom
