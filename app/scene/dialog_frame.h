// A dialog's frame in the middle of the view, as every dialog of the game has it: the panel
// picture with its lighter title band, the title in gold, a touch area that takes the taps
// missing its buttons, registered with the UI navigation under its name, and scaled down on a
// view too small for it (FitToView). A dialog that reshapes with the table gets the frame of one
// shape (`only`) and takes the other's through ReshapeDialog.
#pragma once

#include <optional>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui_navigation.h"
#include "engine/vector.h"
#include "scene/ui_art.h"

namespace phom::scene {

inline constexpr float kDialogTitleBand = 1.05f;
// A dialog keeps at least this much of the view round it.
inline constexpr float kDialogMargin = 0.3f;

engine::GameObject& MakeDialog(engine::Scene& scene, UiArt& art, engine::UINavigation& navigation,
                               const char* name, engine::Vector2 size, const char* title, int order,
                               std::optional<TableShape> only = std::nullopt);
// The dialog at another size: its picture (a Panel picture of that size), the view fitting, and
// its title and close button ("Title", "Close") at their places on the new frame.
void ReshapeDialog(engine::GameObject& frame, const engine::Sprite& picture, engine::Vector2 size);
// Where a dialog's close button sits on a frame of this size.
engine::Vector3 ClosePlace(engine::Vector2 size);

// Scales its object down, never up, so that a dialog of `size` keeps `margin` world units from
// each edge of a view smaller than it (a narrow or a short window).
class FitToView : public engine::Component {
 public:
  FitToView(engine::Vector2 size, float margin) : size_(size), margin_(margin) {}
  // The dialog was laid out again at another size.
  void SetSize(engine::Vector2 size) {
    size_ = size;
    LateUpdate();
  }

 protected:
  void Start() override { LateUpdate(); }
  void LateUpdate() override;

 private:
  engine::Vector2 size_;
  float margin_;
};

}  // namespace phom::scene
