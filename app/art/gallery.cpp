/*
 * Lays out the art as a fixed sheet in world units. The camera is set first because the felt is
 * stretched to the view it gives; then come the faces, backs, badges, effects and title, each at
 * hard-coded coordinates. Place does the common work of turning a sprite into a positioned object,
 * and its returned renderer lets a caller tint or reorder the result.
 */
#include "art/gallery.h"

#include "art/fireworks.h"
#include "engine/engine.h"

namespace phom::art {

namespace {

engine::SpriteRenderer& Place(engine::Scene& scene, const engine::Sprite& sprite,
                              engine::Vector3 at, float scale = 1, float degrees = 0) {
  engine::GameObject& object = scene.Create(sprite.name);
  object.SetPosition(at);
  object.SetLocalScale({scale, scale, 1});
  object.SetLocalEulerAngles({0, 0, degrees});
  return object.AddComponent<engine::SpriteRenderer>(sprite);
}

}  // namespace

void BuildArtGallery(engine::Scene& scene, const TableLook& look, const FireworkLook& fireworks) {
  engine::Camera& camera = scene.engine().camera();
  camera.SetOrthographicSize(7.2f);
  camera.SetPosition({0, 0, -10});
  // Read after the size is set: an orthographic size is half the view's height, so 7.2 gives 14.4
  // units.
  const float viewHeight = 2 * camera.orthographicSize(), viewWidth = viewHeight * camera.aspect();

  engine::SpriteRenderer& felt = Place(scene, look.background, {});
  // Replaces the scale of 1 from Place, stretching each axis on its own so the felt fills the view
  // whatever its proportions.
  felt.gameObject().SetLocalScale(
      {viewWidth / look.background.size.x, viewHeight / look.background.size.y, 1});
  felt.SetSortingOrder(-100);

  for (int k = 0; k < static_cast<int>(look.faces.size()); ++k) {
    // Faces are ordered by number, then suit, which makes a column per number and a row per suit:
    // index 51 is number 12, suit 3, at x 9.72 and y -1.15.
    const int number = k / 4, suit = k % 4;
    Place(scene, look.faces[static_cast<std::size_t>(k)],
          {(static_cast<float>(number) - 6) * 1.62f, 5.6f - 2.25f * static_cast<float>(suit), 0});
  }
  for (std::size_t b = 0; b < look.backs.size(); ++b) {
    Place(scene, look.backs[b], {-10.6f + 1.62f * static_cast<float>(b), -3.7f, 0});
  }
  // An eaten card's shade, and a card caught mid-spin.
  Place(scene, look.faces[4], {-10.6f, -6.0f, 0}).SetColor({0.6f, 0.6f, 0.6f, 1});
  // Both samples index the faces directly, so the look must hold all 52.
  Place(scene, look.faces[51], {-8.98f, -6.0f, 0}, 0.9f, 25);

  // A copy, so the lists can be joined without changing the look.
  std::vector<engine::Sprite> badges = look.sprWinU;
  badges.insert(badges.end(), look.sprRank.begin(), look.sprRank.end());
  badges.push_back(look.sprMom);
  badges.push_back(look.sprDenLang);
  for (std::size_t i = 0; i < badges.size(); ++i) {
    // Five to a row: badge 7 lands in column 2, row 1, at x -1.5 and y -4.5.
    const float column = static_cast<float>(i % 5), row = static_cast<float>(i / 5);
    Place(scene, badges[i], {-5.4f + 1.95f * column, -3.3f - 1.2f * row, 0}, 0.6f);
  }
  Place(scene, look.guideArrow, {4.6f, -3.2f, 0});
  Place(scene, look.effectHaPhom, {7.6f, -3.9f, 0}, 0.8f);
  scene.Instantiate(FireworkTemplate(fireworks), {10.4f, -4.0f, 0});

  engine::GameObject& title = scene.Create("Title");
  title.SetPosition({0, -6.3f, 0});
  auto& label = title.AddComponent<engine::TextLabel>("Phỏm · BÍCH · CHUỒN · RÔ · CƠ", 0.55f);
  label.SetBold(true);
  label.SetColor({1, 0.95f, 0.8f, 1});
}

}  // namespace phom::art
