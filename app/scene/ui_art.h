// The pictures of the UI layer, drawn by the program like the rest of the art: buttons in a few
// colours, panels, the dark backdrop behind dialogs, on/off toggles, plain rounded boxes (the
// score board, the deck counter, the app slots) and small symbols for the in-game bar.
//
//   UiArt art;
//   engine::Sprite ok = art.Button(ButtonStyle::kGold, {2.4f, 0.8f});   // while building
//   art.Paint(engine.camera(), engine.images());                        // then, and on resize
//
// Conventions: asking for a picture names it after what it shows and its size ("ui_button_gold_
// 240x80", sizes in hundredths of a world unit) and returns its sprite at once; Paint draws
// every picture asked for at the camera's density, one texel a pixel when drawn at scale 1, so
// the UI stays crisp at any window size. Asking twice for the same picture gives the same
// sprite. Labels are not part of the pictures: they are text labels over them.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/camera.h"
#include "engine/image.h"
#include "engine/sprite.h"
#include "engine/vector.h"

namespace phom::scene {

enum class ButtonStyle { kGold, kGreen, kRed, kBlue, kDark };
enum class Symbol { kPause, kSettings, kRules, kClose, kUp, kDown };

class UiArt {
 public:
  engine::Sprite Button(ButtonStyle style, engine::Vector2 size);
  // A dialog's frame: dark green with a gold edge and a lighter title band `titleHeight` high.
  engine::Sprite Panel(engine::Vector2 size, float titleHeight);
  // A rounded box of one colour; `radius` in world units.
  engine::Sprite Box(engine::Vector2 size, engine::Color fill, float radius,
                     engine::Color edge = {0, 0, 0, 0});
  // Opaque black; the backdrop's translucency is its sprite colour, so it can fade.
  engine::Sprite Backdrop();
  engine::Sprite Toggle(bool on, engine::Vector2 size);
  // A round dark button with a light symbol.
  engine::Sprite SymbolButton(Symbol symbol, float size);

  void Paint(const engine::Camera& camera, engine::Images& images) const;
  int count() const { return static_cast<int>(painters_.size()); }

 private:
  using Painter = std::function<engine::Image(int width, int height)>;
  struct Request {
    engine::Vector2 size;
    Painter paint;
  };
  engine::Sprite Ask(std::string kind, engine::Vector2 size, Painter paint);

  std::map<std::string, Request> painters_;
};

}  // namespace phom::scene
