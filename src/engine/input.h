// Taps, drags, the pointer, the wheel, keys and the back key, as the platform reports them
// between frames.
//
// Everything reported between two frames is delivered at the next frame, before the Update
// calls, and what a frame was given holds for exactly that frame:
//   - A tap goes to the front-most object under the point that is active and has an enabled
//     TouchArea, and every running component of that object gets OnTap. Front-most means the
//     highest sortingOrder of the object's SpriteRenderer (0 without one), then the nearest to
//     the camera (smaller world z), then the object created last.
//   - A press (the mouse's primary button, or a finger) released before it strayed more than
//     kTapSlopPoints from where it went down is, from its release, a tap at the point where it
//     went down, so a hand that shakes a little still taps what it pressed. One that strays farther
//     is a drag and taps nothing: drag() describes it from the frame after it first strayed that
//     far until the frame after its release, the last one marked `ended`. Each finger is a press of
//     its own; drag() follows the first press that became a drag, while it lasts.
//   - The pointer is where the mouse is over the window, for a hover look; there is none once
//     the mouse has left the window, nor on a touch-only device (a finger does not hover).
//     hovered() is the object a tap at the pointer would go to, found after the frame's taps.
//   - wheel() is the scrolling reported since the frame before, in notches of a mouse wheel
//     (fractions from a touchpad); positive is away from the user, towards a page's top.
//   - keyPresses() are the keys pressed since the frame before, in order, repeats of a key held
//     down included and marked; keyDown() tells a fresh press of one key.
//   - The back key (Escape, a phone's back button) is a flag, true during the one frame after
//     it went down.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/keys.h"
#include "engine/sprite.h"
#include "engine/vector.h"

namespace phom::engine {

class Scene;

class Input {
 public:
  // Tells the presses apart: the mouse's, each finger's.
  using PointerId = std::int64_t;
  // How far a press may stray and still be a tap, in the window's points.
  static constexpr float kTapSlopPoints = 6;

  struct Drag {
    Vector2 start;     // where the press went down, in screen pixels
    Vector2 position;  // where it is now
    Vector2 delta;     // how far it moved since the frame before (from the start in the first)
    bool ended = false;

    friend bool operator==(const Drag&, const Drag&) = default;
  };

  // Platform side, between frames; points are screen pixels.
  void Tap(Vector2 screenPoint) {
    pendingTaps_.push_back(screenPoint);
    reported_ = true;
  }
  void PressBack() { backPending_ = reported_ = true; }
  void PointerDown(PointerId id, Vector2 screenPoint);
  void PointerMove(PointerId id, Vector2 screenPoint);
  void PointerUp(PointerId id, Vector2 screenPoint);
  // Where the mouse is; nothing once it has left the window.
  void SetPointer(std::optional<Vector2> screenPoint) {
    pendingPointer_ = screenPoint;
    reported_ = true;
  }
  void Scroll(float notches) {
    pendingWheel_ += notches;
    reported_ = true;
  }
  void PressKey(Key key, bool repeat = false) {
    pendingKeys_.push_back({key, repeat});
    reported_ = true;
  }
  // Screen pixels per window point (more than 1 on a high-density display), for the tap slop.
  void SetPixelsPerPoint(float pixels) { pixelsPerPoint_ = pixels > 0 ? pixels : 1; }

  // Game side, during a frame.
  bool backKeyDown() const { return backDown_; }
  const std::optional<Vector2>& pointer() const { return pointer_; }
  GameObject* hovered() const { return hovered_.get(); }
  const std::optional<Drag>& drag() const { return drag_; }
  float wheel() const { return wheel_; }
  const std::vector<KeyPress>& keyPresses() const { return keys_; }
  bool keyDown(Key key) const;
  // With multi-touch off, only the first tap reported between two frames is delivered: a
  // second finger landing with the first does not press a second control.
  void SetMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }
  bool multiTouchEnabled() const { return multiTouch_; }

  // Engine side: starts a frame, handing over the taps reported since the previous one.
  std::vector<Vector2> BeginFrame();
  // Something was reported since the last frame that the next frame would see: a tap, a key,
  // the back key, the wheel, the pointer moved or left, a drag moved or ended.
  bool HasPending() const;
  void SetHovered(GameObject* object) {
    hovered_ = object != nullptr ? object->ref() : ObjectRef();
  }

 private:
  struct Press {
    PointerId id;
    Vector2 start;
    Vector2 at;
    Vector2 delivered;  // where the last frame's drag() left it
    bool strayed = false;
  };
  std::vector<Press>::iterator FindPress(PointerId id);

  // Something was reported since the last frame began, or that frame left a drag's move for the
  // next: only then can anything be pending, and most frames are given nothing.
  bool reported_ = false;
  // The frame that began last was handed something, which the next one clears.
  bool handedOver_ = false;
  std::vector<Vector2> pendingTaps_;
  bool backPending_ = false;
  bool backDown_ = false;
  bool multiTouch_ = true;
  std::vector<Press> presses_;
  std::optional<PointerId> dragger_;
  std::optional<Drag> endedDrag_;
  std::optional<Drag> drag_;
  std::optional<Vector2> pendingPointer_;
  std::optional<Vector2> pointer_;
  ObjectRef hovered_;
  float pendingWheel_ = 0;
  float wheel_ = 0;
  std::vector<KeyPress> pendingKeys_;
  std::vector<KeyPress> keys_;
  float pixelsPerPoint_ = 1;
};

// Makes its object tappable. Without a size the area is the bounds of the object's
// SpriteRenderer; with one it is a box of that size (world units at scale 1) on the object.
class TouchArea : public Component {
 public:
  TouchArea() = default;
  explicit TouchArea(Vector2 size) : size_(size) {}

  Bounds bounds() const;

 protected:
  void Awake() override;

 private:
  friend GameObject* FrontmostAt(const Scene& scene, Vector2 worldPoint);
  // The object's SpriteRenderer, or nullptr. Kept once found: components are never taken away,
  // and one added later comes after the first.
  const SpriteRenderer* Renderer() const;

  std::optional<Vector2> size_;
  // An object is tapped through its first touch area only, and which one that is is settled when
  // this one is added.
  bool first_ = false;
  mutable const SpriteRenderer* renderer_ = nullptr;
};

// The object a tap at this world point goes to, or nullptr.
GameObject* FrontmostAt(const Scene& scene, Vector2 worldPoint);

}  // namespace phom::engine
