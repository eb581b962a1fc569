// The orthographic camera and the screen it fills.
//
// Screen points are pixels with the origin at the bottom-left corner and y up; a screen
// point's z is the distance in front of the camera. The camera sees orthographicSize world units
// above and below its position, and as far left and right as the screen's aspect ratio gives.
#pragma once

#include "engine/vector.h"

namespace phom::engine {

class Camera {
 public:
  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  Vector3 position() const { return position_; }
  void SetPosition(Vector3 position) { position_ = position; }

  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  void SetScreenSize(int width, int height);
  float aspect() const {
    return static_cast<float>(screenWidth_) / static_cast<float>(screenHeight_);
  }

  // Screen pixels per world unit: pictures painted at this density show one texel per pixel.
  float pixelsPerUnit() const {
    return static_cast<float>(screenHeight_) / (2 * orthographicSize_);
  }

  Vector3 ScreenToWorld(Vector3 screen) const;
  Vector3 WorldToScreen(Vector3 world) const;

 private:
  float orthographicSize_ = 5;
  Vector3 position_{0, 0, -10};
  int screenWidth_ = 1920;
  int screenHeight_ = 1080;
};

}  // namespace phom::engine
