// The lay-down effect, asked for from the computer seats' worker threads and shown on the main
// thread at each seat's middle meld row.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "presentation/player_view.h"
#include "table_fixture.h"

namespace phom::testing {
namespace {

class LayDownEffectTest : public TableTest {
 protected:
  std::vector<engine::GameObject*> Effects() {
    std::vector<engine::GameObject*> effects;
    for (engine::GameObject* object : engine.scene().Objects()) {
      if (object->name() == "EffectHaPhom") effects.push_back(object);
    }
    return effects;
  }
};

TEST_F(LayDownEffectTest, PostedFromWorkersAndShownAtEachSeatsMiddleMeldRow) {
  std::vector<std::thread> workers;
  for (PlayerView* seat : table.playerViews) {
    workers.emplace_back([seat] { seat->ShowEffectHaPhom(); });
  }
  for (std::thread& worker : workers) worker.join();
  EXPECT_TRUE(Effects().empty());  // nothing touches the scene off the main thread

  EXPECT_EQ(posted.RunAll(), 4);
  const std::vector<engine::GameObject*> effects = Effects();
  ASSERT_EQ(effects.size(), 4u);
  for (const PlayerView* seat : table.playerViews) {
    const engine::Vector3 middle = seat->listPhom[1]->gameObject().position();
    int here = 0;
    for (const engine::GameObject* effect : effects)
      here += Near(effect->position(), middle) ? 1 : 0;
    EXPECT_EQ(here, 1) << "seat " << seat->index;
  }
  // Nothing removes the effects.
  Frames(120);
  EXPECT_EQ(Effects().size(), 4u);
}

TEST_F(LayDownEffectTest, ASeatGoneBeforeThePostRunsShowsNothing) {
  table.playerViews[2]->ShowEffectHaPhom();
  engine.scene().Destroy(*table.listPlayer[2]);
  Frames(1);
  EXPECT_EQ(posted.RunAll(), 1);
  EXPECT_TRUE(Effects().empty());
}

}  // namespace
}  // namespace phom::testing
