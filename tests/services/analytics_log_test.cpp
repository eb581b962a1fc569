// The local analytics file: one valid JSON line per hit whatever the texts, bounded in size.
#include "services/analytics_log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "analytics_file.h"
#include "engine/temp_dir.h"

namespace phom {
namespace {

using engine::testing::TempDir;
using testing::ReadHits;

// The rows cover what could break a line-based format: quotes and backslashes, newlines,
// multi-byte text, invalid UTF-8 and an embedded NUL.
TEST(AnalyticsLogTest, EveryTextStaysOneValidLineThatReadsBack) {
  struct Row {
    std::string action;
    std::string readsBack;
  };
  // The last row passes its length, 8, because building the string from the bare literal would
  // stop at the NUL and test only "nul".
  const Row rows[] = {
      {R"(say "hi" \ there)", R"(say "hi" \ there)"},
      {"two\nlines\r\n", "two\nlines\r\n"},
      {"B\xe1\xba\xa1n", "B\xe1\xba\xa1n"},                          // Bạn
      {"bad \xff\xfe utf-8", "bad \xef\xbf\xbd\xef\xbf\xbd utf-8"},  // each byte becomes U+FFFD
      {std::string("nul\0byte", 8), std::string("nul\0byte", 8)},
  };
  TempDir dir;
  engine::Log log;
  AnalyticsLog file(dir / "a.jsonl", log);
  for (const Row& row : rows) file.Append({"Game", row.action, std::nullopt});
  const auto hits = ReadHits(dir / "a.jsonl");
  // This has to stop the test, since the loop below indexes rows by hit. A raw newline in the
  // second row would already give more lines than the five rows.
  ASSERT_EQ(hits.size(), std::size(rows));
  for (std::size_t i = 0; i < hits.size(); ++i) {
    EXPECT_EQ(hits[i]["action"], rows[i].readsBack) << "row " << i;
  }
  // Non-ASCII is escaped, so the file is plain ASCII whatever the hits held.
  std::ifstream in(dir / "a.jsonl", std::ios::binary);
  for (char c; in.get(c);) ASSERT_LT(static_cast<unsigned char>(c), 0x80);
  EXPECT_EQ(AnalyticsLog::Line({"Game", "B\xe1\xba\xa1n", 5}),
            R"({"category":"Game","action":"B\u1ea1n","value":5})");
}

TEST(AnalyticsLogTest, StaysWithinItsBoundAndKeepsTheNewestHits) {
  TempDir dir;
  engine::Log log;
  // A two-digit hit takes 45 characters and a newline, 46 bytes, so six fit (276) and a seventh
  // would not (322).
  constexpr std::uintmax_t kBound = 300;
  AnalyticsLog file(dir / "a.jsonl", log, kBound);
  for (int i = 0; i < 100; ++i) file.Append({"Game", "hit", i});

  EXPECT_LE(std::filesystem::file_size(file.path()), kBound);
  EXPECT_LE(std::filesystem::file_size(file.rotatedPath()), kBound);
  std::vector<nlohmann::json> kept = ReadHits(file.rotatedPath());
  for (const auto& hit : ReadHits(file.path())) kept.push_back(hit);
  ASSERT_FALSE(kept.empty());
  // The two files hold an unbroken run of the newest hits, oldest first.
  for (std::size_t i = 0; i < kept.size(); ++i) {
    // With 8 hits kept, index 0 must hold 100 - 8 + 0 = 92 and index 7 must hold 99, so a gap, a
    // repeat or a lost newest hit fails here.
    EXPECT_EQ(kept[i]["value"], 100 - static_cast<int>(kept.size()) + static_cast<int>(i));
  }
  EXPECT_GE(kept.size(), 4u);
}

TEST(AnalyticsLogTest, ATornLastLineSpoilsOnlyItself) {
  TempDir dir;
  // The temporary stream closes at the end of this statement, so the fragment is on disk before
  // the log opens the file. It ends without a newline.
  std::ofstream(dir / "a.jsonl", std::ios::binary) << R"({"category":"Track","act)";
  engine::Log log;
  AnalyticsLog file(dir / "a.jsonl", log);
  file.Append({"Track", "next", std::nullopt});
  std::ifstream in(dir / "a.jsonl");
  std::string torn, line;
  std::getline(in, torn);
  // The second line holds the new hit only if Append did not continue the fragment. ReadHits is no
  // use here, as it fails the test on the torn line.
  std::getline(in, line);
  EXPECT_EQ(line, R"({"category":"Track","action":"next"})");
}

TEST(AnalyticsLogTest, AnUnwritablePlaceDropsHitsAndSaysSoOnce) {
  TempDir dir;
  // A regular file stands where the path needs a folder, so nothing can be created beneath it.
  std::ofstream(dir / "file") << "a file where the folder should be";
  engine::Log log;
  engine::LogCapture captured(log);
  AnalyticsLog file(dir / "file" / "a.jsonl", log);
  for (int i = 0; i < 3; ++i) file.Append({"Ads", "shown", std::nullopt});
  EXPECT_EQ(captured.Count("Analytics: cannot write"), 1);
  EXPECT_FALSE(std::filesystem::exists(dir / "file" / "a.jsonl"));
}

}  // namespace
}  // namespace phom
