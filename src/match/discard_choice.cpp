/*
 * Finds what a computer seat may discard by removing the melds of its best arrangement from a copy
 * of its hand, then lets the bot pick from the rest.
 */
#include "match/discard_choice.h"

#include "cards/meld_search.h"

namespace phom {

CardList ListHopLe(const Seat& seat) {
  CardList list_hop_le = seat.list_hold;
  if (const std::optional<PhomModel> best = TimPhomToiUu(seat.list_hold, seat.list_eat)) {
    for (const CardListPtr& meld : best->list_phom) DeleteCardByList(list_hop_le, *meld);
  }
  return list_hop_le;
}

DiscardChoice ChooseDiscard(const TableState& table, BotBasicController* bot) {
  DiscardChoice choice{ListHopLe(table.CurrentPlayer())};
  // Without a bot the candidates are still returned.
  if (bot != nullptr) choice.card = bot->ChooseCardToOut(table, choice.list_hop_le);
  return choice;
}

}  // namespace phom
