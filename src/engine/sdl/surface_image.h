// Between SDL surfaces and the engine's images (RGBA bytes, rows top down).
#pragma once

#include <SDL.h>

#include "engine/image.h"

namespace phom::engine::sdl {

// Any surface, converted; an empty image when the conversion fails. The surface stays the
// caller's.
Image ImageFromSurface(SDL_Surface* surface);

}  // namespace phom::engine::sdl
