/*
 * Compares cards by number and suit, and names the suits. The comparisons dereference both
 * arguments, so neither may be null.
 */
#include "cards/card_model.h"

namespace phom {
namespace {

// Subtracts two truth values: 5 gives 1 - 0 = 1, and -3 gives 0 - 1 = -1.
int Sign(int difference) { return (difference > 0) - (difference < 0); }

}  // namespace

int CardModel::CompareCards(const CardModel* card_model_1, const CardModel* card_model_2) {
  if (card_model_1->number != card_model_2->number) {
    return Sign(card_model_1->number - card_model_2->number);
  }
  return Sign(card_model_1->Suit() - card_model_2->Suit());
}

// Ranks by GetNumberType2 instead of the plain number; suit decides only when those values tie.
int CardModel::CompareCardsType2(const CardModel* card_model_1, const CardModel* card_model_2) {
  const int n1 = card_model_1->GetNumberType2();
  const int n2 = card_model_2->GetNumberType2();
  if (n1 != n2) return Sign(n1 - n2);
  return Sign(card_model_1->Suit() - card_model_2->Suit());
}

int CardModel::CompareNumber(const CardModel* card_model_1, const CardModel* card_model_2) {
  if (card_model_1->number == card_model_2->number) return 0;
  // Number 1 ranks highest here: 1 against 13 gives 1, where CompareCards gives -1. Equal numbers
  // have already returned, so at most one of the two cards is a 1.
  if (card_model_1->number == 1) return 1;
  if (card_model_2->number == 1) return -1;
  return card_model_1->number > card_model_2->number ? 1 : -1;
}

bool CardModel::IsSameType(const CardModel* card_model_1, const CardModel* card_model_2) {
  return card_model_1->type == card_model_2->type;
}

bool CardModel::IsSameNumber(const CardModel* card_model_1, const CardModel* card_model_2) {
  return card_model_1->number == card_model_2->number;
}

std::string CardModel::GetNameTypeCard(int suit) {
  switch (suit) {
    case 0:
      return "BÍCH";
    case 1:
      return "CHUỒN";
    case 2:
      return "RÔ";
    case 3:
      return "CƠ";
    default:
      return "";
  }
}

}  // namespace phom
