/*
 * Filters a seat's candidate discards by what the table shows: two filters compare each card with
 * the discard pile, and two test whether the following seat could eat it. Each returns a new list
 * in the candidates' order and leaves the seats unchanged. The meld builders ListPhom3FromCard and
 * ListPhomSanhFromCard answer whether a given card completes a meld with other cards, and return
 * an empty list if it does not.
 */
#include "opponents/opponent_filters.h"

#include <algorithm>
#include <iterator>

#include "cards/eating_rules.h"
#include "cards/hand_arrangement.h"
#include "opponents/discard_toolkit.h"

namespace phom {
namespace {

// Skips a card that is already in the list; a second copy would inflate the meld sizes counted
// from the result.
CardList WithCard(const CardList& list, CardModel* card) {
  CardList copy = list;
  if (!Contains(copy, card)) copy.push_back(card);
  return copy;
}

// The eating check of the seat whose turn begins, as if `card` were the discard offered to it.
bool CouldEat(const Seat& seat, CardModel* card) {
  // The check sees the offered card both in the hand and among the eaten cards, so it is added to
  // copies of both lists.
  CardList hold = seat.list_hold;
  hold.push_back(card);
  CardList eat = seat.list_eat;
  eat.push_back(card);
  return CheckCanEat(hold, eat);
}

template <typename Pred>
CardList Filter(const CardList& candidates, Pred pass) {
  CardList result;
  std::copy_if(candidates.begin(), candidates.end(), std::back_inserter(result), pass);
  return result;
}

}  // namespace

CardList DanhQuanTaoPhomVoiBaiDaDanh(const TableState& table, const CardList& list_card) {
  const CardList pile = DiscardPile(table);
  const CardList no_bridge;
  return Filter(list_card, [&](CardModel* card) {
    // Two eights in the pile are enough for a candidate 8 to pass, as are the 6 and 7 of its own
    // suit. The empty bridge list restricts runs to consecutive numbers.
    return !ListPhom3FromCard(pile, card).empty() ||
           !ListPhomSanhFromCard(pile, card, no_bridge).empty();
  });
}

CardList ListPhom3FromCard(const CardList& list_card, CardModel* card_model) {
  if (card_model == nullptr) return {};
  CardList same = Filter(WithCard(list_card, card_model),
                         [&](const CardModel* c) { return c->number == card_model->number; });
  return same.size() > 2 ? same : CardList{};
}

CardList ListPhomSanhFromCard(const CardList& list_card, CardModel* card_model,
                              const CardList& list_eat) {
  if (card_model == nullptr || list_card.empty()) return {};
  CardList bridge = list_eat;
  std::erase(bridge, card_model);

  CardList suit = Filter(WithCard(list_card, card_model),
                         [&](const CardModel* c) { return c->type == card_model->type; });
  SortCardInList(suit, false);
  const auto at =
      static_cast<size_t>(std::find(suit.begin(), suit.end(), card_model) - suit.begin());
  size_t left = at;
  // Grows the stretch outward from the card while neighbours are consecutive; a card in the bridge
  // list joins whatever its number.
  while (left > 0 &&
         (suit[left - 1]->number == suit[left]->number - 1 || Contains(bridge, suit[left - 1]))) {
    --left;
  }
  size_t right = at;
  while (right + 1 < suit.size() && (suit[right + 1]->number == suit[right]->number + 1 ||
                                     Contains(bridge, suit[right + 1]))) {
    ++right;
  }
  if (right - left + 1 < 3) return {};
  // The stretch is a slice of an ascending list, so any three of its cards in place are ascending.
  const size_t first = at == left ? at : (at == right ? at - 2 : at - 1);
  return CardList(suit.begin() + static_cast<std::ptrdiff_t>(first),
                  suit.begin() + static_cast<std::ptrdiff_t>(first + 3));
}

CardList DanhQuanTaoCaVoiBaiDaDanh(const TableState& table, const CardList& list_card) {
  CardList working = DiscardPile(table);
  return Filter(list_card, [&](CardModel* card) {
    working.push_back(card);
    const bool in_pair = Contains(SortCa3(working), card);
    const bool in_chain = Contains(SortCaSanh(working), card);
    // The extractions reorder the working list, so the card may no longer be last and has to be
    // searched for. It must go before the next candidate is tried, or candidates would pair with
    // each other instead of with the pile.
    working.erase(std::find(working.begin(), working.end(), card));
    return in_pair || in_chain;
  });
}

CardList DanhQuanKhongAnDuoc(const Seat& /*player*/, const CardList& list_hold,
                             const Seat& nextPlayer) {
  // Tests against the cards the next seat really holds. For the same next seat and candidates,
  // DanhChoDoiPhuongAn keeps exactly the cards dropped here.
  return Filter(list_hold, [&](CardModel* card) { return !CouldEat(nextPlayer, card); });
}

CardList DanhChoDoiPhuongAn(const TableState& table, const CardList& list_hold,
                            const Seat& player) {
  const Seat& next = table.NextPlayer(player);
  return Filter(list_hold, [&](CardModel* card) { return CouldEat(next, card); });
}

bool KiemTraCoNenAn() { return true; }

bool CoNenChoDoiPhuongAn(const Seat& /*player_model*/) { return false; }

}  // namespace phom
