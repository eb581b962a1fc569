// Real PNG and JPEG files made in memory with SDL_image, for icons served to the panel.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <string>
#include <vector>

namespace phom::testing {

enum class IconFormat { kPng, kJpeg };

inline std::string IconBytes(int width, int height, IconFormat format = IconFormat::kPng) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 40, 40, 255));
  std::vector<char> buffer(1 << 20);
  SDL_RWops* out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
  if (format == IconFormat::kPng) {
    IMG_SavePNG_RW(surface, out, 0);
  } else {
    IMG_SaveJPG_RW(surface, out, 0, 90);
  }
  const auto size = static_cast<std::size_t>(SDL_RWtell(out));
  SDL_RWclose(out);
  SDL_FreeSurface(surface);
  return std::string(buffer.data(), size);
}

}  // namespace phom::testing
