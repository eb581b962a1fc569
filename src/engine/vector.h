// Small value types of the scene: points and sizes (Vector2, Vector3) and colours.
//
// Conventions: world units, y up, z away from the camera (smaller z is nearer the viewer);
// angles are Euler degrees; colour channels and alpha are floats in [0, 1].
#pragma once

#include <cmath>

namespace phom::engine {

struct Vector2 {
  float x = 0;
  float y = 0;

  friend bool operator==(const Vector2&, const Vector2&) = default;
};

struct Vector3 {
  float x = 0;
  float y = 0;
  float z = 0;

  friend bool operator==(const Vector3&, const Vector3&) = default;
  friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vector3 operator*(Vector3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
};

// Straight-line interpolation; t = 0 gives a, t = 1 gives b exactly.
inline Vector3 Lerp(Vector3 a, Vector3 b, float t) { return t >= 1 ? b : a + (b - a) * t; }

inline float Distance(Vector3 a, Vector3 b) {
  Vector3 d = a - b;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color kWhite{1, 1, 1, 1};

}  // namespace phom::engine
