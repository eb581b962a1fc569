// The whole table scene built in code: the views' scene, the UI layer, the services stand-in and
// the table controller with every object and template it reads.
//
// Conventions: objects are created in the order their components must start: the views first,
// then the sounds and the UI controller (which writes the missing settings and records and fits
// the screen), then the table controller (which reads the records when it makes the match and
// creates the 52 card sprites; those start one frame later). So a table is ready for a deal after
// two frames. Every post of the views, the UI and the sounds goes through the controller, bound
// to the deal in progress.
//
//   engine::Engine engine(platform, seed);
//   GameTable table = BuildGameTable(engine.scene(), {});
//   engine::RunFrames(engine, 2);
//   table.controller->NewGame(false);
#pragma once

#include "engine/scene.h"
#include "presentation/table_layout.h"
#include "presentation/table_look.h"
#include "presentation/table_scene.h"
#include "presentation/ui_scene.h"
#include "services/vela_sdk.h"
#include "table/game_controller.h"

namespace phom {

struct GameTableConfig {
  TableLook look = PlaceholderLook();
  TableLayout layout = DefaultTableLayout();
};

struct GameTable {
  TableScene views;
  UIScene ui;
  VelaSDK* services = nullptr;
  GameController* controller = nullptr;
};

GameTable BuildGameTable(engine::Scene& scene, const GameTableConfig& config);

}  // namespace phom
