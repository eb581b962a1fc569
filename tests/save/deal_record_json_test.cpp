// The game record's lines: every kind of event reads back as it was written, and a line from a
// damaged or hostile file answers an error that names what is wrong instead of an event.
#include "save/deal_record_json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace phom {
namespace {

// Names the list type so that braces nested inside the event tables below convert to it, and
// Cards({}) gives an empty hand. Each pair is rank then suit: {10, 3} is the card written "10H",
// and {11, 3} is "JH".
RecordCards Cards(std::initializer_list<CardCodeValue> cards) { return cards; }

TEST(DealRecordJsonTest, EveryKindOfEventReadsBackAsWritten) {
  // The rows lean on edge values: an empty hand, a negative and a zero balance, a lay with no
  // melds, a payment of 0, and an end with winner -1 beside one with winner 3. Fields a row leaves
  // out keep their defaults. A new kind of event needs a row here, as nothing else in this test
  // would notice it missing.
  const std::vector<DealEvent> events = {
      {.kind = DealEventKind::kDeal,
       .host = 2,
       .hands = {Cards({{1, 0}, {10, 3}}), Cards({{13, 1}}), Cards({}), Cards({{12, 2}})},
       .deck = Cards({{5, 2}, {6, 2}}),
       .chips = {5000, -499'999'999, 0, 12}},
      {.kind = DealEventKind::kDraw, .seat = 1, .card = {10, 3}},
      {.kind = DealEventKind::kEat, .seat = 3, .card = {7, 0}, .from = 2},
      {.kind = DealEventKind::kDiscard, .seat = 0, .card = {13, 3}},
      {.kind = DealEventKind::kMove, .card = {4, 1}, .from = 0, .to = 3},
      {.kind = DealEventKind::kLay,
       .seat = 2,
       .melds = {Cards({{7, 0}, {7, 1}, {7, 3}}), Cards({{4, 3}, {5, 3}, {6, 3}})}},
      {.kind = DealEventKind::kLay, .seat = 1},
      {.kind = DealEventKind::kSend,
       .seat = 1,
       .card = {7, 2},
       .to = 2,
       .melds = {Cards({{7, 0}, {7, 1}, {7, 2}, {7, 3}})}},
      {.kind = DealEventKind::kPay,
       .from = 0,
       .to = 3,
       .amount = 8,
       .reason = PaymentReason::kEatLast},
      {.kind = DealEventKind::kPay,
       .from = 1,
       .to = 3,
       .amount = 0,
       .reason = PaymentReason::kNoMeld},
      {.kind = DealEventKind::kEnd,
       .chips = {1, 2, 3, 4},
       .end = LoaiU::NONE,
       .winner = -1,
       .points = {0, 12, 130, 45}},
      {.kind = DealEventKind::kEnd, .chips = {1, 2, 3, 4}, .end = LoaiU::UTRON, .winner = 3},
  };
  for (const DealEvent& event : events) {
    const std::string line = DealEventLine(7, event);
    // The rows share the same checks, so the written line is attached to a failure to tell which
    // event broke.
    SCOPED_TRACE(line);
    const DealEventRead read = ReadDealEventLine(line);
    EXPECT_EQ(read.error, "");
    // The deal number is not part of the event: it is passed to the writer separately and comes
    // back beside the event.
    EXPECT_EQ(read.deal, 7);
    EXPECT_EQ(read.event, event);
  }
}

TEST(DealRecordJsonTest, TheLineNamesTheDealTheEventAndCardsInTheCommandLineNotation) {
  // The match is on exact text, so key order and the absence of spaces count. A send has one meld,
  // written as a flat list under "meld", while a lay uses "melds", a list of lists.
  EXPECT_EQ(DealEventLine(1, {.kind = DealEventKind::kSend,
                              .seat = 1,
                              .card = {10, 3},
                              .to = 2,
                              .melds = {Cards({{10, 3}, {11, 3}, {12, 3}})}}),
            R"({"deal":1,"event":"send","seat":1,"card":"10H","to":2,"meld":["10H","JH","QH"]})");
  // Only the kind and the end are set, so this pins how defaults are written: no winner becomes
  // null, and points and chips still list four zeros.
  EXPECT_EQ(DealEventLine(3, {.kind = DealEventKind::kEnd, .end = LoaiU::NONE}),
            R"({"deal":3,"event":"end","kind":"DECK","winner":null,"points":[0,0,0,0],)"
            R"("chips":[0,0,0,0]})");
}

TEST(DealRecordJsonTest, ALineThatIsNoEventAnswersWhatIsWrong) {
  struct Row {
    std::string line;
    std::string error;
  };
  // Most rows spoil one thing, often just past a bound: deal 0, seat 4, or a meld nested one list
  // too deep. 18446744073709551615 is 2^64 - 1, which would turn into -1 in a signed 64-bit
  // conversion. The last row is 65537 spaces, which is no JSON object either, so its expected
  // error also pins that length is checked before content.
  const std::vector<Row> rows = {
      {"", "not a JSON object"},
      {"[1,2]", "not a JSON object"},
      {R"({"deal":1,"event":"draw","seat":1,"card":"7H")", "not a JSON object"},
      {R"({"event":"draw","seat":1,"card":"7H"})", R"(no "deal")"},
      {R"({"deal":0,"event":"draw","seat":1,"card":"7H"})",
       R"("deal" is not a whole number from 1 to 2147483647)"},
      {R"({"deal":1,"event":"shuffle"})", R"("event" is no kind of event)"},
      {R"({"deal":1,"event":"draw","seat":4,"card":"7H"})",
       R"("seat" is not a whole number from 0 to 3)"},
      {R"({"deal":1,"event":"draw","seat":1.5,"card":"7H"})",
       R"("seat" is not a whole number from 0 to 3)"},
      {R"({"deal":1,"event":"draw","seat":1,"card":"1X"})",
       R"("card" holds something that is no card)"},
      {R"({"deal":1,"event":"draw","seat":1})", R"(no "card")"},
      {R"({"deal":1,"event":"pay","from":0,"to":1,"amount":-2,"reason":"eat"})",
       R"("amount" is not a whole number from 0 to 1000000000)"},
      {R"({"deal":1,"event":"pay","from":0,"to":1,"amount":2,"reason":"tip"})",
       R"("reason" is no payment reason)"},
      // An unsigned number past the signed range must not wrap to a small balance.
      {R"({"deal":1,"event":"end","kind":"DECK","winner":null,"points":[0,0,0,0],)"
       R"("chips":[18446744073709551615,0,0,0]})",
       R"("chips" holds a value that is no balance)"},
      {R"({"deal":1,"event":"end","kind":"DECK","winner":null,"points":[0,0,0],"chips":[0,0,0,0]})",
       R"("points" does not hold four seats)"},
      {R"({"deal":1,"event":"end","kind":"DRAW","winner":null,"points":[0,0,0,0],"chips":[0,0,0,0]})",
       R"("kind" is no way a deal ends)"},
      {R"({"deal":1,"event":"lay","seat":1,"melds":[[["7H"]]]})", "nested deeper than an event"},
      {R"({"deal":1,"event":"lay","seat":1,"melds":"7H"})", R"("melds" is not a list of melds)"},
      {std::string(kMaxRecordLineBytes + 1, ' '), "a line longer than 65536 bytes"},
  };
  for (const Row& row : rows) {
    // Keeps the oversized row from flooding a failure message. Shorter lines, the empty one
    // included, are shown whole.
    SCOPED_TRACE(row.line.substr(0, 120));
    // Compares the whole message, so rewording an error in the reader means changing its row too.
    EXPECT_EQ(ReadDealEventLine(row.line).error, row.error);
  }
}

}  // namespace
}  // namespace phom
