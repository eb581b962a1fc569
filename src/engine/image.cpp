/*
 * Stores pictures as flat arrays, four bytes a pixel and row after row, and keeps finished ones in
 * a map by name. Add wraps each in a shared const object, so one obtained from Find outlives its
 * replacement or removal.
 */
#include "engine/image.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace phom::engine {

// Negative sizes become 0. The pixel count uses the clamped members, which works because they are
// declared before pixels.
Image::Image(int w, int h)
    : width(std::max(w, 0)),
      height(std::max(h, 0)),
      pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0) {}

Rgba Image::At(int x, int y) const {
  assert(x >= 0 && y >= 0 && x < width && y < height);
  const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Image::Set(int x, int y, Rgba color) {
  assert(x >= 0 && y >= 0 && x < width && y < height);
  std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
  p[0] = color.r;
  p[1] = color.g;
  p[2] = color.b;
  p[3] = color.a;
}

bool Image::Opaque() const {
  for (std::size_t i = 3; i < pixels.size(); i += 4) {
    if (pixels[i] != 255) return false;
  }
  // An image without pixels passes the loop but does not count as opaque.
  return !empty();
}

Image Lightened(const Image& image, float amount) {
  const float keep = 1 - std::clamp(amount, 0.0f, 1.0f);
  Image lighter = image;
  for (std::size_t i = 0; i < lighter.pixels.size(); ++i) {
    if (i % 4 == 3) continue;
    // Shrinks the gap to white: 55 at amount 0.25 becomes 255 - 200 * 0.75 = 105.
    const float towardWhite = 255 - (255 - static_cast<float>(lighter.pixels[i])) * keep;
    lighter.pixels[i] = static_cast<std::uint8_t>(std::lround(towardWhite));
  }
  return lighter;
}

void Images::Add(std::string name, Image image) {
  images_[std::move(name)] = std::make_shared<const Image>(std::move(image));
}

void Images::Remove(std::string_view name) {
  if (auto it = images_.find(name); it != images_.end()) images_.erase(it);
}

std::shared_ptr<const Image> Images::Find(std::string_view name) const {
  auto it = images_.find(name);
  return it == images_.end() ? nullptr : it->second;
}

}  // namespace phom::engine
