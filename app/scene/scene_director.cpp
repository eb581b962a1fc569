/*
 * Drives a freshly built scene from a per-frame check: it counts frames until the table is ready,
 * then presses the same controls a player would. The autoplay cases are tried in a fixed order and
 * the first that applies ends the frame's work: a showing result panel, a hidden playing panel or
 * open dialog, the replay button, and last the paced look at the table. Waits run in game time,
 * and -1 in a shown-at field means its wait has not begun.
 */
#include "scene/scene_director.h"

#include "engine/engine.h"
#include "engine/ui_canvas.h"
#include "presentation/ui_button.h"
#include "scene/game_session.h"
#include "scene/result_panel.h"

namespace phom::scene {

void SceneDirector::Update() {
  if (built == nullptr || built->ui == nullptr || built->table.controller == nullptr) return;
  UIController& ui = *built->ui;
  engine::Engine& host = engine();
  // Each moment below is asked for, as a window's loop may sleep till then.
  if (++frames_ < GameSession::kReadyFrames) host.WakeIn(0);
  // The count goes on past the ready frame, so the equality lets this click happen once.
  if (frames_ == GameSession::kReadyFrames && startDeal) ui.onClickStartNewGame();
  if (!autoplay || frames_ < GameSession::kReadyFrames) return;

  const double now = host.time().gameTime;
  if (built->result != nullptr && built->result->showing()) {
    if (resultShownAt_ < 0) resultShownAt_ = now;
    host.WakeInGameTime(resultShownAt_ + kResultSeconds - now);
    if (now - resultShownAt_ >= kResultSeconds) {
      resultShownAt_ = -1;
      if (auto* close = built->result->close->GetComponent<engine::Button>()) close->Click();
    }
    return;
  }
  resultShownAt_ = -1;
  const bool dialog = built->navigation != nullptr && built->navigation->IsShowing("Overlay");
  if (!engine::IsShowing(ui.PlayingPanel) || dialog) return;
  if (!player_) player_ = std::make_unique<AutoPlayer>(host, *built->table.controller, ui);
  if (IsShown(ui.btnNewGame)) {
    if (replayShownAt_ < 0) replayShownAt_ = now;
    host.WakeInGameTime(replayShownAt_ + kReplaySeconds - now);
    if (now - replayShownAt_ >= kReplaySeconds) {
      replayShownAt_ = -1;
      if (auto* replay = ui.btnNewGame->GetComponent<UIButton>()) replay->Click();
    }
    return;
  }
  replayShownAt_ = -1;
  if (now < nextLook_) {
    host.WakeInGameTime(nextLook_ - now);
    return;
  }
  nextLook_ = now + kLookSeconds;
  host.WakeInGameTime(kLookSeconds);
  player_->Act();
}

}  // namespace phom::scene
