#include "table/main_thread_queue.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/engine.h"

namespace phom {

void MainThreadQueue::initMainThreadQueue(bool visible) {
  engine::Engine* host = engine::Engine::Instance();
  if (instance.load() != nullptr || host == nullptr || !host->isPlaying()) return;
  engine::GameObject& executer = host->scene().Create("MainThreadExecuter");
  executer.SetHidden(!visible);
  host->scene().DontDestroyOnLoad(executer);
  instance.store(&executer.AddComponent<MainThreadQueue>());
}

void MainThreadQueue::executeInFrame(Action action) {
  Post(std::move(action), actionQueuesFrameFunc, actionQueuesFrameFuncLock,
       noActionQueueToExecuteFrameFunc);
}

void MainThreadQueue::executeInLateFrame(Action action) {
  Post(std::move(action), actionQueuesLateFrameFunc, actionQueuesLateFrameFuncLock,
       noActionQueueToExecuteLateFrameFunc);
}

void MainThreadQueue::executeInFixedStep(Action action) {
  Post(std::move(action), actionQueuesFixedStepFunc, actionQueuesFixedStepFuncLock,
       noActionQueueToExecuteFixedStepFunc);
}

void MainThreadQueue::executeRoutine(engine::Routine routine) {
  if (instance.load() == nullptr) return;
  // Actions are copyable functions and a routine is not: it travels in a shared box.
  auto box = std::make_shared<engine::Routine>(std::move(routine));
  executeInFrame([box] {
    if (MainThreadQueue* queue = instance.load()) queue->StartRoutine(std::move(*box));
  });
}

void MainThreadQueue::Post(Action action, std::vector<Action>& pending, std::mutex& lock,
                           std::atomic<bool>& noneToExecute) {
  if (!action) throw std::invalid_argument("MainThreadQueue: action must not be empty");
  std::lock_guard held(lock);
  pending.push_back(std::move(action));
  noneToExecute.store(false);
}

void MainThreadQueue::RunLane(std::vector<Action>& pending, std::mutex& lock,
                              std::atomic<bool>& noneToExecute, std::vector<Action>& batch) {
  if (noneToExecute.load()) return;
  batch.clear();
  {
    std::lock_guard held(lock);
    batch.insert(batch.end(), std::make_move_iterator(pending.begin()),
                 std::make_move_iterator(pending.end()));
    pending.clear();
    noneToExecute.store(true);
  }
  for (Action& action : batch) action();
}

void MainThreadQueue::Awake() { scene().DontDestroyOnLoad(gameObject()); }

void MainThreadQueue::Update() {
  RunLane(actionQueuesFrameFunc, actionQueuesFrameFuncLock, noActionQueueToExecuteFrameFunc,
          actionCopiedQueueFrameFunc);
}

void MainThreadQueue::LateUpdate() {
  RunLane(actionQueuesLateFrameFunc, actionQueuesLateFrameFuncLock,
          noActionQueueToExecuteLateFrameFunc, actionCopiedQueueLateFrameFunc);
}

void MainThreadQueue::FixedUpdate() {
  RunLane(actionQueuesFixedStepFunc, actionQueuesFixedStepFuncLock,
          noActionQueueToExecuteFixedStepFunc, actionCopiedQueueFixedStepFunc);
}

void MainThreadQueue::OnDisable() {
  MainThreadQueue* self = this;
  instance.compare_exchange_strong(self, nullptr);
}

}  // namespace phom
