// SDL's own input events pushed onto its queue, which the window loop turns into engine input at
// the next frame of a GameRun: keys, and the mouse's moves, presses and drags at world points.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include "game_fixture.h"

namespace phom::scene::testing {

inline void PushEvent(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

// A key going down, or repeating while held.
inline void PushKey(SDL_Keycode key, bool repeat = false) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = key;
  event.key.repeat = repeat ? 1 : 0;
  PushEvent(event);
}

inline void PushMouseTo(const GameRun& run, engine::Vector3 world) {
  const auto [x, y] = run.PixelOf(world);
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = x;
  event.motion.y = y;
  PushEvent(event);
}

inline void PushMouseButton(const GameRun& run, Uint32 type, engine::Vector3 world) {
  const auto [x, y] = run.PixelOf(world);
  SDL_Event event{};
  event.type = type;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.x = x;
  event.button.y = y;
  PushEvent(event);
}

// Pressed at one point, moved to another over `steps` frames, released there; the release lands
// at the next frame.
inline void DragMouse(GameRun& run, engine::Vector3 from, engine::Vector3 to, int steps = 4) {
  PushMouseTo(run, from);
  PushMouseButton(run, SDL_MOUSEBUTTONDOWN, from);
  for (int i = 1; i <= steps; ++i) {
    PushMouseTo(run, engine::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
    run.Frame();
  }
  PushMouseButton(run, SDL_MOUSEBUTTONUP, to);
}

}  // namespace phom::scene::testing
