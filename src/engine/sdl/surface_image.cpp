/*
 * Copies a surface into an image by way of a temporary RGBA surface, which is freed here.
 */
#include "engine/sdl/surface_image.h"

#include <algorithm>

namespace phom::engine::sdl {

Image ImageFromSurface(SDL_Surface* surface) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (rgba == nullptr) return {};
  Image image(rgba->w, rgba->h);
  const auto* rows = static_cast<const std::uint8_t*>(rgba->pixels);
  for (int y = 0; y < rgba->h; ++y) {
    // Copied row by row because a surface's pitch may exceed width * 4, while the image's rows are
    // packed.
    std::copy_n(rows + static_cast<std::ptrdiff_t>(y) * rgba->pitch, rgba->w * 4,
                image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
  }
  SDL_FreeSurface(rgba);
  return image;
}

}  // namespace phom::engine::sdl
