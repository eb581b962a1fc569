// RefusalToast: the short note that answers a refused press of the human's ("Chọn một lá để
// đánh"), shown for about two seconds just above the human's hand, where the player looks, and
// clear of the raised cards' faces, of the guide arrow over the chosen card and of the player's own
// cards on the table: over any of them it steps aside to the nearest place that covers none and
// is still in the view, and follows the arrow while it is up. A newer note replaces the one showing
// and starts its time again.
//
// Conventions: the component sits on an object that stays active; the note is its child `note`
// (the words and the plate behind them), built hidden and shown only while a note is up. The plate
// is a pill: a band sized to the words and two round ends, each optional (the headless table has
// words only). The words' width is estimated from their number of characters, which is all the
// engine knows of a text before it is drawn. Real time, as a note is read in real time. Main
// thread only.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/sprite.h"
#include "engine/text_label.h"

namespace phom {

class ListCardView;

class RefusalToast : public engine::Component {
 public:
  static constexpr double kSeconds = 2.0;
  // The plate's height, and its margin on each side of the words, in world units.
  static constexpr float kPlateHeight = 0.64f;
  static constexpr float kPadding = 0.35f;
  // The gap between the raised cards' top edge and the plate.
  static constexpr float kGap = 0.08f;

  engine::GameObject* note = nullptr;
  engine::TextLabel* words = nullptr;
  engine::SpriteRenderer* band = nullptr;
  std::array<engine::GameObject*, 2> ends{};

  // The note stands over the middle of `hand`, the human's hand row, above the height of a
  // raised card; without a hand it stays where it is.
  void Show(const std::string& message, const ListCardView* hand);
  // The plate's full width, its round ends included.
  float plateWidth() const { return width_ + 2 * kPadding; }
  bool showing() const { return note != nullptr && note->activeSelf(); }
  // The note up now, or empty.
  std::string message() const { return showing() && words != nullptr ? words->text() : ""; }

 protected:
  void Update() override;

 private:
  void Size();
  void Place(const ListCardView& hand);
  // What a plate at height `y` must leave in sight: the hand's guide arrow and the player's own
  // cards on the table (discards, eaten cards, melds) level with it.
  std::vector<engine::Bounds> Marks(float y, const ListCardView& hand) const;
  // `x`, or the nearest place beside them when a plate at `x`, `y` would cover one of them.
  float Aside(float x, float y, const ListCardView& hand) const;

  double shownAt_ = 0;
  float width_ = 0;  // the words'
  engine::ObjectRef hand_;
};

}  // namespace phom
