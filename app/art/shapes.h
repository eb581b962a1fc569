// Shapes for the canvas as signed distances in pixels (negative inside): circles, rounded
// boxes, polygons (also made from sampled Bezier curves), and unions of them.
//
// Conventions: canvas pixels, y down (canvas.h). A Union's distance is the least of its parts',
// exact outside the shape and good enough inside for one-pixel edge ramps. Points given in a
// frame of their own (the suits are drawn in a unit square, y up) are placed with a Frame.
#pragma once

#include <limits>
#include <vector>

#include "art/canvas.h"

namespace phom::art {

struct Point {
  float x = 0, y = 0;
};

// Where a shape designed in its own units lands: the unit square's centre at (cx, cy) and one
// unit `scale` pixels, the unit's y up turned into the canvas's y down.
struct Frame {
  float cx = 0, cy = 0, scale = 1;

  Point operator()(Point p) const { return {cx + p.x * scale, cy - p.y * scale}; }
};

struct Circle {
  float cx = 0, cy = 0, r = 0;

  float operator()(float x, float y) const;
  Box bounds() const { return {cx - r, cy - r, cx + r, cy + r}; }
};

struct RoundedBox {
  Box box;
  float radius = 0;

  float operator()(float x, float y) const;
  Box bounds() const { return box; }
};

class Polygon {
 public:
  explicit Polygon(std::vector<Point> points);

  float operator()(float x, float y) const;
  Box bounds() const { return bounds_; }

 private:
  std::vector<Point> points_;
  Box bounds_;
};

// A shape grown outwards (negative: shrunk inwards) by a number of pixels.
template <class Shape>
struct Grown {
  const Shape& shape;
  float by;

  float operator()(float x, float y) const { return shape(x, y) - by; }
  Box bounds() const { return shape.bounds().Grown(by > 0 ? by : 0); }
};

class Union {
 public:
  void Add(Circle c) {
    Join(c.bounds());
    circles_.push_back(c);
  }
  void Add(RoundedBox b) {
    Join(b.bounds());
    boxes_.push_back(b);
  }
  void Add(Polygon p) {
    Join(p.bounds());
    polygons_.push_back(std::move(p));
  }

  float operator()(float x, float y) const;
  Box bounds() const { return bounds_; }

 private:
  void Join(const Box& box);

  std::vector<Circle> circles_;
  std::vector<RoundedBox> boxes_;
  std::vector<Polygon> polygons_;
  Box bounds_;
  bool empty_ = true;
};

// Points along a cubic Bezier curve from p0 to p3, without p0 (so curves chain), `steps` of them.
void AppendBezier(std::vector<Point>& out, Point p0, Point p1, Point p2, Point p3, int steps);

inline constexpr float kFar = std::numeric_limits<float>::max();

}  // namespace phom::art
