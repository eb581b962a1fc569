/*
 * Turns screen-pixel anchors into world positions through the camera and stretches a sprite over
 * the view. ScaleCamera has to run before the UpdatePosition functions, because the world point
 * under a pixel depends on the camera's orthographic size. Nothing is remembered between calls,
 * and absent targets are skipped, so a fit can be repeated or run on a partly built table.
 */
#include "presentation/screen_fitting.h"

#include <algorithm>

#include "engine/sprite.h"

namespace phom {

namespace {

void PlaceOnAnchor(const engine::Camera& camera, const engine::GameObject& anchor,
                   engine::GameObject& object) {
  const engine::Vector3 world = camera.ScreenToWorld(anchor.position());
  object.SetPosition({world.x, world.y, 0});
}

void PlaceOnAnchors(const engine::Camera& camera, const engine::GameObject* anchors,
                    const std::array<engine::GameObject*, 4>& objects) {
  if (anchors == nullptr) return;
  // Slot i pairs with anchor child i, and the shorter side ends the loop. An empty slot still uses
  // up its number, so the later ones keep their own anchors.
  for (int i = 0; i < static_cast<int>(objects.size()) && i < anchors->childCount(); ++i) {
    if (objects[static_cast<std::size_t>(i)] != nullptr) {
      PlaceOnAnchor(camera, *anchors->child(i), *objects[static_cast<std::size_t>(i)]);
    }
  }
}

}  // namespace

void ScaleCamera(engine::Camera& camera, const ScreenFitTargets& targets) {
  // The size is set first because the stretch below reads it back from the camera.
  camera.SetOrthographicSize(targets.orthographicSize);
  if (targets.backGround != nullptr) ResizeSpriteToScreen(*targets.backGround, camera, 1, 1);
}

void ResizeSpriteToScreen(engine::GameObject& object, const engine::Camera& camera,
                          int fitToScreenWidth, int fitToScreenHeight) {
  // Back to scale 1 before measuring: bounds include the current scale, so a second fit would
  // otherwise divide by an already stretched size.
  object.SetLocalScale({1, 1, 1});
  const auto* renderer = object.GetComponent<engine::SpriteRenderer>();
  if (renderer == nullptr) return;
  const engine::Vector3 size = renderer->bounds().size;
  const float world_height = 2 * camera.orthographicSize();
  const float pixel_width = static_cast<float>(camera.screenWidth());
  const float pixel_height = static_cast<float>(camera.screenHeight());
  engine::Vector3 scale = object.localScale();
  // A sprite of no size cannot be stretched; it keeps scale 1 on that axis.
  if (fitToScreenWidth != 0 && size.x > 0) {
    // With orthographic size 7.2 the view is 14.4 high; on 1920 by 1080 pixels it is 25.6 wide, so
    // a sprite 12.8 wide gets scale 2 for fit 1 and scale 1 for fit 2.
    const float world_width = world_height / pixel_height * pixel_width;
    scale.x = world_width / size.x / static_cast<float>(fitToScreenWidth);
  }
  if (fitToScreenHeight != 0 && size.y > 0) {
    scale.y = world_height / size.y / static_cast<float>(fitToScreenHeight);
  }
  object.SetLocalScale(scale);
}

void UpdatePositionResponsive(const engine::Camera& camera, const ScreenFitTargets& targets) {
  UpdatePositionPlayers(camera, targets);
  UpdatePositionDealer(camera, targets);
  UpdatePositionRank(camera, targets);
  UpdatePositionScore(camera, targets);
}

void UpdatePositionPlayers(const engine::Camera& camera, const ScreenFitTargets& targets) {
  const engine::GameObject* anchors = targets.listPlayersResponsive;
  if (anchors == nullptr) return;
  // Index of the current seat's first anchor. With six children per seat, the seats start at 0, 6,
  // 12 and 18.
  int first = 0;
  for (engine::GameObject* seat : targets.listPlayer) {
    if (seat == nullptr) continue;
    for (int j = 0; j < seat->childCount() && first + j < anchors->childCount(); ++j) {
      PlaceOnAnchor(camera, *anchors->child(first + j), *seat->child(j));
    }
    first += seat->childCount();
  }
}

void UpdatePositionDealer(const engine::Camera& camera, const ScreenFitTargets& targets) {
  if (targets.imgDealer != nullptr && targets.Deck != nullptr) {
    PlaceOnAnchor(camera, *targets.imgDealer, *targets.Deck);
  }
}

void UpdatePositionRank(const engine::Camera& camera, const ScreenFitTargets& targets) {
  PlaceOnAnchors(camera, targets.listRanksResponsive, targets.listRank);
}

void UpdatePositionScore(const engine::Camera& camera, const ScreenFitTargets& targets) {
  PlaceOnAnchors(camera, targets.listScoresResponsive, targets.listChangeScore);
}

engine::Vector3 KeepInView(const engine::Camera& camera, engine::Vector3 point,
                           engine::Vector2 halfSize) {
  const engine::Vector3 middle = camera.position();
  const float halfHeight = camera.orthographicSize();
  const float halfWidth = halfHeight * camera.aspect();
  const auto keep = [](float at, float centre, float halfView, float half) {
    const float room = halfView - half;
    // Returning the centre when there is no room also keeps the clamp's bounds in order, which
    // std::clamp requires. With a half view of 7.2, a half box of 1.2 and centre 0, room is 6 and
    // a point at 9 comes back as 6.
    return room <= 0 ? centre : std::clamp(at, centre - room, centre + room);
  };
  return {keep(point.x, middle.x, halfWidth, halfSize.x),
          keep(point.y, middle.y, halfHeight, halfSize.y), point.z};
}

}  // namespace phom
