/*
 * Turns the browser's mouse, touch, wheel, key and history events into calls on the engine's
 * Input. The constructor registers the callbacks below; they carry no user data, so they find the
 * live PageInput through one file-wide pointer, which allows a single instance at a time. Pointer
 * positions pass through ToScreen first, which relies on the scale and canvas height the owner has
 * set. A callback's result tells Emscripten whether to prevent the browser's default action.
 */
#include "engine/web/page_input.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <limits>
#include <optional>
#include <string_view>

#include "engine/keys.h"

namespace phom::engine::web {

namespace {

// Finger ids are the browser"s touch identifiers; the mouse takes one no finger has.
constexpr Input::PointerId kMouse = std::numeric_limits<Input::PointerId>::min();

PageInput* page = nullptr;

// clang-format off
EM_JS(void, page_input_start_audio, (), {
  const Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return;
  if (!Module.phomAudio) Module.phomAudio = new Context();
  if (Module.phomAudio.state !== "running") Module.phomAudio.resume();
});
// clang-format on

// clang-format off
EM_JS(void, page_input_watch_history, (), {
  // One entry of our own: the back gesture pops it, and it comes back for the next one.
  history.pushState({phom : true}, "");
  Module.phomOnPopState = () => {
    history.pushState({phom : true}, "");
    _phom_page_back();
  };
  window.addEventListener("popstate", Module.phomOnPopState);
});
// clang-format on

// clang-format off
EM_JS(void, page_input_unwatch_history, (), {
  if (Module.phomOnPopState) window.removeEventListener("popstate", Module.phomOnPopState);
});
// clang-format on

std::optional<Key> KeyOf(std::string_view key) {
  // Names as the browser's KeyboardEvent.key spells them. Space is listed as the one-character
  // string it arrives as, so it matches here before the single-character fallback below.
  static constexpr std::pair<std::string_view, Key> kNamed[] = {
      {"PageUp", Key::kPageUp},  {"PageDown", Key::kPageDown}, {"Home", Key::kHome},
      {"End", Key::kEnd},        {"ArrowUp", Key::kUp},        {"ArrowDown", Key::kDown},
      {"ArrowLeft", Key::kLeft}, {"ArrowRight", Key::kRight},  {"Enter", Key::kEnter},
      {" ", Key::kSpace},        {"Tab", Key::kTab},           {"Backspace", Key::kBackspace},
      {"F1", Key::kF1},
  };
  for (const auto& [name, known] : kNamed) {
    if (key == name) return known;
  }
  // The size counts UTF-8 bytes: "a" goes on to KeyOfCharacter, while "é" (two bytes) and "F5"
  // give nullopt.
  return key.size() == 1 ? KeyOfCharacter(key[0]) : std::nullopt;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void*) {
  const Vector2 point = page->ToScreen(event->targetX, event->targetY);
  Input& input = page->input();
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      // Comes before the button test, so a right or middle press also starts the audio though it
      // never reaches the input.
      page->StartAudio();
      if (event->button != 0) return EM_FALSE;
      input.SetPointer(point);
      input.PointerDown(kMouse, point);
      return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEUP:
      if (event->button != 0) return EM_FALSE;
      input.SetPointer(point);
      input.PointerUp(kMouse, point);
      return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
      input.SetPointer(point);
      input.PointerMove(kMouse, point);
      return EM_FALSE;
    case EMSCRIPTEN_EVENT_MOUSELEAVE:
      // No position at all, rather than the last one, so nothing stays hovered after the mouse has
      // left.
      input.SetPointer(std::nullopt);
      return EM_FALSE;
    default:
      return EM_FALSE;
  }
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void*) {
  if (type == EMSCRIPTEN_EVENT_TOUCHSTART) page->StartAudio();
  Input& input = page->input();
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& touch = event->touches[i];
    // The list holds every finger still on the screen, not just those this event is about; without
    // the test, a second finger landing would press the first one again.
    if (!touch.isChanged) continue;
    const Vector2 point = page->ToScreen(touch.targetX, touch.targetY);
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
      input.PointerDown(touch.identifier, point);
    } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
      input.PointerMove(touch.identifier, point);
    } else {
      // Reached by touchend and touchcancel alike, so a touch the browser takes away doesn't leave
      // its finger held down.
      input.PointerUp(touch.identifier, point);
    }
  }
  return EM_TRUE;
}

EM_BOOL OnWheel(int, const EmscriptenWheelEvent* event, void*) {
  // A notch is about 100 pixels of a line-based wheel; pixels down scroll the content up.
  const double lines = event->deltaMode == DOM_DELTA_PIXEL  ? event->deltaY / 100
                       : event->deltaMode == DOM_DELTA_LINE ? event->deltaY / 3
                                                            : event->deltaY;
  // One notch down, 100 in pixel mode or 3 in line mode, becomes Scroll(-1).
  page->input().Scroll(static_cast<float>(-lines));
  return EM_TRUE;
}

EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* event, void*) {
  // A key with Ctrl, Alt or Meta is the browser"s (reload, a new tab, ...).
  if (event->ctrlKey || event->altKey || event->metaKey) return EM_FALSE;
  page->StartAudio();
  const std::string_view key(event->key);
  if (key == "Escape") {
    // Held down, the back key goes back once.
    if (!event->repeat) page->Back();
    // Repeats are consumed too, although only the first press goes back.
    return EM_TRUE;
  }
  const std::optional<Key> known = KeyOf(key);
  // An unknown key keeps its browser action, so F5 still reloads the page.
  if (!known) return EM_FALSE;
  page->input().PressKey(*known, event->repeat != 0);
  return EM_TRUE;
}

}  // namespace

// Called from the popstate handler in JavaScript, hence the C name and the keepalive. Unlike the
// other callbacks it checks for a missing page.
extern "C" EMSCRIPTEN_KEEPALIVE void phom_page_back() {
  if (page != nullptr) page->Back();
}

PageInput::PageInput(Input& input, const char* canvas) : input_(input), canvas_(canvas) {
  page = this;
  emscripten_set_mousedown_callback(canvas_, nullptr, EM_FALSE, OnMouse);
  // Released outside the canvas, a press still ends.
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnMouse);
  emscripten_set_mousemove_callback(canvas_, nullptr, EM_FALSE, OnMouse);
  emscripten_set_mouseleave_callback(canvas_, nullptr, EM_FALSE, OnMouse);
  emscripten_set_touchstart_callback(canvas_, nullptr, EM_FALSE, OnTouch);
  emscripten_set_touchmove_callback(canvas_, nullptr, EM_FALSE, OnTouch);
  emscripten_set_touchend_callback(canvas_, nullptr, EM_FALSE, OnTouch);
  emscripten_set_touchcancel_callback(canvas_, nullptr, EM_FALSE, OnTouch);
  emscripten_set_wheel_callback(canvas_, nullptr, EM_FALSE, OnWheel);
  // Listening on the window lets keys arrive without the canvas having focus.
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnKey);
  page_input_watch_history();
}

PageInput::~PageInput() {
  // Removes every listener registered through Emscripten's HTML5 API in this module, not just this
  // object's. It must precede clearing the pointer, which the callbacks dereference unchecked.
  emscripten_html5_remove_all_event_listeners();
  page_input_unwatch_history();
  page = nullptr;
}

// With a scale of 2 and a height of 1200, the CSS point (100, 50) becomes (200, 1100): scaled
// first, then flipped, as the height is already in canvas pixels.
Vector2 PageInput::ToScreen(double cssX, double cssY) const {
  const float x = static_cast<float>(cssX) * scale_;
  const float y = static_cast<float>(cssY) * scale_;
  return {x, static_cast<float>(height_) - y};
}

// Cheap to repeat on each press: the audio context is created once and afterwards only resumed
// when it isn't running.
void PageInput::StartAudio() { page_input_start_audio(); }

}  // namespace phom::engine::web
