// GPU (or software) copies of the engine's images and of rasterised text, made on first use.
//
// Conventions: an image's texture lives as long as the image does, and so does each of its
// lightened looks (a highlight, in 1/255 steps); Sweep frees the textures of images nobody
// holds any more (a picture replaced in the library). A text texture is white and
// tinted when drawn; one not drawn for kTextFrames frames is freed, so a counter that changes
// every deal does not pile up textures.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "engine/image.h"
#include "engine/text_raster.h"

namespace phom::engine::sdl {

struct Texture {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
  bool opaque = false;
};

class TextureCache {
 public:
  static constexpr std::int64_t kTextFrames = 120;

  explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;
  ~TextureCache();

  // An empty Texture when the image is empty or the renderer refuses it. With a highlight, the
  // texture of the image lightened by that much.
  Texture ForImage(const std::shared_ptr<const Image>& image, float highlight = 0);
  Texture ForText(TextRasterizer& text, const std::string& utf8, int emPixels, bool bold,
                  std::int64_t frame);
  void Sweep(std::int64_t frame);

 private:
  struct ImageEntry {
    std::weak_ptr<const Image> image;
    Texture texture;
  };
  struct TextEntry {
    Texture texture;
    std::int64_t lastUsed;
  };
  Texture Upload(const Image& image);

  SDL_Renderer* renderer_;
  // By image and highlight step.
  std::map<std::pair<const Image*, std::uint8_t>, ImageEntry> images_;
  std::map<std::tuple<std::string, int, bool>, TextEntry> texts_;
};

}  // namespace phom::engine::sdl
