// Paints the scene into the page's canvas with WebGL: the draw list (draw_list.h) back to front,
// each sprite's picture stretched over its world box and each label's text at its em size,
// through the orthographic camera, tinted by its colour.
//
// Conventions: the camera's screen size is the canvas's size in pixels; screen y grows upwards,
// as WebGL's does. A picture upright at its own size is placed on whole pixels, so it is copied
// texel for texel (the art is painted at the camera's density for that). Every quad of a frame
// goes into one vertex buffer, and consecutive quads of one texture into one draw call.
//
// A frame whose quads and textures are exactly those of the frame painted last is not painted:
// the canvas keeps showing it, so a table at rest costs no drawing at all.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/affine.h"
#include "engine/image.h"
#include "engine/text_raster.h"
#include "engine/vector.h"

namespace phom::engine {
class Engine;
}  // namespace phom::engine

namespace phom::engine::web {

class GlPainter {
 public:
  // Text textures not drawn for this many frames are freed.
  static constexpr std::int64_t kTextFrames = 120;

  // Needs the canvas's WebGL context made current.
  explicit GlPainter(TextRasterizer& text);
  GlPainter(const GlPainter&) = delete;
  GlPainter& operator=(const GlPainter&) = delete;
  ~GlPainter();

  // Paints the frame unless it shows what the last one painted showed (or `force`); says whether
  // it painted.
  bool Paint(Engine& engine, Color background, bool force);

 private:
  struct Texture {
    unsigned id = 0;
    int width = 0;
    int height = 0;
  };
  struct ImageEntry {
    std::weak_ptr<const Image> image;
    Texture texture;
  };
  struct TextEntry {
    Texture texture;
    std::int64_t lastUsed = 0;
  };
  struct Vertex {
    float x, y, u, v, r, g, b, a;
  };
  struct Run {
    unsigned texture;
    int quads;
  };

  Texture ForImage(const std::shared_ptr<const Image>& image, float highlight);
  Texture ForText(const std::string& text, int em, bool bold);
  Texture Upload(const Image& image);
  void AddQuad(Engine& engine, const Affine& world, const Texture& texture, float left,
               float bottom, float width, float height, Color color);
  void Sweep();

  TextRasterizer& text_;
  unsigned program_ = 0;
  unsigned buffer_ = 0;
  int positionSlot_ = 0, uvSlot_ = 0, colorSlot_ = 0;
  std::int64_t frame_ = 0;
  bool uploaded_ = false;  // a texture was made this frame
  std::map<std::pair<const Image*, std::uint8_t>, ImageEntry> images_;
  std::map<std::tuple<std::string, int, bool>, TextEntry> texts_;
  std::vector<Vertex> vertices_, paintedVertices_;
  std::vector<Run> runs_, paintedRuns_;
  int paintedWidth_ = 0, paintedHeight_ = 0;
};

}  // namespace phom::engine::web
