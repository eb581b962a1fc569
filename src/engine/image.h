// Pictures: RGBA images and the engine's library of them, looked up by sprite name.
//
// Conventions: 8-bit channels in the byte order R, G, B, A, straight (not premultiplied) alpha,
// rows from the top of the picture down. A sprite names its picture; a window backend draws a
// SpriteRenderer with the image of that name stretched over the sprite's size, and a sprite
// whose name has no image draws nothing (the headless backend draws nothing at all). Images in
// the library are shared and never change: replacing one under the same name makes a new one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace phom::engine {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;

  friend bool operator==(const Rgba&, const Rgba&) = default;
};

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4 bytes

  Image() = default;
  // Fully transparent.
  Image(int width, int height);

  bool empty() const { return width <= 0 || height <= 0; }
  Rgba At(int x, int y) const;
  void Set(int x, int y, Rgba color);
  // True when every pixel has alpha 255 (drawn without blending).
  bool Opaque() const;
};

// The picture with each pixel's colour taken `amount` (0 to 1) of the way to white, its alpha
// kept: a lighter look of the same shape (a control under the pointer).
Image Lightened(const Image& image, float amount);

class Images {
 public:
  // Adds or replaces the picture of that name.
  void Add(std::string name, Image image);
  // The picture of that name is gone (its texture with it once nothing draws it).
  void Remove(std::string_view name);
  std::shared_ptr<const Image> Find(std::string_view name) const;
  int size() const { return static_cast<int>(images_.size()); }

 private:
  std::map<std::string, std::shared_ptr<const Image>, std::less<>> images_;
};

}  // namespace phom::engine
