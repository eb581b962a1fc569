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
  width_ = static_cast<float>(Characters(message)) * size * kCharWidth;
  Size();
  hand_ = hand != nullptr ? hand->gameObject().ref() : engine::ObjectRef();
  if (hand != nullptr) Place(*hand);
  note->SetActive(true);
  shownAt_ = engine().time().realTime;
  engine().WakeIn(kSeconds);
}

void RefusalToast::Update() {
  if (!showing()) return;
  if (engine().time().realTime - shownAt_ >= kSeconds) {
    note->SetActive(false);
    return;
  }
  // The arrow follows the chosen card, which may rise or move after the note went up.
  if (engine::GameObject* row = hand_.get()) {
    if (const auto* hand = row->GetComponent<ListCardView>()) Place(*hand);
  }
}

void RefusalToast::Size() {
  if (band != nullptr && band->sprite()) {
    engine::Sprite plate = *band->sprite();
    plate.size = {std::max(plateWidth() - kPlateHeight, 0.0f), kPlateHeight};
    band->SetSprite(plate);
  }
  const float reach = plateWidth() / 2 - kPlateHeight / 2;
  if (ends[0] != nullptr) ends[0]->SetLocalPosition({-reach, 0, 0});
  if (ends[1] != nullptr) ends[1]->SetLocalPosition({reach, 0, 0});
}

void RefusalToast::Place(const ListCardView& hand) {
  // The hand's row position is the middle of its resting cards; a raised card's top edge
  // stands a third of a card higher than a resting one's.
  const engine::Vector3 row = hand.gameObject().position();
  const float top = row.y + hand.height * (0.5f + CardView::kRaisedFraction);
  const float y = top + kGap + kPlateHeight / 2;
  const engine::Vector3 at{Aside(row.x, y, hand), y, note->position().z};
  if (at.x != note->position().x || at.y != note->position().y) note->SetPosition(at);
}

float RefusalToast::Aside(float x, float y, const ListCardView& hand) const {
  const engine::GameObject* arrow = hand.guideArrow();
  const auto* look = arrow != nullptr ? arrow->GetComponent<engine::SpriteRenderer>() : nullptr;
  if (look == nullptr || !arrow->activeInHierarchy()) return x;
  const engine::Bounds box = look->bounds();
  const float half = plateWidth() / 2 + kGap;
  const bool level = box.min().y < y + kPlateHeight / 2 && box.max().y > y - kPlateHeight / 2;
  if (!level || box.max().x <= x - half || box.min().x >= x + half) return x;
  const engine::Camera& camera = engine().camera();
  const float middle = camera.position().x;
  const float reach = camera.orthographicSize() * camera.aspect();
  const auto fits = [&](float at) {
    return at - half >= middle - reach && at + half <= middle + reach;
  };
  const float left = box.min().x - half;
  const float right = box.max().x + half;
  if (fits(left) && (!fits(right) || x - left <= right - x)) return left;
  if (fits(right)) return right;
  return x;
}

}  // namespace phom
