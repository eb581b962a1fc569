/*
 * Paints a card back in layers: a grey edge, a white card, then an inner panel with the chosen
 * pattern. The line patterns are computed per pixel, by turning the distance to the nearest
 * repeated line into a blend between two colours, while medallions, stars and frames are shapes
 * filled on top. Measures are fractions of the card's width, with minimums that keep thin lines
 * visible on small cards.
 */
#include "art/card_backs.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/canvas.h"
#include "art/card_faces.h"
#include "art/shapes.h"

namespace phom::art {

namespace {

// Distance in pixels from the nearest line of a family of parallel lines `period` apart.
float LineDistance(float along, float period) {
  // Rounding finds the nearest line on either side, negative positions included: 23 with period 10
  // gives 2.3 - 2 = 0.3, so 3 pixels. The result never exceeds half a period.
  const float t = along / period;
  return std::abs(t - std::round(t)) * period;
}

// A line of half-width `half` as a coverage.
float LineCoverage(float distance, float half) {
  return std::clamp(half + 0.5f - distance, 0.0f, 1.0f);
}

// Outer and inner corners alternate, starting with a tip straight up because y points down; 4
// points make 8 corners, 45 degrees apart.
Polygon Star(float cx, float cy, float outer, float inner, int points) {
  std::vector<Point> p;
  for (int i = 0; i < 2 * points; ++i) {
    const double a = std::numbers::pi * i / points - std::numbers::pi / 2;
    const float r = i % 2 == 0 ? outer : inner;
    p.push_back(
        {cx + r * static_cast<float>(std::cos(a)), cy + r * static_cast<float>(std::sin(a))});
  }
  return Polygon(std::move(p));
}

}  // namespace

engine::Image PaintCardBack(int design, int width, int height) {
  Canvas canvas(width, height);
  const auto w = static_cast<float>(width), h = static_cast<float>(height);
  const RoundedBox outline = CardOutline(width, height);
  canvas.Fill(outline, Rgb(0x8d929a));
  canvas.Fill(Grown<RoundedBox>{outline, -std::max(1.0f, w / 80)}, Rgb(0xfdfcf8));
  const float inset = 0.07f * w;
  const RoundedBox panel{{inset, inset, w - inset, h - inset}, 0.05f * w};
  const float cx = w / 2, cy = h / 2;

  // The second remainder keeps negative designs in range: -1 becomes 3, and 5 becomes 1.
  switch (((design % kBackDesigns) + kBackDesigns) % kBackDesigns) {
    case 0: {  // a red lattice of diagonal lines
      const Color base = Rgb(0xa3161f), line = Rgb(0xe56b6f);
      const float period = 0.14f * w, half = std::max(0.6f, 0.012f * w);
      canvas.Fill(panel, [=](float x, float y) {
        // x + y and x - y change by about 1.41 for each pixel moved across the lines, so the
        // period is scaled up and the distance scaled back to real pixels.
        const float d =
            std::min(LineDistance(x + y, period * 1.41f), LineDistance(x - y, period * 1.41f)) /
            1.41f;
        return Mix(base, line, LineCoverage(d, half));
      });
      break;
    }
    case 1: {  // rings round the centre on deep blue
      const Color base = Rgb(0x173a7a), ring = Rgb(0x6f9be0);
      const float period = 0.09f * w, half = std::max(0.6f, 0.015f * w);
      canvas.Fill(panel, [=](float x, float y) {
        // Shrinking the vertical distance stretches the rings into ovals 1.25 times as tall as
        // wide.
        const float r = std::hypot(x - cx, (y - cy) * 0.8f);
        return Mix(base, ring, LineCoverage(LineDistance(r, period), half));
      });
      break;
    }
    case 2: {  // green stripes and a gold medallion
      const Color base = Rgb(0x0f6b3f), stripe = Rgb(0x1d8a55);
      const float period = 0.1f * w;
      canvas.Fill(panel, [=](float x, float y) {
        // The half-width of a quarter period makes stripe and gap equally wide; the y term slants
        // them by one pixel sideways for every two down.
        return Mix(base, stripe, LineCoverage(LineDistance(x - 0.5f * y, period), period / 4));
      });
      canvas.Fill(Circle{cx, cy, 0.27f * w}, Rgb(0xe8c25a));
      canvas.Fill(Circle{cx, cy, 0.22f * w}, base);
      canvas.Fill(Star(cx, cy, 0.19f * w, 0.08f * w, 4), Rgb(0xe8c25a));
      break;
    }
    default: {  // night purple, a gold eight-point star and a thin gold frame
      const Color top = Rgb(0x3a1f5c), bottom = Rgb(0x1c0f2e), gold = Rgb(0xd9b44a);
      canvas.Fill(panel, [=](float, float y) { return Mix(top, bottom, y / h); });
      const RoundedBox frame{{inset * 1.8f, inset * 1.8f, w - inset * 1.8f, h - inset * 1.8f},
                             0.04f * w};
      canvas.Fill(frame, gold);
      // Uses the panel's gradient over the same card height, so the inside matches the
      // surroundings and just a gold rim remains.
      canvas.Fill(Grown<RoundedBox>{frame, -std::max(1.0f, 0.015f * w)},
                  [=](float, float y) { return Mix(top, bottom, y / h); });
      canvas.Fill(Star(cx, cy, 0.3f * w, 0.13f * w, 8), gold);
      canvas.Fill(Circle{cx, cy, 0.07f * w}, top);
      break;
    }
  }
  return canvas.ToImage();
}

}  // namespace phom::art
