// The look of the table that the scene supplies: card faces and backs, the background, the
// guide arrow, the lay-down effect, tints and result images.
//
// Conventions: sprite sizes are world units at scale 1; faces are in board order (entry
// (number - 1) * 4 + suit) and every face and back has the card size, which is also the card
// slot of every row. The placeholder look has sizes and names only; the real art replaces it
// without touching the scene builder.
#pragma once

#include <array>
#include <vector>

#include "cards/board_model.h"
#include "engine/sprite.h"
#include "engine/vector.h"

namespace phom {

// The size of a card in world units at scale 1, in every look of the game.
inline constexpr engine::Vector2 kCardSize{1.5f, 2.1f};

struct TableLook {
  engine::Vector2 cardSize;
  std::array<engine::Sprite, BoardModel::kCardCount> faces;
  // The backs offered in the settings; the first is in use when the scene starts.
  std::vector<engine::Sprite> backs;
  engine::Sprite background;
  engine::Sprite guideArrow;
  // The picture of the lay-down effect (hạ phỏm).
  engine::Sprite effectHaPhom;
  // By shadow level: 0 normal, 1 eaten.
  std::vector<engine::Color> colorShadow;
  engine::Color colorTypeCardNotChoose;
  // Result badges: the win by kind (complete, ordinary, dealt without partners), no meld laid,
  // paying for the table, and the places 1 to 4.
  std::vector<engine::Sprite> sprWinU;
  // The badge of a seat that laid no meld (móm).
  engine::Sprite sprMom;
  // The badge of the seat that pays for the table (đền làng).
  engine::Sprite sprDenLang;
  std::vector<engine::Sprite> sprRank;
  // Chip-change labels: element 0 for a loss, 1 for a gain.
  std::vector<engine::Color> colorChangeScore;
};

// Named, sized sprites with no picture: cards 1.5 x 2.1, three backs, a 20 x 12 background.
TableLook PlaceholderLook();

}  // namespace phom
