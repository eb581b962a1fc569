/*
 * Converts between screen pixels and world points by one pair of formulas run in opposite
 * directions, so a change to one conversion must be mirrored in the other.
 */
#include "engine/camera.h"

#include <algorithm>

namespace phom::engine {

void Camera::SetScreenSize(int width, int height) {
  // A minimised window reports 0; one pixel keeps the conversions finite.
  screenWidth_ = std::max(width, 1);
  screenHeight_ = std::max(height, 1);
}

Vector3 Camera::ScreenToWorld(Vector3 screen) const {
  const float height = 2 * orthographicSize_;
  // With size 5 on a 1920 by 1080 screen the view is 10 high and about 17.78 wide, so pixel x 1920
  // lies about 8.89 right of the camera.
  const float width = height * aspect();
  return {position_.x + (screen.x / static_cast<float>(screenWidth_) - 0.5f) * width,
          position_.y + (screen.y / static_cast<float>(screenHeight_) - 0.5f) * height,
          position_.z + screen.z};
}

Vector3 Camera::WorldToScreen(Vector3 world) const {
  const float height = 2 * orthographicSize_;
  const float width = height * aspect();
  return {((world.x - position_.x) / width + 0.5f) * static_cast<float>(screenWidth_),
          ((world.y - position_.y) / height + 0.5f) * static_cast<float>(screenHeight_),
          world.z - position_.z};
}

}  // namespace phom::engine
