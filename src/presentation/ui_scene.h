// The UI layer of the table scene, built in code: the human's controls bound to their handlers,
// the note that answers a refused press (its words only), the deck counter, the score board, the
// sound controller with its clips, and the deck pile's DealerController.
//
// Conventions: controls are placed in world units along the bottom right of the default view,
// drawn above every card, and start hidden. Clips are named placeholders without samples (the
// headless backend records their names); the real art and sounds replace them without touching
// the handlers. Components start at the first frame after building.
#pragma once

#include "engine/game_object.h"
#include "engine/scene.h"
#include "presentation/dealer_controller.h"
#include "presentation/list_card_view.h"
#include "presentation/main_thread_post.h"
#include "presentation/screen_fitting.h"
#include "presentation/sound_controller.h"
#include "presentation/ui_controller.h"

namespace phom {

struct UISceneConfig {
  // The background and anchors of the table scene, fitted when the UI controller starts.
  ScreenFitTargets screen;
  engine::GameObject* Deck = nullptr;
  ListCardView* listHoldMainPlayer = nullptr;
  // How the UI and the sounds post to the main thread (see main_thread_post.h).
  PostToMainThread post;
};

struct UIScene {
  UIController* ui = nullptr;
  SoundController* sounds = nullptr;
  DealerController* dealer = nullptr;  // on the deck pile; nullptr without one
};

UIScene BuildUIScene(engine::Scene& scene, const UISceneConfig& config);

}  // namespace phom
