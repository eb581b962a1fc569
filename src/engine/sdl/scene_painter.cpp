#include "engine/sdl/scene_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/engine.h"

namespace phom::engine::sdl {

namespace {

std::uint8_t Channel(float value) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

}  // namespace

bool ScenePainter::Read(Engine& engine) {
  const Camera& camera = engine.camera();
  camera_ = &camera;
  frame_ = engine.time().frameCount;
  view_ = {camera.orthographicSize(), camera.position(), camera.screenWidth(),
           camera.screenHeight()};
  SDL_GetRendererOutputSize(renderer_, &view_.outputWidth, &view_.outputHeight);
  count_ = 0;
  auto next = [this]() -> Item& {
    if (count_ == items_.size()) items_.emplace_back();
    return items_[count_++];
  };
  for (const DrawItem& drawn : CollectDrawList(engine.scene())) {
    if (drawn.sprite != nullptr) {
      const SpriteRenderer& renderer = *drawn.sprite;
      if (renderer.color().a <= 0) continue;
      const Sprite& sprite = *renderer.sprite();
      std::shared_ptr<const Image> image = engine.images().Find(sprite.name);
      if (!image) continue;
      Item& item = next();
      item.image = std::move(image);
      item.highlight = renderer.highlight();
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
      const int em = static_cast<int>(std::lround(label.fontSize() * std::abs(unitPixels)));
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
  return !paintedAny_ || !(view_ == paintedView_) || count_ != painted_.size() ||
         !std::equal(painted_.begin(), painted_.end(), items_.begin());
}

void ScenePainter::Paint(Color background) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, Channel(background.r), Channel(background.g),
                         Channel(background.b), 255);
  SDL_RenderClear(renderer_);
  for (std::size_t i = 0; i < count_; ++i) {
    const Item& item = items_[i];
    if (item.image) {
      const Texture texture = textures_.ForImage(item.image, item.highlight);
      if (texture.texture == nullptr) continue;
      DrawBox(item.world, texture, -item.pivot.x * item.size.x, -item.pivot.y * item.size.y,
              item.size.x, item.size.y, item.color);
    } else {
      const Texture texture = textures_.ForText(text_, item.text, item.em, item.bold, frame_);
      if (texture.texture == nullptr) continue;
      // The text keeps its rasterised size: its box in local units is its pixels over the
      // pixels per local unit at the em size asked for.
      const float perUnit = static_cast<float>(item.em) / item.fontSize;
      const float width = static_cast<float>(texture.width) / perUnit;
      const float height = static_cast<float>(texture.height) / perUnit;
      DrawBox(item.world, texture, -item.pivot.x * width, -item.pivot.y * height, width, height,
              item.color);
    }
  }
  textures_.Sweep(frame_);
  // What was read becomes what was painted; the older list is written over by the next read.
  items_.resize(count_);
  std::swap(items_, painted_);
  paintedView_ = view_;
  paintedAny_ = true;
}

void ScenePainter::DrawBox(const Affine& world, const Texture& texture, float left, float bottom,
                           float width, float height, Color color) {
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
  if (w < 0.5f || h < 0.5f) return;
  const SDL_FPoint center{(b.x + c.x) / 2, (b.y + c.y) / 2};
  const float halfDiagonal = std::hypot(w, h) / 2;
  if (center.x + halfDiagonal < 0 || center.y + halfDiagonal < 0 ||
      center.x - halfDiagonal > static_cast<float>(view_.outputWidth) ||
      center.y - halfDiagonal > static_cast<float>(view_.outputHeight)) {
    return;
  }

  SDL_SetTextureColorMod(texture.texture, Channel(color.r), Channel(color.g), Channel(color.b));
  SDL_SetTextureAlphaMod(texture.texture, Channel(color.a));
  SDL_SetTextureBlendMode(
      texture.texture, texture.opaque && color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);

  double degrees = std::atan2(across.y, across.x) * 180 / std::numbers::pi;
  degrees -= 360 * std::round(degrees / 360);
  // Up on screen is -y in SDL, so an unmirrored box has a negative cross product.
  const bool mirrored = across.x * up.y - across.y * up.x > 0;
  SDL_FRect box{center.x - w / 2, center.y - h / 2, w, h};
  if (std::abs(degrees) < 0.01 && !mirrored) {
    // A picture at its own size lands on whole pixels, so it is copied texel for texel.
    if (std::abs(w - static_cast<float>(texture.width)) < 0.5f &&
        std::abs(h - static_cast<float>(texture.height)) < 0.5f) {
      box = {std::round(center.x - static_cast<float>(texture.width) / 2),
             std::round(center.y - static_cast<float>(texture.height) / 2),
             static_cast<float>(texture.width), static_cast<float>(texture.height)};
    }
    SDL_RenderCopyF(renderer_, texture.texture, nullptr, &box);
    return;
  }
  SDL_RenderCopyExF(renderer_, texture.texture, nullptr, &box, degrees, nullptr,
                    mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

}  // namespace phom::engine::sdl
