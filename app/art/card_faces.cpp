#include "art/card_faces.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "art/canvas.h"
#include "art/court_figures.h"

namespace phom::art {

namespace {

// The corner index in card widths: its rank a quarter of a card's width tall, so that it
// reads on a card drawn 45 pixels wide in a discard row, and all of it within the left third,
// inside the strip that a hand (0.6 of a card) or a row of discards or melds (0.5) leaves
// showing of a covered card.
constexpr float kIndexLeft = 0.04f, kIndexRight = 0.32f;
constexpr float kRankTop = 0.05f, kRankEm = 0.33f;
constexpr float kSuitTop = 0.32f, kSuitSize = 0.17f;

// The ink box of a mask: rasterised lines carry space above and below the glyphs.
Box InkBox(const engine::Image& mask) {
  Box box{kFar, kFar, -kFar, -kFar};
  for (int y = 0; y < mask.height; ++y) {
    for (int x = 0; x < mask.width; ++x) {
      if (mask.At(x, y).a < 64) continue;
      box = {std::min(box.left, static_cast<float>(x)), std::min(box.top, static_cast<float>(y)),
             std::max(box.right, static_cast<float>(x + 1)),
             std::max(box.bottom, static_cast<float>(y + 1))};
    }
  }
  return box.left > box.right ? Box{} : box;
}

// The mask squeezed to `width` columns, each the average of the source columns it covers.
engine::Image Squeezed(const engine::Image& mask, int width) {
  engine::Image out(width, mask.height);
  const float step = static_cast<float>(mask.width) / static_cast<float>(width);
  for (int x = 0; x < width; ++x) {
    const float from = static_cast<float>(x) * step, to = from + step;
    for (int y = 0; y < mask.height; ++y) {
      float sum = 0;
      for (int sx = static_cast<int>(from); sx < mask.width && static_cast<float>(sx) < to; ++sx) {
        const float overlap =
            std::min(to, static_cast<float>(sx + 1)) - std::max(from, static_cast<float>(sx));
        sum += overlap * static_cast<float>(mask.At(sx, y).a);
      }
      const auto a = static_cast<std::uint8_t>(std::lround(std::min(255.0f, sum / step)));
      out.Set(x, y, {255, 255, 255, a});
    }
  }
  return out;
}

// A rank's glyphs set close together (a font spaces digits for columns of figures, which
// leaves "10" far wider than a letter), then squeezed to `maxWidth` if they are wider still.
engine::Image RankMask(engine::TextRasterizer& text, const std::string& rank, int em,
                       int maxWidth) {
  std::vector<engine::Image> glyphs;
  std::vector<Box> inks;
  int width = 0, height = 0;
  const int gap = std::max(1, em / 16);
  for (const char c : rank) {
    glyphs.push_back(text.Render(std::string(1, c), em, true));
    inks.push_back(InkBox(glyphs.back()));
    width += static_cast<int>(inks.back().right - inks.back().left) + (width > 0 ? gap : 0);
    height = std::max(height, glyphs.back().height);
  }
  engine::Image joined(std::max(1, width), std::max(1, height));
  int at = 0;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const auto left = static_cast<int>(inks[i].left), right = static_cast<int>(inks[i].right);
    for (int y = 0; y < glyphs[i].height; ++y) {
      for (int x = left; x < right; ++x) joined.Set(at + x - left, y, glyphs[i].At(x, y));
    }
    at += right - left + gap;
  }
  return joined.width > maxWidth ? Squeezed(joined, maxWidth) : joined;
}

// Text whose ink is centred across `cx`, its top at `top`.
void StampTopCentred(Canvas& canvas, const engine::Image& mask, float cx, float top, Color color) {
  const Box ink = InkBox(mask);
  canvas.Stamp(mask, static_cast<int>(std::lround(cx - (ink.left + ink.right) / 2)),
               static_cast<int>(std::lround(top - ink.top)), color);
}

// The corner index (rank over a small suit) in a canvas of its own, so the same pixels serve
// both corners.
Canvas CornerIndex(int number, Suit suit, Color ink, float w, engine::TextRasterizer* text) {
  const Box box = CornerIndexBox(static_cast<int>(w));
  Canvas index(static_cast<int>(std::ceil(box.right)), static_cast<int>(std::ceil(box.bottom)));
  const float cx = (box.left + box.right) / 2;
  if (text != nullptr) {
    const engine::Image rank =
        RankMask(*text, RankText(number), static_cast<int>(std::lround(kRankEm * w)),
                 static_cast<int>(box.right - box.left));
    StampTopCentred(index, rank, cx, kRankTop * w, ink);
  }
  const float suitHalf = kSuitSize * w / 2;
  index.Fill(SuitShape(suit, {cx, kSuitTop * w + suitHalf, suitHalf}), ink);
  return index;
}

}  // namespace

std::string RankText(int number) {
  switch (number) {
    case 1:
      return "A";
    case 11:
      return "J";
    case 12:
      return "Q";
    case 13:
      return "K";
    default:
      return std::to_string(number);
  }
}

RoundedBox CardOutline(int width, int height) {
  return {{0, 0, static_cast<float>(width), static_cast<float>(height)},
          0.08f * static_cast<float>(width)};
}

Box CornerIndexBox(int width) {
  const auto w = static_cast<float>(width);
  return {kIndexLeft * w, kRankTop * w, kIndexRight * w, (kSuitTop + kSuitSize) * w};
}

engine::Image PaintCardFace(int number, Suit suit, int width, int height,
                            engine::TextRasterizer* text, DeckColours colours) {
  Canvas canvas(width, height);
  const auto w = static_cast<float>(width), h = static_cast<float>(height);
  const RoundedBox outline = CardOutline(width, height);
  const float edge = std::max(1.0f, w / 80);
  canvas.Fill(outline, Rgb(0x8d929a));
  canvas.Fill(Grown<RoundedBox>{outline, -edge}, [h](float, float y) {
    return Mix(Rgb(0xffffff), Rgb(0xf3efe6), y / h);  // a hint of warmth towards the bottom
  });
  const Color ink = SuitColor(suit, colours);
  if (number >= 11) {
    PaintCourtPicture(canvas, number, suit, ink, CornerIndexBox(width));
  } else {
    const float size = number == 1 ? 0.23f * w : 0.21f * w;
    canvas.Fill(SuitShape(suit, {w / 2, h / 2, size}), ink);
  }
  // The index is drawn last: nothing may cover it.
  const Canvas index = CornerIndex(number, suit, ink, w, text);
  canvas.Draw(index, 0, 0);
  canvas.Draw(index, width - index.width(), height - index.height(), true);
  return canvas.ToImage();
}

}  // namespace phom::art
