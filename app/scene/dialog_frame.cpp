/*
 * Builds the shared dialog frame and keeps it fitted to the view. MakeDialog puts the touch area,
 * the title and FitToView on one panel picture; parts hung on the frame shrink with it, because
 * only the frame's own scale changes. ReshapeDialog later swaps picture and size and moves the
 * title and close button to match.
 */
#include "scene/dialog_frame.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/ui_widgets.h"
#include "scene/ui_style.h"

namespace phom::scene {

namespace {

// A little under the band's middle: a line's box keeps room above the letters for the marks of
// Vietnamese capitals (Ả, Ố), so at the band's middle the letters look pushed up to its top.
engine::Vector3 TitlePlace(engine::Vector2 size) {
  // A frame 10 units high gives 5 - 0.525 - 0.2 = 4.275 above its middle.
  return {0, size.y / 2 - kDialogTitleBand / 2 - 0.2f, 0};
}

}  // namespace

engine::GameObject& MakeDialog(engine::Scene& scene, UiArt& art, engine::UINavigation& navigation,
                               const char* name, engine::Vector2 size, const char* title, int order,
                               std::optional<TableShape> only) {
  engine::GameObject& frame =
      engine::MakeImage(scene, nullptr, name, art.Panel(size, kDialogTitleBand, only), {}, order)
          .gameObject();
  frame.AddComponent<engine::TouchArea>();
  frame.AddComponent<FitToView>(size, kDialogMargin);
  engine::MakeText(scene, &frame, "Title", title, ButtonText(0.56f, kGold), TitlePlace(size),
                   order + 2);
  navigation.Register(frame);
  return frame;
}

engine::Vector3 ClosePlace(engine::Vector2 size) {
  return {size.x / 2 - 0.62f, size.y / 2 - kDialogTitleBand / 2 - 0.05f, 0};
}

void ReshapeDialog(engine::GameObject& frame, const engine::Sprite& picture, engine::Vector2 size) {
  if (auto* image = frame.GetComponent<engine::SpriteRenderer>()) image->SetSprite(picture);
  if (auto* fit = frame.GetComponent<FitToView>()) fit->SetSize(size);
  // Only direct children are matched, by name, so a close button moves along only if it is called
  // "Close" and hangs straight on the frame.
  for (int i = 0; i < frame.childCount(); ++i) {
    engine::GameObject& part = *frame.child(i);
    if (part.name() == "Title") {
      part.SetLocalPosition(TitlePlace(size));
    } else if (part.name() == "Close") {
      part.SetLocalPosition(ClosePlace(size));
    }
  }
}

void FitToView::LateUpdate() {
  const engine::Camera& camera = engine().camera();
  const float height = 2 * camera.orthographicSize();
  const float width = height * camera.aspect();
  // The 1 prevents enlarging. A dialog 16 wide in a view 13.5 wide with margin 0.3 gets 12.9 / 16,
  // about 0.81, unless its height asks for less.
  const float scale =
      std::min({1.0f, (width - 2 * margin_) / size_.x, (height - 2 * margin_) / size_.y});
  gameObject().SetLocalScale({scale, scale, 1});
}

}  // namespace phom::scene
