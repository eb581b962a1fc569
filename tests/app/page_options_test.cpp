// The page's options from its address: what each parameter sets, and every value that cannot be
// used left out with one problem line and the default kept.
#include "web/page_options.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace phom::page {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// The seed is 2^64 - 1, the largest a 64-bit unsigned number holds, so a reader that went through
// a signed or floating type would fail here. A flag counts as on with or without a value, and in
// the feed %3A and %2F become ":" and "/" while "+" becomes a space.
TEST(PageOptionsTest, ReadsEveryParameter) {
  std::vector<std::string> problems;
  const PageOptions options = ReadPageOptions(
      "?seed=18446744073709551615&start&autoplay=1&speed=2.5&feed=http%3A%2F%2Fa.b%2Ff+x",
      problems);
  EXPECT_THAT(problems, IsEmpty());
  EXPECT_EQ(options.seed, 18446744073709551615u);
  EXPECT_TRUE(options.start);
  EXPECT_TRUE(options.autoplay);
  EXPECT_DOUBLE_EQ(options.speed, 2.5);
  EXPECT_EQ(options.feedUrl, "http://a.b/f x");
}

TEST(PageOptionsTest, NothingGivenIsTheWindowsDefaults) {
  // Empty pairs and unknown names are passed over in silence: they must not add a problem line.
  for (const char* query : {"", "?", "&&", "?other=1&x"}) {
    std::vector<std::string> problems;
    const PageOptions options = ReadPageOptions(query, problems);
    EXPECT_THAT(problems, IsEmpty()) << query;
    EXPECT_FALSE(options.seed) << query;
    EXPECT_FALSE(options.start || options.autoplay) << query;
    EXPECT_DOUBLE_EQ(options.speed, 1) << query;
    EXPECT_FALSE(options.feedUrl) << query;
  }
}

TEST(PageOptionsTest, FlagsAreOffOnlyForZeroAndFalse) {
  struct Case {
    const char* query;
    bool start;
  };
  for (const Case& c : {Case{"start", true}, Case{"start=", true}, Case{"start=yes", true},
                        Case{"start=0", false}, Case{"start=false", false}}) {
    std::vector<std::string> problems;
    EXPECT_EQ(ReadPageOptions(c.query, problems).start, c.start) << c.query;
  }
}

TEST(PageOptionsTest, UnusableValuesAreLeftOutWithOneLineEach) {
  struct Case {
    const char* query;
    const char* said;
  };
  // Each case sits just outside what is accepted: 18446744073709551616 is 2^64, one past the
  // largest seed, 0.09 and 50.5 lie beyond the ends 0.1 and 50, and 1e400 overflows a double. A
  // name given with an empty value is a problem, unlike a name not given.
  for (const Case& c : {
           Case{"seed=", "seed="},
           Case{"seed=-1", "seed=-1"},
           Case{"seed=12x", "seed=12x"},
           Case{"seed=18446744073709551616", "seed=18446744073709551616"},
           Case{"speed=0.09", "speed=0.09"},
           Case{"speed=50.5", "speed=50.5"},
           Case{"speed=nan", "speed=nan"},
           Case{"speed=inf", "speed=inf"},
           Case{"speed=1e400", "speed=1e400"},
           Case{"speed=2x", "speed=2x"},
           Case{"speed=", "speed="},
       }) {
    std::vector<std::string> problems;
    const PageOptions options = ReadPageOptions(c.query, problems);
    ASSERT_THAT(problems, SizeIs(1)) << c.query;
    EXPECT_THAT(problems[0], HasSubstr(c.said));
    EXPECT_FALSE(options.seed) << c.query;
    EXPECT_DOUBLE_EQ(options.speed, 1) << c.query;
  }
}

TEST(PageOptionsTest, TheEdgesOfTheSpeedAreTaken) {
  struct Case {
    const char* query;
    double speed;
  };
  // A leading plus still gives 4, although in the feed a plus is read as a space.
  for (const Case& c : {Case{"speed=0.1", 0.1}, Case{"speed=50", 50}, Case{"speed=+4", 4}}) {
    std::vector<std::string> problems;
    EXPECT_DOUBLE_EQ(ReadPageOptions(c.query, problems).speed, c.speed) << c.query;
    EXPECT_THAT(problems, IsEmpty()) << c.query;
  }
}

TEST(PageOptionsTest, BrokenEscapesStayAsTheyAre) {
  std::vector<std::string> problems;
  EXPECT_EQ(ReadPageOptions("feed=a%2", problems).feedUrl, "a%2");
  // A broken escape does not stop the decoding: %zz is kept as three characters and %41 after it
  // still becomes "A".
  EXPECT_EQ(ReadPageOptions("feed=%zz%41", problems).feedUrl, "%zzA");
  EXPECT_EQ(ReadPageOptions("feed=%", problems).feedUrl, "%");
}

}  // namespace
}  // namespace phom::page
