// Positions written as card codes: each seat's hand, eaten cards and discard row.
#pragma once

#include <array>
#include <string>

#include "cards/seat.h"
#include "support/cards_fixture.h"

namespace phom::testing {

struct SeatCodes {
  std::string hold;  // the whole hand, eaten cards included
  std::string eat;   // must be cards of `hold`
  std::string out;
};

class TableTest : public CardsTest {
 protected:
  // Seat i is seats[i]. A card may lie in one hand or discard row only; a fixture that breaks this
  // (or eats a card it does not hold) fails the test instead of testing an impossible table.
  TableState Table(const std::array<SeatCodes, kSeatCount>& seats, int current = 0) const {
    TableState table;
    table.currentTurn = current;
    table.index_player_ha_dau = current;
    CardList placed;
    for (int i = 0; i < kSeatCount; ++i) {
      Seat& seat = table.seats[i];
      seat.index = i;
      seat.list_hold = Cards(seats[i].hold);
      seat.list_eat = Cards(seats[i].eat);
      seat.list_out = Cards(seats[i].out);
      for (const CardModel* card : seat.list_eat) {
        if (!Contains(seat.list_hold, card))
          ADD_FAILURE() << "eaten but not held: " << CardCode(card);
      }
      for (const CardList* list : {&seat.list_hold, &seat.list_out}) {
        for (CardModel* card : *list) {
          if (Contains(placed, card)) ADD_FAILURE() << "card placed twice: " << CardCode(card);
          placed.push_back(card);
        }
      }
    }
    return table;
  }

  // A table of discards only, dealt to seats 0, 1, 2, 3, 0, ... so that every row takes part.
  TableState PileTable(const std::string& pile) const {
    std::array<SeatCodes, kSeatCount> seats;
    const CardList cards = Cards(pile);
    for (size_t i = 0; i < cards.size(); ++i) {
      std::string& out = seats[i % kSeatCount].out;
      out.append(out.empty() ? "" : " ").append(CardCode(cards[i]));
    }
    return Table(seats);
  }

  static std::string CodeOrNone(const CardModel* card) { return card ? CardCode(card) : "none"; }
};

}  // namespace phom::testing
