// The table scene: every object and template that the views, the screen fitting and the table
// controller read from the scene, built in code from a look and a layout.
//
// Conventions: the seat objects are the four children of one "Players" object, so a seat's
// number is its sibling index, and each has its six rows as children 0 to 5. Rows carry the
// card-slot sprite (the card size, drawn fully transparent) and their base draw order. The UI
// layer's anchors are objects whose positions are pixels, placed for the camera's screen size
// at build time; the seats' rows, the deck and the rank and chip-change objects stay at the
// origin until screen fitting moves them. The card sprites themselves are made by the table
// controller from cardPrefab. Components start at the first frame after building.
//
//   TableScene table = BuildTableScene(engine.scene(), {PlaceholderLook(), DefaultTableLayout(),
//                                                       MainThreadQueue::executeInFrame});
//   FitTableToScreen(table, engine.camera());
#pragma once

#include <array>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "presentation/game_setting.h"
#include "presentation/main_thread_post.h"
#include "presentation/player_view.h"
#include "presentation/screen_fitting.h"
#include "presentation/table_layout.h"
#include "presentation/table_look.h"

namespace phom {

struct TableSceneConfig {
  TableLook look;
  TableLayout layout;
  // Given to every seat view; see main_thread_post.h.
  PostToMainThread post;
};

struct TableScene {
  GameSetting* gameSetting = nullptr;
  std::array<engine::GameObject*, TableLayout::kSeats> listPlayer{};
  std::array<PlayerView*, TableLayout::kSeats> playerViews{};
  engine::GameObject* Deck = nullptr;
  std::array<engine::GameObject*, TableLayout::kSeats> listRank{};
  std::array<engine::GameObject*, TableLayout::kSeats> listChangeScore{};
  // The guide arrow over the card chosen to discard; hidden until the human chooses one. Every
  // row lays it out with its raised card.
  engine::GameObject* imgArrowGuide = nullptr;
  // Copies of the guide arrow for the deck pile and the eatable discard.
  engine::Template arrowGuidePrefab;
  // One card sprite: back sprite, touch area, CardView.
  engine::Template cardPrefab;
  // The lay-down effect (hạ phỏm), shown at a seat that lays melds.
  engine::Template effectHaPhom;
  // The background, the anchors and the objects that follow them.
  ScreenFitTargets screen;
};

TableScene BuildTableScene(engine::Scene& scene, const TableSceneConfig& config);

// What the UI controller does to the table when it starts: ScaleCamera, then
// UpdatePositionResponsive.
void FitTableToScreen(const TableScene& table, engine::Camera& camera);

}  // namespace phom
