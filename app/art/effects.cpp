/*
 * Paints four pictures pixel by pixel on a Canvas and returns each as an image. Gradients and
 * glows go through FillAll, whose lambda turns a pixel position into a colour; hard-edged parts
 * are shapes laid on afterwards with Fill, so the order of the calls decides what covers what.
 * Sizes are mostly fractions of the width and height, which keeps the proportions at other
 * resolutions.
 */
#include "art/effects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "art/canvas.h"
#include "art/shapes.h"

namespace phom::art {

namespace {

// A fixed hash of a pixel, in [0, 1): the grain must look the same at every start.
float Grain(int x, int y) {
  std::uint32_t h =
      static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
  // Unsigned overflow wraps by definition, so the result is repeatable; the low 16 bits over 65536
  // stay below 1.
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65536.0f;
}

float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // An S-curve, flat at both ends, so gradients start and stop without a visible edge: 0.25 gives
  // about 0.156.
  return t * t * (3 - 2 * t);
}

Polygon Sparkle(float cx, float cy, float size) {
  std::vector<Point> p;
  for (int i = 0; i < 8; ++i) {
    const double a = std::numbers::pi * i / 4;
    const float r = i % 2 == 0 ? size : size * 0.22f;
    p.push_back(
        {cx + r * static_cast<float>(std::cos(a)), cy + r * static_cast<float>(std::sin(a))});
  }
  return Polygon(std::move(p));
}

}  // namespace

engine::Image PaintFelt(int width, int height) {
  Canvas canvas(width, height);
  const auto w = static_cast<float>(width), h = static_cast<float>(height);
  const Color centre = Rgb(0x1f7a45), edge = Rgb(0x0b3d22);
  canvas.FillAll([=](float x, float y) {
    const float dx = (x - w / 2) / (w / 2), dy = (y - h / 2) / (h / 2);
    // The distance is 1 at the middle of a side and about 1.41 in a corner, so dividing by 1.3
    // reaches the full edge colour shortly before the corners.
    Color c = Mix(centre, edge, Smooth(std::sqrt(dx * dx + dy * dy) / 1.3f));
    const float grain = (Grain(static_cast<int>(x), static_cast<int>(y)) - 0.5f) * 0.035f;
    c = {c.r + grain, c.g + grain, c.b + grain, 1};
    // The playing area's line: an ellipse, one and a half pixels wide, barely lighter.
    const float r = std::sqrt(dx * dx / (0.86f * 0.86f) + dy * dy / (0.74f * 0.74f));
    // Rough pixels: the ellipse's half axes are 0.43 of the width and 0.37 of the height, and 0.4
    // lies between.
    const float pixelsFromLine = std::abs(r - 1) * std::min(w, h) * 0.4f;
    return Mix(c, Rgb(0x4fae73), 0.35f * std::clamp(1.25f - pixelsFromLine, 0.0f, 1.0f));
  });
  return canvas.ToImage();
}

engine::Image PaintGuideArrow(int width, int height) {
  Canvas canvas(width, height);
  const auto w = static_cast<float>(width), h = static_cast<float>(height);
  const float pad = std::max(1.0f, 0.06f * w);
  Union arrow;
  arrow.Add(RoundedBox{{0.32f * w, pad, 0.68f * w, 0.55f * h}, 0.06f * w});
  // The head starts at 0.48 of the height, above the shaft's end at 0.55, so the two overlap
  // without a gap.
  arrow.Add(Polygon({{pad, 0.48f * h}, {w - pad, 0.48f * h}, {w / 2, h - pad}}));
  canvas.Fill(arrow, Rgb(0x5a3300));
  const float edge = std::max(1.0f, 0.06f * w);
  // Shrinking the same shape leaves the dark fill showing as a rim at least a pixel wide.
  canvas.Fill(Grown<Union>{arrow, -edge},
              [=](float, float y) { return Mix(Rgb(0xfff1a6), Rgb(0xf2a100), y / h); });
  return canvas.ToImage();
}

engine::Image PaintLayDownEffect(int width, int height) {
  Canvas canvas(width, height);
  const auto w = static_cast<float>(width), h = static_cast<float>(height);
  const float cx = w / 2, cy = h / 2;
  const Color warm = Rgb(0xffd36b);
  canvas.FillAll([=](float x, float y) {
    const float dx = (x - cx) / (w / 2), dy = (y - cy) / (h / 2);
    const float r = std::sqrt(dx * dx + dy * dy);
    const double angle = std::atan2(dy, dx);
    // The absolute cosine peaks every 30 degrees, giving 12 rays; the 16th power narrows them.
    const float rays = static_cast<float>(std::pow(std::abs(std::cos(angle * 6)), 16));
    const float glow = 0.55f * (1 - Smooth(r)) + 0.35f * rays * (1 - Smooth(r * 1.1f));
    return WithAlpha(Mix(warm, Rgb(0xffffff), 1 - r), glow);
  });
  const float s = std::min(w, h);
  const Point sparkles[] = {{0.22f, 0.3f}, {0.78f, 0.26f}, {0.3f, 0.76f}, {0.72f, 0.7f}};
  for (const Point& p : sparkles) {
    canvas.Fill(Sparkle(p.x * w, p.y * h, 0.14f * s), engine::Color{1, 1, 0.9f, 0.9f});
  }
  return canvas.ToImage();
}

engine::Image PaintSpark(int size, engine::Color color) {
  Canvas canvas(size, size);
  const float c = static_cast<float>(size) / 2;
  canvas.FillAll([=](float x, float y) {
    const float r = std::hypot(x - c, y - c) / c;
    const float alpha = 1 - Smooth(r);
    // The colour is complete at 0.625 of the radius, while the fade runs on to the rim.
    return WithAlpha(Mix(Rgb(0xffffff), color, Smooth(r * 1.6f)), alpha);
  });
  return canvas.ToImage();
}

}  // namespace phom::art
