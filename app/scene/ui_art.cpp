/*
 * Draws the UI's pictures in code and remembers which ones are wanted. The public methods build a
 * name from look and size and give Ask a closure that can paint the picture at a given pixel size;
 * Ask stores it and returns a sprite that refers to the picture by name, with nothing drawn yet.
 * Paint later turns world sizes into pixels for the camera, runs the closures that the screen's
 * shape needs and files the images under the same names. It must therefore run after the asking,
 * and again when the screen changes. The painters themselves know only pixels and scale their
 * details with the picture.
 */
#include "scene/ui_art.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "art/canvas.h"
#include "art/shapes.h"
#include "art/table_art.h"

namespace phom::scene {

namespace {

using art::Box;
using art::Canvas;
using art::Color;
using art::Mix;
using art::Point;
using art::Polygon;
using art::Rgb;
using art::RoundedBox;

struct Shades {
  Color top, bottom, edge;
};

Shades ShadesOf(ButtonStyle style) {
  switch (style) {
    case ButtonStyle::kGold:
      return {Rgb(0xffdf7e), Rgb(0xe09a1c), Rgb(0x6e4206)};
    case ButtonStyle::kGreen:
      return {Rgb(0x6ad894), Rgb(0x1d8748), Rgb(0x0b3a1e)};
    case ButtonStyle::kRed:
      return {Rgb(0xff8a78), Rgb(0xc0392b), Rgb(0x5a1208)};
    case ButtonStyle::kBlue:
      return {Rgb(0x7cc2ff), Rgb(0x2a6cc0), Rgb(0x0c2a55)};
    case ButtonStyle::kDark:
      // The one translucent style. PaintButton recognises it by a top alpha below 1 and gives it a
      // fainter shine.
      return {Color{0.1f, 0.12f, 0.11f, 0.78f}, Color{0.02f, 0.04f, 0.03f, 0.82f},
              Color{1, 1, 1, 0.35f}};
  }
  return {};
}

// The text becomes part of the picture's name, so each style needs its own: two styles sharing one
// would also share whichever picture was asked for first.
const char* NameOf(ButtonStyle style) {
  switch (style) {
    case ButtonStyle::kGold:
      return "gold";
    case ButtonStyle::kGreen:
      return "green";
    case ButtonStyle::kRed:
      return "red";
    case ButtonStyle::kBlue:
      return "blue";
    case ButtonStyle::kDark:
      return "dark";
  }
  return "";
}

// Rounds to whole hundredths, so {2.4, 0.8} becomes "240x80". Sizes that round alike get the same
// text and thus count as one picture.
std::string Hundredths(engine::Vector2 size) {
  return std::to_string(std::lround(size.x * 100)) + "x" +
         std::to_string(std::lround(size.y * 100));
}

// Eight hex digits with alpha last, for use in names: black at alpha 0.42 gives "0000006b", as
// 0.42 * 255 rounds to 107. Clamping keeps each channel to two digits, so the text and its
// terminator fit the buffer.
std::string Hex(Color c) {
  const auto byte = [](float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
  };
  char out[12];
  std::snprintf(out, sizeof out, "%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  return out;
}

// A soft drop shadow, then the body with its edge, a vertical gradient and a shine on top.
engine::Image PaintButton(Shades shades, int width, int height) {
  Canvas canvas(width, height);
  const auto w = static_cast<float>(width), h = static_cast<float>(height);
  const float drop = std::max(1.0f, 0.06f * h);
  // The body stops short of the bottom to leave room for the shadow inside the picture. At 80
  // pixels high, drop is 4.8, the body spans 2.4 to 72.8 and the shadow 7.2 to 78.56.
  const RoundedBox body{{drop * 0.5f, drop * 0.5f, w - drop * 0.5f, h - drop * 1.5f}, 0.32f * h};
  canvas.Fill(RoundedBox{{drop, drop * 1.5f, w - drop * 0.5f, h - drop * 0.3f}, body.radius},
              Color{0, 0, 0, 0.35f});
  canvas.Fill(body, shades.edge);
  const float edge = std::max(1.0f, 0.05f * h);
  const float top = body.box.top, bottom = body.box.bottom;
  // The gradient is measured over the whole body, not the inset shape, so the fraction stays
  // between 0 and 1 on the rows filled here.
  canvas.Fill(art::Grown<RoundedBox>{body, -edge}, [=](float, float y) {
    return Mix(shades.top, shades.bottom, (y - top) / (bottom - top));
  });
  canvas.Fill(RoundedBox{{body.box.left + 2.2f * edge, top + 1.4f * edge,
                          body.box.right - 2.2f * edge, (top + bottom) / 2},
                         body.radius * 0.6f},
              Color{1, 1, 1, shades.top.a < 1 ? 0.06f : 0.24f});
  return canvas.ToImage();
}

engine::Image PaintPanel(int width, int height, float titleFraction) {
  Canvas canvas(width, height);
  const auto w = static_cast<float>(width), h = static_cast<float>(height);
  const float unit = std::min(w, h);
  const float drop = std::max(2.0f, 0.02f * unit);
  const float radius = 0.06f * unit;
  const RoundedBox body{{drop, drop, w - drop, h - 2 * drop}, radius};
  canvas.Fill(RoundedBox{{2 * drop, 2.5f * drop, w - drop * 0.5f, h}, radius},
              Color{0, 0, 0, 0.4f});
  canvas.Fill(body, Rgb(0xe2bd62));
  const float edge = std::max(2.0f, 0.012f * unit);
  // Taking the edge off the radius as well keeps both curves around the same centre, so the gold
  // border is equally wide in the corners. With a shorter side of 500 pixels, radius 30 less edge
  // 6 leaves 24.
  const RoundedBox inner{body.box.Grown(-edge), radius - edge};
  canvas.Fill(inner, [=](float, float y) { return Mix(Rgb(0x17573a), Rgb(0x0a2b1d), y / h); });
  if (titleFraction > 0) {
    const float bandBottom = inner.box.top + titleFraction * h;
    // The band's rounded top follows the panel; its bottom is straight, under a gold rule.
    canvas.Fill(
        RoundedBox{{inner.box.left, inner.box.top, inner.box.right, bandBottom}, inner.radius},
        [=](float, float y) {
          return Mix(Rgb(0x2a8a5c), Rgb(0x1a6343),
                     (y - inner.box.top) / (bandBottom - inner.box.top));
        });
    // Squares off the band by covering its lower half, rounded corners included, with the colour
    // the gradient ends in.
    canvas.Fill(
        RoundedBox{{inner.box.left, (inner.box.top + bandBottom) / 2, inner.box.right, bandBottom},
                   0},
        Rgb(0x1a6343));
    canvas.Fill(RoundedBox{{inner.box.left + radius, bandBottom - edge * 0.5f,
                            inner.box.right - radius, bandBottom + edge * 0.5f},
                           0},
                Rgb(0xe2bd62));
  }
  return canvas.ToImage();
}

engine::Image PaintBox(int width, int height, Color fill, Color edge, float radius) {
  Canvas canvas(width, height);
  const RoundedBox body{{0, 0, static_cast<float>(width), static_cast<float>(height)}, radius};
  // An edge with zero alpha, which is Box's default, means no border: the fill then reaches the
  // picture's bounds.
  if (edge.a > 0) {
    canvas.Fill(body, edge);
    const float line = std::max(1.0f, 0.035f * static_cast<float>(std::min(width, height)));
    canvas.Fill(art::Grown<RoundedBox>{body, -line}, fill);
  } else {
    canvas.Fill(body, fill);
  }
  return canvas.ToImage();
}

// The band between a rounded box's edge and the same edge `width` pixels further in.
struct Band {
  RoundedBox outer;
  float width = 1;

  // A signed distance, negative inside, as the outer box gives. With width 3, a point 1 pixel in
  // yields max(-1, -2) = -1 and is in the band, while one 5 pixels in yields max(-5, 2) = 2 and is
  // not.
  float operator()(float x, float y) const {
    const float d = outer(x, y);
    return std::max(d, -d - width);
  }
  Box bounds() const { return outer.bounds(); }
};

engine::Image PaintToggle(bool on, int width, int height) {
  Canvas canvas(width, height);
  const auto w = static_cast<float>(width), h = static_cast<float>(height);
  const RoundedBox track{{0, 0, w, h}, h / 2};
  canvas.Fill(track, on ? Rgb(0x0e5a2c) : Rgb(0x3b4048));
  const float edge = std::max(1.0f, 0.07f * h);
  canvas.Fill(art::Grown<RoundedBox>{track, -edge}, [=](float, float y) {
    return on ? Mix(Rgb(0x52d384), Rgb(0x23a155), y / h) : Mix(Rgb(0x8a929c), Rgb(0x5c636c), y / h);
  });
  // The knob shares its centre with the track's round end, so the gap around it is even. At 40
  // pixels high, edge is 2.8, r is 14.4 and the gap is 5.6.
  const float r = h / 2 - 2 * edge;
  const float cx = on ? w - h / 2 : h / 2;
  canvas.Fill(art::Circle{cx + edge * 0.5f, h / 2 + edge, r}, Color{0, 0, 0, 0.3f});
  canvas.Fill(art::Circle{cx, h / 2, r}, Rgb(0xffffff));
  canvas.Fill(art::Circle{cx, h / 2, r * 0.78f}, Rgb(0xf1f1ee));
  return canvas.ToImage();
}

// Builds a rectangle around the segment by shifting both ends along its normal. From (0, 0) to
// (10, 0) with half width 2 the normal is (0, 2), giving corners at y = 2 and y = -2. The points
// must differ, because their distance is a divisor.
Polygon Bar(Point from, Point to, float halfWidth) {
  const float dx = to.x - from.x, dy = to.y - from.y;
  const float length = std::hypot(dx, dy);
  const float nx = -dy / length * halfWidth, ny = dx / length * halfWidth;
  return Polygon({{from.x + nx, from.y + ny},
                  {to.x + nx, to.y + ny},
                  {to.x - nx, to.y - ny},
                  {from.x - nx, from.y - ny}});
}

engine::Image PaintSymbol(Symbol symbol, int size) {
  Canvas canvas(size, size);
  const auto s = static_cast<float>(size);
  const float c = s / 2, r = s / 2 - 1;
  canvas.Fill(art::Circle{c, c, r}, Color{1, 1, 1, 0.45f});
  canvas.Fill(art::Circle{c, c, r - std::max(1.0f, 0.05f * s)}, Color{0.04f, 0.12f, 0.08f, 0.85f});
  const Color ink = Rgb(0xf7f1dc);
  const float u = s / 100;  // the symbols are drawn on a 100-unit square
  switch (symbol) {
    case Symbol::kPause:
      canvas.Fill(RoundedBox{{c - 17 * u, c - 20 * u, c - 6 * u, c + 20 * u}, 3 * u}, ink);
      canvas.Fill(RoundedBox{{c + 6 * u, c - 20 * u, c + 17 * u, c + 20 * u}, 3 * u}, ink);
      break;
    case Symbol::kSettings: {
      std::vector<Point> teeth;
      for (int i = 0; i < 32; ++i) {
        const double a = std::numbers::pi * 2 * (i + 0.5) / 32;
        // Points go in pairs, two at radius 27 and then two at radius 20, so 32 points make eight
        // flat-topped teeth. A different point count must stay a multiple of four to close evenly.
        const float radius = (i / 2) % 2 == 0 ? 27 * u : 20 * u;
        teeth.push_back({c + radius * static_cast<float>(std::cos(a)),
                         c + radius * static_cast<float>(std::sin(a))});
      }
      canvas.Fill(Polygon(std::move(teeth)), ink);
      // The hub is painted over the gear in the disc's own colour, at full alpha so that no ink
      // shows through, and looks like a hole.
      canvas.Fill(art::Circle{c, c, 9 * u}, Color{0.04f, 0.12f, 0.08f, 1});
      break;
    }
    case Symbol::kRules:
      canvas.Fill(art::Circle{c, c - 17 * u, 6 * u}, ink);
      canvas.Fill(RoundedBox{{c - 5.5f * u, c - 5 * u, c + 5.5f * u, c + 24 * u}, 2.5f * u}, ink);
      break;
    case Symbol::kStatistics:
      // Three bars rising from left to right.
      for (int i = 0; i < 3; ++i) {
        const float x = c + static_cast<float>(i - 1) * 15 * u;
        // The bars stand on a common base at c + 20 units and are 14, 26 and 38 units high.
        const float top = c + 20 * u - static_cast<float>(14 + 12 * i) * u;
        canvas.Fill(RoundedBox{{x - 5.5f * u, top, x + 5.5f * u, c + 20 * u}, 2 * u}, ink);
      }
      break;
    case Symbol::kClose:
      canvas.Fill(Bar({c - 17 * u, c - 17 * u}, {c + 17 * u, c + 17 * u}, 5 * u), ink);
      canvas.Fill(Bar({c + 17 * u, c - 17 * u}, {c - 17 * u, c + 17 * u}, 5 * u), ink);
      break;
    case Symbol::kUp:
      // Picture y grows downwards, so the tip at c - 18 units is the upper one.
      canvas.Fill(Polygon({{c, c - 18 * u}, {c + 20 * u, c + 12 * u}, {c - 20 * u, c + 12 * u}}),
                  ink);
      break;
    case Symbol::kDown:
      canvas.Fill(Polygon({{c - 20 * u, c - 12 * u}, {c + 20 * u, c - 12 * u}, {c, c + 18 * u}}),
                  ink);
      break;
  }
  return canvas.ToImage();
}

const char* NameOf(Symbol symbol) {
  switch (symbol) {
    case Symbol::kPause:
      return "pause";
    case Symbol::kSettings:
      return "settings";
    case Symbol::kRules:
      return "rules";
    case Symbol::kStatistics:
      return "statistics";
    case Symbol::kClose:
      return "close";
    case Symbol::kUp:
      return "up";
    case Symbol::kDown:
      return "down";
  }
  return "";
}

}  // namespace

engine::Sprite UiArt::Ask(std::string kind, engine::Vector2 size, Painter paint,
                          std::optional<TableShape> only) {
  std::string name = "ui_" + kind + "_" + Hundredths(size);
  // The first request under a name wins and a later painter is dropped. Whatever changes the look
  // must therefore be in the kind or the size, or two different pictures would be mixed up.
  Request& request = painters_.try_emplace(name, Request{size, std::move(paint)}).first->second;
  // An empty `only` differs from both shapes and sets both flags; kWide sets just wide. Flags add
  // up over repeated requests and are not cleared, so a picture asked for once per shape is
  // painted on both.
  request.wide = request.wide || only != TableShape::kTall;
  request.tall = request.tall || only != TableShape::kWide;
  return engine::Sprite{std::move(name), size, {0.5f, 0.5f}};
}

engine::Sprite UiArt::Button(ButtonStyle style, engine::Vector2 size) {
  const Shades shades = ShadesOf(style);
  // The closure holds copies because it runs later, in Paint, when this call's locals are gone.
  return Ask(std::string("button_") + NameOf(style), size,
             [shades](int w, int h) { return PaintButton(shades, w, h); });
}

engine::Sprite UiArt::Panel(engine::Vector2 size, float titleHeight,
                            std::optional<TableShape> only) {
  // The title is kept as a share of the height, so the closure works at any density: 0.9 of 6
  // units is 0.15, or 90 rows of 600. A height of zero gives 0, which PaintPanel takes as no band.
  const float fraction = size.y > 0 ? titleHeight / size.y : 0;
  return Ask(
      "panel_" + std::to_string(std::lround(titleHeight * 100)), size,
      [fraction](int w, int h) { return PaintPanel(w, h, fraction); }, only);
}

engine::Sprite UiArt::Box(engine::Vector2 size, engine::Color fill, float radius,
                          engine::Color edge, std::optional<TableShape> only) {
  // The radius is stored relative to the shorter side and turned back into pixels when painting. A
  // box of 3.0 by 0.52 with radius 0.26 has fraction 0.5, so at 52 pixels high its corners get 26.
  const float fraction = std::min(size.x, size.y) > 0 ? radius / std::min(size.x, size.y) : 0;
  return Ask(
      "box_" + Hex(fill) + "_" + Hex(edge) + "_" + std::to_string(std::lround(radius * 100)), size,
      [=](int w, int h) {
        return PaintBox(w, h, fill, edge, fraction * static_cast<float>(std::min(w, h)));
      },
      only);
}

engine::Sprite UiArt::Ring(engine::Vector2 size, engine::Color color, float radius, float line) {
  const float side = std::min(size.x, size.y);
  const float round = side > 0 ? radius / side : 0, band = side > 0 ? line / side : 0;
  return Ask(
      "ring_" + Hex(color) + "_" + std::to_string(std::lround(radius * 100)) + "_" +
          std::to_string(std::lround(line * 100)),
      size, [=](int w, int h) {
        Canvas canvas(w, h);
        const auto px = static_cast<float>(std::min(w, h));
        const RoundedBox outer{{0, 0, static_cast<float>(w), static_cast<float>(h)}, round * px};
        // The line is at least one pixel wide, so a thin ring does not vanish at a low density.
        canvas.Fill(Band{outer, std::max(1.0f, band * px)}, color);
        return canvas.ToImage();
      });
}

engine::Sprite UiArt::Backdrop(engine::Vector2 viewSize, engine::Color color, bool vignette) {
  return Ask(std::string("backdrop_") + Hex(color) + (vignette ? "_vignette" : ""), viewSize,
             [color, vignette](int w, int h) {
               Canvas canvas(w, h);
               const auto fw = static_cast<float>(w), fh = static_cast<float>(h);
               canvas.FillAll([=](float x, float y) {
                 if (!vignette) return color;
                 const float dx = (x - fw / 2) / (fw / 2), dy = (y - fh / 2) / (fh / 2);
                 // dx and dy run from -1 to 1, so the halved sum of squares is 0 in the centre,
                 // 0.5 at the middle of a side and 1 in a corner, where the colour falls to 35
                 // percent. Alpha stays as given.
                 const float edge = std::clamp((dx * dx + dy * dy) / 2, 0.0f, 1.0f);
                 return Mix(color,
                            Color{color.r * 0.35f, color.g * 0.35f, color.b * 0.35f, color.a},
                            edge);
               });
               return canvas.ToImage();
             });
}

engine::Sprite UiArt::Toggle(bool on, engine::Vector2 size) {
  // On and off are two separate pictures, so both have to be asked for before Paint if a toggle is
  // to switch between them.
  return Ask(on ? "toggle_on" : "toggle_off", size,
             [on](int w, int h) { return PaintToggle(on, w, h); });
}

engine::Sprite UiArt::SymbolButton(Symbol symbol, float size) {
  // The picture is square, so the painter needs only the width.
  return Ask(std::string("symbol_") + NameOf(symbol), {size, size},
             [symbol](int w, int) { return PaintSymbol(symbol, w); });
}

void UiArt::Paint(const engine::Camera& camera, engine::Images& images) const {
  const float ppu = art::ArtPixelsPerUnit(camera);
  const bool tall = ShapeFor(camera.screenWidth(), camera.screenHeight()) == TableShape::kTall;
  for (const auto& [name, request] : painters_) {
    if (!(tall ? request.tall : request.wide)) {
      // Drops what an earlier Paint may have left from the other shape. The request itself stays
      // in painters_, so the picture can be painted again when the screen changes back.
      images.Remove(name);
      continue;
    }
    // Runs for each picture this shape shows, including those painted before, because a new
    // density changes their pixel sizes while their names stay the same.
    images.Add(name, request.paint(art::PicturePixels(request.size.x, ppu),
                                   art::PicturePixels(request.size.y, ppu)));
  }
}

}  // namespace phom::scene
