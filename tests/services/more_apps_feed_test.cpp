// The feed's pieces that need no network: reading the document, the shuffle, package ids,
// icon headers, log quoting and the feed address.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <span>
#include <string>

#include "engine/random.h"
#include "icon_fixture.h"
#include "services/more_apps/feed.h"
#include "services/more_apps/feed_address.h"
#include "services/more_apps/icon_header.h"
#include "services/more_apps/log_quote.h"
#include "services/more_apps/package_id.h"

namespace phom::more_apps {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::IconBytes;
using testing::IconFormat;

// Checks the feed's parsing, ordering and screening functions as plain calls, with no engine or
// server. Text goes through ParseFeed, which yields either an app list or a reason, and the tests
// compare the records it holds. The shuffle tests seed two random sources alike, give one to the
// shuffle and replay the expected draws from the other; comparing the next number of each then
// reveals a draw too many or too few. The remaining tests run tables of good and bad input through
// the checks on package ids, icon bytes, log text and feed addresses.
std::vector<std::string> Names(const App& app) {
  std::vector<std::string> names;
  for (const CrossData& record : app.crossData) names.push_back(record.name_vi);
  return names;
}

// Names run A, B, C and so on, so a shuffled order can be read from the letters; beyond 26 records
// they would stop being letters.
App Records(int n) {
  App app;
  for (int i = 0; i < n; ++i) {
    CrossData record;
    record.name_vi = std::string(1, static_cast<char>('A' + i));
    app.crossData.push_back(record);
  }
  return app;
}

TEST(FeedTest, ReadsEveryFieldByNameWhateverTheOrderAndExtras) {
  const FeedReading reading = ParseFeed(R"({
    "crossData": [{"icon128": "http://h/i128.png", "icon256": "i256", "icon512": "i512",
                   "ads_p": "p", "ads_l": "l", "packageUrl": "com.vela.tala", "name_vi": "Tá lả",
                   "name": "Ta la", "rating": 5}],
    "message": "ok", "result": true, "version": 3})");
  // An ASSERT, because the lines below dereference the app; a failure prints the parser's reason.
  ASSERT_TRUE(reading.app) << reading.error;
  EXPECT_TRUE(reading.app->result);
  EXPECT_EQ(reading.app->message, "ok");
  ASSERT_EQ(reading.app->crossData.size(), 1u);
  const CrossData& r = reading.app->crossData[0];
  EXPECT_EQ(r.name, "Ta la");
  EXPECT_EQ(r.name_vi, "Tá lả");
  EXPECT_EQ(r.packageUrl, "com.vela.tala");
  EXPECT_EQ(r.ads_l, "l");
  EXPECT_EQ(r.ads_p, "p");
  EXPECT_EQ(r.icon512, "i512");
  EXPECT_EQ(r.icon256, "i256");
  EXPECT_EQ(r.icon128, "http://h/i128.png");
}

TEST(FeedTest, MissingOrMistypedFieldsReadEmptyAndOddRecordsKeepTheirPlace) {
  const FeedReading reading = ParseFeed(R"({"result": "yes", "message": 7, "crossData": [
    {"name_vi": 12, "icon128": null, "packageUrl": ["com.x"]},
    null, 3, "text", [],
    {"name_vi": "last", "icon128": "http://h/i.png"}]})");
  ASSERT_TRUE(reading.app) << reading.error;
  // The text "yes" is not converted: a result that is not a boolean reads as false.
  EXPECT_FALSE(reading.app->result);
  EXPECT_EQ(reading.app->message, "");
  // The null, the number, the text and the empty list each hold a place, so "last" stays at index
  // 5 instead of moving up to 1.
  ASSERT_EQ(reading.app->crossData.size(), 6u);
  for (int i = 0; i < 5; ++i) {
    const CrossData& r = reading.app->crossData[i];
    // The joined text is empty only if all three fields are.
    EXPECT_EQ(r.name_vi + r.packageUrl + r.icon128, "") << "record " << i;
  }
  EXPECT_EQ(reading.app->crossData[5].name_vi, "last");
}

TEST(FeedTest, ADocumentWithoutAnAppListHasNoRecords) {
  // A list that is absent, an object, a number or empty still counts as a successful reading,
  // unlike the documents rejected in the next test.
  for (const char* text : {R"({})", R"({"crossData": {"name_vi": "x"}})", R"({"crossData": 1})",
                           R"({"crossData": []})"}) {
    const FeedReading reading = ParseFeed(text);
    ASSERT_TRUE(reading.app) << text;
    EXPECT_TRUE(reading.app->crossData.empty()) << text;
  }
}

TEST(FeedTest, TextThatIsNotAFeedDocumentGivesAReasonAndNoApps) {
  struct Row {
    std::string text;
    std::string reason;
  };
  // The 0xFF byte sits in an ordinary literal between two raw ones, since raw strings do not
  // interpret escapes. The last row is well-formed JSON nested 200000 deep, so it must be refused
  // for not being an object and not for failing to parse.
  const Row rows[] = {
      {"", "not JSON"},
      {"{crossData: []}", "not JSON"},
      {R"({"crossData": [)", "not JSON"},
      {R"({"name_vi": "bad )"
       "\xff"
       R"("})",
       "not JSON"},  // not UTF-8
      {R"({"a": 1} trailing)", "not JSON"},
      {"<html>500</html>", "not JSON"},
      {R"([{"name_vi": "x"}])", "not a JSON object"},
      {"42", "not a JSON object"},
      {"null", "not a JSON object"},
      {std::string(200000, '[') + std::string(200000, ']'), "not a JSON object"},
  };
  for (const Row& row : rows) {
    const FeedReading reading = ParseFeed(row.text);
    // Cutting the text to 40 bytes keeps the message readable for the 400000-byte row.
    EXPECT_FALSE(reading.app) << row.text.substr(0, 40);
    EXPECT_THAT(reading.error, HasSubstr(row.reason)) << row.text.substr(0, 40);
  }
}

TEST(FeedTest, DeeplyNestedRecordsParseWithoutExhaustingTheStack) {
  // A parser or destructor that recursed once per bracket could run out of stack here. The nested
  // array is itself record 0, read as an empty one, so "after" is record 1.
  const std::string deep = R"({"crossData": [)" + std::string(100000, '[') +
                           std::string(100000, ']') + R"(, {"name_vi": "after"}]})";
  const FeedReading reading = ParseFeed(deep);
  ASSERT_TRUE(reading.app);
  ASSERT_EQ(reading.app->crossData.size(), 2u);
  EXPECT_EQ(reading.app->crossData[1].name_vi, "after");
}

// A hostile feed cannot stretch a text past what the slots, the log and the HTTP client take:
// a name is cut at a character boundary (it still names its app), while an address or a package
// id that is too long reads as empty (a cut one would name something else).
TEST(FeedTest, EveryTextIsBoundedWhereItIsRead) {
  const std::string x80(kMaxNameCharacters, 'x');
  std::string a81;  // "ả" is three bytes in UTF-8
  // The <= adds one character more than the limit, so the last must be cut.
  for (std::size_t i = 0; i <= kMaxNameCharacters; ++i) a81 += "ả";
  const std::string address(kMaxAddressBytes, 'u');
  struct Row {
    const char* field;
    std::string value;
    std::string read;
  };
  // Names are limited in characters, not bytes: the text of three-byte letters keeps 3 *
  // kMaxNameCharacters bytes. With one x fewer than the limit, "ả" still fits and "b" is dropped;
  // with the full count of x, "ả" goes whole. Addresses and package ids are tried exactly at their
  // limit, which is kept, and one byte over, which reads empty.
  const Row rows[] = {
      {"name_vi", x80, x80},
      {"name_vi", x80 + "y", x80},
      {"name_vi", std::string(120000, 'x'), x80},
      {"name_vi", a81, a81.substr(0, 3 * kMaxNameCharacters)},
      {"name_vi", x80.substr(1) + "ả" + "b", x80.substr(1) + "ả"},
      {"name_vi", x80 + "ả", x80},
      {"name", std::string(500, 'n'), std::string(kMaxNameCharacters, 'n')},
      {"icon128", address, address},
      {"icon128", address + "u", ""},
      {"icon256", address + "u", ""},
      {"icon512", address + "u", ""},
      {"ads_l", address + "u", ""},
      {"ads_p", address + "u", ""},
      {"packageUrl", std::string(kMaxPackageIdLength, 'p'), std::string(kMaxPackageIdLength, 'p')},
      {"packageUrl", std::string(kMaxPackageIdLength + 1, 'p'), ""},
  };
  for (const Row& row : rows) {
    const nlohmann::json record = {{row.field, row.value}};
    // The explicit array call keeps the one record inside a list.
    const nlohmann::json feed = {{"crossData", nlohmann::json::array({record})}};
    const FeedReading reading = ParseFeed(feed.dump());
    ASSERT_TRUE(reading.app) << reading.error;
    const CrossData& r = reading.app->crossData.at(0);
    // All eight fields are gathered so that each row also proves the other seven stay empty.
    const std::map<std::string, std::string> fields = {
        {"name", r.name},       {"name_vi", r.name_vi}, {"packageUrl", r.packageUrl},
        {"ads_l", r.ads_l},     {"ads_p", r.ads_p},     {"icon512", r.icon512},
        {"icon256", r.icon256}, {"icon128", r.icon128}};
    for (const auto& [field, text] : fields) {
      const std::string expected = field == row.field ? row.read : "";
      EXPECT_EQ(text, expected) << row.field << " of " << row.value.size() << " bytes, " << field;
    }
  }
  const FeedReading message = ParseFeed(nlohmann::json{{"message", std::string(1000, 'm')}}.dump());
  ASSERT_TRUE(message.app);
  EXPECT_EQ(message.app->message, std::string(kMaxNameCharacters, 'm'));
}

TEST(FeedTest, RecordsPastTheCapAreNotRead) {
  nlohmann::json list = nlohmann::json::array();
  // Makes kMaxRecords + 1 records named by their index, so the last one kept must be kMaxRecords -
  // 1.
  for (std::size_t i = 0; i <= kMaxRecords; ++i) list.push_back({{"name_vi", std::to_string(i)}});
  const FeedReading reading = ParseFeed(nlohmann::json{{"crossData", list}}.dump());
  ASSERT_TRUE(reading.app);
  ASSERT_EQ(reading.app->crossData.size(), kMaxRecords);
  EXPECT_EQ(reading.app->crossData.front().name_vi, "0");
  EXPECT_EQ(reading.app->crossData.back().name_vi, std::to_string(kMaxRecords - 1));
}

// The shuffle replayed by hand from a second source with the same seed: swap i with the draw,
// for i below n / 2 only.
TEST(ShuffleAppsTest, SwapsEachOfTheFirstHalfWithAUniformDrawOverAllRecords) {
  // Odd and even sizes check the rounding of n / 2: five records mean two swaps, at 0 and 1, each
  // with a draw from 0 to 4.
  for (int n : {3, 4, 5, 8, 9}) {
    for (std::uint64_t seed : {1u, 7u, 12345u}) {
      App app = Records(n);
      std::vector<std::string> expected = Names(app);
      engine::Random random(seed), probe(seed);
      app.ShuffleApps(random);
      for (int i = 0; i < n / 2; ++i) std::swap(expected[i], expected[probe.Range(0, n)]);
      EXPECT_EQ(Names(app), expected) << "n " << n << " seed " << seed;
      // Equal next values show that both sources stand at the same position.
      EXPECT_EQ(random.Next(), probe.Next()) << "draws exactly n / 2 numbers";
    }
  }
}

TEST(ShuffleAppsTest, OneRecordStaysAndDrawsNothing) {
  App app = Records(1);
  engine::Random random(99), untouched(99);
  // One record gives 1 / 2 = 0 swaps, so the source must stay where it was seeded.
  app.ShuffleApps(random);
  EXPECT_THAT(Names(app), ElementsAre("A"));
  EXPECT_EQ(random.Next(), untouched.Next());
  App none;
  none.ShuffleApps(random);
  EXPECT_TRUE(none.crossData.empty());
}

// Two records give a single swap of index 0 with a draw of 0 or 1: 0 leaves A, B and 1 gives B, A.
TEST(ShuffleAppsTest, TwoRecordsSwapTheFirstWithARandomOneOfTheTwo) {
  int swapped = 0;
  constexpr int kSeeds = 400;
  for (int seed = 1; seed <= kSeeds; ++seed) {
    App app = Records(2);
    engine::Random random(static_cast<std::uint64_t>(seed));
    engine::Random probe(static_cast<std::uint64_t>(seed));
    app.ShuffleApps(random);
    const bool drewSecond = probe.Range(0, 2) == 1;
    const std::vector<std::string> expected =
        drewSecond ? std::vector<std::string>{"B", "A"} : std::vector<std::string>{"A", "B"};
    EXPECT_EQ(Names(app), expected) << "seed " << seed;
    swapped += drewSecond ? 1 : 0;
  }
  // About 200 of 400 seeds should swap. The bounds, 101 to 299, are wide enough for chance but
  // catch a draw that nearly always lands on one side.
  EXPECT_GT(swapped, kSeeds / 4);
  EXPECT_LT(swapped, kSeeds * 3 / 4);
}

TEST(PackageIdTest, OnlyPlainDottedIdentifiersMakeStoreLinks) {
  struct Row {
    std::string id;
    bool plain;
  };
  // Each dotted part must start with a letter and go on with letters, digits or underscores, up to
  // 255 characters in total. The id with an embedded zero byte passes its length, 7, because a
  // plain literal would end at the zero and test the valid "com.x".
  const Row rows[] = {
      {"com.vela.phom", true},
      {"A1.b_2.C3__", true},
      {"single", true},
      {"a." + std::string(253, 'b'), true},  // 255 characters
      {"a." + std::string(254, 'b'), false},
      {"", false},
      {".com.x", false},
      {"com.x.", false},
      {"com..x", false},
      {"1com.x", false},
      {"com._x", false},
      {"com.9x", false},
      {"com.x; rm -rf /", false},
      {"com.x&referrer=utm", false},
      {"com.x&y", false},
      {"com.x-y", false},
      {"com.x?id=other", false},
      {"../../etc/passwd", false},
      {"com.x\n", false},
      {std::string("com.x\0y", 7), false},
      {"com.x%0A", false},
      {"market://details?id=com.x", false},
      {"com.vé.x", false},
      {"com x", false},
  };
  for (const Row& row : rows) {
    // The id is quoted in the message so that its control characters do not garble the test
    // output.
    EXPECT_EQ(IsPlainPackageId(row.id), row.plain) << QuoteForLog(row.id);
    EXPECT_EQ(StoreLink(row.id), row.plain ? "market://details?id=" + row.id : "")
        << QuoteForLog(row.id);
  }
}

// The span only points into the string, so the string must outlive its use.
std::span<const std::uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(IconHeaderTest, ReadsTheTypeAndSizeOfRealPngAndJpegFiles) {
  struct Row {
    IconFormat format;
    int width, height;
    IconType type;
  };
  // Unequal sides, such as 3 by 70, would expose a swapped width and height.
  for (const Row& row : {Row{IconFormat::kPng, 128, 128, IconType::kPng},
                         Row{IconFormat::kPng, 3, 70, IconType::kPng},
                         Row{IconFormat::kJpeg, 128, 96, IconType::kJpeg},
                         Row{IconFormat::kJpeg, 1, 1, IconType::kJpeg}}) {
    const std::string file = IconBytes(row.width, row.height, row.format);
    const std::optional<IconHeader> header = ReadIconHeader(Bytes(file));
    ASSERT_TRUE(header) << row.width << "x" << row.height;
    EXPECT_EQ(header->type, row.type);
    EXPECT_EQ(header->width, row.width);
    EXPECT_EQ(header->height, row.height);
  }
}

TEST(IconHeaderTest, AnythingElseIsNotAnIcon) {
  const std::string png = IconBytes(16, 16);
  const std::string jpeg = IconBytes(16, 16, IconFormat::kJpeg);
  std::string zeroWidth = png;
  // In a PNG the width is the four bytes from offset 16, most significant first, after the 8-byte
  // signature and the chunk's length and type.
  zeroWidth[16] = zeroWidth[17] = zeroWidth[18] = zeroWidth[19] = 0;
  std::string hugeWidth = png;
  hugeWidth[16] = '\x80';  // 2^31 and more
  std::string notIhdr = png;
  // Offset 12 holds the first letter of the chunk type, which must be IHDR.
  notIhdr[12] = 'X';
  // A scan segment, then what would read as a frame header: the scan comes first, so no size.
  const std::string scanFirst(
      "\xFF\xD8\xFF\xDA\x00\x04\x00\x00\xFF\xC0\x00\x11\x08\x00\x10\x00\x10", 17);
  // The size fields of a PNG end at byte 24, so 23 bytes fall one short. A JPEG segment length
  // includes its own two bytes, so 1 is impossible and must not be used to step on. The run of
  // fill bytes checks that skipping them stops at the end of the data.
  const std::string rows[] = {
      "",
      "GIF89a\x10\x00\x10\x00",
      "<html>not an icon</html>",
      "BM\x36\x00\x00\x00",  // BMP
      png.substr(0, 8),      // signature only
      png.substr(0, 23),     // cut inside IHDR
      zeroWidth,
      hugeWidth,
      notIhdr,
      jpeg.substr(0, 3),                               // magic only
      jpeg.substr(0, 40),                              // cut before the frame header
      scanFirst,                                       // scan before any frame header
      std::string("\xFF\xD8\xFF\xE0\x00\x01", 6),      // a segment length below 2
      std::string("\xFF\xD8\xFF\xFF\xFF\xFF\xFF", 7),  // only fill bytes
  };
  for (const std::string& bytes : rows) {
    EXPECT_FALSE(ReadIconHeader(Bytes(bytes))) << QuoteForLog(bytes);
  }
}

TEST(LogQuoteTest, FeedTextCannotBreakOrForgeALogLine) {
  struct Row {
    std::string outside;
    std::string quoted;
  };
  const Row rows[] = {
      {"com.x", R"("com.x")"},
      {"a\nMoreApps: forged", R"("a\nMoreApps: forged")"},
      {"q\"b\\", R"("q\"b\\")"},
      {"\x1b[31mred", R"("\u001b[31mred")"},
      {"Bạn", R"("B\u1ea1n")"},
      {"\xff", R"("\ufffd")"},
      {std::string(100, 'x'), std::string(1, '"').append(80, 'x') + "\"..."},
  };
  for (const Row& row : rows) EXPECT_EQ(QuoteForLog(row.outside), row.quoted);
  // A cut inside a two-byte character leaves no partial byte behind.
  EXPECT_EQ(QuoteForLog("ab\xc3\xa9", 3), R"("ab\ufffd"...)");
}

TEST(FeedAddressTest, TheFlagReplacesTheBuiltInAddressAndIsChecked) {
  EXPECT_EQ(FeedUrl(std::nullopt), ConfiguredFeedUrl());
  EXPECT_EQ(FeedUrl("http://127.0.0.1:8080/z/phom"), "http://127.0.0.1:8080/z/phom");
  // An empty flag differs from an absent one: it stays empty instead of falling back to the
  // built-in address.
  EXPECT_EQ(FeedUrl(""), "");
  // The scheme is matched without regard to case, and an empty address is no problem.
  for (const char* fine : {"", "http://host/z/phom", "HTTPS://host/z/phom"}) {
    EXPECT_EQ(FeedUrlProblem(fine), std::nullopt) << fine;
  }
  for (const char* bad : {"file:///etc/passwd", "ftp://host/", "host/z/phom", "http://a b/"}) {
    // If no problem is reported, value_or gives an empty string, which fails the match instead of
    // dereferencing nothing.
    EXPECT_THAT(FeedUrlProblem(bad).value_or(""), HasSubstr("--feed-url")) << bad;
  }
}

}  // namespace
}  // namespace phom::more_apps
