/*
 * Keeps uploaded textures for reuse: pictures by image address and highlight step, texts by
 * string, em size and weight. The cache owns every texture it stores, so callers may use one only
 * until a Sweep or a replacement destroys it. ForText and Sweep must be given the same frame
 * counter, since a text's age is the difference between the two.
 */
#include "engine/sdl/texture_cache.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace phom::engine::sdl {

TextureCache::~TextureCache() {
  // The renderer must still exist at this point: destroying it frees its textures too.
  for (auto& [key, entry] : images_) SDL_DestroyTexture(entry.texture.texture);
  for (auto& [key, entry] : texts_) SDL_DestroyTexture(entry.texture.texture);
}

Texture TextureCache::Upload(const Image& image) {
  if (image.empty()) return {};
  // The renderers' native layout: the software renderer blits it without converting.
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, image.width, image.height);
  if (texture == nullptr) return {};
  std::vector<std::uint8_t> argb(image.pixels.size());
  SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                    image.width * 4, SDL_PIXELFORMAT_ARGB8888, argb.data(), image.width * 4);
  SDL_UpdateTexture(texture, nullptr, argb.data(), image.width * 4);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return {texture, image.width, image.height, image.Opaque()};
}

Texture TextureCache::ForImage(const std::shared_ptr<const Image>& image, float highlight) {
  // Rounding to 256 steps bounds the textures per image: 0.5 becomes step 128, and nearly equal
  // highlights share one.
  const auto step = static_cast<std::uint8_t>(std::lround(std::clamp(highlight, 0.0f, 1.0f) * 255));
  const auto key = std::make_pair(image.get(), step);
  auto it = images_.find(key);
  // An expired entry at this address belonged to a freed image that the new one replaced.
  if (it != images_.end() && it->second.image.lock() == image) return it->second.texture;
  if (it != images_.end()) {
    SDL_DestroyTexture(it->second.texture.texture);
    images_.erase(it);
  }
  Texture texture = step == 0 ? Upload(*image) : Upload(Lightened(*image, step / 255.0f));
  // A failed upload is not stored, so the next call tries again.
  if (texture.texture != nullptr) images_[key] = {image, texture};
  return texture;
}

Texture TextureCache::ForText(TextRasterizer& text, const std::string& utf8, int emPixels,
                              bool bold, std::int64_t frame) {
  auto key = std::make_tuple(utf8, emPixels, bold);
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    // Stored even when the upload fails, so an unusable text is not rendered again each frame
    // while it stays in use.
    it = texts_.emplace(std::move(key), TextEntry{Upload(text.Render(utf8, emPixels, bold)), 0})
             .first;
  }
  it->second.lastUsed = frame;
  return it->second.texture;
}

void TextureCache::Sweep(std::int64_t frame) {
  // Entries only watch their image, so a texture goes at the first sweep after the image's last
  // owner lets go.
  std::erase_if(images_, [](auto& item) {
    if (!item.second.image.expired()) return false;
    SDL_DestroyTexture(item.second.texture.texture);
    return true;
  });
  std::erase_if(texts_, [frame](auto& item) {
    // A text last used in frame 100 is destroyed once the frame reaches 100 + kTextFrames; each
    // use starts the count again.
    if (frame - item.second.lastUsed < kTextFrames) return false;
    SDL_DestroyTexture(item.second.texture.texture);
    return true;
  });
}

}  // namespace phom::engine::sdl
