// Positions of the search's deal written as card codes, and moves and record events as short
// texts, so that a table of cases reads like the table it describes:
//   moves   "draw", "eat", "discard 9C", "lay 3S 4S 5S | 7C 7D 7H" (melds written from the
//           lowest top card), "lay" (nothing),
//           "send 6S 1 0" (onto meld 0 of seat 1), "end send"
//   events  "draw 1 KH", "eat 1 5H from 0", "discard 1 9C", "move QD 2>0", "lay 1 3S 4S 5S |",
//           "send 1 6S to 1: 3S 4S 5S 6S", "pay 0>1 8 eat_last", "end UTHUONG 1 points 0 12 7 9
//           chips ..."
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cards/card_notation.h"
#include "cards/deal_record.h"
#include "search/deal_events.h"
#include "search/deal_state.h"
#include "search/moves.h"

namespace phom::search::testing {

// The seeds of a run of seeded playouts, 1 to `count`, or the one PHOM_TEST_SEED names.
inline std::vector<std::uint64_t> SeedsToPlay(std::uint64_t count) {
  if (const char* replay = std::getenv("PHOM_TEST_SEED")) {
    return {std::strtoull(replay, nullptr, 10)};
  }
  std::vector<std::uint64_t> seeds;
  for (std::uint64_t seed = 1; seed <= count; ++seed) seeds.push_back(seed);
  return seeds;
}

inline std::vector<Card> CardsOf(const std::string& codes) {
  std::vector<Card> cards;
  std::istringstream words(codes);
  for (std::string word; words >> word;) {
    const std::optional<CardCodeValue> code = ParseCardCode(word);
    if (!code) {
      ADD_FAILURE() << "bad fixture card: " << word;
      continue;
    }
    cards.push_back(CardAt(code->number, code->suit));
  }
  return cards;
}

inline CardMask MaskOf(const std::string& codes) {
  CardMask mask = 0;
  for (Card card : CardsOf(codes)) mask |= CardBit(card);
  return mask;
}

// The texts are appended piece by piece: GCC 12 at -O3 falsely warns (-Wrestrict, GCC bug
// 105329) where a literal is prepended to a temporary string.
inline std::string Cat(std::initializer_list<std::string_view> pieces) {
  std::string text;
  for (std::string_view piece : pieces) text.append(piece);
  return text;
}

inline void AppendCode(std::string& text, CardCodeValue code) {
  if (!text.empty()) text += ' ';
  text += CardCode(code);
}

inline std::string CodesText(CardMask cards) {
  std::string text;
  for (CardCodeValue code : CodesOf(cards)) AppendCode(text, code);
  return text;
}

struct SeatText {
  std::string hand{};   // in hand order, eaten cards included
  std::string eaten{};  // eaten and not yet laid
  std::string out{};    // the discard row, first discard first
  std::vector<std::string> melds{};
};

struct PositionText {
  std::array<SeatText, kSeatCount> seats{};
  std::string deck{};  // top first
  int current = 0;
  Step step = Step::kTake;
  int first_to_lay = 0;
  bool send_cards = true;
  std::array<int, kSeatCount> chips{5000, 5000, 5000, 5000};
};

template <int N>
CardRow<N> RowOf(const std::string& codes) {
  CardRow<N> row;
  for (Card card : CardsOf(codes)) row.Push(card);
  return row;
}

// The position, with each seat's count of eaten cards as its eaten cards in hand.
inline DealState Position(const PositionText& text) {
  DealState state;
  for (int i = 0; i < kSeatCount; ++i) {
    const SeatText& seat_text = text.seats[i];
    SeatState& seat = state.seats[i];
    seat.hand = RowOf<kMaxHand>(seat_text.hand);
    seat.eaten = MaskOf(seat_text.eaten);
    seat.eats = static_cast<std::uint8_t>(CountOf(seat.eaten));
    seat.out = RowOf<kMaxRow>(seat_text.out);
    for (const std::string& meld : seat_text.melds) seat.melds[seat.meld_count++] = MaskOf(meld);
    seat.chips = text.chips[i];
  }
  std::vector<Card> deck = CardsOf(text.deck);
  std::reverse(deck.begin(), deck.end());
  for (Card card : deck) state.deck.Push(card);
  state.current = static_cast<std::uint8_t>(text.current);
  state.step = text.step;
  state.first_to_lay = static_cast<std::uint8_t>(text.first_to_lay);
  state.send_cards = text.send_cards;
  return state;
}

inline std::string MoveText(const Move& move) {
  switch (move.kind) {
    case MoveKind::kDraw:
      return "draw";
    case MoveKind::kEat:
      return "eat";
    case MoveKind::kDiscard:
      return "discard " + CodesText(CardBit(move.card));
    case MoveKind::kLay: {
      // The melds of a choice in one order, so that a text names the choice.
      std::vector<CardMask> melds(move.lay.melds.begin(), move.lay.melds.begin() + move.lay.count);
      std::sort(melds.begin(), melds.end());
      std::string text = "lay";
      for (CardMask meld : melds) text += (text == "lay" ? " " : " | ") + CodesText(meld);
      return text;
    }
    case MoveKind::kSend:
      return "send " + CodesText(CardBit(move.card)) + " " + std::to_string(move.to) + " " +
             std::to_string(move.meld);
    case MoveKind::kEndSend:
      return "end send";
  }
  return "?";
}

// The move a text names; a bad text fails the test and answers ending the send step.
inline Move MoveOf(const std::string& text) {
  std::istringstream words(text);
  std::string kind;
  words >> kind;
  if (kind == "draw") return Move::Draw();
  if (kind == "eat") return Move::Eat();
  if (kind == "discard") {
    std::string card;
    words >> card;
    return Move::Discard(CardsOf(card).at(0));
  }
  if (kind == "lay") {
    Arrangement lay;
    std::string rest;
    std::getline(words, rest);
    std::istringstream melds(rest);
    for (std::string meld; std::getline(melds, meld, '|');) {
      if (meld.find_first_not_of(' ') != std::string::npos) lay.melds[lay.count++] = MaskOf(meld);
    }
    return Move::Lay(lay);
  }
  if (kind == "send") {
    std::string card;
    int to = -1;
    int meld = -1;
    words >> card >> to >> meld;
    return Move::Send(CardsOf(card).at(0), to, meld);
  }
  if (text != "end send") ADD_FAILURE() << "bad fixture move: " << text;
  return Move::EndSend();
}

inline std::string CodesText(const RecordCards& cards) {
  std::string text;
  for (CardCodeValue code : cards) AppendCode(text, code);
  return text;
}

inline std::string EventText(const DealEvent& event) {
  const std::string seat = std::to_string(event.seat);
  const std::string card = CardCode(event.card);
  switch (event.kind) {
    case DealEventKind::kDeal:
      return Cat({"deal host ", std::to_string(event.host)});
    case DealEventKind::kDraw:
      return Cat({"draw ", seat, " ", card});
    case DealEventKind::kEat:
      return Cat({"eat ", seat, " ", card, " from ", std::to_string(event.from)});
    case DealEventKind::kDiscard:
      return Cat({"discard ", seat, " ", card});
    case DealEventKind::kMove:
      return Cat({"move ", card, " ", std::to_string(event.from), ">", std::to_string(event.to)});
    case DealEventKind::kLay: {
      std::string text = Cat({"lay ", seat});
      for (const RecordCards& meld : event.melds) text.append(Cat({" ", CodesText(meld), " |"}));
      return text;
    }
    case DealEventKind::kSend:
      return Cat({"send ", seat, " ", card, " to ", std::to_string(event.to), ": ",
                  CodesText(event.melds.at(0))});
    case DealEventKind::kPay:
      return Cat({"pay ", std::to_string(event.from), ">", std::to_string(event.to), " ",
                  std::to_string(event.amount), " ", PaymentReasonName(event.reason)});
    case DealEventKind::kEnd: {
      std::string text =
          Cat({"end ", EndKindName(event.end), " ", std::to_string(event.winner), " points"});
      for (int points : event.points) text.append(Cat({" ", std::to_string(points)}));
      text += " chips";
      for (int chips : event.chips) text.append(Cat({" ", std::to_string(chips)}));
      return text;
    }
  }
  return "?";
}

inline std::vector<std::string> EventTexts(const DealRecord& record) {
  std::vector<std::string> texts;
  for (const DealEvent& event : record) texts.push_back(EventText(event));
  return texts;
}

// The legal moves as texts, sorted: the cases name the set, not the order of generation.
inline std::vector<std::string> LegalTexts(const DealState& state) {
  MoveList moves;
  LegalMoves(state, moves);
  std::vector<std::string> texts;
  for (const Move& move : moves) texts.push_back(MoveText(move));
  std::sort(texts.begin(), texts.end());
  return texts;
}

}  // namespace phom::search::testing
