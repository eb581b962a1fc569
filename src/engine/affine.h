// The transform of a scene object as a matrix: a 2D affine map of x and y, with z scaled and
// offset on its own (the table is flat; z only orders what is drawn and tapped).
#pragma once

#include <cmath>

#include "engine/vector.h"

namespace phom::engine {

// x' = a x + c y + tx, y' = b x + d y + ty, z' = sz z + tz.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, sz = 1, tz = 0;

  friend bool operator==(const Affine&, const Affine&) = default;

  Affine operator*(const Affine& o) const {
    return {
        a * o.a + c * o.b,        b * o.a + d * o.b,        a * o.c + c * o.d, b * o.c + d * o.d,
        a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty, sz * o.sz,         sz * o.tz + tz};
  }
  Vector3 Apply(Vector3 p) const {
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, sz * p.z + tz};
  }
  // A zero scale makes the plane map singular; points then keep their offset from the origin.
  Vector3 ApplyInverse(Vector3 p) const {
    const float det = a * d - b * c;
    const float x = p.x - tx, y = p.y - ty, z = p.z - tz;
    if (std::abs(det) < 1e-12f) return {x, y, z};
    return {(d * x - c * y) / det, (a * y - b * x) / det, sz == 0 ? z : z / sz};
  }
  // An upright map skips hypot, which gives the same there: |x| for hypot(x, 0).
  Vector3 Scale() const {
    return {b == 0 ? std::abs(a) : std::hypot(a, b), c == 0 ? std::abs(d) : std::hypot(c, d), sz};
  }
};

}  // namespace phom::engine
