// What a table controller is given by whoever builds its table: the widgets it drives, its
// sounds and its look. The engine with its store, its main-thread queue and its services facade
// (one each an engine, kept across scene loads) the controller reaches through its own scene; the
// match model and the saved game it makes.
//
// Each table has its own, so that several tables may live in one process (tests run two side by
// side) without one reaching into the other. Any part may be missing: a bare controller in a
// test plays deals with no widgets and no sounds.
#pragma once

#include "presentation/game_setting.h"
#include "presentation/sound_controller.h"
#include "presentation/table_view.h"

namespace phom {

struct TableContext {
  TableView* view = nullptr;
  SoundController* sounds = nullptr;
  GameSetting* setting = nullptr;
};

}  // namespace phom
