/*
 * Converts between the engine's RGBA images and encoded pictures, with an SDL surface as the step
 * between; each function frees the surface it makes.
 */
#include "engine/sdl/png.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/sdl/surface_image.h"

namespace phom::engine::sdl {

std::string SavePng(const Image& image, const std::filesystem::path& path) {
  if (image.empty()) return "nothing to save: the frame is empty";
  // The surface borrows the image's pixels instead of copying them, so the image must outlive it.
  // Saving only reads them, hence the const_cast.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(image.pixels.data()), image.width, image.height, 32,
      image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return std::string("cannot save the frame: ") + SDL_GetError();
  const int result = IMG_SavePNG(surface, path.c_str());
  SDL_FreeSurface(surface);
  if (result != 0) return "cannot write " + path.string() + ": " + IMG_GetError();
  return {};
}

std::optional<Image> DecodeImage(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return std::nullopt;
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 hands the source over: SDL_image closes it, also when decoding fails.
  SDL_Surface* decoded = IMG_Load_RW(source, 1);
  if (decoded == nullptr) return std::nullopt;
  Image image = ImageFromSurface(decoded);
  SDL_FreeSurface(decoded);
  if (image.empty()) return std::nullopt;
  return image;
}

}  // namespace phom::engine::sdl
