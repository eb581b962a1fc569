// The four suit symbols as shapes: spade (BICH), club (CHUON), diamond (RO), heart (CO).
//
// Conventions: each symbol is designed in a unit square from -1 to 1 with y up and placed by
// a Frame (shapes.h), so one design serves the corner index and the large centre symbol alike.
// Hearts and diamonds are red, spades and clubs black; a four-colour deck keeps spades black and
// hearts red but makes diamonds blue and clubs green, so no two suits share an ink.
#pragma once

#include "art/shapes.h"
#include "cards/card_model.h"

namespace phom::art {

using Suit = CardModel::CardType;

enum class DeckColours { kTwo, kFour };

Union SuitShape(Suit suit, Frame frame);
bool IsRed(Suit suit);
Color SuitColor(Suit suit, DeckColours colours = DeckColours::kTwo);

}  // namespace phom::art
