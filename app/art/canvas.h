// A painting surface for the procedural art: shapes filled with anti-aliased edges, composited
// one over the other, then turned into an engine Image.
//
// Conventions: pixel coordinates with the origin at the top-left corner of the picture and y
// down; a pixel's centre is at (x + 0.5, y + 0.5). A shape is anything with a signed distance
// in pixels (negative inside, `float operator()(float x, float y)`) and a `Box bounds()`; a
// pixel's coverage is its distance turned into a one-pixel ramp across the edge, which gives
// crisp edges at any size. Colours are straight-alpha floats (engine::Color); the canvas keeps
// premultiplied values so that stacked layers blend exactly ("over").
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/image.h"
#include "engine/vector.h"

namespace phom::art {

using engine::Color;

struct Box {
  float left = 0, top = 0, right = 0, bottom = 0;

  Box Grown(float by) const { return {left - by, top - by, right + by, bottom + by}; }
  Box Joined(const Box& o) const {
    return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
            std::max(bottom, o.bottom)};
  }
};

// Coverage of a pixel whose centre lies `distance` pixels outside an edge.
inline float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

class Canvas {
 public:
  Canvas(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  // Fills the shape with a paint: a Color, or a function of the pixel centre returning one.
  template <class Shape, class Paint>
  void Fill(const Shape& shape, const Paint& paint) {
    const Box box = shape.bounds().Grown(1);
    const int x0 = std::max(0, static_cast<int>(std::floor(box.left)));
    const int y0 = std::max(0, static_cast<int>(std::floor(box.top)));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(box.right)));
    const int y1 = std::min(height_, static_cast<int>(std::ceil(box.bottom)));
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
        const float coverage = Coverage(shape(px, py));
        if (coverage <= 0) continue;
        Blend(x, y, PaintAt(paint, px, py), coverage);
      }
    }
  }

  // Every pixel of the canvas, painted by a function of the pixel centre.
  template <class Paint>
  void FillAll(const Paint& paint) {
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        Blend(x, y, paint(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), 1);
      }
    }
  }

  // Keeps only what lies inside the shape, its edge anti-aliased: a picture framed by a window.
  template <class Shape>
  void ClipTo(const Shape& shape) {
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        const float keep =
            Coverage(shape(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
        float* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
        for (int c = 0; c < 4; ++c) p[c] *= keep;
      }
    }
  }

  // A coverage mask (the alpha of the image, e.g. rasterised text) in one colour, its top-left
  // corner at (x, y); with halfTurn it is turned upside down within the same box.
  void Stamp(const engine::Image& mask, int x, int y, Color color, bool halfTurn = false);
  // Another canvas laid over this one with its top-left corner at (x, y).
  void Draw(const Canvas& other, int x, int y, bool halfTurn = false);

  engine::Image ToImage() const;

 private:
  template <class Paint>
  static Color PaintAt(const Paint& paint, float x, float y) {
    if constexpr (std::is_same_v<Paint, Color>) {
      return paint;
    } else {
      return paint(x, y);
    }
  }
  void Blend(int x, int y, Color color, float coverage);
  void BlendPremultiplied(int x, int y, const float* source);

  int width_;
  int height_;
  std::vector<float> pixels_;  // premultiplied r, g, b, a
};

// Colours as painters think of them.
inline Color Rgb(int hex, float alpha = 1) {
  return {static_cast<float>((hex >> 16) & 0xff) / 255, static_cast<float>((hex >> 8) & 0xff) / 255,
          static_cast<float>(hex & 0xff) / 255, alpha};
}
inline Color Mix(Color a, Color b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}
inline Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

}  // namespace phom::art
