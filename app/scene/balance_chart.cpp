/*
 * Turns a list of balances into a picture of their course. The constructor fixes the vertical
 * range once, Height maps a balance into that range, and Paint turns the fraction into a pixel
 * row, flipped because rows count downwards. Paint works from back to front: plot, rules, area,
 * line, newest dot. Neither method changes the chart, so labels placed with Height agree with a
 * picture of whatever size.
 */
#include "scene/balance_chart.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "art/canvas.h"
#include "art/shapes.h"

namespace phom::scene {

namespace {

using art::Canvas;
using art::Color;
using art::Point;
using art::Rgb;

constexpr double kMargin = 0.12;  // of the span, above the highest and below the lowest balance

const Color kPlot{0.02f, 0.09f, 0.06f, 0.6f};
const Color kPlotEdge{1, 1, 1, 0.16f};
const Color kRule{1, 1, 1, 0.16f};

// A line as a rectangle: both ends are moved sideways by halfWidth along the normal. From (0,0) to
// (10,0) with halfWidth 2 the normal is (0,2), which gives the corners (0,2), (10,2), (10,-2) and
// (0,-2). The floor on the length avoids a division by zero when the two points coincide.
art::Polygon Segment(Point from, Point to, float halfWidth) {
  const float dx = to.x - from.x, dy = to.y - from.y;
  const float length = std::max(std::hypot(dx, dy), 1e-3f);
  const float nx = -dy / length * halfWidth, ny = dx / length * halfWidth;
  return art::Polygon({{from.x + nx, from.y + ny},
                       {to.x + nx, to.y + ny},
                       {to.x - nx, to.y - ny},
                       {from.x - nx, from.y - ny}});
}

}  // namespace

BalanceChart::BalanceChart(std::vector<int> balances) : balances_(std::move(balances)) {
  // Without balances the range stays at its defaults, 0 to 1, so Height still has a nonzero
  // divisor.
  if (balances_.empty()) return;
  const auto [low, high] = std::minmax_element(balances_.begin(), balances_.end());
  lowest_ = *low;
  highest_ = *high;
  // Widening to double before the subtraction keeps extreme balances from overflowing int. A flat
  // run at 100 gets the span 20 and the middle 100, so the range is 87.6 to 112.4 and Height(100)
  // is 0.5.
  const double span = std::max<double>(static_cast<double>(highest_) - lowest_, kLeastSpan);
  const double middle = (static_cast<double>(highest_) + lowest_) / 2;
  bottom_ = middle - span * (0.5 + kMargin);
  top_ = middle + span * (0.5 + kMargin);
}

float BalanceChart::Height(int balance) const {
  return static_cast<float>((balance - bottom_) / (top_ - bottom_));
}

engine::Image BalanceChart::Paint(int width, int height) const {
  Canvas canvas(width, height);
  const auto w = static_cast<float>(width), h = static_cast<float>(height);
  const float unit = std::min(w, h);
  const art::RoundedBox plot{{0, 0, w, h}, 0.06f * unit};
  canvas.Fill(plot, kPlotEdge);
  canvas.Fill(art::Grown<art::RoundedBox>{plot, -std::max(1.0f, 0.01f * unit)}, kPlot);
  // The code below needs at least one point, for points.back(), so an empty chart ends here as a
  // bare plot.
  if (balances_.empty()) return canvas.ToImage();

  const float half = std::max(1.2f, 0.009f * h);
  const float left = 0.03f * w + 2 * half, right = w - left;
  const auto y_of = [&](int balance) { return h * (1 - Height(balance)); };
  for (const int rule : {lowest_, highest_}) {
    const float y = y_of(rule);
    canvas.Fill(art::RoundedBox{{0.015f * w, y - 0.5f, w - 0.015f * w, y + 0.5f}, 0}, kRule);
  }

  std::vector<Point> points;
  const std::size_t n = balances_.size();
  for (std::size_t i = 0; i < n; ++i) {
    const float x =
        n == 1 ? w / 2 : left + (right - left) * static_cast<float>(i) / static_cast<float>(n - 1);
    points.push_back({x, y_of(balances_[i])});
  }
  const Color gold = Rgb(0xffd86b);
  if (n > 1) {
    // The area under the line, fading towards the plot's bottom, its top edge one pixel soft.
    canvas.FillAll([&](float x, float y) {
      if (x < left || x > right) return Color{0, 0, 0, 0};
      // The inverse of the spacing used for the points: the whole part picks the segment, the rest
      // is the way along it. At the right edge with n = 5, at is 4; the cap makes i 3 and t 1, so
      // points[i + 1] stays within the list.
      const float at = (x - left) / (right - left) * static_cast<float>(n - 1);
      const std::size_t i = std::min(static_cast<std::size_t>(at), n - 2);
      const float t = at - static_cast<float>(i);
      const float line = points[i].y + (points[i + 1].y - points[i].y) * t;
      const float cover = std::clamp(y - line + 0.5f, 0.0f, 1.0f);
      return art::WithAlpha(gold, cover * (0.03f + 0.2f * (1 - y / h)));
    });
    for (std::size_t i = 0; i + 1 < n; ++i)
      canvas.Fill(Segment(points[i], points[i + 1], half), gold);
    // The segments have square ends, so discs of the same half width round the joints and the
    // line's two ends.
    for (const Point& p : points) canvas.Fill(art::Circle{p.x, p.y, half}, gold);
  }
  const Point newest = points.back();
  canvas.Fill(art::Circle{newest.x, newest.y, 3.2f * half}, Rgb(0x3a2604));
  canvas.Fill(art::Circle{newest.x, newest.y, 2.3f * half}, gold);
  return canvas.ToImage();
}

}  // namespace phom::scene
