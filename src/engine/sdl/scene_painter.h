// Paints one frame of the scene with an SDL renderer: the draw list (draw_list.h) back to
// front, each sprite's picture stretched over its world box and each label's text at its em
// size, through the orthographic camera.
//
// Conventions: the camera's screen size is the renderer's output size in pixels; screen y
// grows upwards and SDL's downwards, so points are flipped once, here. A picture whose box
// lands on whole pixels at its own size is copied texel for texel (the art is painted at the
// camera's density for that); rotated, mirrored or scaled boxes go through SDL's rotating copy.
// Colour and alpha tint through the texture's colour and alpha modulation.
//
// A frame is read first (Read) and painted after (Paint): what a frame shows is a list of what
// each drawn item needs (its picture or text, world matrix, box and colour) and the camera, so a
// frame that would show exactly what the last painted one shows need not be painted at all.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/affine.h"
#include "engine/image.h"
#include "engine/sdl/texture_cache.h"
#include "engine/vector.h"

namespace phom::engine {
class Camera;
class Engine;
}  // namespace phom::engine

namespace phom::engine::sdl {

class ScenePainter {
 public:
  ScenePainter(SDL_Renderer* renderer, TextRasterizer& text)
      : renderer_(renderer), text_(text), textures_(renderer) {}

  // Reads what the scene shows now; true when that differs from what was painted last.
  bool Read(Engine& engine);
  // Paints what Read read.
  void Paint(Color background);

 private:
  // One item of the draw list as it is painted.
  struct Item {
    std::shared_ptr<const Image> image;  // a sprite's picture; none for text
    float highlight = 0;
    std::string text;  // a label's
    int em = 0;
    bool bold = false;
    float fontSize = 0;
    Affine world;
    Vector2 pivot;
    Vector2 size;  // a sprite's, in its object's units
    Color color;

    friend bool operator==(const Item&, const Item&) = default;
  };
  struct View {
    float orthographicSize = 0;
    Vector3 position;
    int screenWidth = 0;
    int screenHeight = 0;
    int outputWidth = 0;
    int outputHeight = 0;

    friend bool operator==(const View&, const View&) = default;
  };

  // The local box (left, bottom, width, height, in the object's units at scale 1) drawn with
  // the texture.
  void DrawBox(const Affine& world, const Texture& texture, float left, float bottom, float width,
               float height, Color color);

  SDL_Renderer* renderer_;
  TextRasterizer& text_;
  TextureCache textures_;
  const Camera* camera_ = nullptr;
  std::int64_t frame_ = 0;
  // What Read read, and what was painted last. The two lists trade places at each paint, so
  // their strings keep their storage from frame to frame.
  std::vector<Item> items_;
  std::size_t count_ = 0;
  View view_;
  std::vector<Item> painted_;
  View paintedView_;
  bool paintedAny_ = false;
};

}  // namespace phom::engine::sdl
