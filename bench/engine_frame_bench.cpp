// Cost of one headless frame of a table-sized scene: 52 card objects with a sprite, a touch area
// and a per-frame component, 24 row objects, a driver routine that every game second starts a
// "move" (ten card tweens and a queue post, like a discard and its row layout), and the
// main-thread queue. The simulator steps whole deals through frames like these.
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/headless/headless_platform.h"
#include "table/main_thread_queue.h"

namespace {

using namespace phom::engine;

class CardLike : public Component {
 protected:
  void Update() override { benchmark::DoNotOptimize(gameObject().localPosition()); }
};

class Driver : public Component {
 public:
  std::vector<GameObject*> cards;

  Routine Turns() {
    for (int move = 0;; ++move) {
      co_await WaitSeconds(1.0);
      for (int i = 0; i < 10; ++i) {
        GameObject& card = *cards[static_cast<std::size_t>((move * 10 + i) % 52)];
        engine().tweens().Move(card, {static_cast<float>(i), static_cast<float>(move % 4), 0}, 0.5);
        engine().tweens().Scale(card, 1, 0.5);
      }
      phom::MainThreadQueue::executeInFrame([this] { engine().prefs().SetInt("move", 1); });
    }
  }

 protected:
  void Start() override { StartRoutine(Turns()); }
};

void BuildTable(Engine& engine) {
  Scene& scene = engine.scene();
  phom::MainThreadQueue::initMainThreadQueue(false);
  Driver& driver = scene.Create("GameController").AddComponent<Driver>();
  std::vector<GameObject*> rows;
  for (int seat = 0; seat < 4; ++seat) {
    GameObject& seatObject = scene.Create("seat" + std::to_string(seat));
    for (int row = 0; row < 6; ++row) rows.push_back(&scene.Create("row", &seatObject));
  }
  for (int k = 0; k < 52; ++k) {
    GameObject& card = scene.Create("card", rows[static_cast<std::size_t>(k % 24)]);
    card.AddComponent<SpriteRenderer>(Sprite{"back", {1, 1.5f}}).SetSortingOrder(k);
    card.AddComponent<TouchArea>();
    card.AddComponent<CardLike>();
    driver.cards.push_back(&card);
  }
}

void BM_TableFrame(benchmark::State& state) {
  const double step = 1.0 / static_cast<double>(state.range(0));
  HeadlessPlatform platform;
  Engine engine(platform);
  BuildTable(engine);
  for (auto _ : state) engine.Step(step);
  state.counters["frames"] = static_cast<double>(engine.time().frameCount);
  state.counters["moves"] = engine.time().gameTime;
}
// 60 frames per game second as on screen; 10 as a fast-forwarding simulator might step.
BENCHMARK(BM_TableFrame)->Arg(60)->Arg(10);

}  // namespace

BENCHMARK_MAIN();
