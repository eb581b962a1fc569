// Helpers for the art tests: a text rasteriser that records what it is asked for and answers
// with solid blocks, and pixel predicates for the suit colours.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/image.h"
#include "engine/text_raster.h"

namespace phom::art::testing {

class RecordingText : public engine::TextRasterizer {
 public:
  struct Request {
    std::string text;
    int em;
    bool bold;
  };
  std::vector<Request> requests;

  // A block 0.6 em wide per byte and one em high, fully covered.
  engine::Image Render(std::string_view utf8, int emPixels, bool bold) override {
    requests.push_back({std::string(utf8), emPixels, bold});
    engine::Image block(std::max(1, emPixels * 6 * static_cast<int>(utf8.size()) / 10), emPixels);
    for (int y = 0; y < block.height; ++y) {
      for (int x = 0; x < block.width; ++x) block.Set(x, y, {255, 255, 255, 255});
    }
    return block;
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const Request& r : requests) out.push_back(r.text);
    return out;
  }
};

inline bool IsRedInk(engine::Rgba c) { return c.a > 200 && c.r > 150 && c.g < 90 && c.b < 90; }
// Near black and near grey: the dark green felt is neither.
inline bool IsBlackInk(engine::Rgba c) {
  return c.a > 200 && c.r < 70 && c.g < 70 && c.b < 70 && std::abs(c.r - c.g) < 20 &&
         std::abs(c.g - c.b) < 20;
}

inline int CountPixels(const engine::Image& image, bool (*test)(engine::Rgba), int x0 = 0,
                       int y0 = 0, int x1 = -1, int y1 = -1) {
  if (x1 < 0) x1 = image.width;
  if (y1 < 0) y1 = image.height;
  int count = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) count += test(image.At(x, y)) ? 1 : 0;
  }
  return count;
}

}  // namespace phom::art::testing
