// Laying out a position on a match for a test: a seat's lists and laid melds given by card codes,
// their cards taken out of the deck so that every card stays in one place.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/card_notation.h"
#include "match/game_model.h"

namespace phom::testing {

inline CardList CardsOf(const GameModel& model, const std::string& codes) {
  ParsedCards parsed = ParseCards(codes, model.boardModel);
  EXPECT_EQ(parsed.error, "") << "bad fixture: " << codes;
  return parsed.cards;
}

// Gives seat `index` these lists (its eaten cards must be in its hand).
inline void SetSeat(GameModel& model, int index, const std::string& hold, const std::string& eat,
                    const std::string& out) {
  PlayerModel& seat = *model.listPlayer[index];
  seat.list_hold = CardsOf(model, hold);
  seat.list_eat = CardsOf(model, eat);
  seat.list_out = CardsOf(model, out);
  for (const CardModel* card : seat.list_eat) {
    if (!Contains(seat.list_hold, card)) ADD_FAILURE() << "eaten but not held: " << CardCode(card);
  }
  DeleteCardByList(model.listCardOnTable, seat.list_hold);
  DeleteCardByList(model.listCardOnTable, seat.list_out);
}

// Lays these melds for seat `index`.
inline void SetLaid(GameModel& model, int index, const std::vector<std::string>& melds) {
  for (const std::string& meld : melds) {
    const CardList cards = CardsOf(model, meld);
    DeleteCardByList(model.listCardOnTable, cards);
    model.listPlayer[index]->phom.AddPhom(MakeCardList(cards));
  }
}

}  // namespace phom::testing
