// GameSetting: the scene's look of cards and results, and the send-cards option.
//
// A singleton component: Instance is the one created last and is cleared when it is destroyed.
// Every field is scene content filled in right after the component is added; typeCard and
// isGuiBai and pace are rewritten by the settings. imgCards is in board order, entry (number - 1) *
// 4 + suit, so a card's face is the entry of its board index.
#pragma once

#include <array>
#include <vector>

#include "cards/board_model.h"
#include "engine/component.h"
#include "engine/sprite.h"
#include "engine/vector.h"
#include "match/pace.h"

namespace phom {

class GameSetting : public engine::Component {
 public:
  static inline GameSetting* Instance = nullptr;

  std::array<engine::Sprite, BoardModel::kCardCount> imgCards;
  // Scene values that no table code reads; kept so the scene's description stays whole.
  float distanceBetweenCardsOfPlayer = 0;
  engine::Color colorCardEaten;
  // Tint of the card-back samples that are not the chosen one in the settings.
  engine::Color colorTypeCardNotChoose;
  // Sprite tint by shadow level: 0 normal, 1 eaten.
  std::vector<engine::Color> colorShadow;
  // The card back in use.
  engine::Sprite typeCard;
  // Result images of the end of a deal; first the wins by kind (ù).
  std::vector<engine::Sprite> sprWinU;
  // The badge of a seat that laid no meld (móm).
  engine::Sprite sprMom;
  // The badge of the seat that pays for the table (đền làng).
  engine::Sprite sprDenLang;
  std::vector<engine::Sprite> sprRank;
  std::vector<engine::Color> colorChangeScore;
  // Send-cards option: 1 on, 0 off.
  int isGuiBai = 1;
  // The table's pace (tốc độ), which the card moves follow.
  Pace pace = Pace::kMedium;

 protected:
  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }
};

}  // namespace phom
