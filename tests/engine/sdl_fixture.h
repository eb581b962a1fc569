// A software-rendered window on SDL's dummy video driver, with an engine whose camera sees
// 10 x 7.5 world units on 400 x 300 pixels (40 pixels a unit, the origin at the centre), and
// solid-colour pictures to draw with.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

#include "engine/engine.h"
#include "engine/headless/headless_platform.h"
#include "engine/sdl/window.h"
#include "engine/sdl/window_loop.h"

namespace phom::engine {

inline void PrintTo(const Rgba& c, std::ostream* os) {
  *os << "rgba(" << int{c.r} << "," << int{c.g} << "," << int{c.b} << "," << int{c.a} << ")";
}

}  // namespace phom::engine

namespace phom::engine::testing {

inline void UseDummyDrivers() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

inline Image Solid(int width, int height, Rgba color) {
  Image image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.Set(x, y, color);
  }
  return image;
}

inline constexpr Rgba kRed{255, 0, 0, 255};
inline constexpr Rgba kBlue{0, 0, 255, 255};
inline constexpr Rgba kWhitePixel{255, 255, 255, 255};

class SdlWindowTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 400;
  static constexpr int kHeight = 300;
  static constexpr float kPixelsPerUnit = 40;

  void SetUp() override {
    UseDummyDrivers();
    std::string error;
    window = sdl::Window::Open(
        {.width = kWidth, .height = kHeight, .software = true, .clearColor = {0, 0, 0, 1}}, error);
    ASSERT_NE(window, nullptr) << error;
    window->FitCamera(engine.camera());
    engine.camera().SetOrthographicSize(kHeight / kPixelsPerUnit / 2);
    engine.camera().SetPosition({0, 0, -10});
    engine.images().Add("red", Solid(40, 40, kRed));
    engine.images().Add("blue", Solid(40, 40, kBlue));
    engine.images().Add("white", Solid(40, 40, kWhitePixel));
  }

  // A sprite of one world unit square (40 x 40 pixels) at a world point.
  SpriteRenderer& Square(const std::string& picture, Vector3 at, int order = 0) {
    GameObject& object = engine.scene().Create(picture);
    object.SetPosition(at);
    auto& renderer = object.AddComponent<SpriteRenderer>(Sprite{picture, {1, 1}});
    renderer.SetSortingOrder(order);
    return renderer;
  }

  // One frame stepped, painted and read back.
  Image Frame() {
    Image frame;
    sdl::RunWindow(*window, engine,
                   {.fixedStep = 1.0 / 60, .maxFrames = 1, .afterDraw = [&](sdl::Window& w) {
                      frame = w.ReadPixels();
                    }});
    return frame;
  }

  // The pixel at a world point, y up: what the camera shows there.
  static Rgba At(const Image& frame, float worldX, float worldY) {
    const int x = static_cast<int>(kWidth / 2 + worldX * kPixelsPerUnit);
    const int y = static_cast<int>(kHeight / 2 - worldY * kPixelsPerUnit);
    return frame.At(x, y);
  }

  HeadlessPlatform platform;
  Engine engine{platform};
  std::unique_ptr<sdl::Window> window;
};

}  // namespace phom::engine::testing
