// CardView: one card sprite on the table, bound to one card of the deck for a deal.
//
// Conventions: main thread only (the controller posts every model event before it reaches a
// view). Every move, scale and turn is a 0.5-second tween in game time, at the pace of the
// table's look (moveSeconds: 0.5 s at the medium pace); raising and lowering
// move only the local y, a third of a card's height above the row (so the chosen card stands
// out clearly) or back to exactly 0, so a card keeps its height while the row lays it out again.
// The draw order of a card is always relative to its row's own order. The selection mode
// canDownCards is one flag for all views of a table: false picks one card to discard, true picks
// several to lay down or send. A table binds its views to its own flag and look (Bind); a view
// never bound uses the class's flag and the setting created last.
#pragma once

#include <functional>
#include <string>

#include "cards/card_model.h"
#include "engine/component.h"
#include "engine/sprite.h"
#include "engine/tween.h"
#include "presentation/table_look.h"

namespace phom {

class GameSetting;
class ListCardView;

class CardView : public engine::Component {
 public:
  enum class PositionType { UP = 0, DOWN = 1 };

  static constexpr float kRaisedFraction = 1.0f / 3;
  static constexpr float kRaisedY = kCardSize.y * kRaisedFraction;
  static constexpr double kMoveSeconds = 0.5;

  // Declared for the scene; no table code reads or writes these two.
  std::string name;
  std::function<void()> actionsMove;

  bool canClick = false;
  ListCardView* parent = nullptr;
  PositionType positionType = PositionType::DOWN;
  bool isVisible = false;
  static inline bool canDownCards = false;
  // The table's selection flag and look; `setting` may be missing, which shows no images.
  void Bind(bool& selection, const GameSetting* setting) {
    selection_ = &selection;
    setting_ = setting;
    bound_ = true;
  }
  // Tap role: -1 none, 0 a tap draws from the deck, above 0 a tap eats this discard.
  int can_boc_hoac_an = -1;
  // (is_choose, is_down_cards), told whenever a tap or a pre-selection raises or lowers the card.
  std::function<void(bool, bool)> cbChooseCard;
  // The human's draw (bốc), run by a tap on a card with tap role 0.
  std::function<void()> cbClickBoc;
  // The human's eat (ăn), run by a tap on a card with tap role above 0.
  std::function<void()> cbClickAn;

  void SetImage(const engine::Sprite& sprite);
  void SetName(const CardModel& card);
  void SetParent(ListCardView& row);
  void SetCanClick(bool can_click) { canClick = can_click; }
  void SetVisible(bool show, const CardModel& card);
  void SetFlip(const CardModel& card, int index);
  void SetSize(float scale) {
    // Every layout scales every card of its row to 1, and nearly all are there already.
    if (!engine::Tweens::AtScale(gameObject(), scale)) TweenScale(scale);
  }
  void SetPosition(float x, float y, float z);
  void ChooseCard(bool is_choose);
  void RegisterChooseCard(std::function<void(bool, bool)> cb) { cbChooseCard = std::move(cb); }
  // Sets the draw (bốc) run by a tap with tap role 0.
  void RegisterOnClickBoc(std::function<void()> cb) { cbClickBoc = std::move(cb); }
  // Sets the eat (ăn) run by a tap with tap role above 0.
  void RegisterOnClickAn(std::function<void()> cb) { cbClickAn = std::move(cb); }
  void SetShadow(int level);
  // Sets the tap role (bốc hoặc ăn: draw or eat), as can_boc_hoac_an reads it.
  void SetCanBocHoacAn(int type) { can_boc_hoac_an = type; }
  void Reset();
  // A face-down card shows the back in use now.
  void RefreshBack() {
    if (!isVisible) ShowBack();
  }
  void SetFirstDistribute();
  void setZIndex(int index);
  // The same, told the draw order of the object it counts from when the card is a child of it:
  // a row laying out its cards reads its own order once.
  void setZIndex(int index, const engine::GameObject& row_object, int row_order);

  // Single choice: lowers the whole row, then raises this card and chooses it.
  void MoveCardUp();
  // One more of several: raises and chooses this card only.
  void MoveCardUpOnly();
  // Lowers and unchooses.
  void MoveCardDown();
  // Lowers without telling the choose listener.
  void SetMoveDown();
  // What a tap on a card of the hand does: a card that is down rises and is chosen (the only one
  // when one card is picked, one more when several are), a card that is up is lowered and
  // unchosen. Nothing on a card the player may not choose now.
  void Pick();

  // How long a move, scale or turn of this card lasts now: kMoveSeconds at the look's pace.
  double moveSeconds() const;

  engine::SpriteRenderer* renderer() const;
  // The look the card's images come from: its table's, or the setting created last.
  const GameSetting* setting() const;

 protected:
  void Start() override;
  void OnTap() override;

 private:
  void TweenLocalY(float y);
  void TweenScale(float scale);
  void ShowBack();

  mutable engine::SpriteRenderer* renderer_ = nullptr;
  bool* selection_ = &canDownCards;
  const GameSetting* setting_ = nullptr;
  bool bound_ = false;
};

}  // namespace phom
