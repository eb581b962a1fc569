#include "presentation/card_view.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>

#include "cards/board_model.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/tween.h"
#include "presentation/game_setting.h"
#include "presentation/list_card_view.h"

namespace phom {

namespace {

// The suit's enumeration name, as the card objects of the scene are named ("13_CO").
const char* SuitName(CardModel::CardType type) {
  static constexpr std::array<const char*, CardModel::kSuitCount> kNames{"BICH", "CHUON", "RO",
                                                                         "CO"};
  return kNames[static_cast<std::size_t>(type)];
}

}  // namespace

engine::SpriteRenderer* CardView::renderer() const {
  // Kept once found: a component lasts as long as its object, and so does this view.
  if (renderer_ == nullptr) renderer_ = gameObject().GetComponent<engine::SpriteRenderer>();
  return renderer_;
}

void CardView::Start() {
  isVisible = false;
  canClick = false;
  positionType = PositionType::DOWN;
  *selection_ = false;
  ShowBack();
  can_boc_hoac_an = -1;
}

const GameSetting* CardView::setting() const { return bound_ ? setting_ : GameSetting::Instance; }

void CardView::ShowBack() {
  if (const GameSetting* look = setting()) SetImage(look->typeCard);
}

void CardView::SetImage(const engine::Sprite& sprite) {
  if (engine::SpriteRenderer* sprite_renderer = renderer()) sprite_renderer->SetSprite(sprite);
}

void CardView::SetName(const CardModel& card) {
  if (destroyed()) return;
  // Written out in place and compared first: a view bound to the same card keeps its name.
  std::array<char, 32> text{};
  char* end = std::to_chars(text.data(), text.data() + 16, card.number).ptr;
  *end++ = '_';
  for (const char* suit = SuitName(card.type); *suit != '\0'; ++suit) *end++ = *suit;
  const std::string_view written(text.data(), static_cast<std::size_t>(end - text.data()));
  if (gameObject().name() != written) gameObject().SetName(std::string(written));
}

void CardView::SetParent(ListCardView& row) {
  parent = &row;
  gameObject().SetParent(&row.gameObject(), true);
}

void CardView::SetVisible(bool show, const CardModel& card) {
  if (destroyed() || isVisible == show) return;
  if (show) {
    if (const GameSetting* look = setting()) {
      SetImage(look->imgCards[BoardModel::BoardIndex(card.number, card.Suit())]);
    }
  } else {
    ShowBack();
  }
  isVisible = show;
}

void CardView::SetFlip(const CardModel& card, int /*index*/) { SetVisible(true, card); }

double CardView::moveSeconds() const {
  const GameSetting* look = setting();
  return kMoveSeconds * PaceFactor(look != nullptr ? look->pace : Pace::kMedium);
}

void CardView::TweenScale(float scale) {
  engine().tweens().Scale(gameObject(), scale, moveSeconds());
}

void CardView::SetPosition(float x, float y, float z) {
  engine().tweens().Move(gameObject(), {x, y, z}, moveSeconds());
}

void CardView::ChooseCard(bool is_choose) {
  if (cbChooseCard) cbChooseCard(is_choose, *selection_);
}

void CardView::SetShadow(int level) {
  const GameSetting* look = setting();
  engine::SpriteRenderer* sprite_renderer = renderer();
  if (look == nullptr || sprite_renderer == nullptr || level < 0 ||
      level >= static_cast<int>(look->colorShadow.size())) {
    return;
  }
  sprite_renderer->SetColor(look->colorShadow[static_cast<std::size_t>(level)]);
}

void CardView::Reset() {
  SetShadow(0);
  isVisible = false;
  canClick = false;
  *selection_ = false;
  positionType = PositionType::DOWN;
  ShowBack();
  gameObject().SetLocalScale({0, 0, 0});
  can_boc_hoac_an = -1;
}

void CardView::SetFirstDistribute() {
  engine::GameObject* row_object = gameObject().parent();
  ListCardView* row = row_object != nullptr ? row_object->GetComponent<ListCardView>() : nullptr;
  if (row != nullptr) {
    // Seats 0 and 2 sit across the table and hold their cards in a row; 1 and 3 in a column.
    engine::GameObject* seat = row_object->parent();
    const int seat_index = seat != nullptr ? seat->siblingIndex() : 0;
    if (seat_index == 0 || seat_index == 2) {
      row->SortCenter(0.5f);
    } else {
      row->SortCenterVertical(0.5f);
    }
  }
  // One whole turn about the axis facing the viewer while the card flies to its place.
  engine().tweens().Rotate(gameObject(), {0, 0, 360}, moveSeconds(),
                           engine::RotateMode::kBeyond360);
}

void CardView::setZIndex(int index) {
  engine::SpriteRenderer* sprite_renderer = renderer();
  if (sprite_renderer == nullptr) return;
  int base = 0;
  if (engine::GameObject* row_object = gameObject().parent()) {
    if (const auto* row_renderer = row_object->GetComponent<engine::SpriteRenderer>()) {
      base = row_renderer->sortingOrder();
    }
  }
  sprite_renderer->SetSortingOrder(index + base);
}

void CardView::setZIndex(int index, const engine::GameObject& row_object, int row_order) {
  if (gameObject().parent() != &row_object) {
    setZIndex(index);
    return;
  }
  if (engine::SpriteRenderer* sprite_renderer = renderer()) {
    sprite_renderer->SetSortingOrder(index + row_order);
  }
}

void CardView::TweenLocalY(float y) {
  engine().tweens().MoveLocal(gameObject(), engine::Axis::kY, y, moveSeconds());
}

void CardView::MoveCardUp() {
  // The choose listener keeps only the latest single choice, so the lowered neighbours are not
  // told; this card is lowered with them and its raise, made last, wins.
  if (parent != nullptr) {
    for (CardView* card : parent->listCardViews) {
      card->TweenLocalY(0);
      card->positionType = PositionType::DOWN;
    }
  }
  TweenLocalY(kRaisedY);
  ChooseCard(true);
  positionType = PositionType::UP;
}

void CardView::MoveCardUpOnly() {
  ChooseCard(true);
  TweenLocalY(kRaisedY);
  positionType = PositionType::UP;
}

void CardView::MoveCardDown() {
  TweenLocalY(0);
  ChooseCard(false);
  positionType = PositionType::DOWN;
}

void CardView::SetMoveDown() {
  TweenLocalY(0);
  positionType = PositionType::DOWN;
}

void CardView::OnTap() {
  // The draw and eat roles work even on a card that is not the human's to choose.
  if (can_boc_hoac_an >= 0) {
    const std::function<void()>& action = can_boc_hoac_an == 0 ? cbClickBoc : cbClickAn;
    if (action) action();
    return;
  }
  Pick();
}

void CardView::Pick() {
  if (!canClick) return;
  if (positionType == PositionType::UP) {
    MoveCardDown();
  } else if (*selection_) {
    MoveCardUpOnly();
  } else {
    MoveCardUp();
  }
}

}  // namespace phom
