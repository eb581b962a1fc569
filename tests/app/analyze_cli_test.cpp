// `phom analyze` as a user runs it: the built program, its stdout JSON, stderr and exit codes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/phom_process.h"

namespace phom::testing {
namespace {

using nlohmann::json;

// Generous: the sanitizer build runs the same program several times slower.
constexpr int kLineTimeoutMs = 20000;

// Parses without exceptions: the third argument of json::parse makes bad text come back as a
// discarded value, which is no object. The expectation then prints the text, and the test goes on
// with whatever was returned.
json ParseObject(const std::string& text) {
  const json value = json::parse(text, nullptr, false);
  EXPECT_TRUE(value.is_object()) << "not a JSON object: " << text;
  return value;
}

// Runs `analyze` with the given arguments and holds it to the contract of a successful run: exit
// 0, silent stderr and one line on stdout. The checks are non-fatal, so the caller still gets a
// value after a failure and reports its own mismatches too.
json AnalyzeOk(const std::vector<std::string>& args) {
  std::vector<std::string> full = {"analyze"};
  full.insert(full.end(), args.begin(), args.end());
  const PhomRun run = RunPhom(full);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(Lines(run.out).size(), 1u) << run.out;
  return ParseObject(run.out);
}

// The hand offers a choice. 3D to 9D as one run would score 42 with seven cards; giving up 3D and
// 4D leaves 5+6+7+8+9 = 35, and the three fours add 12, which makes 47 with eight cards. Discards
// keep the order of the hand, while the sorted list puts the melds first and the loose 3D and 5H
// last.
TEST(AnalyzeCliTest, AnswersEveryKeyForAHand) {
  const json report = AnalyzeOk({"--hand", "4C 3D 7D 5D 6D 9D 8D 4S 5H 4D"});
  const json expected = json::parse(R"({
    "best": [["5D","6D","7D","8D","9D"],["4S","4C","4D"]],
    "best_points": 47,
    "most": [["5D","6D","7D","8D","9D"],["4S","4C","4D"]],
    "most_cards": 8,
    "legal_discards": ["4C","3D","7D","5D","6D","9D","8D","4S","5H","4D"],
    "sorted": ["5D","6D","7D","8D","9D","4S","4C","4D","3D","5H"],
    "no_partner": [],
    "u_khan": false
  })");
  // Compares the whole object, so an extra or missing key fails as well. Order counts inside the
  // arrays but not among the keys, which this json type keeps sorted.
  EXPECT_EQ(report, expected);
}

// Passes both --offer and --candidates because can_eat and candidates appear only on request.
TEST(AnalyzeCliTest, KeysComeInTheDocumentedOrder) {
  const PhomRun run = RunPhom({"analyze", "--hand", "2C 3C 4C", "--offer", "5C", "--candidates"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  // ordered_json keeps the keys as they were written; plain json would sort them and hide a
  // changed order. This parse throws on bad text, so the exit code is asserted first.
  const nlohmann::ordered_json report = nlohmann::ordered_json::parse(run.out);
  std::vector<std::string> keys;
  for (const auto& [key, value] : report.items()) keys.push_back(key);
  EXPECT_EQ(keys,
            (std::vector<std::string>{"best", "best_points", "most", "most_cards", "legal_discards",
                                      "sorted", "no_partner", "u_khan", "can_eat", "candidates"}));
}

// An eaten card must stay in a meld, and that limits the other answers. With 5H eaten, the three
// sevens would score 21 but leave 5H loose, so the heart run wins with 18. With 7H eaten, 8H would
// only lengthen the run that already holds 7H and cannot be eaten; add 8S and 8D and it makes a
// meld of its own, so it can. The ace is low: it joins 2D 3D but not QD KD.
TEST(AnalyzeCliTest, EatenCardsAndTheOffer) {
  struct Row {
    std::vector<std::string> args;
    const char* expected;  // the keys to compare, as JSON
  };
  const Row rows[] = {
      {{"--hand", "5H 6H 7H 2C 9D", "--eaten", "7H", "--offer", "8H"},
       R"({"best": [["5H","6H","7H"]], "best_points": 18, "legal_discards": ["2C","9D"],
           "can_eat": false})"},
      {{"--hand", "5H 6H 7H 8S 8D 2C", "--eaten", "7H", "--offer", "8H"},
       R"({"can_eat": true, "legal_discards": ["8S","8D","2C"]})"},
      {{"--hand", "5H 6H 7H 7S 7D 2C", "--eaten", "5H"},
       R"({"best": [["5H","6H","7H"]], "most": [["5H","6H","7H"]], "most_cards": 3,
           "legal_discards": ["7S","7D","2C"], "sorted": ["5H","6H","7H","7S","7D","2C"]})"},
      {{"--hand", "QD KD 9S", "--offer", "AD"}, R"({"can_eat": false, "best": null})"},
      {{"--hand", "2D 3D 9S", "--offer", "ad"}, R"({"can_eat": true})"},  // any case
      // An eaten card that no arrangement holds: nothing may be discarded.
      {{"--hand", "5H 7H 9S", "--eaten", "9S"},
       R"({"best": null, "best_points": 0, "most": null, "most_cards": 0,
           "legal_discards": []})"},
  };
  for (const Row& row : rows) {
    // The hand identifies the row in a failure, so a row has to start with --hand and its cards.
    SCOPED_TRACE(row.args[1]);
    const json report = AnalyzeOk(row.args);
    const json expected = json::parse(row.expected);
    for (const auto& [key, value] : expected.items()) {
      // value() gives null for an absent key instead of throwing, so a mismatch is reported under
      // the key's name and the remaining keys are still compared.
      EXPECT_EQ(report.value(key, json()), value) << key;
    }
  }
}

TEST(AnalyzeCliTest, HandWithoutPartners) {
  // No rank repeats, and the spades lie three ranks apart, too far for two of them to share a
  // three-card run. KS and AS do not count as neighbours either.
  const json dealt = AnalyzeOk({"--hand", "AS 4S 7S 10S KS 2H 8H 5D JC"});
  EXPECT_EQ(dealt["no_partner"], json::parse(R"(["AS","4S","7S","10S","KS","2H","8H","5D","JC"])"));
  EXPECT_EQ(dealt["u_khan"], true);
  // The host's ten cards: 5D 5C are partners, the other eight are alone, which is enough.
  const json eight = AnalyzeOk({"--hand", "AS 4S 7S 10S KS 2H 8H 5D 5C JC"});
  EXPECT_EQ(eight["no_partner"], json::parse(R"(["AS","4S","7S","10S","KS","2H","8H","JC"])"));
  EXPECT_EQ(eight["u_khan"], true);
  // The previous hand without JC: seven lone cards are left, one fewer than the eight that were
  // enough.
  const json seven = AnalyzeOk({"--hand", "AS 4S 7S 10S KS 2H 8H 5D 5C"});
  EXPECT_EQ(seven["no_partner"].size(), 7u);
  EXPECT_EQ(seven["u_khan"], false);
}

// A candidate is a list of melds. Here each list has a single meld, because all four possible
// melds need 5S and no two can stand together. The best one is the four-card run, 3+4+5+6 = 18,
// against 15 for the fives.
TEST(AnalyzeCliTest, CandidatesInSearchOrder) {
  const json report = AnalyzeOk({"--hand", "3S 4S 5S 5H 5D 6S", "--candidates"});
  EXPECT_EQ(report["candidates"], json::parse(R"([[["3S","4S","5S"]], [["4S","5S","6S"]],
                                                  [["5S","5D","5H"]], [["3S","4S","5S","6S"]]])"));
  EXPECT_EQ(report["best"], json::parse(R"([["3S","4S","5S","6S"]])"));
  // Without the option the key is left out altogether, not written as null or as an empty array.
  EXPECT_FALSE(AnalyzeOk({"--hand", "3S 4S 5S"}).contains("candidates"));
  EXPECT_FALSE(AnalyzeOk({"--hand", "3S 4S 5S"}).contains("can_eat"));
}

// The rows cover card errors first, then option errors. Cards are named in upper case however they
// were typed, so 4c is reported as a second 4C. An empty --offer value counts as given, with 0
// cards, while an option name after --hand is not taken as its value.
TEST(AnalyzeCliTest, BadInputNamesTheProblem) {
  struct Row {
    std::vector<std::string> args;
    const char* message;
  };
  const Row rows[] = {
      {{"--hand", "4C ZZ"}, "--hand: unknown card \"ZZ\""},
      {{"--hand", "4C 5C", "--eaten", "1S"}, "--eaten: unknown card \"1S\""},
      {{"--hand", "4C 5C 4c"}, "card 4C appears twice in the hand"},
      {{"--hand", "4C 5C", "--eaten", "4C 4C"}, "card 4C appears twice in the eaten cards"},
      {{"--hand", "4C 5C", "--eaten", "9D"}, "eaten card 9D is not in the hand"},
      {{"--hand", "4C 5C", "--offer", "4C"}, "offered card 4C is already in the hand"},
      {{"--hand", "4C", "--offer", "5C 6C"}, "--offer takes exactly one card, got 2"},
      {{"--hand", "4C", "--offer", ""}, "--offer takes exactly one card, got 0"},
      {{"--hand", "\xff\xfe"}, "unknown card"},
      {{"--hand"}, "option --hand needs a value"},
      {{"--hand", "--candidates"}, "option --hand needs a value"},
      {{"--hand", "4C", "--frob"}, "unknown option '--frob'"},
      {{"--hand", "4C", "extra"}, "unexpected argument 'extra'"},
      {{"--hand", "4C", "--hand", "5C"}, "option --hand given twice"},
      {{"--hand", "4C", "--candidates=yes"}, "option --candidates takes no value"},
      {{"--hand", "4C", "--candidates", "--candidates"}, "option --candidates given twice"},
      {{"--hand", "4C", "--frob=1"}, "unknown option '--frob'"},
      {{"--hand", "4C", "--eaten"}, "option --eaten needs a value"},
      {{}, "give --hand \"CARDS\" or --batch"},
      {{"--hand", "4C", "--batch"}, "--hand and --batch cannot be combined"},
      {{"--batch", "--eaten", "4C"}, "option --eaten does not go with --batch"},
  };
  for (const Row& row : rows) {
    std::vector<std::string> args = {"analyze"};
    args.insert(args.end(), row.args.begin(), row.args.end());
    SCOPED_TRACE(row.message);
    const PhomRun run = RunPhom(args);
    EXPECT_EQ(run.exit_code, 2);
    // Nothing may reach stdout on an error, so a reader of the JSON never gets a partial answer.
    EXPECT_EQ(run.out, "");
    // A row holds only a part of the message, so the text around it may change freely.
    EXPECT_NE(run.err.find(row.message), std::string::npos) << run.err;
  }
}

TEST(AnalyzeCliTest, OptionValuesMayFollowAnEqualsSign) {
  // The value runs to the end of the argument, spaces included. 6S lengthens 3S 4S 5S, hence true.
  EXPECT_EQ(AnalyzeOk({"--hand=3S 4S 5S", "--offer=6S"})["can_eat"], true);
}

TEST(AnalyzeCliTest, HelpGoesToStdout) {
  const PhomRun run = RunPhom({"analyze", "--help"});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.err, "");
  // Searching backwards from position 0 can only match at the very start, so this means "begins
  // with".
  EXPECT_EQ(run.out.rfind("usage: phom analyze", 0), 0u) << run.out;
  EXPECT_NE(RunPhom({"--help"}).out.find("analyze"), std::string::npos);
}

// An input line gets an answer at the same index, whether it is good or bad. Three lines are good
// (0, 2 and 13) and the other eleven are listed as errors, which accounts for all fourteen.
TEST(AnalyzeCliTest, BatchAnswersLineByLineAndGoesOnAfterBadLines) {
  const std::vector<std::string> input = {
      R"({"hand": ["4C","3D","7D","5D","6D","9D","8D","4S","5H","4D"]})",
      R"({"hand": ["4C",)",
      R"({"hand": ["5H","6H","7H","2C","9D"], "eaten": ["7H"], "offer": "8H", "candidates": false})",
      R"({"hand": ["4C","ZZ"]})",
      "",
      R"({"eaten": []})",
      R"({"hand": "4C 5C"})",
      R"({"hand": ["4C"], "eatn": ["4C"]})",
      R"([1, 2])",
      R"({"hand": ["4C"], "eaten": ["5C"]})",
      R"({"hand": ["4C"], "offer": 7})",
      R"({"hand": ["4C"], "candidates": "yes"})",
      "{\"hand\": [\"\xff\"]}",
      R"({"hand": ["3S","4S","5S","5H","5D","6S"], "eaten": null, "candidates": true})",
  };
  std::string text;
  // The newline after each entry turns the empty string into a real blank line, which must be
  // answered too.
  for (const std::string& line : input) text += line + "\n";
  const PhomRun run = RunPhom({"analyze", "--batch"}, text);
  // One bad line is enough for exit 2, even though the good lines were answered.
  EXPECT_EQ(run.exit_code, 2);

  const std::vector<std::string> out = Lines(run.out);
  // Fatal, because the fixed indexes below would run past the end of a shorter list.
  ASSERT_EQ(out.size(), input.size()) << run.out;
  std::vector<json> answers;
  for (const std::string& line : out) answers.push_back(ParseObject(line));
  EXPECT_EQ(answers[0]["best_points"], 47);
  EXPECT_EQ(answers[2]["can_eat"], false);
  EXPECT_EQ(answers[2]["legal_discards"], json::parse(R"(["2C","9D"])"));
  // An explicit false acts like leaving the key out.
  EXPECT_FALSE(answers[2].contains("candidates"));
  // The hand of CandidatesInSearchOrder again, with the same four candidates; "eaten": null is
  // accepted as no eaten cards.
  EXPECT_EQ(answers[13]["candidates"].size(), 4u);

  const std::vector<std::pair<size_t, std::string>> errors = {
      {1, "malformed JSON"},
      {3, "unknown card \"ZZ\" in \"hand\""},
      {4, "empty line"},
      {5, "missing \"hand\""},
      {6, "\"hand\" must be an array of card codes"},
      {7, "unknown key \"eatn\""},
      {8, "the line is not a JSON object"},
      {9, "eaten card 5C is not in the hand"},
      {10, "\"offer\" holds a value that is not a card code"},
      {11, "\"candidates\" must be true or false"},
      {12, "malformed JSON"},
  };
  for (const auto& [index, message] : errors) {
    SCOPED_TRACE(out[index]);
    ASSERT_TRUE(answers[index].contains("error"));
    // An error answer carries nothing but the error, so no half-computed result goes with it.
    EXPECT_EQ(answers[index].size(), 1u);
    EXPECT_NE(answers[index]["error"].get<std::string>().find(message), std::string::npos);
    const std::string on_stderr = "line " + std::to_string(index + 1) + ": " + message;
    EXPECT_NE(run.err.find(on_stderr), std::string::npos) << run.err;
  }
  for (size_t index : {0u, 2u, 13u}) EXPECT_FALSE(answers[index].contains("error")) << index;
}

// Batch and command line must give equal objects for the same question. The input ends in CRLF, so
// the carriage return has to be accepted as part of the line ending.
TEST(AnalyzeCliTest, BatchAnswersAsTheSingleHandDoes) {
  const PhomRun batch =
      RunPhom({"analyze", "--batch"},
              "{\"hand\": [\"5H\",\"6H\",\"7H\",\"8S\",\"8D\",\"2C\"], \"eaten\": [\"7H\"],"
              " \"offer\": \"8H\", \"candidates\": true}\r\n");
  EXPECT_EQ(batch.exit_code, 0);
  EXPECT_EQ(batch.err, "");
  const json single =
      AnalyzeOk({"--hand", "5H 6H 7H 8S 8D 2C", "--eaten", "7H", "--offer", "8H", "--candidates"});
  EXPECT_EQ(ParseObject(batch.out), single);
}

// Lets a caller hold a dialogue with the program: write a line, wait for its answer, then write
// the next. If answers stayed in a buffer until exit, the first ReadLine would get nothing.
TEST(AnalyzeCliTest, BatchFlushesEachAnswerBeforeTheNextLine) {
  PhomProcess phom({"analyze", "--batch"});
  phom.WriteLine(R"({"hand": ["3S","4S","5S"]})");
  const std::optional<std::string> first = phom.ReadLine(kLineTimeoutMs);
  ASSERT_TRUE(first.has_value()) << "no answer while stdin is still open";
  // The run 3S 4S 5S scores 3+4+5 = 12.
  EXPECT_EQ(ParseObject(*first)["best_points"], 12);
  phom.WriteLine("not json");
  const std::optional<std::string> second = phom.ReadLine(kLineTimeoutMs);
  ASSERT_TRUE(second.has_value());
  EXPECT_TRUE(ParseObject(*second).contains("error"));
  // The bad second line decides the final code, although the first was answered well.
  EXPECT_EQ(phom.Finish(), 2);
}

}  // namespace
}  // namespace phom::testing
