/*
 * Sorts a seat's candidate cards into loose cards, partial melds and full melds, and picks or
 * filters discards from them. ListOut peels off the strongest groupings first; the partial-meld
 * filters instead go through SplitPartialMelds, which yields pair groups and same-suit chains, and
 * test one meld at a time. Those tests sort the meld ascending and judge it by its two lowest
 * cards. Seats and the table are only read, and the sorting is done on copies or on lists the
 * caller passes for that purpose.
 */
#include "opponents/discard_toolkit.h"

#include <algorithm>
#include <cstdlib>

#include "cards/eating_rules.h"
#include "cards/hand_arrangement.h"

namespace phom {
namespace {

void Append(CardList& to, const CardList& cards) {
  to.insert(to.end(), cards.begin(), cards.end());
}

// The numbers that complete a partial run from its two lowest cards: both ends when they are
// adjacent, the number between them when one is missing. 0 and 14 match no card, so an ace-two
// waits only for the three and a queen-king only for the jack.
std::vector<int> WantedNumbers(const CardModel* low, const CardModel* second) {
  // The two cards must be one or two numbers apart. 5 and 6 give 4 and 7; 5 and 7 give 6. A wider
  // gap such as 4 and 7 would give 5, which does not complete a run.
  if (second->number - low->number == 1) return {low->number - 1, second->number + 1};
  return {(low->number + second->number) / 2};
}

bool IsWanted(const std::vector<int>& wanted, int number) {
  return std::find(wanted.begin(), wanted.end(), number) != wanted.end();
}

bool HasSuit(const std::vector<CardModel::CardType>& suits, CardModel::CardType suit) {
  return std::find(suits.begin(), suits.end(), suit) != suits.end();
}

// The candidates' partial melds: pair groups, then partial-run chains of the cards outside pairs.
struct PartialMelds {
  std::vector<CardList> groups;
  std::vector<CardList> chains;
};

// Works on a copy and removes the pairs before looking for runs, so no card counts in both. With 7
// BICH, 7 RO and 8 RO the pair takes both sevens, and the 8 is left without a partner.
PartialMelds SplitPartialMelds(const CardList& list_card) {
  CardList rest = list_card;
  CardList pairs = SortCa3(rest);
  DeleteCardByList(rest, pairs);
  CardList runs = SortCaSanh(rest);
  return {ListCa3(pairs), ListCaSanh(runs)};
}

template <typename Visit>
void ForEachPartialMeld(PartialMelds& melds, Visit visit) {
  for (CardList& group : melds.groups) {
    // ListCa3 answers with one empty group when there are no pairs, and visitors must not be given
    // that.
    if (!group.empty()) visit(group);
  }
  for (CardList& chain : melds.chains) {
    if (!chain.empty()) visit(chain);
  }
}

}  // namespace

CardList DiscardPile(const TableState& table) {
  CardList pile;
  for (const Seat& seat : table.seats) Append(pile, seat.list_out);
  return pile;
}

CardList ListOut(const Seat& /*player_model*/, int level, const CardList& list_hop_le) {
  CardList rest = list_hop_le;
  if (level == 3) return rest;

  // Each extraction sorts what is left descending, so the loose cards stay descending.
  SortCardInList(rest, true);
  // The order of the four extractions decides where a card with two uses goes. With three fives
  // and the 6 and 7 in the suit of one of them, the fives leave first as a same-number meld, and
  // 6-7 remains as a partial run instead of 5-6-7 as a run.
  const CardList phom3 = SortPhom3(rest);
  DeleteCardByList(rest, phom3);
  const CardList sanh = SortPhomSanh(rest);
  DeleteCardByList(rest, sanh);
  const CardList ca3 = SortCa3(rest);
  DeleteCardByList(rest, ca3);
  const CardList ca_sanh = SortCaSanh(rest);
  DeleteCardByList(rest, ca_sanh);

  CardList result = rest;
  if (level == 1 || level == 2) {
    Append(result, ca_sanh);
    Append(result, ca3);
  }
  if (level == 2) {
    Append(result, sanh);
    Append(result, phom3);
  }
  return result;
}

CardModel* UuTienDanhQuanLonNhat(CardList& list, int min) {
  SortCardInList(list, false);
  if (list.empty()) return nullptr;
  CardModel* largest = list.back();
  // Only the largest card needs testing: if it is below the minimum, so are all the others. A 3
  // and a 5 with a minimum of 6 give none.
  return largest->number >= min ? largest : nullptr;
}

CardModel* UuTienDanhQuanK(CardList& list) {
  const bool has_pair = !SortCa3(list).empty();
  const bool has_partial_run = !SortCaSanh(list).empty();
  if (has_pair || has_partial_run) return nullptr;
  // Two kings would have counted as a pair above, so there is at most one to find here.
  auto king =
      std::find_if(list.begin(), list.end(), [](const CardModel* c) { return c->number == 13; });
  return king == list.end() ? nullptr : *king;
}

CardList ListCanOut(const Seat& player) {
  CardList result;
  for (CardModel* card : player.list_hold) {
    if (CheckDanhQuanHopLe(player, card)) result.push_back(card);
  }
  return result;
}

std::vector<CardList> ListCa3(CardList& list) {
  SortCardInList(list, true);
  std::vector<CardList> groups(1);
  // Starts at the second card and compares neighbours. For 9, 9, 4 the first step puts both nines
  // in the opening group, and the second sees the number change and starts a group for the 4.
  // Cards with no equal therefore get groups of their own; callers here pass pair cards only.
  for (size_t i = 1; i < list.size(); ++i) {
    CardModel* previous = list[i - 1];
    CardModel* card = list[i];
    if (!Contains(groups.back(), previous)) groups.back().push_back(previous);
    if (card->number != previous->number) groups.emplace_back();
    if (!Contains(groups.back(), card)) groups.back().push_back(card);
  }
  return groups;
}

std::vector<CardList> ListCaSanh(CardList& list) {
  SortCardInList(list, true);
  std::vector<CardList> chains;
  const CardList none;
  for (const CardModel* card : list) {
    // With 5, 6 and 8 of one suit, the 8 gives 5-6-8, the 6 gives 5-6, and the 5 stands alone and
    // is dropped.
    CardList chain = CountCaSanhByCard(list, card, none);
    if (chain.size() < 2) continue;
    SortCardInList(chain, false);
    chains.push_back(std::move(chain));
  }
  return chains;
}

bool GetTypeCa(const CardList& list) {
  return list.size() >= 2 && list[0]->number == list[1]->number;
}

std::vector<CardModel::CardType> GetTypeNotExists(const CardList& list) {
  // Looks at two cards at most and copes with shorter lists. A pair in BICH and RO leaves CHUON
  // and CO; an empty list leaves all the suits.
  const size_t known = std::min<size_t>(list.size(), 2);
  std::vector<CardModel::CardType> missing;
  for (int suit = 0; suit < CardModel::kSuitCount; ++suit) {
    const auto type = static_cast<CardModel::CardType>(suit);
    const bool held = std::any_of(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(known),
                                  [type](const CardModel* c) { return c->type == type; });
    if (!held) missing.push_back(type);
  }
  return missing;
}

bool KiemTraConCaDeTaoPhom(const TableState& table, CardList& list) {
  // Fewer than two cards are no partial meld, so they are not reported as beyond completion.
  if (list.size() < 2) return true;
  SortCardInList(list, false);
  const CardModel* low = list[0];
  const CardModel* second = list[1];
  const CardList pile = DiscardPile(table);
  if (GetTypeCa(list)) {
    // One of the two completing cards gone is enough: the pair can then only wait for one card.
    const std::vector<CardModel::CardType> missing = GetTypeNotExists(list);
    return std::none_of(pile.begin(), pile.end(), [&](const CardModel* c) {
      return c->number == low->number && HasSuit(missing, c->type);
    });
  }
  // Only the two lowest cards count, even in a longer chain: 5-6-8 waits for the 4 and the 7 of
  // its suit, and either one in the pile makes the answer false.
  const std::vector<int> wanted = WantedNumbers(low, second);
  return std::none_of(pile.begin(), pile.end(), [&](const CardModel* c) {
    return c->type == low->type && IsWanted(wanted, c->number);
  });
}

CardList DanhQuanKhongConPhomTrongTay(const TableState& table, const CardList& list_card) {
  PartialMelds melds = SplitPartialMelds(list_card);
  CardList result;
  ForEachPartialMeld(melds, [&](CardList& meld) {
    if (!KiemTraConCaDeTaoPhom(table, meld)) Append(result, meld);
  });
  return result;
}

CardModel* GetCardToCauFromCa(CardList& list, const CardList& list_hold) {
  if (list.size() < 2) return nullptr;
  SortCardInList(list, false);
  const CardModel* low = list[0];
  const CardModel* second = list[1];
  const bool pair = GetTypeCa(list);
  const std::vector<CardModel::CardType> missing = GetTypeNotExists(list);
  const std::vector<int> wanted = pair ? std::vector<int>{} : WantedNumbers(low, second);
  for (CardModel* card : list_hold) {
    // The meld's own cards are in the searched list too, since CauBai passes all the candidates.
    if (Contains(list, card)) continue;
    // For sevens in BICH and RO, the 8 of CHUON is related but the 8 of RO is not. For 5-6 of
    // BICH, a 4 or 7 of any suit is, so the card found need not itself complete the run.
    const bool related =
        pair ? std::abs(card->number - low->number) == 1 && HasSuit(missing, card->type)
             : IsWanted(wanted, card->number);
    if (related) return card;
  }
  return nullptr;
}

CardList CauBai(const CardList& list_card) {
  PartialMelds melds = SplitPartialMelds(list_card);
  CardList result;
  // Each partial meld searches the whole candidate list, in the order the caller left it.
  ForEachPartialMeld(melds, [&](CardList& meld) {
    if (CardModel* card = GetCardToCauFromCa(meld, list_card)) result.push_back(card);
  });
  return result;
}

}  // namespace phom
