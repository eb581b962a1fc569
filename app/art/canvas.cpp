/*
 * Holds the compositing behind the canvas: colours come in with straight alpha, are multiplied by
 * alpha and coverage, and stay premultiplied until the picture is exported. Stamped masks go
 * through the colour blend, while another canvas, already premultiplied, is added directly.
 */
#include "art/canvas.h"

#include <cstdint>

namespace phom::art {

Canvas::Canvas(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0.0f) {}

// Does no bounds check, so callers must clip first. Alpha follows the same formula as the colours:
// 0.25 over an opaque pixel gives 0.25 + 1 * 0.75 = 1.
void Canvas::BlendPremultiplied(int x, int y, const float* source) {
  float* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  const float keep = 1 - source[3];
  for (int c = 0; c < 4; ++c) p[c] = source[c] + p[c] * keep;
}

void Canvas::Blend(int x, int y, Color color, float coverage) {
  const float a = std::clamp(color.a, 0.0f, 1.0f) * coverage;
  if (a <= 0) return;
  const float source[4] = {color.r * a, color.g * a, color.b * a, a};
  BlendPremultiplied(x, y, source);
}

void Canvas::Stamp(const engine::Image& mask, int x, int y, Color color, bool halfTurn) {
  for (int my = 0; my < mask.height; ++my) {
    for (int mx = 0; mx < mask.width; ++mx) {
      // A half turn mirrors both axes within the same box: with x = 20 and a mask 10 wide, column
      // 0 lands on 29. Clipping is per pixel, so negative positions work.
      const int tx = halfTurn ? x + mask.width - 1 - mx : x + mx;
      const int ty = halfTurn ? y + mask.height - 1 - my : y + my;
      if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) continue;
      const float coverage = static_cast<float>(mask.At(mx, my).a) / 255;
      if (coverage > 0) Blend(tx, ty, color, coverage);
    }
  }
}

void Canvas::Draw(const Canvas& other, int x, int y, bool halfTurn) {
  for (int oy = 0; oy < other.height_; ++oy) {
    for (int ox = 0; ox < other.width_; ++ox) {
      const int tx = halfTurn ? x + other.width_ - 1 - ox : x + ox;
      const int ty = halfTurn ? y + other.height_ - 1 - oy : y + oy;
      if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) continue;
      const float* source = &other.pixels_[(static_cast<std::size_t>(oy) * other.width_ + ox) * 4];
      if (source[3] > 0) BlendPremultiplied(tx, ty, source);
    }
  }
}

engine::Image Canvas::ToImage() const {
  engine::Image image(width_, height_);
  const auto byte = [](float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
  };
  for (std::size_t i = 0; i < pixels_.size(); i += 4) {
    const float a = pixels_[i + 3];
    // Back to straight alpha; fully clear pixels keep black, which no blend ever shows.
    const float unmultiply = a > 0 ? 1 / a : 0;
    // Premultiplied red 0.25 at alpha 0.5 becomes 0.5 again, stored as 128.
    image.pixels[i] = byte(pixels_[i] * unmultiply);
    image.pixels[i + 1] = byte(pixels_[i + 1] * unmultiply);
    image.pixels[i + 2] = byte(pixels_[i + 2] * unmultiply);
    image.pixels[i + 3] = byte(a);
  }
  return image;
}

}  // namespace phom::art
