// SDL's input events as engine input (engine/input.h): the mouse's left button and each finger
// press, move and release (taps and drags), the mouse's position hovers (none once it leaves
// the window), the wheel scrolls, Escape and the Android back key press the back key, and the
// other keys the engine knows (engine/keys.h) are key presses.
//
// Conventions: points become the camera's screen pixels through the window. SDL also makes
// mouse events of a finger; those are left out, so a finger presses once and never hovers.
#pragma once

#include <SDL.h>

#include <optional>

#include "engine/input.h"
#include "engine/keys.h"

namespace phom::engine::sdl {

class Window;

// Reports the event when it is input; false for any other (a resize, closing the window).
bool ReportInput(const SDL_Event& event, const Window& window, Input& input);

// The engine's key for an SDL key, if it has one (Escape has none: it is the back key).
std::optional<Key> KeyOf(SDL_Keycode key);

}  // namespace phom::engine::sdl
