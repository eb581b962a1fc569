/*
 * Draws the scene's sprites and texts as textured quads through OpenGL ES 2. Paint walks the draw
 * list, gets a texture for each visible item from the image or text cache, and AddQuad appends its
 * six vertices and extends or opens a run of one texture. If the result equals what was last
 * painted, nothing is drawn; otherwise the vertices go up in one buffer and each run is one draw
 * call. The constructor sets the program, buffer, attributes and blending once and Paint relies on
 * them still being bound, so the GL context must be current throughout and its state left alone.
 */
#include "engine/web/gl_painter.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/engine.h"

namespace phom::engine::web {

namespace {

// Positions arrive in clip space, already worked out by AddQuad, so there is no matrix to set.
constexpr const char* kVertexShader = R"(
attribute vec2 position;
attribute vec2 uv;
attribute vec4 color;
varying vec2 vUv;
varying vec4 vColor;
void main() {
  vUv = uv;
  vColor = color;
  gl_Position = vec4(position, 0.0, 1.0);
})";

// The texel is multiplied by the vertex colour: white text takes its label's colour, and a
// sprite's alpha fades its picture.
constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D picture;
varying vec2 vUv;
varying vec4 vColor;
void main() { gl_FragColor = texture2D(picture, vUv) * vColor; })";

unsigned Compile(GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  return shader;
}

}  // namespace

GlPainter::GlPainter(TextRasterizer& text) : text_(text) {
  program_ = glCreateProgram();
  const GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexShader);
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
  glAttachShader(program_, vertex);
  glAttachShader(program_, fragment);
  glLinkProgram(program_);
  // A shader still attached is only marked for deletion; it goes when the program does.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  // glUniform1i below writes to the program in use, so this must come first.
  glUseProgram(program_);
  positionSlot_ = glGetAttribLocation(program_, "position");
  uvSlot_ = glGetAttribLocation(program_, "uv");
  colorSlot_ = glGetAttribLocation(program_, "color");
  glUniform1i(glGetUniformLocation(program_, "picture"), 0);
  glGenBuffers(1, &buffer_);
  // The attribute pointers below capture the buffer bound at that moment, and Paint's glBufferData
  // fills the same binding.
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(static_cast<GLuint>(positionSlot_));
  glEnableVertexAttribArray(static_cast<GLuint>(uvSlot_));
  glEnableVertexAttribArray(static_cast<GLuint>(colorSlot_));
  // Vertex has to begin with two floats of position, two of uv and four of colour, at byte offsets
  // 0, 8 and 16; a change to its layout must be made here too.
  glVertexAttribPointer(static_cast<GLuint>(positionSlot_), 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(0));
  glVertexAttribPointer(static_cast<GLuint>(uvSlot_), 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(2 * sizeof(float)));
  glVertexAttribPointer(static_cast<GLuint>(colorSlot_), 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(4 * sizeof(float)));
  glEnable(GL_BLEND);
  // Straight alpha over an opaque canvas.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

GlPainter::~GlPainter() {
  for (auto& [key, entry] : images_) glDeleteTextures(1, &entry.texture.id);
  // A text that drew nothing is cached with texture id 0, which glDeleteTextures ignores.
  for (auto& [key, entry] : texts_) glDeleteTextures(1, &entry.texture.id);
  glDeleteBuffers(1, &buffer_);
  glDeleteProgram(program_);
}

// Sizes are arbitrary, and OpenGL ES 2 samples a texture whose sides are not powers of two only
// with clamped edges and a filter without mipmaps. The default settings would give black.
GlPainter::Texture GlPainter::Upload(const Image& image) {
  Texture texture{0, image.width, image.height};
  glGenTextures(1, &texture.id);
  glBindTexture(GL_TEXTURE_2D, texture.id);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image.pixels.data());
  // Forces Paint to draw: GL may hand out the id of a deleted texture again, so equal vertices and
  // runs would not prove an equal picture.
  uploaded_ = true;
  return texture;
}

GlPainter::Texture GlPainter::ForImage(const std::shared_ptr<const Image>& image, float highlight) {
  if (image->empty()) return {};
  // The highlight is rounded to one of 256 steps, so close values share a texture; 0.2 becomes
  // step 51. Step 0 uploads the image as it is, without a lightened copy.
  const auto step = static_cast<std::uint8_t>(std::lround(std::clamp(highlight, 0.0f, 1.0f) * 255));
  const auto key = std::make_pair(image.get(), step);
  auto it = images_.find(key);
  // An entry whose image went is another image's now that its address came back.
  if (it != images_.end() && it->second.image.expired()) {
    glDeleteTextures(1, &it->second.texture.id);
    images_.erase(it);
    it = images_.end();
  }
  if (it == images_.end()) {
    const Texture texture =
        step == 0 ? Upload(*image) : Upload(Lightened(*image, static_cast<float>(step) / 255));
    // The entry only watches the image and does not keep it alive, which is what lets expired()
    // tell a stale address from a live one.
    it = images_.emplace(key, ImageEntry{image, texture}).first;
  }
  return it->second.texture;
}

GlPainter::Texture GlPainter::ForText(const std::string& text, int em, bool bold) {
  const auto key = std::make_tuple(text, em, bold);
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    const Image image = text_.Render(text, em, bold);
    // An empty rendering is cached as well, so such a text is not rasterised again every frame.
    const Texture texture = image.empty() ? Texture{} : Upload(image);
    it = texts_.emplace(key, TextEntry{texture, frame_}).first;
  }
  it->second.lastUsed = frame_;
  return it->second.texture;
}

// Takes the rectangle in the object's local units, maps three corners to screen pixels and derives
// the fourth. The runs keep the order of the calls, which is the draw order.
void GlPainter::AddQuad(Engine& engine, const Affine& world, const Texture& texture, float left,
                        float bottom, float width, float height, Color color) {
  const Camera& camera = engine.camera();
  const auto screenWidth = static_cast<float>(camera.screenWidth());
  const auto screenHeight = static_cast<float>(camera.screenHeight());
  auto toScreen = [&](float x, float y) { return camera.WorldToScreen(world.Apply({x, y, 0})); };
  Vector3 a = toScreen(left, bottom), b = toScreen(left + width, bottom);
  Vector3 c = toScreen(left, bottom + height);
  const float w = b.x - a.x, h = c.y - a.y;
  const bool upright = std::abs(b.y - a.y) < 1e-3f && std::abs(c.x - a.x) < 1e-3f;
  // A picture 100 pixels wide with edges at 10.3 and 110.5 measures 100.2, so it is snapped about
  // its middle: 60.4 - 50 rounds to 10, and it covers 10 to 110. A mirrored quad has a negative w
  // or h, fails the test and keeps its exact corners.
  if (upright && std::abs(w - static_cast<float>(texture.width)) < 0.5f &&
      std::abs(h - static_cast<float>(texture.height)) < 0.5f) {
    // On whole pixels at the picture's own size: texel for texel.
    const float x0 = std::round((a.x + b.x) / 2 - static_cast<float>(texture.width) / 2);
    const float y0 = std::round((a.y + c.y) / 2 - static_cast<float>(texture.height) / 2);
    a = {x0, y0, 0};
    b = {x0 + static_cast<float>(texture.width), y0, 0};
    c = {x0, y0 + static_cast<float>(texture.height), 0};
  }
  // The fourth corner completes the parallelogram, so a snapped quad stays a true rectangle.
  const Vector3 d{b.x + c.x - a.x, b.y + c.y - a.y, 0};
  auto vertex = [&](const Vector3& p, float u, float v) {
    return Vertex{p.x / screenWidth * 2 - 1,
                  p.y / screenHeight * 2 - 1,
                  u,
                  v,
                  color.r,
                  color.g,
                  color.b,
                  color.a};
  };
  // Rows of the picture run from its top down, so the top edge takes v = 0.
  vertices_.push_back(vertex(a, 0, 1));
  vertices_.push_back(vertex(b, 1, 1));
  vertices_.push_back(vertex(c, 0, 0));
  vertices_.push_back(vertex(c, 0, 0));
  vertices_.push_back(vertex(b, 1, 1));
  vertices_.push_back(vertex(d, 1, 0));
  // Only the latest run may grow. Pictures A, B, A make three runs, since joining the two A quads
  // would change what overlaps what.
  if (!runs_.empty() && runs_.back().texture == texture.id) {
    ++runs_.back().quads;
  } else {
    runs_.push_back({texture.id, 1});
  }
}

bool GlPainter::Paint(Engine& engine, Color background, bool force) {
  ++frame_;
  uploaded_ = false;
  vertices_.clear();
  runs_.clear();
  const Camera& camera = engine.camera();
  for (const DrawItem& drawn : CollectDrawList(engine.scene())) {
    if (drawn.sprite != nullptr) {
      const SpriteRenderer& renderer = *drawn.sprite;
      if (renderer.color().a <= 0) continue;
      const Sprite& sprite = *renderer.sprite();
      const std::shared_ptr<const Image> image = engine.images().Find(sprite.name);
      if (!image) continue;
      const Texture texture = ForImage(image, renderer.highlight());
      if (texture.id == 0) continue;
      AddQuad(engine, renderer.gameObject().worldMatrix(), texture, -sprite.pivot.x * sprite.size.x,
              -sprite.pivot.y * sprite.size.y, sprite.size.x, sprite.size.y, renderer.color());
    } else {
      const TextLabel& label = *drawn.label;
      if (label.color().a <= 0 || label.text().empty()) continue;
      const float unitPixels = camera.pixelsPerUnit() * label.gameObject().lossyScale().y;
      const int em = static_cast<int>(std::lround(label.fontSize() * std::abs(unitPixels)));
      // Besides skipping text too small to see, this leaves only positive font sizes for the
      // division below.
      if (em < 1) continue;
      const Texture texture = ForText(std::string(label.text()), em, label.bold());
      if (texture.id == 0) continue;
      // The text keeps its rasterised size: its box in local units is its pixels over the
      // pixels per local unit at the em size asked for.
      const float perUnit = static_cast<float>(em) / label.fontSize();
      // With a font size of 0.45 and em 45, perUnit is 100, so a texture 90 pixels wide spans 0.9
      // local units.
      const float width = static_cast<float>(texture.width) / perUnit;
      const float height = static_cast<float>(texture.height) / perUnit;
      AddQuad(engine, label.gameObject().worldMatrix(), texture, -label.pivot().x * width,
              -label.pivot().y * height, width, height, label.color());
    }
  }
  // Runs after the loop has stamped each text it used with this frame, so none of those can be
  // dropped.
  if (frame_ % kTextFrames == 0) Sweep();
  // The sizes are compared before the contents, so neither comparison reads past the painted
  // lists. The background is not compared: a change of it alone needs force.
  const bool same =
      !force && !uploaded_ && paintedWidth_ == camera.screenWidth() &&
      paintedHeight_ == camera.screenHeight() && vertices_.size() == paintedVertices_.size() &&
      runs_.size() == paintedRuns_.size() &&
      std::memcmp(vertices_.data(), paintedVertices_.data(), vertices_.size() * sizeof(Vertex)) ==
          0 &&
      std::equal(runs_.begin(), runs_.end(), paintedRuns_.begin(), [](const Run& x, const Run& y) {
        return x.texture == y.texture && x.quads == y.quads;
      });
  if (same) return false;
  glViewport(0, 0, camera.screenWidth(), camera.screenHeight());
  glClearColor(background.r, background.g, background.b, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
               vertices_.data(), GL_STREAM_DRAW);
  int first = 0;
  for (const Run& run : runs_) {
    glBindTexture(GL_TEXTURE_2D, run.texture);
    // Six vertices make a quad: runs of 2 and 3 quads draw 12 vertices from 0, then 18 from 12.
    glDrawArrays(GL_TRIANGLES, first, run.quads * 6);
    first += run.quads * 6;
  }
  // Swapping keeps this frame for the next comparison and reuses the older lists' storage, which
  // the next Paint clears.
  std::swap(vertices_, paintedVertices_);
  std::swap(runs_, paintedRuns_);
  paintedWidth_ = camera.screenWidth();
  paintedHeight_ = camera.screenHeight();
  return true;
}

// Images go once their owner has let go of them; texts have no owner to watch, so they go by age.
// As this runs once in kTextFrames frames, an unused text lasts between kTextFrames + 1 and twice
// kTextFrames frames.
void GlPainter::Sweep() {
  for (auto it = images_.begin(); it != images_.end();) {
    if (it->second.image.expired()) {
      glDeleteTextures(1, &it->second.texture.id);
      it = images_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (frame_ - it->second.lastUsed > kTextFrames) {
      if (it->second.texture.id != 0) glDeleteTextures(1, &it->second.texture.id);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace phom::engine::web
