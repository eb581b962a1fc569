/*
 * Small helpers for the table's views: finding the card behind a shown face, pulsing a sprite, and
 * detaching or destroying an object's children. They keep no state between calls; the pulse holds
 * its own inside its routine.
 */
#include "presentation/view_utilities.h"

#include "engine/scene.h"
#include "engine/sprite.h"
#include "presentation/card_view.h"
#include "presentation/game_setting.h"

namespace phom::Utilities {

// The match is by position: face i of the setting stands for card i of the board, so both lists
// must keep the same order.
CardModel* GetCardModelByCardView(const CardView& view, const BoardModel& board) {
  const GameSetting* setting = view.setting();
  const engine::SpriteRenderer* renderer = view.renderer();
  if (setting == nullptr || renderer == nullptr || !renderer->sprite()) return nullptr;
  for (std::size_t i = 0; i < setting->imgCards.size(); ++i) {
    if (*renderer->sprite() == setting->imgCards[i]) return board.listCard[i];
  }
  return nullptr;
}

engine::Routine Blink(engine::ObjectRef object) {
  float step = 0.03f;
  for (;;) {
    // Looked up again each frame, since the object may be destroyed while the routine waits.
    engine::GameObject* target = object.get();
    if (target == nullptr) co_return;
    auto* renderer = target->GetComponent<engine::SpriteRenderer>();
    if (renderer == nullptr) co_return;
    engine::Color color = renderer->color();
    color.a -= step;
    // The turn takes effect from the next frame: this frame still steps the old way.
    if (color.a <= 0.2f || color.a >= 1.0f) step = -step;
    renderer->SetColor(color);
    co_await engine::NextFrame();
  }
}

// Detaching shortens the child list, so counting down keeps the indices still to be visited valid.
void UnChild(engine::GameObject& object) {
  for (int i = object.childCount() - 1; i >= 0; --i) object.child(i)->SetParent(nullptr, true);
}

void DeleteChild(engine::GameObject& object) {
  for (int i = object.childCount() - 1; i >= 0; --i) object.scene().Destroy(*object.child(i));
}

}  // namespace phom::Utilities
