// MainThreadQueue: hands work from any thread to the main thread.
//
// Three lanes, one per tick moment: the frame lane runs at each frame (Update), the late-frame
// lane after the frame's other per-frame work (LateUpdate), the fixed-step lane at each fixed
// step (FixedUpdate). Posting appends to the lane's pending list under the lane's lock and
// clears its "nothing pending" flag; a tick that finds the flag set returns without touching
// the lock, otherwise it moves the pending actions into its batch under the lock and runs them
// after releasing it. So each lane runs its actions in the order the posts took the lock, an
// action posted while a batch runs waits for the lane's next tick, and actions never run
// concurrently. Pending actions belong to the class: posts made before the queue component
// exists, or while none is enabled, run at the first tick of the next one.
//
// Threads: the post operations and executeRoutine may be called from any thread; the ticks,
// initMainThreadQueue and every action run on the main thread. The flags are std::atomic, read
// without the lock and written under it, so a post is seen no later than the next frame.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/component.h"
#include "engine/routine.h"

namespace phom {

class MainThreadQueue : public engine::Component {
 public:
  using Action = std::function<void()>;

  // Creates the hidden or visible "MainThreadExecuter" object, kept across scene loads, with
  // the queue component on it. Nothing when a queue exists or no engine is playing.
  static void initMainThreadQueue(bool visible);
  // An empty action throws std::invalid_argument naming "action"; nothing is queued then.
  static void executeInFrame(Action action);
  static void executeInLateFrame(Action action);
  static void executeInFixedStep(Action action);
  // Starts the routine on the queue component at its next frame; dropped without a queue.
  static void executeRoutine(engine::Routine routine);

  // The queue component; absent until created and after it is disabled.
  static inline std::atomic<MainThreadQueue*> instance{nullptr};

 protected:
  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;
  void OnDisable() override;

 private:
  static void Post(Action action, std::vector<Action>& pending, std::mutex& lock,
                   std::atomic<bool>& noneToExecute);
  static void RunLane(std::vector<Action>& pending, std::mutex& lock,
                      std::atomic<bool>& noneToExecute, std::vector<Action>& batch);

  static inline std::vector<Action> actionQueuesFrameFunc;
  static inline std::mutex actionQueuesFrameFuncLock;
  static inline std::atomic<bool> noActionQueueToExecuteFrameFunc{true};
  static inline std::vector<Action> actionQueuesLateFrameFunc;
  static inline std::mutex actionQueuesLateFrameFuncLock;
  static inline std::atomic<bool> noActionQueueToExecuteLateFrameFunc{true};
  static inline std::vector<Action> actionQueuesFixedStepFunc;
  static inline std::mutex actionQueuesFixedStepFuncLock;
  static inline std::atomic<bool> noActionQueueToExecuteFixedStepFunc{true};

  std::vector<Action> actionCopiedQueueFrameFunc;
  std::vector<Action> actionCopiedQueueLateFrameFunc;
  std::vector<Action> actionCopiedQueueFixedStepFunc;
};

}  // namespace phom
