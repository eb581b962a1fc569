// `phom analyze --position` and `--position-batch` as a user runs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/phom_process.h"

namespace phom::testing {
namespace {

using nlohmann::json;

// A position with seat 1 deciding: its hand and eaten cards, the next seat's hand, the strategy.
std::string Position(const std::string& strategy, const std::string& hand,
                     const std::string& eaten = "[]", const std::string& next_hand = "[]") {
  // The hand, eaten and next_hand arguments are spliced in unquoted, so each must already be the
  // text of a JSON array, while strategy goes between quotes without escaping. Seats 0 and 3 are
  // left as empty objects, and the rows that succeed with them show that a seat may omit its keys.
  return R"({"current": 1, "strategy": ")" + strategy + R"(", "seats": [{}, {"hand": )" + hand +
         R"(, "eaten": )" + eaten + R"(, "out": []}, {"hand": )" + next_hand + "}, {}]}";
}

TEST(AnalyzePositionCliTest, AnswersTheLegalListAndTheStrategysChoice) {
  struct Row {
    const char* name;
    std::string position;
    const char* expected;
  };
  // Cards that lie in a meld are missing from the expected list. In the first row 5C 6C 7C is a
  // run, which leaves AH and 2S; in the last row 3S 4S 5S and the three sevens use up all six
  // cards, so the list is empty and the choice is a JSON null, still with exit code 0.
  const Row rows[] = {
      // Neither loose card reaches a minimum of 5 or 3, so the largest legal card goes.
      {"Bot7Controller: the largest legal card after both chains find nothing",
       Position("Bot7Controller", R"(["AH","2S","5C","6C","7C"])"),
       R"({"list_hop_le": ["AH","2S"], "choice": "2S"})"},
      // The same cards, two strategies: Bot1 keeps the king the next seat could eat, Bot2 plays
      // its loose king first.
      {"Bot1Controller: what the next seat cannot eat",
       Position("Bot1Controller", R"(["KD","9S","4C"])", "[]", R"(["KS","KC"])"),
       R"({"list_hop_le": ["KD","9S","4C"], "choice": "9S"})"},
      {"Bot2Controller: the loose king first",
       Position("Bot2Controller", R"(["KD","9S","4C"])", "[]", R"(["KS","KC"])"),
       R"({"list_hop_le": ["KD","9S","4C"], "choice": "KD"})"},
      // The eaten 7H is laid with the sevens (more points than the run), freeing 5H and 6H.
      {"the eaten card's arrangement is kept out",
       Position("Bot7Controller", R"(["5H","6H","7H","7S","7D","9C"])", R"(["7H"])"),
       R"({"list_hop_le": ["5H","6H","9C"], "choice": "9C"})"},
      {"nothing legal: no choice", Position("Bot3Controller", R"(["3S","4S","5S","7H","7D","7C"])"),
       R"({"list_hop_le": [], "choice": null})"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const PhomRun run = RunPhom({"analyze", "--position", row.position});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // Stops the test before parsing, because json::parse throws on empty output or on text that
    // follows the first value.
    ASSERT_EQ(Lines(run.out).size(), 1u) << run.out;
    // Comparing parsed values ignores spacing and key order, but arrays still compare in order, so
    // the order of list_hop_le is part of the check.
    EXPECT_EQ(json::parse(run.out), json::parse(row.expected));
  }
}

TEST(AnalyzePositionCliTest, BadPositionsNameTheProblem) {
  // Three seats with an otherwise valid hand, so the count is what gets refused.
  const std::string seats3 = R"([{}, {"hand": ["2S"]}, {}])";
  struct Row {
    std::string position;
    const char* message;
  };
  // The values 4 and -1 sit just outside both ends of the range 0 to 3. The string "1" shows that
  // a number in quotes is refused rather than converted, and that the message echoes it with its
  // quotes.
  const Row rows[] = {
      {Position("Bot12Controller", R"(["2S"])"), "unknown strategy \"Bot12Controller\""},
      {Position("Bot7Controller", R"(["2S","9H"])", "[]", R"(["9H"])"),
       "card 9H is in two places: seat 1 \"hand\" and seat 2 \"hand\""},
      {R"({"current": 1, "strategy": "Bot7Controller", "seats": [{"out": ["2S"]},
          {"hand": ["3S"], "out": ["2S"]}, {}, {}]})",
       "card 2S is in two places: seat 0 \"out\" and seat 1 \"out\""},
      {Position("Bot7Controller", R"(["2S","2S"])"), "card 2S is in two places"},
      {Position("Bot7Controller", R"(["2S","9H"])", R"(["KD"])"),
       "seat 1: eaten card KD is not in the hand"},
      {R"({"current": 1, "strategy": "Bot7Controller", "seats": )" + seats3 + "}",
       "\"seats\" must be an array of four seats, seat 0 first, got 3"},
      {R"({"current": 4, "strategy": "Bot7Controller", "seats": [{}, {}, {}, {}]})",
       "\"current\" must be a seat number 0 to 3, got 4"},
      {R"({"current": -1, "strategy": "Bot7Controller", "seats": [{}, {}, {}, {}]})",
       "\"current\" must be a seat number 0 to 3, got -1"},
      {R"({"current": "1", "strategy": "Bot7Controller", "seats": [{}, {}, {}, {}]})",
       "\"current\" must be a seat number 0 to 3, got \"1\""},
      {R"({"current": 1, "strategy": "Bot7Controller", "seats": [{}, {"hand": ["ZZ"]}, {}, {}]})",
       "unknown card \"ZZ\" in seat 1 \"hand\""},
      {R"({"current": 1, "strategy": "Bot7Controller", "seats": [{}, {"hnd": []}, {}, {}]})",
       "unknown key \"hnd\" in seat 1"},
      {R"({"current": 1, "strategy": "Bot7Controller"})", "missing \"seats\""},
      {R"({"current": 1, "seats": [)", "malformed JSON"},
      {"[1, 2]", "the position is not a JSON object"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.message);
    const PhomRun run = RunPhom({"analyze", "--position", row.position});
    EXPECT_EQ(run.exit_code, 2);
    // A refused position leaves standard output empty, so a script reading it gets no partial
    // answer.
    EXPECT_EQ(run.out, "");
    // The message is matched as a substring, so the program may print more text around it.
    EXPECT_NE(run.err.find(row.message), std::string::npos) << run.err;
  }
}

TEST(AnalyzePositionCliTest, BatchAnswersLineByLineAndGoesOnAfterBadLines) {
  // Good, bad, empty, good: the last line proves that the batch carries on after both kinds of
  // failure. The first entry is used again below as a batch without errors.
  const std::vector<std::string> input = {
      Position("Bot7Controller", R"(["AH","2S","5C","6C","7C"])"),
      Position("Bot99", R"(["2S"])"),
      "",
      Position("Bot2Controller", R"(["KD","9S","4C"])", "[]", R"(["KS","KC"])"),
  };
  std::string text;
  // The empty entry becomes a bare newline, which must count as a line of its own. The newline
  // after the last entry must not add a fifth one.
  for (const std::string& line : input) text += line + "\n";
  const PhomRun run = RunPhom({"analyze", "--position-batch"}, text);
  // The failed lines decide the exit code even though the last line gets an answer.
  EXPECT_EQ(run.exit_code, 2);
  const std::vector<std::string> out = Lines(run.out);
  // One answer for each input line lets a caller pair them by position. The check has to stop the
  // test here because the lines below index up to out[3].
  ASSERT_EQ(out.size(), input.size()) << run.out;
  EXPECT_EQ(json::parse(out[0]), json::parse(R"({"list_hop_le": ["AH","2S"], "choice": "2S"})"));
  // If the "error" key is missing, value() gives an empty string, so the search fails the
  // expectation instead of throwing.
  EXPECT_NE(json::parse(out[1]).value("error", "").find("unknown strategy"), std::string::npos);
  EXPECT_EQ(json::parse(out[2]), json::parse(R"({"error": "empty line"})"));
  EXPECT_EQ(json::parse(out[3])["choice"], "KD");
  EXPECT_NE(run.err.find("line 2: unknown strategy"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("line 3: empty line"), std::string::npos) << run.err;

  const PhomRun good = RunPhom({"analyze", "--position-batch"}, input[0] + "\n");
  EXPECT_EQ(good.exit_code, 0);
  EXPECT_EQ(good.err, "");
}

TEST(AnalyzePositionCliTest, PositionModesTakeNoOtherOption) {
  const PhomRun run =
      RunPhom({"analyze", "--position", Position("Bot7Controller", "[]"), "--eaten", "2S"});
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_NE(run.err.find("option --eaten does not go with --position"), std::string::npos)
      << run.err;
  EXPECT_NE(RunPhom({"analyze", "--help"}).out.find("--position-batch"), std::string::npos);
}

// A whole table with seat 1 deciding at `step`; `hidden` holds the hands seat 1 cannot see, for
// seats 0, 2 and 3.
std::string Table(const std::string& step, const std::string& hand, const std::string& eaten,
                  const std::string& out0, const std::string& out1,
                  const std::array<std::string, 3>& hidden) {
  // The entries of hidden go to seats 0, 2 and 3 in that order. Seats 2 and 3 get no "out" key,
  // and the array arguments must be JSON text, as in Position.
  return R"({"current": 1, "strategy": "Bot7Controller", "step": ")" + step +
         R"(", "seats": [{"hand": )" + hidden[0] + R"(, "out": )" + out0 + R"(}, {"hand": )" +
         hand + R"(, "eaten": )" + eaten + R"(, "out": )" + out1 + R"(}, {"hand": )" + hidden[1] +
         R"(}, {"hand": )" + hidden[2] + "}]}";
}

TEST(AnalyzePositionCliTest, SuggestAddsWhatASearchingLevelWouldDoThereBlindToHiddenHands) {
  // These three hands share no card with each other or with any row's hand or discards. A card
  // found in two places is refused, so changing one card here means checking all of them.
  const std::string a = R"(["AS","2S","3H","4D","5C","6H","8S","8C","9D"])";
  const std::string b = R"(["AC","2D","3C","4H","5H","6C","8H","9C","10H"])";
  const std::string c = R"(["AH","2H","3D","4C","5D","6D","8D","9S","10S"])";
  struct Row {
    const char* name;
    std::string step, hand, eaten, out0, out1;
    const char* level;
    // The actions the step allows here, and a check of the rest of the answer.
    std::vector<std::string> actions;
    std::function<void(const json& suggest)> check;
  };
  // The returned lambda keeps its own copy of the hand, since the row stores it and calls it long
  // after in_hand has returned.
  const auto in_hand = [](const std::string& hand) {
    return [hand](const json& suggest) {
      // A failed assertion leaves just this lambda, in time to keep get<std::string>() from
      // throwing on a null card.
      ASSERT_TRUE(suggest["card"].is_string());
      // Searching with the quotes included matches whole card names, so a fragment such as 0C
      // would not be found inside "10C".
      EXPECT_NE(hand.find('"' + suggest["card"].get<std::string>() + '"'), std::string::npos);
      EXPECT_EQ(suggest["melds"], json::array());
    };
  };
  const auto no_card = [](const json& suggest) {
    EXPECT_TRUE(suggest["card"].is_null());
    EXPECT_EQ(suggest["melds"], json::array());
  };
  // Ten cards for a discard step, when seat 1 has already taken one, and nine for a take step,
  // before it has.
  const std::string ten = R"(["3S","4S","5S","7C","7D","KH","QD","JC","9H","10C"])";
  const std::string nine = R"(["3S","4S","5S","7C","7D","KH","QD","JC","9H"])";
  const std::string laying = R"(["3S","4S","5S","7C","7D","7H","QD","JC","9H"])";
  // Where two actions are possible the row lists both, so the test does not fix which one the
  // search prefers. 7H completes a set with 7C 7D; KS meets just one other king and does not
  // extend 3S 4S 5S, so eating is out. The lay-down row gives seat 1 four discards because that
  // step requires them.
  const Row rows[] = {
      {"a discard step", "discard", ten, "[]", "[]", "[]", "hard", {"discard"}, in_hand(ten)},
      {"a discard step, easy", "discard", ten, "[]", "[]", "[]", "easy", {"discard"}, in_hand(ten)},
      {"a discard step, expert",
       "discard",
       ten,
       "[]",
       "[]",
       "[]",
       "expert",
       {"discard"},
       in_hand(ten)},
      {"7H may be eaten with 7C 7D",
       "take",
       nine,
       "[]",
       R"(["7H"])",
       "[]",
       "hard",
       {"draw", "eat"},
       no_card},
      {"KS makes no meld: only a draw",
       "take",
       nine,
       "[]",
       R"(["KS"])",
       "[]",
       "hard",
       {"draw"},
       no_card},
      {"a lay-down with the eaten 7H",
       "lay",
       laying,
       R"(["7H"])",
       "[]",
       R"(["KS","2C","JS","6S"])",
       "hard",
       {"lay"},
       [](const json& suggest) {
         EXPECT_TRUE(suggest["card"].is_null());
         bool eaten_laid = false;
         for (const json& meld : suggest["melds"]) {
           EXPECT_GE(meld.size(), 3u);
           // Once 7H has been seen the flag stays true, so it may lie in any meld and at any place
           // in it.
           for (const json& card : meld) eaten_laid = eaten_laid || card == "7H";
         }
         EXPECT_TRUE(eaten_laid) << suggest;
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string position =
        Table(row.step, row.hand, row.eaten, row.out0, row.out1, {a, b, c});
    const PhomRun run = RunPhom({"analyze", "--position", position, "--suggest", row.level});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const json answer = json::parse(run.out);
    // This must come before the lookup below: operator[] on a const json object has undefined
    // behaviour when the key is missing.
    ASSERT_TRUE(answer.contains("suggest")) << run.out;
    const json& suggest = answer["suggest"];
    EXPECT_NE(std::find(row.actions.begin(), row.actions.end(), suggest["action"]),
              row.actions.end())
        << suggest;
    EXPECT_TRUE(suggest["mean_chips"].is_number());
    row.check(suggest);
    // The hands seat 1 cannot see, dealt the other way round: the same answer.
    const PhomRun other =
        RunPhom({"analyze", "--position",
                 Table(row.step, row.hand, row.eaten, row.out0, row.out1, {c, a, b}), "--suggest",
                 row.level});
    // Moving from a, b, c to c, a, b changes the hand of each hidden seat. The raw text is
    // compared, so even the digits of mean_chips must agree, which also requires the search to
    // give the same result on every run with the same input.
    EXPECT_EQ(other.out, run.out);
  }
}

TEST(AnalyzePositionCliTest, SuggestRefusesABadLevelAndAPositionNoSearchCanPlay) {
  const std::string hand = R"(["3S","4S","5S","7C","7D","KH","QD","JC","9H"])";
  struct Row {
    std::vector<std::string> args;
    const char* message;
  };
  // A position with nothing wrong in it, so the rows that use it fail on the --suggest option
  // itself.
  const std::string take = Table("take", hand, "[]", "[]", "[]", {"[]", "[]", "[]"});
  // In the last row KH is in the hand, so it passes the check that an eaten card is held. It fails
  // the stricter one: there is no second king, and 9H is the sole other heart.
  const Row rows[] = {
      {{"--position", take, "--suggest", "medium"},
       "--suggest: unknown level \"medium\" (easy, hard or expert)"},
      {{"--position", take, "--suggest"}, "option --suggest needs a value"},
      {{"--hand", "3S", "--suggest", "hard"}, "option --suggest does not go with --hand"},
      {{"--position", Table("sleep", hand, "[]", "[]", "[]", {"[]", "[]", "[]"}), "--suggest",
        "hard"},
       "\"step\" must be \"take\", \"discard\" or \"lay\", got \"sleep\""},
      {{"--position", Table("lay", hand, "[]", "[]", "[]", {"[]", "[]", "[]"}), "--suggest",
        "hard"},
       "step \"lay\" needs four discards"},
      {{"--position", Table("discard", hand, R"(["KH"])", "[]", "[]", {"[]", "[]", "[]"}),
        "--suggest", "hard"},
       "seat 1: its eaten cards do not each lie in a meld of its hand"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.message);
    std::vector<std::string> args = {"analyze"};
    // The row's options go after "analyze", so the subcommand stays the first argument.
    args.insert(args.end(), row.args.begin(), row.args.end());
    const PhomRun run = RunPhom(args);
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(row.message), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace phom::testing
