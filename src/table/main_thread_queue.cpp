#include "table/main_thread_queue.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/engine.h"

namespace phom {

namespace {

constexpr const char* kExecuterName = "MainThreadExecuter";

}  // namespace

MainThreadQueue& MainThreadQueue::Of(engine::Scene& scene, bool visible) {
  for (engine::GameObject* object : scene.Objects()) {
    if (object->name() != kExecuterName) continue;
    auto* queue = object->GetComponent<MainThreadQueue>();
    if (queue != nullptr && queue->enabled() && !queue->destroyed()) return *queue;
  }
  engine::GameObject& executer = scene.Create(kExecuterName);
  executer.SetHidden(!visible);
  scene.DontDestroyOnLoad(executer);
  auto& queue = executer.AddComponent<MainThreadQueue>();
  instance.store(&queue);
  return queue;
}

void MainThreadQueue::initMainThreadQueue(bool visible) {
  engine::Engine* host = engine::Engine::Instance();
  if (instance.load() != nullptr || host == nullptr || !host->isPlaying()) return;
  Of(host->scene(), visible);
}

void MainThreadQueue::PostInFrame(Action&& action) { Post(std::move(action), {}, false, frame_); }
void MainThreadQueue::PostInLateFrame(Action&& action) {
  Post(std::move(action), {}, false, lateFrame_);
}
void MainThreadQueue::PostInFixedStep(Action&& action) {
  Post(std::move(action), {}, false, fixedStep_);
}

void MainThreadQueue::PostInFrame(Action&& action, Ticket&& ticket) {
  Post(std::move(action), std::move(ticket), true, frame_);
}

void MainThreadQueue::PostRoutine(engine::Routine routine) {
  PostInFrame([this, routine = std::move(routine)]() mutable { StartRoutine(std::move(routine)); });
}

void MainThreadQueue::executeInFrame(Action action) {
  PostToInstance(std::move(action), &MainThreadQueue::frame_);
}

void MainThreadQueue::executeInLateFrame(Action action) {
  PostToInstance(std::move(action), &MainThreadQueue::lateFrame_);
}

void MainThreadQueue::executeInFixedStep(Action action) {
  PostToInstance(std::move(action), &MainThreadQueue::fixedStep_);
}

void MainThreadQueue::executeRoutine(engine::Routine routine) {
  if (MainThreadQueue* queue = instance.load()) queue->PostRoutine(std::move(routine));
}

void MainThreadQueue::PostToInstance(Action action, LaneOf lane) {
  if (!action) ThrowEmpty();
  if (MainThreadQueue* queue = instance.load())
    queue->Post(std::move(action), {}, false, queue->*lane);
}

void MainThreadQueue::ThrowEmpty() {
  throw std::invalid_argument("MainThreadQueue: action must not be empty");
}

void MainThreadQueue::WakeEngine() { engine_->Wake(); }

void MainThreadQueue::Post(Action&& action, Ticket&& ticket, bool bound, Lane& lane) {
  if (!action) ThrowEmpty();
  // Taken before the post is listed: numbers follow the order in which posts happen, whichever
  // list they go to.
  const std::uint64_t number = lane.posts.fetch_add(1, std::memory_order_relaxed);
  if (!OnMainThread()) {
    PostPending(std::move(action), std::move(ticket), bound, number, lane);
    return;
  }
  // A lane that runs at every frame empties its own list within each frame, after the frame
  // began and cleared the engine's wake request: a post to a list that holds posts already
  // finds the next frame asked for by the first of them.
  const bool woken = lane.eachFrame && !lane.own.empty();
  lane.own.emplace_back(std::move(action), std::move(ticket), number, bound);
  if (!woken) engine_->Wake();
}

void MainThreadQueue::PostPending(Action&& action, Ticket&& ticket, bool bound,
                                  std::uint64_t number, Lane& lane) {
  {
    std::lock_guard held(lane.lock);
    lane.pending.emplace_back(std::move(action), std::move(ticket), number, bound);
    lane.noneToExecute.store(false);
  }
  engine_->Wake();
}

void MainThreadQueue::Run(Lane& lane, bool othersPosted) {
  // Swapped, not moved over: the emptied lists keep their room for the next posts.
  lane.batch.clear();
  lane.batch.swap(lane.own);
  if (othersPosted) {
    lane.others.clear();
    {
      std::lock_guard held(lane.lock);
      lane.others.swap(lane.pending);
      lane.noneToExecute.store(true);
    }
    lane.merged.clear();
    std::merge(std::make_move_iterator(lane.batch.begin()),
               std::make_move_iterator(lane.batch.end()),
               std::make_move_iterator(lane.others.begin()),
               std::make_move_iterator(lane.others.end()), std::back_inserter(lane.merged),
               [](const Entry& a, const Entry& b) { return a.number < b.number; });
    lane.batch.swap(lane.merged);
  }
  for (Entry& entry : lane.batch) {
    if (!entry.bound || !entry.ticket.expired()) entry.action();
  }
}

void MainThreadQueue::Awake() {
  engine_ = &engine();
  mainThread_ = &threadMark_;
  scene().DontDestroyOnLoad(gameObject());
}
void MainThreadQueue::Update() { Tick(frame_); }
void MainThreadQueue::LateUpdate() { Tick(lateFrame_); }
void MainThreadQueue::FixedUpdate() { Tick(fixedStep_); }

void MainThreadQueue::OnDisable() {
  MainThreadQueue* self = this;
  instance.compare_exchange_strong(self, nullptr);
}

}  // namespace phom
