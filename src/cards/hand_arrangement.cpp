// Grouping sorts over a hand: same-number groups, runs and partial runs, and the order of the
// player's sort command.
//
// Conventions: "descending" is the reverse of the card order (number, then suit BICH, CHUON, RO,
// CO). The grouping sorts reorder their argument descending and return new lists; the chain
// builders expect a list already sorted descending and skip the cards of list_sorted, which holds
// the cards earlier chains took.
#include "cards/hand_arrangement.h"

#include <optional>
#include <utility>
#include <vector>

#include "cards/meld_search.h"

namespace phom {
namespace {

// The same-number groups of at least `min_size` cards, highest number first.
CardList SortByNumberGroups(CardList& list_card_model, int min_size) {
  CardList result;
  if (list_card_model.empty()) return result;
  SortCardInList(list_card_model, true);
  std::vector<std::pair<int, int>> counts;  // number, cards; in order of first appearance
  for (const CardModel* card : list_card_model) {
    if (counts.empty() || counts.back().first != card->number) {
      counts.emplace_back(card->number, 0);
    }
    ++counts.back().second;
  }
  for (const auto& [number, count] : counts) {
    if (count >= min_size) PushToHeadByNumber(list_card_model, number, result);
  }
  return result;
}

using ChainBuilder = CardList (*)(const CardList&, const CardModel*, const CardList&);

// Chains from each card not yet taken, highest first; each long enough chain joins ascending.
CardList SortByChains(CardList& list_card_model, ChainBuilder build, size_t min_size) {
  SortCardInList(list_card_model, true);
  CardList result;
  for (CardModel* card : list_card_model) {
    if (Contains(result, card)) continue;
    CardList chain = build(list_card_model, card, result);
    if (chain.size() < min_size) continue;
    SortCardInList(chain, false);
    result.insert(result.end(), chain.begin(), chain.end());
  }
  return result;
}

}  // namespace

void PushToHeadByNumber(const CardList& list_card_model, int number, CardList& list_sorted) {
  for (CardModel* card : list_card_model) {
    if (card->number == number && !Contains(list_sorted, card)) list_sorted.push_back(card);
  }
}

CardList SortPhom3(CardList& list_card_model) { return SortByNumberGroups(list_card_model, 3); }

CardList SortCa3(CardList& list_card_model) { return SortByNumberGroups(list_card_model, 2); }

CardList SortPhomSanh(CardList& list_card_model) {
  return SortByChains(list_card_model, CountSanhByCard, 3);
}

CardList SortCaSanh(CardList& list_card_model) {
  return SortByChains(list_card_model, CountCaSanhByCard, 2);
}

CardList CountSanhByCard(const CardList& list_card_model, const CardModel* card_model,
                         const CardList& list_sorted) {
  CardList chain{const_cast<CardModel*>(card_model)};
  const CardModel* current = card_model;
  for (CardModel* card : list_card_model) {
    if (card == card_model || card->number == current->number ||
        CardModel::CompareCards(card, current) > 0 || Contains(list_sorted, card)) {
      continue;
    }
    // The list is descending: once a card is two or more below, no later card continues the run.
    if (card->number != current->number - 1) break;
    if (card->type == current->type) {
      chain.push_back(card);
      current = card;
    }
  }
  return chain;
}

CardList CountCaSanhByCard(const CardList& list_card_model, const CardModel* card_model,
                           const CardList& list_sorted) {
  CardList chain{const_cast<CardModel*>(card_model)};
  const CardModel* current = card_model;
  for (CardModel* card : list_card_model) {
    if (card == card_model || card->number == current->number || Contains(list_sorted, card)) {
      continue;
    }
    const int below = current->number - card->number;
    if (below > 2) break;
    // One or two below in the suit: a partial run may lack one card between its neighbours.
    if (below > 0 && card->type == current->type) {
      chain.push_back(card);
      current = card;
    }
  }
  return chain;
}

void SortPhomOfPlayer(Seat& player) {
  const std::optional<PhomModel> best = TimPhomToiUu(player.list_hold, player.list_eat);
  CardList order;
  if (best) order = best->GetAllCards();
  CardList rest = player.list_hold;
  DeleteCardByList(rest, order);

  CardList groups = SortCa3(rest);
  SortCardInList(groups, false);
  DeleteCardByList(rest, groups);
  const CardList runs = SortCaSanh(rest);
  DeleteCardByList(rest, runs);
  SortCardInList(rest, false);

  order.insert(order.end(), groups.begin(), groups.end());
  order.insert(order.end(), runs.begin(), runs.end());
  order.insert(order.end(), rest.begin(), rest.end());
  player.list_hold = std::move(order);
}

}  // namespace phom
