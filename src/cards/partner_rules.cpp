// Partner rules over plain card lists; see partner_rules.h for the conventions.
#include "cards/partner_rules.h"

#include <algorithm>
#include <cstdlib>

namespace phom {

bool CheckCardCoCa(const CardModel* card_check, const CardList& list) {
  return std::any_of(list.begin(), list.end(), [card_check](const CardModel* other) {
    if (other == card_check) return false;
    return other->number == card_check->number ||
           (other->type == card_check->type && std::abs(other->number - card_check->number) <= 2);
  });
}

CardList ListCardKhongCoCa(const CardList& list) {
  CardList alone;
  for (CardModel* card : list) {
    if (!CheckCardCoCa(card, list)) alone.push_back(card);
  }
  return alone;
}

}  // namespace phom
