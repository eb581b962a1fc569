/*
 * Computes the signed distances that the canvas turns into filled shapes, negative inside and
 * positive outside. A Union asks its parts for their distances and keeps the least, using their
 * bounds to pass over boxes and polygons that are too far off. AppendBezier supplies outline
 * points from which a Polygon can be built.
 */
#include "art/shapes.h"

#include <algorithm>
#include <cmath>

namespace phom::art {

float Circle::operator()(float x, float y) const { return std::hypot(x - cx, y - cy) - r; }

float RoundedBox::operator()(float x, float y) const {
  const float cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
  const float hw = (box.right - box.left) / 2, hh = (box.bottom - box.top) / 2;
  // A radius larger than half the shorter side is cut to that half, which gives rounded ends
  // instead of a broken outline.
  const float r = std::min({radius, hw, hh});
  const float qx = std::abs(x - cx) - hw + r, qy = std::abs(y - cy) - hh + r;
  // The first term measures past the rounded corner's centre, the second the depth inside. For a
  // 10 by 10 box with radius 2, the square corner gives 2.83 - 2 = 0.83, so it lies outside.
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

Polygon::Polygon(std::vector<Point> points) : points_(std::move(points)) {
  // Starts inside out, so the first point sets all four sides.
  bounds_ = {kFar, kFar, -kFar, -kFar};
  for (const Point& p : points_) {
    bounds_ = {std::min(bounds_.left, p.x), std::min(bounds_.top, p.y),
               std::max(bounds_.right, p.x), std::max(bounds_.bottom, p.y)};
  }
}

// The distance to the nearest edge, negative when an odd number of edges lie to one side
// (the even-odd rule, so the outline may run either way round).
float Polygon::operator()(float x, float y) const {
  if (points_.size() < 3) return kFar;
  float nearest = kFar;
  bool inside = false;
  for (std::size_t i = 0, j = points_.size() - 1; i < points_.size(); j = i++) {
    const Point a = points_[i], b = points_[j];
    const float ex = b.x - a.x, ey = b.y - a.y;
    const float wx = x - a.x, wy = y - a.y;
    const float length = ex * ex + ey * ey;
    // The nearest point on the edge, clamped to its ends; repeated points make an edge of length
    // zero, which must not be divided by.
    const float t = length > 0 ? std::clamp((wx * ex + wy * ey) / length, 0.0f, 1.0f) : 0;
    const float dx = wx - ex * t, dy = wy - ey * t;
    nearest = std::min(nearest, dx * dx + dy * dy);
    // Only an edge that crosses the pixel's height counts, so ey is not zero here, and a corner
    // shared by two edges is not counted twice.
    if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * ex / ey) inside = !inside;
  }
  const float distance = std::sqrt(nearest);
  return inside ? -distance : distance;
}

void Union::Join(const Box& box) {
  // The first box replaces the default bounds, which would otherwise be joined in as if they were
  // a part.
  bounds_ = empty_ ? box : bounds_.Joined(box);
  empty_ = false;
}

float Union::operator()(float x, float y) const {
  // A part more than a pixel away cannot colour this pixel, whatever the others do.
  const auto near = [x, y](const Box& b) {
    return x >= b.left - 1 && x <= b.right + 1 && y >= b.top - 1 && y <= b.bottom + 1;
  };
  float d = kFar;
  for (const Circle& c : circles_) d = std::min(d, c(x, y));
  for (const RoundedBox& b : boxes_) {
    if (near(b.bounds())) d = std::min(d, b(x, y));
  }
  for (const Polygon& p : polygons_) {
    if (near(p.bounds())) d = std::min(d, p(x, y));
  }
  return d;
}

void AppendBezier(std::vector<Point>& out, Point p0, Point p1, Point p2, Point p3, int steps) {
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps), u = 1 - t;
    // The four weights add up to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8. The last step has t
    // = 1 and lands on p3.
    const float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    out.push_back(
        {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y});
  }
}

}  // namespace phom::art
