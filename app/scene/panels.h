// The panels around the table, each an element of the UI navigation named as the UI controller
// knows it: "StartPanel" (the start menu, with the strip of other games), "OptionPanel" (a new
// game), "ResumePanel" (the offer to go on with a saved deal), "PlayingPanel" (the in-game bar:
// pause, settings, rules, statistics), "PausedPanel", "SettingsPanel" (sound, sending cards, the
// pace, the card back, reset), "RulePanel" (the rules, scrolled by its arrows, the wheel, a drag
// and the keys), "MoreAppPanel" (other games, eight slots), "QuitPanel" and "Overlay", the
// backdrop that dims the table behind a dialog and takes its taps. Over all of them "SaveNotice"
// (not a navigation element) says when the game is not saved.
//
// Conventions: dialogs sit in the middle of the view, each on its own band of draw orders; the
// start menu, the in-game bar and the backdrop keep to the screen with ScreenAnchor. When
// building ends the start menu shows and every other panel is hidden.
#pragma once

#include "engine/scene.h"
#include "scene/game_scene.h"

namespace phom::scene {

void BuildPanels(engine::Scene& scene, GameSceneContent& content, GameScene& built);

}  // namespace phom::scene
