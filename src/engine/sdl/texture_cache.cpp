#include "engine/sdl/texture_cache.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace phom::engine::sdl {

namespace {

constexpr int kUploadBandBytes = 64 * 1024;

}  // namespace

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
  // Converted a band of rows at a time in a small buffer: a converted copy of a whole-screen
  // picture would be a block of fresh pages from the system at each upload (big blocks are
  // given back when freed), faulted in on the first frame, which uploads every picture it shows.
  const int pitch = image.width * 4;
  const int bandRows = std::max(1, std::min(image.height, kUploadBandBytes / pitch));
  std::vector<std::uint8_t> argb(static_cast<std::size_t>(bandRows) * pitch);
  for (int top = 0; top < image.height; top += bandRows) {
    const int rows = std::min(bandRows, image.height - top);
    SDL_ConvertPixels(image.width, rows, SDL_PIXELFORMAT_RGBA32,
                      image.pixels.data() + static_cast<std::size_t>(top) * pitch, pitch,
                      SDL_PIXELFORMAT_ARGB8888, argb.data(), pitch);
    const SDL_Rect band{0, top, image.width, rows};
    SDL_UpdateTexture(texture, &band, argb.data(), pitch);
  }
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
