/*
 * Turns one SDL event into calls on the engine's Input. ReportInput picks a branch by event type,
 * turns positions into screen points and hands key presses to ReportKey, which splits the back
 * keys from those KeyOf can name. Mouse and fingers go through the same pointer calls and are told
 * apart by id alone. An event that is recognised but dropped still counts as reported, so the
 * caller sees true for it.
 */
#include "engine/sdl/input_events.h"

#include <limits>

#include "engine/sdl/window.h"

namespace phom::engine::sdl {

namespace {

// Finger ids are SDL's; the mouse takes one no finger has.
constexpr Input::PointerId kMouse = std::numeric_limits<Input::PointerId>::min();

Vector2 MousePoint(const Window& window, int x, int y) {
  // The middle of the pixel under the mouse.
  return window.ToScreenPoint(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
}

// Finger positions are fractions of the window.
Vector2 FingerPoint(const Window& window, const SDL_TouchFingerEvent& finger) {
  // SDL measures y down from the top, screen points go up from the bottom: a finger at (0.5, 0.25)
  // in an 800 by 600 pixel window gives (400, 450).
  return {finger.x * static_cast<float>(window.pixelWidth()),
          (1 - finger.y) * static_cast<float>(window.pixelHeight())};
}

void ReportKey(const SDL_KeyboardEvent& key, Input& input) {
  const SDL_Keycode code = key.keysym.sym;
  if (code == SDLK_ESCAPE || code == SDLK_AC_BACK) {
    // Held down, the back key goes back once.
    if (key.repeat == 0) input.PressBack();
  } else if (const std::optional<Key> known = KeyOf(code)) {
    // Unlike the back key, a held key is passed on at each repeat, flagged as one.
    input.PressKey(*known, key.repeat != 0);
  }
}

}  // namespace

std::optional<Key> KeyOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_PAGEUP:
      return Key::kPageUp;
    case SDLK_PAGEDOWN:
      return Key::kPageDown;
    case SDLK_HOME:
      return Key::kHome;
    case SDLK_END:
      return Key::kEnd;
    case SDLK_UP:
      return Key::kUp;
    case SDLK_DOWN:
      return Key::kDown;
    case SDLK_LEFT:
      return Key::kLeft;
    case SDLK_RIGHT:
      return Key::kRight;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::kEnter;
    case SDLK_SPACE:
      return Key::kSpace;
    case SDLK_TAB:
      return Key::kTab;
    case SDLK_BACKSPACE:
      return Key::kBackspace;
    case SDLK_F1:
      return Key::kF1;
    // The range is checked before the cast because keys without a character have a high bit set:
    // F2 is 0x4000003B and would be cut down to ';'.
    default:
      // SDL's keycodes of digits and letters are their (lower-case) characters.
      return key > 0 && key < 128 ? KeyOfCharacter(static_cast<char>(key)) : std::nullopt;
  }
}

bool ReportInput(const SDL_Event& event, const Window& window, Input& input) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
      input.SetPointer(MousePoint(window, event.motion.x, event.motion.y));
      // Sent whether or not the button is down; no button state is kept here.
      input.PointerMove(kMouse, MousePoint(window, event.motion.x, event.motion.y));
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const SDL_MouseButtonEvent& button = event.button;
      // Releases are filtered like presses, so another button cannot end a left-button drag.
      if (button.button != SDL_BUTTON_LEFT || button.which == SDL_TOUCH_MOUSEID) return true;
      const Vector2 point = MousePoint(window, button.x, button.y);
      input.SetPointer(point);
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        input.PointerDown(kMouse, point);
      } else {
        input.PointerUp(kMouse, point);
      }
      return true;
    }
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return true;
      // With reversed scrolling SDL negates the amounts; this undoes it, so a flipped 1.5 scrolls
      // by -1.5.
      const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      input.Scroll(event.wheel.preciseY * flip);
      return true;
    }
    case SDL_FINGERDOWN:
      input.PointerDown(event.tfinger.fingerId, FingerPoint(window, event.tfinger));
      return true;
    case SDL_FINGERMOTION:
      input.PointerMove(event.tfinger.fingerId, FingerPoint(window, event.tfinger));
      return true;
    case SDL_FINGERUP:
      input.PointerUp(event.tfinger.fingerId, FingerPoint(window, event.tfinger));
      return true;
    case SDL_KEYDOWN:
      ReportKey(event.key, input);
      return true;
    case SDL_WINDOWEVENT:
      if (event.window.event != SDL_WINDOWEVENT_LEAVE) return false;
      // Clears only the hover position; no pointer is released here.
      input.SetPointer(std::nullopt);
      return true;
    default:
      return false;
  }
}

}  // namespace phom::engine::sdl
