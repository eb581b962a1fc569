// The page's input as engine input (engine/input.h): the mouse's left button and each finger
// press, move and release (taps and drags), the mouse's position hovers (none once it leaves the
// canvas), the wheel scrolls, Escape and the browser's back gesture press the back key, and the
// other keys the engine knows (engine/keys.h) are key presses. The first press or key also
// starts the page's audio, as browsers allow only then.
//
// Conventions: points become the camera's screen pixels (the canvas's pixels, y up). A finger's
// events are taken with their default action prevented, so the browser makes no mouse events of
// them, scrolls nothing and zooms nothing; a finger presses once and never hovers. The back
// gesture is caught by keeping one entry of our own on the history: going back pops it, and it is
// pushed again.
#pragma once

#include "engine/input.h"

namespace phom::engine::web {

class PageInput {
 public:
  // Listens on the canvas (by its CSS selector) and the window until the object goes.
  PageInput(Input& input, const char* canvas);
  PageInput(const PageInput&) = delete;
  PageInput& operator=(const PageInput&) = delete;
  ~PageInput();

  // Canvas pixels per CSS pixel (the device pixel ratio the canvas is sized with).
  void SetPixelsPerCssPixel(float scale) { scale_ = scale; }
  // The canvas's height in pixels, for flipping y.
  void SetCanvasHeight(int pixels) { height_ = pixels; }

  Input& input() { return input_; }
  Vector2 ToScreen(double cssX, double cssY) const;
  void StartAudio();
  void Back() { input_.PressBack(); }

 private:
  Input& input_;
  const char* canvas_;
  float scale_ = 1;
  int height_ = 0;
};

}  // namespace phom::engine::web
