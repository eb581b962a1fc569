// The game's scene: the table (views, UI controller, sound and dealer controllers, services,
// table controller) built by BuildGameTable, dressed with the program's own art, sounds and
// labels, and the panels around it: start menu, new game, resume offer, the in-game bar, pause,
// settings, rules, quit and the more-apps list, all bound to the UI controller's handlers; and
// what tells the player what happens: the turn line, the play-by-play and the result panel; and
// the keyboard's play with the key hints on the controls.
//
//   GameSceneContent content = MakeGameSceneContent({});             // once per run
//   engine.LoadFirstScene([&](engine::Scene& s) { built = BuildGameScene(s, content); });
//   PaintGameArt(content, engine.camera(), text, engine.images());    // and on every resize
//
// Conventions: the layout is made for the screen's shape (game_layout.h) when the scene is built
// and again when the screen changes; the screen-space parts (corners, the backdrop, the places
// the layout gives) keep to the screen through ScreenAnchor. Draw orders: the table below 700; the
// in-game bar and score board 640 to 690; the start menu 900 to 999; the backdrop behind dialogs
// 1000; each dialog a band of 100 above it, the quit dialog on top. Every button plays the click
// sound.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "art/sounds.h"
#include "art/table_art.h"
#include "engine/camera.h"
#include "engine/image.h"
#include "engine/scene.h"
#include "engine/text_raster.h"
#include "engine/ui_anchor.h"
#include "engine/ui_navigation.h"
#include "presentation/table_look.h"
#include "scene/game_layout.h"
#include "scene/ui_art.h"
#include "services/more_apps/more_apps_controller.h"
#include "table/game_table.h"

namespace phom::scene {

class ResultPanel;
class DealLog;
class TurnStatus;
class HandCursor;

// What every build of the scene reuses: the look, the clips and the UI's pictures; and the
// layout for the screen in use now.
struct GameSceneContent {
  TableLook look;
  GameLayout layout;
  art::FireworkLook fireworks;
  art::SoundClips sounds;
  UiArt ui;
  // The inks the faces are painted in now: the four-colour setting changes them.
  art::DeckColours deckColours = art::DeckColours::kTwo;
  // The more-apps feed's address; empty: no feed (the other-games caption hides).
  std::string feedUrl;
};

struct GameSceneSettings {
  std::string feedUrl;
};

GameSceneContent MakeGameSceneContent(const GameSceneSettings& settings);

// The anchors of the UI that the layout places (UiPlaces), filled in by the builders.
struct PlacedAnchors {
  std::vector<engine::ScreenAnchor*> mainAction;    // draw, discard, lay down, send
  std::vector<engine::ScreenAnchor*> secondAction;  // eat, skip sending
  engine::ScreenAnchor* sort = nullptr;
  engine::ScreenAnchor* hint = nullptr;
  engine::ScreenAnchor* replay = nullptr;
  engine::ScreenAnchor* scoreBoard = nullptr;
  std::array<engine::ScreenAnchor*, 4> namePlates{};
  engine::ScreenAnchor* logBox = nullptr;
  engine::ScreenAnchor* turnLine = nullptr;
};

// The objects of one build of the scene that the program and the tests reach for.
struct GameScene {
  GameTable table;
  UIController* ui = nullptr;
  engine::UINavigation* navigation = nullptr;
  more_apps::MoreAppsController* moreApps = nullptr;
  engine::GameObject* btnSkipSend = nullptr;  // "Bỏ qua", the end of the send step without sending
  engine::GameObject* rules = nullptr;        // the rules' scrolling column
  ResultPanel* result = nullptr;              // the end of a deal's result panel
  DealLog* log = nullptr;                     // the play-by-play box and its panel
  TurnStatus* turn = nullptr;                 // the turn line and the name plates' captions
  HandCursor* cursor = nullptr;               // the keyboard's place in the human's hand
  PlacedAnchors anchors;
};

GameScene BuildGameScene(engine::Scene& scene, GameSceneContent& content);

// Paints the table's art and the UI's pictures at the camera's density. The camera must have
// its final screen size and orthographic size (FitGameToScreen first).
void PaintGameArt(GameSceneContent& content, const engine::Camera& camera,
                  engine::TextRasterizer* text, engine::Images& images);

// At every build and after the screen changed size: the layout is made for the camera's screen
// (into content.layout), the table's anchors and the UI's are placed by it and the table is
// fitted again (the camera's size, the background, the rows with their scales and the cards in
// them, the deck, the rank and chip-change places); cards waiting on the deck follow it. The
// same screen gives the same places however it was reached.
void FitGameToScreen(GameScene& built, GameSceneContent& content, engine::Camera& camera);

}  // namespace phom::scene
