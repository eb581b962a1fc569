/*
 * Supplies the labels and gradient colours of the results and paints one such style as a glossy
 * ribbon. The painter stacks layers on a single canvas from back to front, so the order of the
 * fills decides what stays visible. Border, shadow and corner radius scale with the height; the
 * width stretches the ribbon and can force a smaller label.
 */
#include "art/badges.h"

#include <algorithm>
#include <cmath>

#include "art/canvas.h"
#include "art/shapes.h"

namespace phom::art {

std::vector<BadgeStyle> WinBadges() {
  return {{"Ù tròn", Rgb(0xffd54a), Rgb(0xe08a00)},
          {"Ù thường", Rgb(0xff9f43), Rgb(0xd2521b)},
          {"Ù khan", Rgb(0xf06fb0), Rgb(0xa8246f)}};
}

std::vector<BadgeStyle> RankBadges() {
  return {{"Nhất", Rgb(0xf7c948), Rgb(0xc98a0b)},
          {"Nhì", Rgb(0xd5dde6), Rgb(0x8593a3)},
          {"Ba", Rgb(0xe0a36b), Rgb(0x9c5a2a)},
          {"Bét", Rgb(0x8fa3b8), Rgb(0x4d5d70)}};
}

BadgeStyle MomBadge() { return {"Móm", Rgb(0x9b8cc4), Rgb(0x4e3f7a)}; }

BadgeStyle DenLangBadge() { return {"Đền làng", Rgb(0xf0604d), Rgb(0x9e1b1b)}; }

engine::Image PaintBadge(const BadgeStyle& style, int width, int height,
                         engine::TextRasterizer* text) {
  Canvas canvas(width, height);
  const auto w = static_cast<float>(width), h = static_cast<float>(height);
  const float shadow = std::max(1.0f, 0.04f * h);
  const RoundedBox ribbon{{shadow, shadow, w - shadow, h - 2 * shadow}, 0.3f * h};
  // Filled before the ribbon, which then covers all but the part reaching lower down.
  canvas.Fill(RoundedBox{{shadow * 2, shadow * 3, w - shadow, h - shadow}, ribbon.radius},
              engine::Color{0, 0, 0, 0.35f});
  canvas.Fill(ribbon, Rgb(0xffffff));
  const float border = std::max(1.0f, 0.05f * h);
  const Color top = style.top, bottom = style.bottom;
  // Shrinking by the border leaves a white rim. The gradient's divisor is the ribbon's own height,
  // so it runs from 0 at the top edge to 1 at the bottom.
  canvas.Fill(Grown<RoundedBox>{ribbon, -border},
              [=](float, float y) { return Mix(top, bottom, (y - shadow) / (h - 3 * shadow)); });
  // A soft shine over the upper half.
  canvas.Fill(RoundedBox{{shadow + 2 * border, shadow + 1.5f * border, w - shadow - 2 * border,
                          h / 2 - shadow},
                         ribbon.radius / 2},
              engine::Color{1, 1, 1, 0.22f});
  if (text == nullptr) return canvas.ToImage();

  // The largest em that fits the ribbon: half its height, smaller for long labels, which keep
  // clear of the border and most of the rounded ends.
  const float innerWidth = w - 2 * (shadow + border + 0.35f * ribbon.radius);
  int em = static_cast<int>(0.5f * (h - 3 * shadow));
  engine::Image label = text->Render(style.label, em, true);
  if (label.width > innerWidth && label.width > 0) {
    // Width is taken as proportional to the em: at 300 x 100 the inner width is 261, so a label
    // 300 wide at em 44 is rendered again at 38. The cast rounds down, and the floor of 1 covers
    // ribbons with no inner width left.
    em = std::max(
        1, static_cast<int>(static_cast<float>(em) * innerWidth / static_cast<float>(label.width)));
    label = text->Render(style.label, em, true);
  }
  const int x = static_cast<int>(std::lround((w - static_cast<float>(label.width)) / 2));
  const int y = static_cast<int>(
      std::lround((ribbon.box.top + ribbon.box.bottom - static_cast<float>(label.height)) / 2));
  // A dark outline of the text (its mask stamped around the place), then the text in white.
  const int outline = std::max(1, em / 14);
  // Overlapping faint stamps add up, so the outline is darkest close to the glyphs and fades
  // outwards.
  for (int dy = -outline; dy <= outline; ++dy) {
    for (int dx = -outline; dx <= outline; ++dx) {
      if (dx != 0 || dy != 0) canvas.Stamp(label, x + dx, y + dy, engine::Color{0, 0, 0, 0.18f});
    }
  }
  canvas.Stamp(label, x, y, Rgb(0xffffff));
  return canvas.ToImage();
}

}  // namespace phom::art
