#include "presentation/refusal_toast.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/engine.h"
#include "presentation/card_view.h"
#include "presentation/list_card_view.h"
#include "presentation/player_view.h"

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

std::vector<engine::Bounds> RefusalToast::Marks(float y, const ListCardView& hand) const {
  std::vector<engine::Bounds> marks;
  const auto keep = [&](const engine::SpriteRenderer* look) {
    if (look == nullptr || !look->gameObject().activeInHierarchy()) return;
    const engine::Bounds box = look->bounds();
    if (box.min().y < y + kPlateHeight / 2 && box.max().y > y - kPlateHeight / 2) {
      marks.push_back(box);
    }
  };
  if (const engine::GameObject* arrow = hand.guideArrow()) {
    keep(arrow->GetComponent<engine::SpriteRenderer>());
  }
  const engine::GameObject* seat = hand.gameObject().parent();
  const auto* view = seat != nullptr ? seat->GetComponent<PlayerView>() : nullptr;
  if (view == nullptr) return marks;
  for (const ListCardView* row :
       {view->listOut, view->listEat, view->listPhom[0], view->listPhom[1], view->listPhom[2]}) {
    if (row == nullptr) continue;
    for (const CardView* card : row->listCardViews) keep(card->renderer());
  }
  return marks;
}

float RefusalToast::Aside(float x, float y, const ListCardView& hand) const {
  const std::vector<engine::Bounds> marks = Marks(y, hand);
  const float half = plateWidth() / 2 + kGap;
  // A place beside a mark is computed from its edge: the sum may come back a hair inside it.
  constexpr float kSlack = 1e-4f;
  const auto clear = [&](float at) {
    return std::all_of(marks.begin(), marks.end(), [&](const engine::Bounds& box) {
      return box.max().x <= at - half + kSlack || box.min().x >= at + half - kSlack;
    });
  };
  if (clear(x)) return x;
  const engine::Camera& camera = engine().camera();
  const float middle = camera.position().x;
  const float reach = camera.orthographicSize() * camera.aspect();
  const auto fits = [&](float at) {
    return at - half >= middle - reach && at + half <= middle + reach;
  };
  // The nearest clear place lies against the side of one of the marks.
  std::optional<float> best;
  for (const engine::Bounds& box : marks) {
    for (const float at : {box.min().x - half, box.max().x + half}) {
      if (fits(at) && clear(at) && (!best || std::abs(at - x) < std::abs(*best - x))) best = at;
    }
  }
  return best.value_or(x);
}

}  // namespace phom
