// Paints one frame of the scene with an SDL renderer: the draw list (draw_list.h) back to
// front, each sprite's picture stretched over its world box and each label's text at its em
// size, through the orthographic camera.
//
// Conventions: the camera's screen size is the renderer's output size in pixels; screen y
// grows upwards and SDL's downwards, so points are flipped once, here. A picture whose box
// lands on whole pixels at its own size is copied texel for texel (the art is painted at the
// camera's density for that); rotated, mirrored or scaled boxes go through SDL's rotating copy.
// Colour and alpha tint through the texture's colour and alpha modulation.
#pragma once

#include <SDL.h>

#include "engine/sdl/texture_cache.h"
#include "engine/vector.h"

namespace phom::engine {
class Camera;
class Engine;
class GameObject;
}  // namespace phom::engine

namespace phom::engine::sdl {

class ScenePainter {
 public:
  ScenePainter(SDL_Renderer* renderer, TextRasterizer& text)
      : renderer_(renderer), text_(text), textures_(renderer) {}

  void Paint(Engine& engine, Color background);

 private:
  // The local box (left, bottom, width, height, in the object's units at scale 1) drawn with
  // the texture.
  void DrawBox(const Camera& camera, const GameObject& object, const Texture& texture, float left,
               float bottom, float width, float height, Color color);

  SDL_Renderer* renderer_;
  TextRasterizer& text_;
  TextureCache textures_;
  int outputWidth_ = 0;
  int outputHeight_ = 0;
};

}  // namespace phom::engine::sdl
