#include "art/suits.h"

#include <cmath>
#include <numbers>

namespace phom::art {

namespace {

// The classic heart curve: x = 16 sin^3 t, y = 13 cos t - 5 cos 2t - 2 cos 3t - cos 4t, which
// spans x in [-16, 16] and y in [-17, 12]. Upright it fills the unit square; upside down (the
// spade's blade) its tip sits at `top` and its lobes `height` below.
std::vector<Point> HeartOutline(bool upsideDown = false, float height = 2, float top = 1) {
  constexpr int kSteps = 72;
  std::vector<Point> points;
  for (int i = 0; i < kSteps; ++i) {
    const double t = 2 * std::numbers::pi * i / kSteps;
    const double s = std::sin(t);
    const double x = 16 * s * s * s;
    const double y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    const double unitY = (y + 2.5) / 14.5;  // -1 at the tip, about 1 at the lobes
    points.push_back({static_cast<float>(x / 16 * 0.95),
                      static_cast<float>(upsideDown ? top - (unitY + 1) / 2 * height : unitY)});
  }
  return points;
}

// The flared foot of the spade and the club: narrow under the symbol, wide at the bottom, with
// inward-curving sides.
Polygon Stem(const Frame& frame, float topHalfWidth, float footHalfWidth) {
  std::vector<Point> unit{{-topHalfWidth, -0.15f}, {topHalfWidth, -0.15f}};
  AppendBezier(unit, {topHalfWidth, -0.15f}, {topHalfWidth, -0.7f}, {footHalfWidth * 0.5f, -0.95f},
               {footHalfWidth, -1}, 10);
  unit.push_back({-footHalfWidth, -1});
  AppendBezier(unit, {-footHalfWidth, -1}, {-footHalfWidth * 0.5f, -0.95f}, {-topHalfWidth, -0.7f},
               {-topHalfWidth, -0.15f}, 10);
  unit.pop_back();  // the first point again
  std::vector<Point> placed;
  for (Point p : unit) placed.push_back(frame(p));
  return Polygon(std::move(placed));
}

Polygon Placed(const std::vector<Point>& unit, const Frame& frame) {
  std::vector<Point> placed;
  placed.reserve(unit.size());
  for (Point p : unit) placed.push_back(frame(p));
  return Polygon(std::move(placed));
}

Circle PlacedCircle(const Frame& frame, Point centre, float radius) {
  const Point c = frame(centre);
  return {c.x, c.y, radius * frame.scale};
}

}  // namespace

Union SuitShape(Suit suit, Frame frame) {
  Union shape;
  switch (suit) {
    case Suit::CO:
      shape.Add(Placed(HeartOutline(), frame));
      break;
    case Suit::RO: {
      // Four points joined by sides that curve slightly inwards.
      const Point top{0, 1}, right{0.74f, 0}, bottom{0, -1}, left{-0.74f, 0};
      std::vector<Point> unit{top};
      AppendBezier(unit, top, {0.22f, 0.6f}, {0.46f, 0.3f}, right, 8);
      AppendBezier(unit, right, {0.46f, -0.3f}, {0.22f, -0.6f}, bottom, 8);
      AppendBezier(unit, bottom, {-0.22f, -0.6f}, {-0.46f, -0.3f}, left, 8);
      AppendBezier(unit, left, {-0.46f, 0.3f}, {-0.22f, 0.6f}, top, 8);
      unit.pop_back();
      shape.Add(Placed(unit, frame));
      break;
    }
    case Suit::BICH:
      shape.Add(Placed(HeartOutline(true, 1.5f, 1), frame));
      shape.Add(Stem(frame, 0.07f, 0.4f));
      break;
    case Suit::CHUON:
      shape.Add(PlacedCircle(frame, {0, 0.5f}, 0.37f));
      shape.Add(PlacedCircle(frame, {-0.5f, -0.12f}, 0.37f));
      shape.Add(PlacedCircle(frame, {0.5f, -0.12f}, 0.37f));
      shape.Add(PlacedCircle(frame, {0, 0.08f}, 0.22f));
      shape.Add(Stem(frame, 0.08f, 0.38f));
      break;
  }
  return shape;
}

bool IsRed(Suit suit) { return suit == Suit::RO || suit == Suit::CO; }

Color SuitColor(Suit suit, DeckColours colours) {
  if (colours == DeckColours::kFour) {
    // Blue and green as dark as the red, so each ink reads as well on white at a glance.
    if (suit == Suit::RO) return Rgb(0x1f5fcf);
    if (suit == Suit::CHUON) return Rgb(0x1d8a3c);
  }
  return IsRed(suit) ? Rgb(0xd0231f) : Rgb(0x1b1b1f);
}

}  // namespace phom::art
