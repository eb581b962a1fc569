// The pictures of the UI layer, drawn by the program like the rest of the art: buttons in a few
// colours, panels, the dark backdrop behind dialogs, on/off toggles, plain rounded boxes (the
// score board, the deck counter, the app slots), rings around what is picked, and small symbols
// for the in-game bar.
//
//   UiArt art;
//   engine::Sprite ok = art.Button(ButtonStyle::kGold, {2.4f, 0.8f});   // while building
//   art.Paint(engine.camera(), engine.images());                        // then, and on resize
//
// Conventions: asking for a picture names it after what it shows and its size ("ui_button_gold_
// 240x80", sizes in hundredths of a world unit) and returns its sprite at once; Paint draws
// every picture asked for at the art's density (art::ArtPixelsPerUnit: the camera's, up to a 4K
// screen), one texel a pixel when drawn at scale 1, so the UI stays crisp. Asking twice for the
// same picture gives the same sprite. Labels are not part of the pictures: they are text labels
// over them. A picture asked for with a table shape is seen only on a screen of that shape (one
// of a dialog's two frames): Paint paints it only for that shape and drops it for the other, so
// a wide window never holds the upright frames, the biggest pictures of all.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/camera.h"
#include "engine/image.h"
#include "engine/sprite.h"
#include "engine/vector.h"
#include "scene/game_layout.h"

namespace phom::scene {

enum class ButtonStyle { kGold, kGreen, kRed, kBlue, kDark };
enum class Symbol { kPause, kSettings, kRules, kStatistics, kClose, kUp, kDown };

class UiArt {
 public:
  engine::Sprite Button(ButtonStyle style, engine::Vector2 size);
  // A dialog's frame: dark green with a gold edge and a lighter title band `titleHeight` high.
  engine::Sprite Panel(engine::Vector2 size, float titleHeight,
                       std::optional<TableShape> only = std::nullopt);
  // A rounded box of one colour; `radius` in world units.
  engine::Sprite Box(engine::Vector2 size, engine::Color fill, float radius,
                     engine::Color edge = {0, 0, 0, 0},
                     std::optional<TableShape> only = std::nullopt);
  // A picture that covers the whole view: one colour (the dim behind dialogs, its alpha in the
  // picture so that at rest it is drawn without any tint), or with `vignette` darker towards the
  // edges (the start menu's opaque ground). Made at the view's size, it is copied pixel for
  // pixel on a screen of that shape: the software renderer's fast path.
  engine::Sprite Backdrop(engine::Vector2 viewSize, engine::Color color, bool vignette = false);
  // The edge of a rounded box alone, `line` wide inside the box's bounds: a highlight drawn
  // around something without hiding it.
  engine::Sprite Ring(engine::Vector2 size, engine::Color color, float radius, float line);
  engine::Sprite Toggle(bool on, engine::Vector2 size);
  // A round dark button with a light symbol.
  engine::Sprite SymbolButton(Symbol symbol, float size);

  // Paints the pictures the camera's screen shape shows and removes the others from `images`.
  void Paint(const engine::Camera& camera, engine::Images& images) const;
  int count() const { return static_cast<int>(painters_.size()); }

 private:
  using Painter = std::function<engine::Image(int width, int height)>;
  struct Request {
    engine::Vector2 size;
    Painter paint;
    // The shapes of screen that show it, asked for with a shape or without (every shape).
    bool wide = false;
    bool tall = false;
  };
  engine::Sprite Ask(std::string kind, engine::Vector2 size, Painter paint,
                     std::optional<TableShape> only = std::nullopt);

  std::map<std::string, Request> painters_;
};

}  // namespace phom::scene
