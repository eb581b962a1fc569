// GameSession: one run of the game on an engine: the scene content made once, the first scene
// built (and built again on every reload of the first scene), the art painted for the screen,
// and what the command line asked for at the start: a deal started at once, the human's seat
// played by the autoplayer.
//
//   GameSession session(engine, &window->text(), {.start = true});
//   session.Load();
//   RunWindow(*window, engine, {.onResize = [&](int, int) { session.OnResize(); }});
//
// Conventions: the window backend, if any, has set the camera's screen size before Load. The
// art is painted at Load (at the screen's density, once the camera has its size for the
// screen's shape) and again when the screen changes; reloads reuse what is painted, and the
// four-colour setting repaints the faces alone, only when it changes what they show. Main
// thread only.
#pragma once

#include <string>

#include "engine/engine.h"
#include "engine/text_raster.h"
#include "scene/game_scene.h"

namespace phom::scene {

struct GameSessionOptions {
  // Skip the menus: a new deal starts as soon as the table is ready.
  bool start = false;
  // The human's seat is played by the autoplayer, deal after deal.
  bool autoplay = false;
  // The more-apps feed; empty: none.
  std::string feedUrl{};
};

class GameSession {
 public:
  // Frames after a build at which the table is ready for a deal (its card sprites started).
  static constexpr int kReadyFrames = 2;
  // A save may post the saves it is made of: this many frames carry every one to the store.
  static constexpr int kClosingFrames = 3;

  GameSession(engine::Engine& engine, engine::TextRasterizer* text, GameSessionOptions options);

  void Load();
  // The build of the scene in use now.
  const GameScene& scene() const { return built_; }
  GameSceneContent& content() { return content_; }
  // The screen changed size: the table is fitted again and the art painted again.
  void OnResize();
  // The run ends (the window closed, or a quit): the work already handed to the main thread,
  // which holds the saves of the last moves, runs in frames that take no game time, so the
  // store keeps the deal as the screen showed it, not a frame behind.
  void Close();

 private:
  void Build(engine::Scene& scene);
  void Paint();
  void SetDeckColours(bool fourColours);

  engine::Engine& engine_;
  engine::TextRasterizer* text_;
  GameSessionOptions options_;
  GameSceneContent content_;
  GameScene built_;
  bool firstBuild_ = true;
};

}  // namespace phom::scene
