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
// frame that would show exactly what the last painted one shows need not be painted at all. On
// a target that keeps its pixels between frames (the software renderer's window surface), a
// frame may also be painted only where it differs from the last one: over the boxes of the items
// from the first that differs to the last, old and new, grown to take in every scaled picture it
// cuts (a scaled copy cut by the clip samples its picture at other points), which gives the
// same pixels as painting the whole frame.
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
  // Paints what Read read: the whole frame, or with onlyChanged only where it differs from the
  // frame painted last (whose pixels the target must still hold). Answers the part painted, in
  // the target's pixels; empty when nothing on it changed.
  SDL_Rect Paint(Color background, bool onlyChanged);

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
  // Where an item lands on the target, worked out at its paint.
  struct Placement {
    Texture texture;
    SDL_FRect box{};
    double degrees = 0;
    bool mirrored = false;
    bool turned = false;  // rotated or mirrored: SDL's rotating copy
    bool scaled = false;  // an upright copy at another size than the picture's
    SDL_Rect bounds{};    // every pixel it may touch; empty when it shows nowhere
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

  Placement Place(const Item& item);
  // The local box (left, bottom, width, height, in the object's units at scale 1) drawn with
  // the texture.
  Placement PlaceBox(const Affine& world, const Texture& texture, float left, float bottom,
                     float width, float height) const;
  void Draw(const Placement& placement, Color color);
  // The part of the target to paint when only what changed is painted.
  SDL_Rect Changed(const std::vector<Placement>& placements) const;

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
  // Where the items of a paint land, and where those of the frame painted last landed.
  std::vector<Placement> placements_;
  std::vector<Placement> paintedPlacements_;
  View paintedView_;
  bool paintedAny_ = false;
};

}  // namespace phom::engine::sdl
