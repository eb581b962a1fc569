#include "presentation/refusal_toast.h"

#include <algorithm>

#include "engine/engine.h"
#include "presentation/card_view.h"
#include "presentation/list_card_view.h"

namespace phom {

namespace {

// The mean advance of a character of the table's bold face, in ems: Vietnamese letters carry
// their marks above and below, not beside, so they are as wide as the plain ones.
constexpr float kCharWidth = 0.66f;

int Characters(const std::string& text) {
  int count = 0;
  for (const char byte : text) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

}  // namespace

void RefusalToast::Show(const std::string& message, const ListCardView* hand) {
  if (note == nullptr) return;
  if (words != nullptr) words->SetText(message);
  const float size = words != nullptr ? words->fontSize() : 0;
  Place(static_cast<float>(Characters(message)) * size * kCharWidth, hand);
  note->SetActive(true);
  shownAt_ = engine().time().realTime;
  engine().WakeIn(kSeconds);
}

void RefusalToast::Update() {
  if (showing() && engine().time().realTime - shownAt_ >= kSeconds) note->SetActive(false);
}

void RefusalToast::Place(float width, const ListCardView* hand) {
  if (hand != nullptr) {
    // The hand's row position is the middle of its resting cards; a raised card's top edge
    // stands a third of a card higher than a resting one's.
    const engine::Vector3 row = hand->gameObject().position();
    const float top = row.y + hand->height * (0.5f + CardView::kRaisedFraction);
    note->SetPosition({row.x, top + kGap + kPlateHeight / 2, note->position().z});
  }
  if (band != nullptr && band->sprite()) {
    engine::Sprite plate = *band->sprite();
    plate.size = {std::max(width + 2 * kPadding - kPlateHeight, 0.0f), kPlateHeight};
    band->SetSprite(plate);
  }
  const float reach = width / 2 + kPadding - kPlateHeight / 2;
  if (ends[0] != nullptr) ends[0]->SetLocalPosition({-reach, 0, 0});
  if (ends[1] != nullptr) ends[1]->SetLocalPosition({reach, 0, 0});
}

}  // namespace phom
