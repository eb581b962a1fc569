// The back-to-front order a window backend paints in, and that it agrees with what a tap
// picks as the front-most object.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "engine/input.h"
#include "engine/text_label.h"
#include "engine_fixture.h"

namespace phom::engine {
namespace {

using ::testing::ElementsAre;
using testing::EngineTest;

// Each object made here sits at x = 0, y = 0, so they overlap and only sorting order, depth and
// creation can decide between them.
class DrawListTest : public EngineTest {
 protected:
  GameObject& Sprite(const std::string& name, int order, float z = 0) {
    GameObject& object = engine.scene().Create(name);
    object.SetPosition({0, 0, z});
    // The engine:: prefix is needed because this method, also called Sprite, hides the type of
    // that name inside the class.
    object.AddComponent<SpriteRenderer>(engine::Sprite{name, {1, 1}}).SetSortingOrder(order);
    object.AddComponent<TouchArea>();
    return object;
  }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const DrawItem& item : CollectDrawList(engine.scene())) {
      // An item carries either a sprite or a label, so a null sprite means the label is set. The
      // "label:" prefix keeps a text apart from an object's name.
      names.push_back(item.sprite != nullptr ? item.sprite->gameObject().name()
                                             : "label:" + item.label->text());
    }
    return names;
  }
};

// Sorting order comes first, then the larger z, which is farther away, and then the earlier
// created. So "far" at z = 2 is painted before "near" at z = -2, and "tieFirst", equal to "near"
// but created after it, is painted over it.
TEST_F(DrawListTest, BackToFrontByOrderThenDepthThenCreation) {
  Sprite("front", 5);
  Sprite("far", 1, 2);
  Sprite("near", 1, -2);
  Sprite("tieFirst", 1, -2);
  GameObject& labelled = Sprite("labelled", 0);
  labelled.AddComponent<TextLabel>("Bạn", 0.5f).SetSortingOrder(3);
  EXPECT_THAT(Names(), ElementsAre("labelled", "far", "near", "tieFirst", "label:Bạn", "front"));
  // What is drawn last at a point is what a tap there reaches.
  EXPECT_EQ(FrontmostAt(engine.scene(), {0, 0})->name(), "front");
  engine.scene().Find("front")->SetActive(false);
  // The label with order 3 is painted above "tieFirst", yet does not lift its own object for taps:
  // "labelled" has a touch area here too and is not picked.
  EXPECT_EQ(FrontmostAt(engine.scene(), {0, 0})->name(), "tieFirst");
}

TEST_F(DrawListTest, LeavesOutWhatCannotShow) {
  Sprite("shown", 0);
  Sprite("disabled", 0).GetComponent<SpriteRenderer>()->SetEnabled(false);
  GameObject& parent = Sprite("hiddenParent", 0);
  parent.SetActive(false);
  // The child itself stays active; it is left out because its parent is not.
  Sprite("childOfHidden", 0).SetParent(&parent);
  engine.scene().Create("noSprite").AddComponent<SpriteRenderer>();
  engine.scene().Create("emptyLabel").AddComponent<TextLabel>();
  EXPECT_THAT(Names(), ElementsAre("shown"));
}

}  // namespace
}  // namespace phom::engine
