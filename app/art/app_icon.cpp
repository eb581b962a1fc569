#include "art/app_icon.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/canvas.h"
#include "art/card_faces.h"
#include "art/shapes.h"
#include "art/suits.h"

namespace phom::art {

namespace {

struct FanCard {
  int number;
  Suit suit;
};
constexpr FanCard kFan[] = {
    {1, Suit::BICH}, {13, Suit::CO}, {12, Suit::RO}, {11, Suit::CHUON}, {10, Suit::CO}};

// In card widths: the fan turns each card 14 degrees further about a point below the cards, as
// the start menu's does, on a tighter circle so the fan fills a square.
constexpr float kCardAspect = 1.4f;  // height over width, as the table's 75 x 105 faces
constexpr float kStepDegrees = 14;
constexpr float kPivotRadius = 1.75f;

// A card's picture turned by `radians` (counter-clockwise on screen) about its centre at (cx, cy):
// the distance to its edge for the canvas, and its face sampled between pixels for the paint.
class TurnedCard {
 public:
  TurnedCard(const engine::Image& face, float cx, float cy, float radians)
      : face_(face), cx_(cx), cy_(cy), cos_(std::cos(radians)), sin_(std::sin(radians)) {
    const float w = static_cast<float>(face.width) / 2, h = static_cast<float>(face.height) / 2;
    const float across = w * std::abs(cos_) + h * std::abs(sin_);
    const float down = w * std::abs(sin_) + h * std::abs(cos_);
    bounds_ = {cx - across, cy - down, cx + across, cy + down};
  }

  Box bounds() const { return bounds_; }

  float operator()(float x, float y) const {
    const Point p = Local(x, y);
    const float dx =
        std::abs(p.x - static_cast<float>(face_.width) / 2) - static_cast<float>(face_.width) / 2;
    const float dy =
        std::abs(p.y - static_cast<float>(face_.height) / 2) - static_cast<float>(face_.height) / 2;
    return std::max(dx, dy);
  }

  // The face's colour at a canvas point, bilinear over premultiplied pixels; its own alpha
  // rounds the corners.
  Color Paint(float x, float y) const {
    const Point p = Local(x, y);
    const float fx = p.x - 0.5f, fy = p.y - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    float sum[4] = {0, 0, 0, 0};
    for (int k = 0; k < 4; ++k) {
      const int sx = x0 + (k & 1), sy = y0 + (k >> 1);
      if (sx < 0 || sy < 0 || sx >= face_.width || sy >= face_.height) continue;
      const float weight = ((k & 1) ? tx : 1 - tx) * ((k >> 1) ? ty : 1 - ty);
      const engine::Rgba c = face_.At(sx, sy);
      const float a = static_cast<float>(c.a) / 255 * weight;
      sum[0] += static_cast<float>(c.r) / 255 * a;
      sum[1] += static_cast<float>(c.g) / 255 * a;
      sum[2] += static_cast<float>(c.b) / 255 * a;
      sum[3] += a;
    }
    if (sum[3] <= 0) return {0, 0, 0, 0};
    return {sum[0] / sum[3], sum[1] / sum[3], sum[2] / sum[3], sum[3]};
  }

 private:
  // The point in the face's own pixels, y down from its top-left corner.
  Point Local(float x, float y) const {
    const float dx = x - cx_, dy = y - cy_;
    // Undo a turn that is counter-clockwise on a screen whose y points down.
    return {cos_ * dx - sin_ * dy + static_cast<float>(face_.width) / 2,
            sin_ * dx + cos_ * dy + static_cast<float>(face_.height) / 2};
  }

  const engine::Image& face_;
  float cx_, cy_, cos_, sin_;
  Box bounds_;
};

}  // namespace

engine::Image PaintAppIcon(int size, engine::TextRasterizer* text) {
  Canvas canvas(size, size);
  const auto s = static_cast<float>(size);
  const float centre = s / 2;
  const Circle table{centre, centre, 0.48f * s};
  const Color felt = Rgb(0x1f7a45), rim = Rgb(0x0b3d22);
  canvas.Fill(table, [&](float x, float y) {
    const float r = std::hypot(x - centre, y - centre) / table.r;
    return Mix(felt, rim, r * r);
  });

  // The fan spans about 3.2 card widths across: fit that into 86% of the icon.
  const float cardWidth = 0.86f * s / 3.2f;
  const int faceWidth = std::max(3, static_cast<int>(std::lround(cardWidth)));
  const int faceHeight = std::max(4, static_cast<int>(std::lround(cardWidth * kCardAspect)));
  const float radius = kPivotRadius * cardWidth;
  // The middle card's centre a little above the icon's, so the fan as a whole sits centred.
  const float pivotY = centre + radius - 0.05f * s;
  for (int i = 0; i < 5; ++i) {
    const float degrees = kStepDegrees * static_cast<float>(2 - i);
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    const engine::Image face =
        PaintCardFace(kFan[i].number, kFan[i].suit, faceWidth, faceHeight, text);
    const float cx = centre - radius * std::sin(radians), cy = pivotY - radius * std::cos(radians);
    // A soft shadow below and to the right, over the card before it.
    const TurnedCard shadow(face, cx + 0.012f * s, cy + 0.016f * s, radians);
    canvas.Fill(Grown<TurnedCard>{shadow, 0.01f * s}, WithAlpha(Rgb(0x000000), 0.28f));
    const TurnedCard card(face, cx, cy, radians);
    canvas.Fill(card, [&card](float x, float y) { return card.Paint(x, y); });
  }
  return canvas.ToImage();
}

}  // namespace phom::art
