/*
 * Translates between the search's cards (values 0 to 51, and masks of them) and the
 * number-and-suit codes of a deal record, then builds on that to write a setup as a deal event and
 * to read one back. The record lists the deck from its top while a setup keeps the top last, so
 * both directions reverse it. Reading carries one mask of seen cards through the four hands and
 * the deck, so a card repeated between two places is caught as well as one repeated within a
 * place.
 */
#include "search/deal_events.h"

#include <algorithm>
#include <bit>

#include "search/settlement.h"

namespace phom::search {
namespace {

// A code that names no card is spelled out by its raw numbers, so an error sentence can quote what
// the record held.
std::string Named(CardCodeValue code) {
  if (CardOfCode(code)) return CardCode(code);
  return "number " + std::to_string(code.number) + " suit " + std::to_string(code.suit);
}

// Adds the cards to `seen`; the sentence naming the first bad or repeated one, else empty.
std::string ReadCards(const RecordCards& codes, const std::string& where, CardMask& seen,
                      std::vector<Card>& cards) {
  // `cards` is emptied for each list, but `seen` is not: it carries over from the lists read
  // before.
  cards.clear();
  for (CardCodeValue code : codes) {
    const std::optional<Card> card = CardOfCode(code);
    if (!card) return where + " holds " + Named(code) + ", which is no card of the deck";
    if (seen & CardBit(*card)) return where + " holds " + CardCode(code) + " a second time";
    seen |= CardBit(*card);
    cards.push_back(*card);
  }
  return "";
}

}  // namespace

CardCodeValue CodeOf(Card card) { return {NumberOf(card), SuitOf(card)}; }

RecordCards CodesOf(CardMask cards) {
  RecordCards codes;
  codes.reserve(static_cast<std::size_t>(CountOf(cards)));
  // Reads the lowest set bit, then clears it, so the codes come out ascending: a mask of cards 0
  // and 5 gives number 1 suit 0, then number 2 suit 1.
  for (; cards != 0; cards &= cards - 1) {
    codes.push_back(CodeOf(static_cast<Card>(std::countr_zero(cards))));
  }
  return codes;
}

std::optional<Card> CardOfCode(CardCodeValue code) {
  // The range is checked before CardAt, which would turn a bad code into some other card: number 1
  // with suit 4 gives (1 - 1) * 4 + 4 = 4, which is number 2 suit 0.
  if (code.number < 1 || code.number > 13 || code.suit < 0 || code.suit > 3) return std::nullopt;
  return CardAt(code.number, code.suit);
}

DealEvent DealEventOf(const DealSetup& setup) {
  DealEvent event{.kind = DealEventKind::kDeal, .host = setup.host, .chips = setup.chips};
  for (int i = 0; i < kSeatCount; ++i) event.hands[i] = CodesOf(setup.hands[i]);
  // The record lists the deck from its top.
  event.deck = CodesOf(setup.deck);
  std::reverse(event.deck.begin(), event.deck.end());
  return event;
}

// Works on a local setup and assigns `out` only at the end, so a refused event leaves the caller's
// setup as it was.
std::string ReadDealEvent(const DealEvent& event, bool send_cards, DealSetup& out) {
  if (event.kind != DealEventKind::kDeal) return "the record does not start with a deal event";
  if (event.host < 0 || event.host >= kSeatCount) {
    return "the deal's host is " + std::to_string(event.host) + ", not a seat 0 to 3";
  }
  DealSetup setup{.host = event.host, .send_cards = send_cards};
  CardMask seen = 0;
  std::vector<Card> cards;
  for (int i = 0; i < kSeatCount; ++i) {
    const std::string where = "the hand of seat " + std::to_string(i);
    const std::size_t dealt = i == event.host ? kHostCards : kDealtCards;
    // The count comes before the cards: it keeps the pushes below within a hand's ten places.
    if (event.hands[i].size() != dealt) {
      return where + " holds " + std::to_string(event.hands[i].size()) + " cards, not " +
             std::to_string(dealt);
    }
    if (std::string error = ReadCards(event.hands[i], where, seen, cards); !error.empty()) {
      return error;
    }
    for (Card card : cards) setup.hands[i].Push(card);
    const int chips = event.chips[i];
    // Charge relies on this range. A balance starting below the limit would be clamped upwards by
    // a payment, and the amount paid would come out negative.
    if (chips < -kBalanceLimit || chips > kBalanceLimit) {
      return "the balance of seat " + std::to_string(i) + " is " + std::to_string(chips) +
             ", outside " + std::to_string(-kBalanceLimit) + " to " + std::to_string(kBalanceLimit);
    }
    setup.chips[i] = chips;
  }
  if (event.deck.size() != kDeckCards) {
    return "the deck holds " + std::to_string(event.deck.size()) + " cards, not " +
           std::to_string(kDeckCards);
  }
  // With the counts fixed at 10 + 3 * 9 + 15 = 52 and no repeat in `seen`, passing this check
  // means every card of the deck appears exactly once.
  if (std::string error = ReadCards(event.deck, "the deck", seen, cards); !error.empty()) {
    return error;
  }
  // Pushed from the record's last card to its first, so the top ends at back(), where the search
  // draws it.
  for (auto card = cards.rbegin(); card != cards.rend(); ++card) setup.deck.Push(*card);
  out = setup;
  return "";
}

}  // namespace phom::search
