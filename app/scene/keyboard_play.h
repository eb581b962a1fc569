// KeyboardPlay: the game played from the keyboard. At the table, Left and Right move the hand's
// cursor and Up and Down raise or lower its card (hand_cursor.h); Enter discards, or lays down at
// the lay-down step (it presses the one of the two controls that shows, or discard when neither
// does); Space draws, E eats, S sorts, G sends, B skips sending, H asks for a hint, N deals the
// next deal once the replay control is offered, P pauses and F1 opens the rules. On the start menu
// N starts a new deal, or, while a deal saved unfinished could be played on, asks first as "Chơi"
// does (the resume offer, whose "Ván mới" N presses next); F1 opens the rules. Escape is the back
// key, the UI controller's.
//
// Conventions: a key presses what its control presses, through the UI controller's handler for
// it, so a key the table refuses is answered as that control would be, with the same note and
// shake, even while the control is hidden. While a dialog is open (the backdrop behind dialogs
// shows) the table and the menus take no key: the dialog may use keys of its own (the rules
// scroll, P goes on with a paused deal, N presses the new-deal button of the resume offer, the
// new-game dialog or the result panel). Only the arrows act on a key held down; any other key acts
// once a press. Main thread only.
#pragma once

#include "engine/component.h"
#include "engine/keys.h"
#include "engine/ui_navigation.h"
#include "presentation/ui_controller.h"
#include "scene/game_scene.h"
#include "scene/hand_cursor.h"

namespace phom::scene {

class KeyboardPlay : public engine::Component {
 public:
  UIController* ui = nullptr;
  GameController* table = nullptr;
  engine::UINavigation* navigation = nullptr;
  HandCursor* cursor = nullptr;
  ResultPanel* result = nullptr;

 protected:
  void Update() override;

 private:
  void AtTable(const engine::KeyPress& press);
  void OnStartMenu(engine::Key key);
  void UnderDialog(engine::Key key);
  void OpenRules();
};

// The keyboard's part of the scene: the keys, the hand's cursor, the reordering of the hand by a
// drag, and the key hints on the controls they press.
void BuildKeyboardPlay(engine::Scene& scene, GameSceneContent& content, GameScene& built);

}  // namespace phom::scene
