/*
 * Rasterises one line of text by drawing it on an offscreen browser canvas and bringing the pixels
 * back into an Image. The script half measures the line, grows a canvas shared by all calls where
 * needed, clears the part it uses and returns a malloc'd copy. Render owns that copy: it moves the
 * bytes into the Image, frees them and sets the colour to white.
 */
#include "engine/web/canvas_text.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace phom::engine::web {

namespace {

// The line"s RGBA pixels in memory the caller frees, its size in *size (width, height); null for
// an empty line.
// clang-format off
EM_JS(unsigned char*, canvas_text_render,
      (const char* text, int em, int bold, const char* family, int* size), {
        const canvas = Module.phomTextCanvas || (Module.phomTextCanvas = new OffscreenCanvas(1, 1));
        const context = canvas.getContext("2d", {willReadFrequently : true});
        // clang-format on
        const quote = String.fromCharCode(34);
        const font = (bold ? "bold " : "") + em + "px " + quote + UTF8ToString(family) + quote;
        context.font = font;
        const line = UTF8ToString(text);
        const metrics = context.measureText(line);
        const ascent = Math.ceil(metrics.fontBoundingBoxAscent || em * 0.93);
        const descent = Math.ceil(metrics.fontBoundingBoxDescent || em * 0.24);
        const width = Math.ceil(metrics.width);
        const height = ascent + descent;
        if (width <= 0 || height <= 0) return 0;
        if (canvas.width < width) canvas.width = width;
        if (canvas.height < height) canvas.height = height;
        context.setTransform(1, 0, 0, 1, 0, 0);
        context.clearRect(0, 0, width, height);
        context.font = font;
        context.fillStyle = "#fff";
        context.textBaseline = "alphabetic";
        context.fillText(line, 0, ascent);
        const pixels = context.getImageData(0, 0, width, height).data;
        const copy = _malloc(pixels.length);
        HEAPU8.set(pixels, copy);
        HEAP32[size >> 2] = width;
        HEAP32[(size >> 2) + 1] = height;
        return copy;
      });

}  // namespace

Image CanvasText::Render(std::string_view utf8, int emPixels, bool bold) {
  if (utf8.empty() || emPixels < 1) return {};
  int size[2] = {0, 0};
  // The script reads up to a terminating zero, which a string_view need not have, hence the
  // std::string; the temporary lives until the call returns.
  unsigned char* pixels =
      canvas_text_render(std::string(utf8).c_str(), emPixels, bold ? 1 : 0, kFontFamily, size);
  // A line that measures no width gives null, and size is then left unwritten.
  if (pixels == nullptr) return {};
  Image image(size[0], size[1]);
  // Both sides must hold width * height * 4 bytes with no row padding, which is how getImageData
  // delivers them.
  std::memcpy(image.pixels.data(), pixels, image.pixels.size());
  std::free(pixels);
  // Where nothing is drawn the canvas gives black; the line is white throughout.
  for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
    // The alpha at i + 3 stays as the coverage. Black under transparent pixels would darken the
    // glyph edges wherever a texture is filtered with straight alpha.
    image.pixels[i] = image.pixels[i + 1] = image.pixels[i + 2] = 255;
  }
  return image;
}

}  // namespace phom::engine::web
