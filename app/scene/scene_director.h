// SceneDirector: what the command line asks of a freshly built scene. With startDeal it starts
// a new deal once the table is ready, as the start menu's new-game control would. With autoplay
// it plays the human's seat through the human's own controls (the table's AutoPlayer), at a
// pace a watcher can follow, and asks for the next deal a moment after each one ends: a demo
// that runs by itself. The autoplayer rests while a dialog is open or the game is paused; the
// result panel of a deal it has read for a few seconds it closes with the panel's "Đóng".
#pragma once

#include <memory>

#include "engine/component.h"
#include "scene/game_scene.h"
#include "table/auto_player.h"

namespace phom::scene {

class SceneDirector : public engine::Component {
 public:
  // Game seconds between two looks of the autoplayer at the table, and after the replay
  // control has appeared before it is pressed.
  static constexpr double kLookSeconds = 0.35;
  static constexpr double kReplaySeconds = 2.5;
  static constexpr double kResultSeconds = 4.0;

  const GameScene* built = nullptr;
  bool startDeal = false;
  bool autoplay = false;

 protected:
  void Update() override;

 private:
  int frames_ = 0;
  double nextLook_ = 0;
  double replayShownAt_ = -1;
  double resultShownAt_ = -1;
  std::unique_ptr<AutoPlayer> player_;
};

}  // namespace phom::scene
