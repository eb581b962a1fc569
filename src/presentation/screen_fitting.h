// Fitting the table to the device screen, run when the UI starts: the camera's size that the
// layout was made with, the background stretched over the view, and the table's objects moved
// onto screen-anchored markers.
//
// Conventions: anchors are objects of the UI layer, whose positions are screen pixels (origin
// bottom-left, y up); they are turned into world points with the main camera and every fitted
// object gets z 0. The fitting itself does not follow a screen that changes: whoever owns the
// layout makes it again for the new screen, places the anchors and fits again.
#pragma once

#include <array>

#include "engine/camera.h"
#include "engine/game_object.h"

namespace phom {

// What the fitting reads: the UI controller's background and anchors, and the table
// controller's objects that follow them. Any of them may be absent.
struct ScreenFitTargets {
  engine::GameObject* backGround = nullptr;
  // Children: one anchor per child of every seat, seat by seat, in child order.
  engine::GameObject* listPlayersResponsive = nullptr;
  engine::GameObject* imgDealer = nullptr;
  // Four children each, one per seat.
  engine::GameObject* listRanksResponsive = nullptr;
  engine::GameObject* listScoresResponsive = nullptr;

  std::array<engine::GameObject*, 4> listPlayer{};
  engine::GameObject* Deck = nullptr;
  std::array<engine::GameObject*, 4> listRank{};
  std::array<engine::GameObject*, 4> listChangeScore{};
  // The camera's size in the layout the anchors were placed by (TableLayout::orthographicSize).
  float orthographicSize = 7.2f;
};

// Gives the camera the targets' size, whatever it had before, and stretches the background over
// its view.
void ScaleCamera(engine::Camera& camera, const ScreenFitTargets& targets);
// Stretches the object's sprite over the camera's view: with fitToScreenWidth (height) not 0,
// the x (y) scale makes the sprite 1 / fit of the view's width (height).
void ResizeSpriteToScreen(engine::GameObject& object, const engine::Camera& camera,
                          int fitToScreenWidth, int fitToScreenHeight);
void UpdatePositionResponsive(const engine::Camera& camera, const ScreenFitTargets& targets);
void UpdatePositionPlayers(const engine::Camera& camera, const ScreenFitTargets& targets);
void UpdatePositionDealer(const engine::Camera& camera, const ScreenFitTargets& targets);
void UpdatePositionRank(const engine::Camera& camera, const ScreenFitTargets& targets);
void UpdatePositionScore(const engine::Camera& camera, const ScreenFitTargets& targets);

// The point nearest to this one around which a box of halfSize (world units) lies wholly in the
// camera's view: the point itself when the box already does, the view's middle on an axis where
// the box is larger than the view.
engine::Vector3 KeepInView(const engine::Camera& camera, engine::Vector3 point,
                           engine::Vector2 halfSize);

}  // namespace phom
