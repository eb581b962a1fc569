#include "art/card_faces.h"

#include <algorithm>
#include <cmath>

#include "art/canvas.h"

namespace phom::art {

namespace {

// Text at an em size, made narrower when it would not fit `maxWidth` ("10" in the corner).
engine::Image FittedText(engine::TextRasterizer& text, const std::string& utf8, int em,
                         int maxWidth) {
  engine::Image image = text.Render(utf8, em, true);
  if (image.width > maxWidth && image.width > 0) {
    const int smaller = std::max(1, em * maxWidth / image.width);
    image = text.Render(utf8, smaller, true);
  }
  return image;
}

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

// Text whose ink is centred on (cx, cy).
void StampCentred(Canvas& canvas, const engine::Image& mask, float cx, float cy, Color color) {
  const Box ink = InkBox(mask);
  canvas.Stamp(mask, static_cast<int>(std::lround(cx - (ink.left + ink.right) / 2)),
               static_cast<int>(std::lround(cy - (ink.top + ink.bottom) / 2)), color);
}

// The corner index (rank over a small suit) in a canvas of its own, so the same pixels serve
// both corners.
Canvas CornerIndex(int number, Suit suit, float w, engine::TextRasterizer* text) {
  const float columnWidth = 0.24f * w;
  const float suitSize = 0.16f * w;
  Canvas index(static_cast<int>(std::ceil(columnWidth)), static_cast<int>(std::ceil(0.52f * w)));
  const float cx = columnWidth / 2;
  float suitTop = 0.04f * w;
  if (text != nullptr) {
    const engine::Image rank =
        FittedText(*text, RankText(number), static_cast<int>(std::lround(0.27f * w)),
                   static_cast<int>(columnWidth));
    const Box ink = InkBox(rank);
    const float rankHeight = ink.bottom - ink.top;
    StampCentred(index, rank, cx, 0.04f * w + rankHeight / 2, SuitColor(suit));
    suitTop += rankHeight + 0.05f * w;
  }
  index.Fill(SuitShape(suit, {cx, suitTop + suitSize / 2, suitSize / 2}), SuitColor(suit));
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

engine::Image PaintCardFace(int number, Suit suit, int width, int height,
                            engine::TextRasterizer* text) {
  Canvas canvas(width, height);
  const auto w = static_cast<float>(width), h = static_cast<float>(height);
  const RoundedBox outline = CardOutline(width, height);
  const float edge = std::max(1.0f, w / 80);
  canvas.Fill(outline, Rgb(0x8d929a));
  canvas.Fill(Grown<RoundedBox>{outline, -edge}, [h](float, float y) {
    return Mix(Rgb(0xffffff), Rgb(0xf3efe6), y / h);  // a hint of warmth towards the bottom
  });
  const Color ink = SuitColor(suit);

  const bool court = number >= 11;
  if (court) {
    const RoundedBox panel{{0.25f * w, 0.2f * h, 0.75f * w, 0.8f * h}, 0.05f * w};
    canvas.Fill(panel, WithAlpha(ink, 0.85f));
    canvas.Fill(Grown<RoundedBox>{panel, -std::max(1.0f, 0.02f * w)}, Rgb(0xfbf0d0));
    if (text != nullptr) {
      StampCentred(canvas, text->Render(RankText(number), static_cast<int>(0.36f * w), true), w / 2,
                   0.4f * h, ink);
    }
    canvas.Fill(SuitShape(suit, {w / 2, 0.63f * h, 0.12f * w}), ink);
  } else {
    const float size = number == 1 ? 0.34f * w : 0.27f * w;
    canvas.Fill(SuitShape(suit, {w / 2, h / 2, size}), ink);
  }

  const Canvas index = CornerIndex(number, suit, w, text);
  const int margin = static_cast<int>(std::lround(0.03f * w));
  canvas.Draw(index, margin, margin);
  canvas.Draw(index, width - margin - index.width(), height - margin - index.height(), true);
  return canvas.ToImage();
}

}  // namespace phom::art
