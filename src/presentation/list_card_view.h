// ListCardView: one row of cards (a hand, discards, eaten cards or one meld row) and its layouts.
//
// Conventions: the row holds its cards in the model's order and they are children of the row
// object while they belong to it. The row's own sprite gives the card slot (width and height in
// world units, measured when the row starts and again whenever the screen fitting rescales the
// row) and its draw order is the base of its cards'
// orders. Every layout, per card in list order: scale to 1, a draw order, a world move, all as
// 0.5-second tweens. Layout depth is z = -i, so the first card is the farthest. A card added to
// a row stays where it is until the next layout. Main thread only.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"

namespace phom {

class CardView;

class ListCardView : public engine::Component {
 public:
  float width = 0;
  float height = 0;
  std::vector<CardView*> listCardViews;
  // The row's local x scale when it was last measured; no layout reads it.
  float scale = 1;

  // Reads the card slot's size and the scale again, after the row was rescaled. The cards
  // already in the row scale with it: their places in the row are in its own units.
  void Measure();

  // The guide arrow that follows the human's raised card when its row is laid out again.
  void SetGuideArrow(engine::GameObject* arrow) {
    imgArrowGuide = arrow != nullptr ? arrow->ref() : engine::ObjectRef();
  }
  engine::GameObject* guideArrow() const { return imgArrowGuide.get(); }

  // Lists the card last and makes it a child of the row, keeping its place in the world.
  void AddCardView(CardView& view);

  // Centred about the row's x. A raised card that the human may click keeps its height, and
  // the guide arrow moves over it.
  void SortCenter(float d);
  // The same layout, for the human's hand when the deal is dealt.
  void SortCenterDelay(float d) { SortCenter(d); }
  // Growing to the right from the row's position.
  void SortLeft(float d);
  // Growing to the left, the last card on the row's position.
  void SortRight(float d);
  // Meld rows: as the plain layouts, drawn in band 10 * index_phom above the row's order.
  void SortCenterPhom(float d, int index_phom);
  // A meld row (phỏm) growing to the right, as SortLeft.
  void SortLeftPhom(float d, int index_phom);
  // A meld row (phỏm) growing to the left, as SortRight.
  void SortRightPhom(float d, int index_phom);
  // A centred column, the first card at the bottom and in front.
  void SortCenterVertical(float d);
  // Every card on one pile at the row's position, draw orders untouched.
  void MoveToParent();
  // Every child leaves for the scene root, keeping its place in the world.
  void Clear();
  // Empties the list for the row's cards to be listed again (a hand sorted anew, a card
  // added): the cards listed so far stay children where they are, since most come straight
  // back and a card's trip through the scene root and back is the dearest part of a move.
  // Any other child leaves for the root as with Clear, and so does a card released and not
  // listed again, at the next Release or Clear, unless another row takes it first.
  void Release();

 protected:
  void Start() override;

 private:
  enum class Align { kCenter, kLeft, kRight };
  // The world x of card i of the row laid out from the row's world x.
  float X(Align align, float x, int i, float d) const;
  // The draw order the cards' orders count from: the row's own sprite's.
  int order() const;
  void SortRow(Align align, float d, int order_band, bool keep_raised);

  engine::ObjectRef imgArrowGuide;
};

}  // namespace phom
