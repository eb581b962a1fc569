// What each frame is given of the input reported before it, one kind of input at a time, over
// the frames that follow with nothing new: a frame given something is followed by one given
// nothing, or, for a drag held still, a zero move.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine_fixture.h"

namespace phom::engine {
namespace {

using testing::EngineTest;

// What a frame was given, as text: the back key, the wheel, the keys and the drag's move.
std::string Given(const Input& input) {
  std::string given;
  if (input.backKeyDown()) given += "back ";
  if (input.wheel() != 0) given += "wheel " + std::to_string(input.wheel()) + " ";
  for (const KeyPress& press : input.keyPresses()) {
    given += "key " + std::to_string(static_cast<int>(press.key)) + " ";
  }
  if (const std::optional<Input::Drag>& drag = input.drag()) {
    given += "drag " + std::to_string(drag->delta.y) + (drag->ended ? " ended" : "");
  }
  return given;
}

class FrameInputTest : public EngineTest {};

TEST_F(FrameInputTest, EachKindOfInputIsGivenToTheFrameAfterItAndNotToTheOnesAfterThat) {
  struct Row {
    const char* input;
    std::function<void(Input&)> report;
    std::vector<std::string> frames;
  };
  const std::string down = std::to_string(static_cast<int>(Key::kDown));
  const std::vector<Row> rows = {
      {"the back key", [](Input& in) { in.PressBack(); }, {"back ", "", ""}},
      {"the wheel", [](Input& in) { in.Scroll(2); }, {"wheel 2.000000 ", "", ""}},
      {"a key", [](Input& in) { in.PressKey(Key::kDown); }, {"key " + down + " ", "", ""}},
      {"a drag held still",
       [](Input& in) {
         in.PointerDown(1, {0, 0});
         in.PointerMove(1, {0, 100});
       },
       {"drag 100.000000", "drag 0.000000", "drag 0.000000"}},
      {"the drag let go",
       [](Input& in) {
         in.PointerUp(1, {0, 100});
       },
       {"drag 0.000000 ended", "", ""}},
  };
  engine.Step(testing::kFrame);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.input);
    row.report(engine.input());
    for (const std::string& expected : row.frames) {
      engine.Step(testing::kFrame);
      EXPECT_EQ(Given(engine.input()), expected);
    }
  }
}

}  // namespace
}  // namespace phom::engine
