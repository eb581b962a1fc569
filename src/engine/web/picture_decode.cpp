// Pictures decoded by the browser: the bytes as a Blob to createImageBitmap, the bitmap drawn on
// a canvas of its size and read back with getImageData, whose pixels are RGBA with straight
// alpha, rows from the top, as an Image holds them. The sysroot has no image library of its own.
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <map>
#include <utility>

#include "engine/picture_decode.h"

namespace phom::engine {

namespace {

std::map<int, std::function<void(std::optional<Image>)>>& Decodes() {
  static std::map<int, std::function<void(std::optional<Image>)>> decodes;
  return decodes;
}

// Ends in _phom_picture_done once: the pixels in memory the module frees, or none when the
// browser cannot decode the bytes (or has no decoder to offer).
// clang-format off
EM_JS(void, page_picture_decode, (int id, const std::uint8_t* bytes, int size), {
  const fail = () => _phom_picture_done(id, 0, 0, 0);
  if (typeof createImageBitmap !== "function") return fail();
  const copy = HEAPU8.slice(bytes, bytes + size);
  createImageBitmap(new Blob([copy]), {premultiplyAlpha: "none", colorSpaceConversion: "none"})
    .then((bitmap) => {
      const width = bitmap.width;
      const height = bitmap.height;
      if (width <= 0 || height <= 0) return fail();
      let canvas;
      if (typeof OffscreenCanvas === "function") {
        canvas = new OffscreenCanvas(width, height);
      } else {
        canvas = document.createElement("canvas");
        canvas.width = width;
        canvas.height = height;
      }
      const context = canvas.getContext("2d", {willReadFrequently: true});
      if (!context) return fail();
      context.drawImage(bitmap, 0, 0);
      bitmap.close();
      const pixels = context.getImageData(0, 0, width, height).data;
      const address = _malloc(pixels.length);
      HEAPU8.set(pixels, address);
      _phom_picture_done(id, address, width, height);
    }, fail);
});
// clang-format on

}  // namespace

void StartPictureDecode(std::vector<std::uint8_t> bytes,
                        std::function<void(std::optional<Image>)> done) {
  static int lastId = 0;
  const int id = ++lastId;
  Decodes().emplace(id, std::move(done));
  page_picture_decode(id, bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace phom::engine

extern "C" EMSCRIPTEN_KEEPALIVE void phom_picture_done(int id, std::uint8_t* pixels, int width,
                                                       int height) {
  using phom::engine::Image;
  std::optional<Image> image;
  if (pixels != nullptr) {
    image.emplace(width, height);
    image->pixels.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    std::free(pixels);
  }
  auto& decodes = phom::engine::Decodes();
  const auto found = decodes.find(id);
  if (found == decodes.end()) return;
  auto done = std::move(found->second);
  decodes.erase(found);
  done(std::move(image));
}
