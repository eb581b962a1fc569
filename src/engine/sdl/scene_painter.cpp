/*
 * Read copies the visible items of the draw list and the view into reused slots, and Paint works
 * out where each lands, draws them and keeps the result as the base for the next comparison. Paint
 * depends on the camera, frame number and item count that Read left behind, and it swaps the lists
 * at its end, so each Paint needs a fresh Read before it. Read leaves the painted state alone, so
 * it may run many times between paints.
 */
#include "engine/sdl/scene_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/engine.h"

namespace phom::engine::sdl {

namespace {

// Clamped before the cast, so 1.2 gives 255 instead of wrapping; 0.5 gives 128.
std::uint8_t Channel(float value) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

}  // namespace

bool ScenePainter::Read(Engine& engine) {
  const Camera& camera = engine.camera();
  // Only the address is kept, and PlaceBox projects through it later: the camera must stay alive
  // and unchanged until Paint.
  camera_ = &camera;
  frame_ = engine.time().frameCount;
  view_ = {camera.orthographicSize(), camera.position(), camera.screenWidth(),
           camera.screenHeight()};
  SDL_GetRendererOutputSize(renderer_, &view_.outputWidth, &view_.outputHeight);
  count_ = 0;
  // Hands out the next slot, growing the list only when all are in use. Slots past count_ are
  // leftovers and must not be read.
  auto next = [this]() -> Item& {
    if (count_ == items_.size()) items_.emplace_back();
    return items_[count_++];
  };
  for (const DrawItem& drawn : CollectDrawList(engine.scene())) {
    if (drawn.sprite != nullptr) {
      const SpriteRenderer& renderer = *drawn.sprite;
      // Invisible items are skipped before they take a slot, so a change to one does not cause a
      // repaint.
      if (renderer.color().a <= 0) continue;
      const Sprite& sprite = *renderer.sprite();
      std::shared_ptr<const Image> image = engine.images().Find(sprite.name);
      if (!image) continue;
      Item& item = next();
      item.image = std::move(image);
      item.highlight = renderer.highlight();
      // The slot may have held a label before; its old text fields would make equal sprites
      // compare as different.
      item.text.clear();
      item.em = 0;
      item.bold = false;
      item.fontSize = 0;
      item.world = renderer.gameObject().worldMatrix();
      item.pivot = sprite.pivot;
      item.size = sprite.size;
      item.color = renderer.color();
    } else {
      const TextLabel& label = *drawn.label;
      if (label.color().a <= 0) continue;
      const float unitPixels = camera.pixelsPerUnit() * label.gameObject().lossyScale().y;
      // A font size of 2 at 40 pixels per unit gives an em of 80. The absolute value keeps labels
      // with a negative y scale.
      const int em = static_cast<int>(std::lround(label.fontSize() * std::abs(unitPixels)));
      // This also rules out a font size of 0, by which Place divides.
      if (em < 1) continue;
      Item& item = next();
      item.image.reset();
      item.highlight = 0;
      item.text.assign(label.text());
      item.em = em;
      item.bold = label.bold();
      item.fontSize = label.fontSize();
      item.world = label.gameObject().worldMatrix();
      item.pivot = label.pivot();
      item.size = {};
      item.color = label.color();
    }
  }
  // The counts are compared first because std::equal reads as many items as painted_ holds.
  // Pictures compare by address, so a replaced picture counts as a change.
  return !paintedAny_ || !(view_ == paintedView_) || count_ != painted_.size() ||
         !std::equal(painted_.begin(), painted_.end(), items_.begin());
}

// Puts the pivot at the object's origin: a 2 by 4 sprite with pivot (0.5, 0.5) has its left at -1
// and its bottom at -2. The placement is empty when there is no texture or nothing to see.
ScenePainter::Placement ScenePainter::Place(const Item& item) {
  if (item.image) {
    const Texture texture = textures_.ForImage(item.image, item.highlight);
    if (texture.texture == nullptr) return {};
    return PlaceBox(item.world, texture, -item.pivot.x * item.size.x, -item.pivot.y * item.size.y,
                    item.size.x, item.size.y);
  }
  const Texture texture = textures_.ForText(text_, item.text, item.em, item.bold, frame_);
  if (texture.texture == nullptr) return {};
  // The text keeps its rasterised size: its box in local units is its pixels over the pixels
  // per local unit at the em size asked for.
  const float perUnit = static_cast<float>(item.em) / item.fontSize;
  // With em 80 and font size 2 a unit is 80 / 2 = 40 pixels, so a texture 200 pixels wide spans 5
  // units.
  const float width = static_cast<float>(texture.width) / perUnit;
  const float height = static_cast<float>(texture.height) / perUnit;
  return PlaceBox(item.world, texture, -item.pivot.x * width, -item.pivot.y * height, width,
                  height);
}

SDL_Rect ScenePainter::Paint(Color background, bool onlyChanged) {
  placements_.clear();
  // Every item is placed, even in a partial paint: Changed needs all the new bounds, and placing a
  // label marks its texture as used in this frame, which keeps Sweep from freeing it.
  for (std::size_t i = 0; i < count_; ++i) placements_.push_back(Place(items_[i]));
  // Old bounds mean nothing under another view, so a changed camera or output size forces a full
  // paint.
  const bool partly = onlyChanged && paintedAny_ && view_ == paintedView_;
  const SDL_Rect whole{0, 0, view_.outputWidth, view_.outputHeight};
  const SDL_Rect area = partly ? Changed(placements_) : whole;
  if (!SDL_RectEmpty(&area)) {
    SDL_RenderSetClipRect(renderer_, partly ? &area : nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Channel(background.r), Channel(background.g),
                           Channel(background.b), 255);
    // A clear fills the whole target whatever the clip; a filled box keeps to it.
    if (partly) {
      SDL_RenderFillRect(renderer_, nullptr);
    } else {
      SDL_RenderClear(renderer_);
    }
    for (std::size_t i = 0; i < count_; ++i) {
      const Placement& placement = placements_[i];
      if (placement.texture.texture == nullptr ||
          (partly && !SDL_HasIntersection(&placement.bounds, &area))) {
        continue;
      }
      Draw(placement, items_[i].color);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
  // Runs after drawing, since placements hold plain texture pointers. Those kept in
  // paintedPlacements_ may dangle later; only their bounds are read.
  textures_.Sweep(frame_);
  // What was read becomes what was painted; the older lists are written over by the next read.
  items_.resize(count_);
  std::swap(items_, painted_);
  // Swapped together with the items, so that index i means the same item in both painted lists.
  std::swap(placements_, paintedPlacements_);
  paintedView_ = view_;
  paintedAny_ = true;
  return area;
}

// From A B C D to A X C D, `first` is 1 and both ends stop at 2, so only the old box of B and the
// new box of X are joined.
SDL_Rect ScenePainter::Changed(const std::vector<Placement>& placements) const {
  // The lists agree up to `first` and from their ends back to `oldEnd` / `newEnd`: only the
  // items in between changed, were added or went, or moved in the order.
  const std::size_t oldCount = painted_.size();
  std::size_t first = 0;
  while (first < oldCount && first < count_ && painted_[first] == items_[first]) ++first;
  std::size_t oldEnd = oldCount, newEnd = count_;
  // Stopping at `first` keeps an item from being matched from both ends: going from A A to A
  // leaves the second old A as changed.
  while (oldEnd > first && newEnd > first && painted_[oldEnd - 1] == items_[newEnd - 1]) {
    --oldEnd;
    --newEnd;
  }
  SDL_Rect area{0, 0, 0, 0};
  auto add = [&area](const SDL_Rect& bounds) {
    if (SDL_RectEmpty(&bounds)) return;
    if (SDL_RectEmpty(&area)) {
      area = bounds;
    } else {
      SDL_UnionRect(&area, &bounds, &area);
    }
  };
  // The old boxes count too, so that what moved or went away is painted over.
  for (std::size_t i = first; i < oldEnd; ++i) add(paintedPlacements_[i].bounds);
  for (std::size_t i = first; i < newEnd; ++i) add(placements[i].bounds);
  // A scaled copy is painted whole or not at all.
  for (bool grown = true; grown && !SDL_RectEmpty(&area);) {
    // Growing for one picture can reach another that was already passed, so the list is gone
    // through again until nothing grows.
    grown = false;
    for (const Placement& placement : placements) {
      if (!placement.scaled || !SDL_HasIntersection(&placement.bounds, &area)) continue;
      SDL_Rect both;
      SDL_UnionRect(&area, &placement.bounds, &both);
      if (!SDL_RectEquals(&both, &area)) {
        area = both;
        grown = true;
      }
    }
  }
  const SDL_Rect whole{0, 0, view_.outputWidth, view_.outputHeight};
  SDL_Rect onTarget{0, 0, 0, 0};
  if (!SDL_IntersectRect(&area, &whole, &onTarget)) return {0, 0, 0, 0};
  return onTarget;
}

// Three corners are enough, as an affine map keeps opposite sides parallel: a is bottom left, b
// bottom right, c top left, and the middle of b and c is the centre.
ScenePainter::Placement ScenePainter::PlaceBox(const Affine& world, const Texture& texture,
                                               float left, float bottom, float width,
                                               float height) const {
  const Camera& camera = *camera_;
  const auto screenHeight = static_cast<float>(camera.screenHeight());
  // Corners in SDL's pixels, y down.
  const auto toPixels = [&](float x, float y) {
    const Vector3 s = camera.WorldToScreen(world.Apply({x, y, 0}));
    return SDL_FPoint{s.x, screenHeight - s.y};
  };
  const SDL_FPoint a = toPixels(left, bottom);
  const SDL_FPoint b = toPixels(left + width, bottom);
  const SDL_FPoint c = toPixels(left, bottom + height);
  const SDL_FPoint across{b.x - a.x, b.y - a.y}, up{c.x - a.x, c.y - a.y};
  const float w = std::hypot(across.x, across.y), h = std::hypot(up.x, up.y);
  if (w < 0.5f || h < 0.5f) return {};
  const SDL_FPoint center{(b.x + c.x) / 2, (b.y + c.y) / 2};
  const float halfDiagonal = std::hypot(w, h) / 2;
  // Tests the circle around the box, which holds at any rotation; it may keep a box that is just
  // outside but drops none that shows.
  if (center.x + halfDiagonal < 0 || center.y + halfDiagonal < 0 ||
      center.x - halfDiagonal > static_cast<float>(view_.outputWidth) ||
      center.y - halfDiagonal > static_cast<float>(view_.outputHeight)) {
    return {};
  }

  Placement placement;
  placement.texture = texture;
  double degrees = std::atan2(across.y, across.x) * 180 / std::numbers::pi;
  degrees -= 360 * std::round(degrees / 360);
  placement.degrees = degrees;
  // Up on screen is -y in SDL, so an unmirrored box has a negative cross product.
  placement.mirrored = across.x * up.y - across.y * up.x > 0;
  placement.turned = !(std::abs(degrees) < 0.01 && !placement.mirrored);
  // The box is stored upright around its centre; Draw has SDL turn it about that point.
  placement.box = {center.x - w / 2, center.y - h / 2, w, h};
  float reach = halfDiagonal;  // a turned box stays within its circle
  if (!placement.turned) {
    // A picture at its own size lands on whole pixels, so it is copied texel for texel.
    if (std::abs(w - static_cast<float>(texture.width)) < 0.5f &&
        std::abs(h - static_cast<float>(texture.height)) < 0.5f) {
      // A 50 pixel wide picture centred at 100.3 would start at 75.3 and is moved to 75.
      placement.box = {std::round(center.x - static_cast<float>(texture.width) / 2),
                       std::round(center.y - static_cast<float>(texture.height) / 2),
                       static_cast<float>(texture.width), static_cast<float>(texture.height)};
    } else {
      placement.scaled = true;
    }
  }
  const float halfWide = placement.turned ? reach : placement.box.w / 2;
  const float halfHigh = placement.turned ? reach : placement.box.h / 2;
  const float midX = placement.box.x + placement.box.w / 2;
  const float midY = placement.box.y + placement.box.h / 2;
  // Two pixels more each way: SDL rounds the corners of what it copies.
  const int x0 = static_cast<int>(std::floor(midX - halfWide)) - 2;
  const int y0 = static_cast<int>(std::floor(midY - halfHigh)) - 2;
  const int x1 = static_cast<int>(std::ceil(midX + halfWide)) + 2;
  const int y1 = static_cast<int>(std::ceil(midY + halfHigh)) + 2;
  // An upright box with middle 50 and half width 10 covers 38 to 62, a width of 24.
  placement.bounds = {x0, y0, x1 - x0, y1 - y0};
  return placement;
}

void ScenePainter::Draw(const Placement& placement, Color color) {
  SDL_Texture* texture = placement.texture.texture;
  // The modulation stays on the texture, and items with the same picture share one, so it is set
  // again before each copy.
  SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
  SDL_SetTextureAlphaMod(texture, Channel(color.a));
  // Blending is skipped only if neither the picture nor the tint lets anything through.
  SDL_SetTextureBlendMode(
      texture, placement.texture.opaque && color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (!placement.turned) {
    SDL_RenderCopyF(renderer_, texture, nullptr, &placement.box);
    return;
  }
  // One flip covers every mirroring: a box mirrored left to right has its bottom edge pointing
  // left, so it comes out as 180 degrees plus a vertical flip.
  SDL_RenderCopyExF(renderer_, texture, nullptr, &placement.box, placement.degrees, nullptr,
                    placement.mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

}  // namespace phom::engine::sdl
