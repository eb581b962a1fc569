#include "art/court_figures.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "art/shapes.h"

namespace phom::art {

namespace {

const Color kLine = Rgb(0x2b211a);
const Color kGold = Rgb(0xf2c230);
const Color kSkin = Rgb(0xf7d5b2);
const Color kPaper = Rgb(0xfbf3dc);
const Color kWhite = Rgb(0xfdfcf7);

// Each suit's court is a family of its own: dark, brown, fair and auburn hair.
Color HairOf(Suit suit) {
  switch (suit) {
    case Suit::BICH:
      return Rgb(0x2e2622);
    case Suit::CHUON:
      return Rgb(0xa0703a);
    case Suit::RO:
      return Rgb(0xd2a24a);
    case Suit::CO:
      return Rgb(0x7a3b22);
  }
  return kLine;
}

// Draws in design units: 100 across the card, y down, on the canvas's pixels.
class Pen {
 public:
  Pen(Canvas& canvas, float unit) : canvas_(canvas), u_(unit), line_(std::max(0.7f, 1.1f * unit)) {}

  Circle Round(float x, float y, float r) const { return {x * u_, y * u_, r * u_}; }
  RoundedBox Rect(float left, float top, float right, float bottom, float radius) const {
    return {{left * u_, top * u_, right * u_, bottom * u_}, radius * u_};
  }
  Polygon Shape(std::vector<Point> points) const {
    for (Point& p : points) p = {p.x * u_, p.y * u_};
    return Polygon(std::move(points));
  }

  // A filled shape with the dark line round it.
  template <class S>
  void Inked(const S& shape, Color fill) {
    canvas_.Fill(Grown<S>{shape, line_}, kLine);
    canvas_.Fill(shape, fill);
  }
  template <class S>
  void Plain(const S& shape, Color fill) {
    canvas_.Fill(shape, fill);
  }

  void Symbol(Suit suit, float x, float y, float r, Color fill) {
    canvas_.Fill(SuitShape(suit, {x * u_, y * u_, r * u_}), fill);
  }

 private:
  Canvas& canvas_;
  float u_;
  float line_;
};

// The robe over the shoulders, from the neck at `top` down past the half's edge (the clip to the
// frame cuts it there), `half` wide each side.
Polygon Shoulders(const Pen& pen, float cx, float top, float half) {
  std::vector<Point> p{{cx - half, 80}, {cx - half, top + 12}};
  AppendBezier(p, {cx - half, top + 12}, {cx - half, top + 3}, {cx - half * 0.55f, top},
               {cx - 10, top}, 8);
  p.push_back({cx + 10, top});
  AppendBezier(p, {cx + 10, top}, {cx + half * 0.55f, top}, {cx + half, top + 3},
               {cx + half, top + 12}, 8);
  p.push_back({cx + half, 80});
  return pen.Shape(std::move(p));
}

// The robe, sown with small gold symbols of the suit so that it reads as cloth, not a blot.
void Robe(Pen& pen, float cx, float top, float half, Suit suit, Color ink) {
  pen.Inked(Shoulders(pen, cx, top, half), ink);
  for (const float side : {-1.0f, 1.0f}) {
    pen.Symbol(suit, cx + side * (half - 8), top + 9, 2.4f, kGold);
    pen.Symbol(suit, cx + side * (half - 15), top + 15, 2.4f, kGold);
  }
}

void Face(Pen& pen, float cx, float cy, float r) {
  pen.Inked(pen.Round(cx, cy, r), kSkin);
  pen.Plain(pen.Round(cx - 0.37f * r, cy - 0.05f * r, 0.13f * r), kLine);
  pen.Plain(pen.Round(cx + 0.37f * r, cy - 0.05f * r, 0.13f * r), kLine);
  pen.Plain(pen.Rect(cx - 0.06f * r, cy + 0.05f * r, cx + 0.06f * r, cy + 0.35f * r, 0.06f * r),
            Rgb(0xd49a76));
}

// A crown's points: a zigzag on the band from `left` to `right`, `points` tips `height` high.
Polygon CrownPoints(const Pen& pen, float left, float right, float base, float height, int points) {
  std::vector<Point> p{{left, base + 1}};
  const float step = (right - left) / static_cast<float>(points - 1);
  for (int i = 0; i < points; ++i) {
    const float x = left + step * static_cast<float>(i);
    p.push_back({x, base - height});
    if (i + 1 < points) p.push_back({x + step / 2, base - height * 0.4f});
  }
  p.push_back({right, base + 1});
  return pen.Shape(std::move(p));
}

// The jack: a beret with a feather, a bob of hair, a striped doublet and a spear.
void PaintJack(Pen& pen, float cx, Suit suit, Color ink) {
  const Color hair = HairOf(suit);
  pen.Inked(pen.Rect(20.5f, 50, 23.5f, 80, 1), Rgb(0x8a5a2b));  // the spear's shaft
  pen.Inked(pen.Shape({{22, 43}, {26, 51}, {22, 56}, {18, 51}}), Rgb(0xc9ccd2));
  pen.Inked(pen.Rect(17, 55.5f, 27, 58, 1), kGold);
  Robe(pen, cx, 52, 32, suit, ink);
  pen.Inked(pen.Shape({{cx - 10, 52}, {cx + 10, 52}, {cx + 13, 80}, {cx - 13, 80}}),
            Mix(ink, kWhite, 0.75f));
  for (const float dx : {-5.0f, 0.0f, 5.0f}) {
    pen.Plain(pen.Rect(cx + dx - 1.2f, 56, cx + dx + 1.2f, 80, 0.6f), ink);
  }
  pen.Inked(pen.Rect(cx - 12, 49, cx + 12, 55, 3), kGold);  // the collar
  pen.Inked(pen.Rect(cx - 13, 27, cx + 13, 47, 6), hair);   // a bob to the jaw
  Face(pen, cx, 37, 11);
  // The beret in the suit's ink on a gold band, a white feather sweeping up from it.
  std::vector<Point> feather{{cx - 8, 25}};
  AppendBezier(feather, {cx - 8, 25}, {cx - 13, 15}, {cx - 18, 10}, {cx - 24, 6}, 8);
  AppendBezier(feather, {cx - 24, 6}, {cx - 22, 14}, {cx - 18, 21}, {cx - 12, 27}, 8);
  pen.Inked(pen.Shape(std::move(feather)), kWhite);
  pen.Inked(pen.Rect(cx - 12, 17, cx + 17, 27, 5), ink);
  pen.Inked(pen.Rect(cx - 13.5f, 24.5f, cx + 13.5f, 29, 2), kGold);
}

// The queen: a veil behind her hair, a crown of pearls, a light bodice and a flower.
void PaintQueen(Pen& pen, float cx, Suit suit, Color ink) {
  const Color hair = HairOf(suit);
  pen.Inked(pen.Shape({{cx - 12, 20}, {cx + 12, 20}, {cx + 22, 62}, {cx - 22, 62}}),
            Mix(ink, kWhite, 0.82f));
  Robe(pen, cx, 54, 31, suit, ink);
  pen.Inked(pen.Shape({{cx - 10, 54}, {cx + 10, 54}, {cx + 6, 80}, {cx - 6, 80}}),
            Mix(ink, kWhite, 0.7f));
  pen.Inked(pen.Rect(cx - 13.5f, 26, cx + 13.5f, 57, 9), hair);  // long hair to the shoulders
  Face(pen, cx, 38, 10.5f);
  pen.Plain(pen.Rect(cx - 2.2f, 43.6f, cx + 2.2f, 45.2f, 0.8f), Rgb(0xd8746c));
  pen.Inked(pen.Rect(cx - 8, 54, cx + 8, 56.5f, 1.2f), kGold);  // a necklace
  pen.Inked(CrownPoints(pen, cx - 11, cx + 11, 26, 9, 5), kGold);
  pen.Inked(pen.Rect(cx - 11.5f, 24, cx + 11.5f, 29, 1.2f), kGold);
  for (int i = 0; i < 5; ++i) {
    pen.Plain(pen.Round(cx - 11 + 5.5f * static_cast<float>(i), 17, 1.6f), kWhite);
  }
  pen.Plain(pen.Round(cx, 26.5f, 1.5f), ink);
  // The flower she holds up: five petals round a gold heart on a green stem.
  const float fx = 24, fy = 59;
  pen.Inked(pen.Shape({{fx - 0.8f, fy}, {fx + 0.8f, fy}, {fx + 4, 80}, {fx + 2.4f, 80}}),
            Rgb(0x3f8a3a));
  pen.Inked(pen.Shape({{fx + 1.5f, 66}, {fx + 9, 62}, {fx + 4, 68}}), Rgb(0x3f8a3a));
  for (int i = 0; i < 5; ++i) {
    const double a = 2 * std::numbers::pi * i / 5 - std::numbers::pi / 2;
    pen.Inked(pen.Round(fx + 3.6f * static_cast<float>(std::cos(a)),
                        fy + 3.6f * static_cast<float>(std::sin(a)), 2.9f),
              Mix(ink, kWhite, 0.5f));
  }
  pen.Inked(pen.Round(fx, fy, 2.2f), kGold);
}

// The king: a tall crown with jewels of the suit's ink, a full beard, an ermine collar and a
// sword held upright.
void PaintKing(Pen& pen, float cx, Suit suit, Color ink) {
  const Color hair = HairOf(suit);
  pen.Inked(pen.Shape({{20, 63}, {24, 63}, {24, 80}, {20, 80}}), Rgb(0xc9ccd2));
  pen.Inked(pen.Rect(14, 60, 30, 63.5f, 1.2f), kGold);  // the cross-guard
  pen.Inked(pen.Rect(20.2f, 53, 23.8f, 60, 1), Rgb(0x6b3d1f));
  pen.Inked(pen.Round(22, 52, 2.6f), kGold);
  Robe(pen, cx, 52, 33, suit, ink);
  pen.Inked(pen.Shape({{cx - 12, 55}, {cx + 12, 55}, {cx + 8, 80}, {cx - 8, 80}}), kGold);
  pen.Inked(pen.Rect(cx - 1.5f, 55, cx + 1.5f, 80, 0.5f), ink);
  pen.Inked(pen.Rect(cx - 24, 49, cx + 24, 57, 4), kWhite);  // ermine
  for (const float dx : {-17.0f, -9.0f, 9.0f, 17.0f}) {
    pen.Plain(pen.Shape({{cx + dx - 1.3f, 51.5f}, {cx + dx + 1.3f, 51.5f}, {cx + dx, 55.5f}}),
              kLine);
  }
  pen.Inked(pen.Rect(cx - 13.5f, 25, cx + 13.5f, 45, 6), hair);
  Face(pen, cx, 35, 11);
  // The beard from ear to ear down to a point on the collar, the moustache over it.
  std::vector<Point> beard{{cx - 11, 35}};
  AppendBezier(beard, {cx - 11, 35}, {cx - 12, 48}, {cx - 6, 55}, {cx, 61}, 8);
  AppendBezier(beard, {cx, 61}, {cx + 6, 55}, {cx + 12, 48}, {cx + 11, 35}, 8);
  AppendBezier(beard, {cx + 11, 35}, {cx + 8, 44}, {cx - 8, 44}, {cx - 11, 35}, 8);
  pen.Inked(pen.Shape(std::move(beard)), hair);
  pen.Inked(pen.Shape({{cx, 40}, {cx - 8, 43.5f}, {cx - 2, 42}}), hair);
  pen.Inked(pen.Shape({{cx, 40}, {cx + 8, 43.5f}, {cx + 2, 42}}), hair);
  // A tall crown of three points with gold balls and jewels of the suit's ink.
  pen.Inked(CrownPoints(pen, cx - 13, cx + 13, 23, 14, 3), kGold);
  pen.Inked(pen.Rect(cx - 14, 21, cx + 14, 28, 1.5f), kGold);
  for (const float dx : {-13.0f, 0.0f, 13.0f}) pen.Inked(pen.Round(cx + dx, 8, 2.3f), kGold);
  for (const float dx : {-8.0f, 0.0f, 8.0f}) pen.Plain(pen.Round(cx + dx, 24.5f, 1.9f), ink);
}

}  // namespace

void PaintCourtPicture(Canvas& card, int number, Suit suit, Color ink, const Box& index) {
  const auto w = static_cast<float>(card.width()), h = static_cast<float>(card.height());
  const float u = w / 100;
  const float margin = 6 * u, gap = 2.5f * u;
  const float line = std::max(1.0f, 1.2f * u);
  // The frame: an inset rectangle less the two index corners, the same under a half turn.
  const float notchX = index.right + gap, notchY = index.bottom + gap;
  const Polygon frame({{notchX, margin},
                       {w - margin, margin},
                       {w - margin, h - notchY},
                       {w - notchX, h - notchY},
                       {w - notchX, h - margin},
                       {margin, h - margin},
                       {margin, notchY},
                       {notchX, notchY}});
  card.Fill(frame, ink);
  const Grown<Polygon> inside{frame, -line};
  card.Fill(inside, kPaper);

  Canvas half(card.width(), static_cast<int>(std::ceil(h / 2)));
  Pen pen(half, u);
  // Right of centre, clear of the index's notch; the suit symbol sits beside the head.
  const float cx = 62;
  switch (number) {
    case 11:
      PaintJack(pen, cx, suit, ink);
      break;
    case 12:
      PaintQueen(pen, cx, suit, ink);
      break;
    default:
      PaintKing(pen, cx, suit, ink);
      break;
  }
  half.Fill(SuitShape(suit, {85 * u, 15 * u, 5.5f * u}), ink);
  // Each half ends at the card's middle, so the two meet exactly at the dividing line.
  half.ClipTo([&inside, h](float x, float y) { return std::max(inside(x, y), y - h / 2); });
  card.Draw(half, 0, 0);
  card.Draw(half, 0, card.height() - half.height(), true);
  card.Fill(RoundedBox{{margin, h / 2 - line / 2, w - margin, h / 2 + line / 2}, 0}, ink);
}

}  // namespace phom::art
