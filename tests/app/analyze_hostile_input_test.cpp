// `phom analyze` fed hostile input: numbers out of range, deep nesting, NUL and control bytes,
// oversize hands, wrong types and huge values. Each bad line is answered by an error line of its
// own and the batch goes on; each bad argument by a message and exit 2. Never a signal or a
// hang, and never a message that grows with the input.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/phom_process.h"

namespace phom::testing {
namespace {

using nlohmann::json;

// A hang guard only, generous for the sanitizer builds: a run that takes longer has hung.
constexpr int kHangGuardMs = 15000;
// The largest error answer or stderr message expected for one bad input, whatever its size.
constexpr size_t kMessageBytes = 400;
// Linux refuses a longer single argument (MAX_ARG_STRLEN is 128 KiB).
constexpr size_t kArgumentBytes = 100000;
// 10,485,760 bytes: far above kMessageBytes, so a message that echoed its input would be caught,
// and above kArgumentBytes, so position rows of this size run only as batch lines.
constexpr size_t kHuge = 10 << 20;

// Wraps `inner` in `depth` balanced brackets: Nested(2, "1") gives [[1]].
std::string Nested(size_t depth, const std::string& inner = "") {
  return std::string(depth, '[') + inner + std::string(depth, ']');
}

// The first `count` cards of a suit order, as a JSON array of codes.
std::string CardArray(size_t count) {
  // Strings rather than single characters, because 10 takes two.
  const char* ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
  std::string text = "[";
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) text += ",";
    // The remainder picks the rank and the quotient the suit: 10 gives JS, 13 gives AC. `count`
    // may be at most 52, since index 52 would select the terminator of the suit string. The cards
    // are all different, so an oversize hand has no duplicates to be blamed instead.
    text += std::string("\"") + ranks[i % 13] + "SCDH"[i / 13] + "\"";
  }
  return text + "]";
}

// Builds a position line from raw JSON pieces. They are inserted as they stand, so a string has to
// bring its own quotes and a caller can put a wrong type or broken text in any place. Seats 0 and
// 2 stay empty; with current at 1, seat 1 is the one deciding and seat 3 stands for another
// player.
std::string HostilePosition(const std::string& current, const std::string& strategy,
                            const std::string& seat1, const std::string& seat3 = "{}") {
  return R"({"current": )" + current + R"(, "strategy": )" + strategy + R"(, "seats": [{}, )" +
         seat1 + ", {}, " + seat3 + "]}";
}

std::string GoodPosition() {
  // A position that is answered without error. It serves as the good line around the bad ones and
  // as the base for rows that only add a NUL byte or excess length.
  return HostilePosition("1", R"("Bot7Controller")", R"({"hand": ["AH","2S","5C","6C","7C"]})");
}

// A bad input answered as it should be: exit 2 on its own, no signal, no hang, and only bytes
// a terminal shows as text.
void ExpectRefused(const PhomRun& run) {
  EXPECT_FALSE(run.timed_out) << "no answer within " << kHangGuardMs << " ms";
  // Checked apart from the exit code, so a crash shows up as a signal and not merely as a wrong
  // code.
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exit_code, 2);
  // Both streams are checked, since a batch puts the error text on stdout as well as stderr.
  for (const std::string* text : {&run.out, &run.err}) {
    // Newline is the one control byte allowed. The cast matters where char is signed: the bytes of
    // the "…" in shortened messages would be negative there, and so would pass for control bytes.
    EXPECT_TRUE(
        std::none_of(text->begin(), text->end(),
                     [](char c) { return c != '\n' && static_cast<unsigned char>(c) < 0x20; }))
        << "a control byte in: " << text->substr(0, kMessageBytes);
  }
}

struct Row {
  const char* name;
  // A std::string keeps its length, so a row can hold NUL bytes that would end a C string.
  std::string input;
  std::string message;  // a part of the error's text
};

// The answer line to a good input line, alone in its batch.
std::string GoodAnswer(const std::string& mode, const std::string& good) {
  const PhomRun alone = RunPhom({"analyze", mode}, good + "\n", kHangGuardMs);
  EXPECT_EQ(alone.exit_code, 0) << alone.err;
  // Returned with its final newline, which is why the lines split off later get one added before
  // they are compared.
  return alone.out;
}

// Runs the row's line between two good lines: the good ones are answered as alone, the bad one
// by an error of bounded size, named on stderr. `error` receives the error's text.
void ExpectBatchRefuses(const std::string& mode, const std::string& good,
                        const std::string& good_answer, const Row& row, std::string& error) {
  // The error leaves through a reference because ASSERT macros need a function returning void.
  // They end only this function: after such a failure `error` stays empty and the caller carries
  // on.
  const PhomRun run =
      RunPhom({"analyze", mode}, good + "\n" + row.input + "\n" + good + "\n", kHangGuardMs);
  ExpectRefused(run);
  const std::vector<std::string> out = Lines(run.out);
  ASSERT_EQ(out.size(), 3u) << run.out.substr(0, kMessageBytes);
  EXPECT_EQ(out[0] + "\n", good_answer);
  // The same answer after the bad line as before it shows that nothing of the bad line was carried
  // over.
  EXPECT_EQ(out[2] + "\n", good_answer);
  EXPECT_LE(out[1].size(), kMessageBytes) << out[1].substr(0, kMessageBytes);
  // Does not throw on bad text, so a broken answer fails the next assertion with its first bytes
  // shown.
  const json answer = json::parse(out[1], nullptr, false);
  ASSERT_TRUE(answer.is_object()) << out[1].substr(0, kMessageBytes);
  EXPECT_EQ(answer.size(), 1u);
  error = answer.value("error", "");
  EXPECT_NE(error.find(row.message), std::string::npos) << out[1];
  EXPECT_EQ(run.err, "phom analyze: line 2: " + error + "\n");
}

TEST(AnalyzeHostileInputTest, BatchLinesAreAnsweredByErrors) {
  const std::string good = R"({"hand": ["3S","4S","5S","9D"]})";
  // Quoted input is cut to 40 characters plus "…"; in the unclosed string the opening quote counts
  // as one of them, leaving 39 Qs. Columns count from 1: {"hand": ["4C"]} is 16 bytes long, so a
  // NUL after it is at column 17. The object is itself a nesting level, so seven arrays inside it
  // reach the limit of 8 and fail only for their content.
  const Row rows[] = {
      {"an overflowing card", R"({"hand": [1e999]})", R"(number overflow parsing "1e999")"},
      {"an overflowing eaten card", R"({"hand": ["4C"], "eaten": [-1e400]})",
       R"(number overflow parsing "-1e400")"},
      {"an overflowing offer", R"({"hand": ["4C"], "offer": 1E+99999})", "number overflow"},
      {"an overflowing flag", R"({"hand": ["4C"], "candidates": 1e309})", "number overflow"},
      {"an overflowing line", "1e999", "number overflow"},
      {"an overflowing number ten megabytes long", std::string(kHuge, '7'),
       "number overflow parsing \"" + std::string(40, '7') + "…\""},
      {"100,000 nested arrays", R"({"hand": )" + Nested(100000) + "}",
       "JSON nested deeper than 8 levels"},
      {"arrays nested as deep as a line may go", R"({"hand": [[[[[[["4C"]]]]]]]})",
       R"("hand" holds a value that is not a card code)"},
      {"100,000 arrays never closed", std::string(100000, '['), "JSON nested deeper than"},
      {"100,000 nested objects",
       [] {
         // A loop is needed here since these objects repeat a key at each level. They are never
         // closed: the depth has to be reported before the missing ends are.
         std::string text;
         for (int i = 0; i < 100000; ++i) text += R"({"hand": )";
         return text;
       }(),
       "JSON nested deeper than"},
      {"a NUL byte after the object", std::string(R"({"hand": ["4C"]})") + '\0' + "garbage",
       "NUL byte at column 17"},
      {"a NUL byte in a card", std::string(R"({"hand": ["4)") + '\0' + R"(C"]})",
       "NUL byte at column 13"},
      {"a raw control byte in a card", "{\"hand\": [\"4C\x01\"]}",
       "column 14: syntax error while parsing value - invalid string: control character U+0001"},
      {"escaped control bytes in a key", R"({"hand": [], "\u001b[2J\u0000": 1})",
       R"(unknown key "\x1B[2J\x00")"},
      {"an escaped bell as a card", R"({"hand": ["\u0007"]})", R"(unknown card "\x07" in "hand")"},
      {"a lone surrogate", R"({"hand": ["\uD800"]})", "malformed JSON"},
      {"eleven cards", R"({"hand": )" + CardArray(11) + "}",
       "the hand holds 11 cards; a hand holds at most 10"},
      {"the whole deck", R"({"hand": )" + CardArray(52) + R"(, "eaten": ["AS"]})",
       "the hand holds 52 cards"},
      {"a hand as an object", R"({"hand": {"4C": true}})", R"("hand" must be an array)"},
      {"a hand as null", R"({"hand": null})", R"("hand" must be an array)"},
      {"a card as an array", R"({"hand": [["4C"]]})",
       R"("hand" holds a value that is not a card code)"},
      {"eaten as a string", R"({"hand": ["4C"], "eaten": "4C"})", R"("eaten" must be an array)"},
      {"the offer as an array", R"({"hand": ["4C"], "offer": ["5C"]})",
       R"("offer" holds a value that is not a card code)"},
      {"a line that is a string", R"("4C")", "the line is not a JSON object"},
      {"a card ten megabytes long", R"({"hand": [")" + std::string(kHuge, 'Q') + R"("]})",
       "unknown card \"" + std::string(40, 'Q') + "…\" in \"hand\""},
      {"a key ten megabytes long", R"({"hand": [], ")" + std::string(kHuge, 'k') + R"(": 1})",
       "unknown key \"" + std::string(40, 'k') + "…\""},
      {"a line longer than 64 MiB", R"({"hand": [")" + std::string(64 << 20, 'Q') + R"("]})",
       "line longer than 64 MiB"},
      {"a string ten megabytes long never closed", R"({"hand": [")" + std::string(kHuge, 'Q'),
       "missing closing quote; last read: \"\\\"" + std::string(39, 'Q') + "…\""},
  };
  // Computed once and shared by the rows, as the good line is the same for all of them.
  const std::string good_answer = GoodAnswer("--batch", good);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Not read here; PositionsAreAnsweredByErrors uses it to compare the two ways of passing a
    // position.
    std::string error;
    ExpectBatchRefuses("--batch", good, good_answer, row, error);
  }
}

// Sends each bad position as a batch line and, where it fits in an argument, through --position
// too. Both ways must give the same error text.
TEST(AnalyzeHostileInputTest, PositionsAreAnsweredByErrors) {
  // The quotes are part of the value, because HostilePosition inserts it as raw JSON.
  const std::string bot = R"("Bot7Controller")";
  const std::string seat = R"({"hand": ["KH"]})";
  // The two depths for the seat number differ in reach: 40,000 arrays take about 80,000 bytes and
  // also run as an argument, while 100,000 take about 200,000 and run only in the batch. In both
  // the depth is reported, not the wrong type that a shallow [1] gets. The line over 64 MiB is a
  // good position followed by spaces, so only its length is wrong.
  const Row rows[] = {
      {"an overflowing seat number", R"({"current": 1e309})", R"(number overflow parsing "1e309")"},
      {"an overflowing strategy", HostilePosition("1", "-1e999", seat), "number overflow"},
      {"an overflowing card", HostilePosition("1", bot, R"({"hand": [1e999]})"), "number overflow"},
      {"40,000 arrays as the seat number", R"({"current": )" + Nested(40000, "1") + "}",
       "JSON nested deeper than 8 levels"},
      {"100,000 arrays as the seat number", R"({"current": )" + Nested(100000, "1") + "}",
       "JSON nested deeper than 8 levels"},
      {"100,000 arrays as the seats",
       R"({"current": 1, "strategy": "Bot7Controller", "seats": )" + Nested(100000) + "}",
       "JSON nested deeper than"},
      {"a seat number as an array", HostilePosition("[1]", bot, seat),
       R"("current" must be a seat number 0 to 3, got an array)"},
      {"a seat number as an object", HostilePosition(R"({"seat": 1})", bot, seat), "got an object"},
      {"a fractional seat number", HostilePosition("1.5", bot, seat), "got 1.5"},
      {"a seat number as a megabyte string",
       HostilePosition('"' + std::string(1 << 20, '1') + '"', bot, seat),
       "got \"" + std::string(40, '1') + "…\""},
      {"a strategy name ten megabytes long",
       HostilePosition("1", '"' + std::string(kHuge, 'B') + '"', seat),
       "unknown strategy \"" + std::string(40, 'B') + "…\" (Bot1Controller to Bot11Controller)"},
      {"eleven cards for the seat deciding",
       HostilePosition("1", bot, R"({"hand": )" + CardArray(11) + "}"),
       R"(seat 1 "hand" holds 11 cards; a hand holds at most 10)"},
      {"eleven cards for another seat",
       HostilePosition("1", bot, seat, R"({"hand": )" + CardArray(11) + "}"),
       R"(seat 3 "hand" holds 11 cards)"},
      {"a NUL byte", GoodPosition() + '\0', "NUL byte at column"},
      {"an escaped control byte in a seat's key", HostilePosition("1", bot, R"({"\u001b": []})"),
       R"(unknown key "\x1B" in seat 1)"},
      {"a card ten megabytes long",
       HostilePosition("1", bot, R"({"out": [")" + std::string(kHuge, 'Q') + R"("]})"),
       "unknown card \"" + std::string(40, 'Q') + "…\" in seat 1 \"out\""},
      {"a line longer than 64 MiB", GoodPosition() + std::string(64 << 20, ' '),
       "line longer than 64 MiB"},
      {"seats as an object", R"({"current": 1, "strategy": "Bot7Controller", "seats": {}})",
       R"("seats" must be an array of four seats)"},
      {"a seat as a number", HostilePosition("1", bot, "5"), "seat 1 is not a JSON object"},
  };
  const std::string good_answer = GoodAnswer("--position-batch", GoodPosition());
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::string error;
    ExpectBatchRefuses("--position-batch", GoodPosition(), good_answer, row, error);
    // An argument holds no NUL byte and has a size limit of its own.
    if (row.input.size() > kArgumentBytes || row.input.find('\0') != std::string::npos) continue;
    const PhomRun run = RunPhom({"analyze", "--position", row.input}, "", kHangGuardMs);
    ExpectRefused(run);
    // With --position the error goes to stderr alone, unlike a batch, which also answers on
    // stdout.
    EXPECT_EQ(run.out, "");
    // Reuses the text from the batch run; only the prefix differs, naming the option where the
    // batch names the line.
    EXPECT_EQ(run.err, "phom analyze: --position: " + error + "\n");
  }
}

TEST(AnalyzeHostileInputTest, HandArgumentsAreRefused) {
  struct ArgumentRow {
    std::vector<std::string> args;
    std::string message;
  };
  // The thirteen-card row has a valid eaten card and a valid offer, so the hand size is its only
  // problem. Bytes that are not printable text come back as escapes such as \x1B, which keeps them
  // from acting on a terminal. The last row uses the longest argument these tests pass.
  const ArgumentRow rows[] = {
      {{"--hand", "AS 2S 3S 4S 5S 6S 7S 8S 9S 10S JS"},
       "the hand holds 11 cards; a hand holds at most 10"},
      {{"--hand", "AS 2S 3S 4S 5S 6S 7S 8S 9S 10S JS QS KS", "--eaten", "AS", "--offer", "AD"},
       "the hand holds 13 cards"},
      {{"--hand", "4C \x1b[2J"}, R"(--hand: unknown card "\x1B[2J")"},
      {{"--hand", "4C \xc3"}, R"(--hand: unknown card "\xC3")"},  // a UTF-8 sequence cut short
      {{"--hand", "4C", "--offer", std::string(kArgumentBytes, 'Q')},
       "--offer: unknown card \"" + std::string(40, 'Q') + "…\""},
  };
  for (const ArgumentRow& row : rows) {
    // These rows have no name, so the expected message identifies them.
    SCOPED_TRACE(row.message);
    std::vector<std::string> args = {"analyze"};
    args.insert(args.end(), row.args.begin(), row.args.end());
    const PhomRun run = RunPhom(args, "", kHangGuardMs);
    ExpectRefused(run);
    EXPECT_EQ(run.out, "");
    // Matters most for the 100,000-byte offer, which must be shortened in the message.
    EXPECT_LE(run.err.size(), kMessageBytes);
    EXPECT_NE(run.err.find(row.message), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace phom::testing
