// The feed's HTTP client against a server of the test's own: every bound a server could
// stretch, and each kind of failure named.
#include "services/more_apps/http_get.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "test_server.h"

namespace phom::more_apps {
namespace {

using namespace std::chrono_literals;
using testing::Body;
using testing::Endless;
using testing::Hold;
using testing::RawServer;
using testing::Redirect;
using testing::RefusingPort;
using testing::Reply;
using testing::Status;
using testing::TestServer;
using testing::WithHeader;

// Small enough that the slow case ends within seconds and a body at the cap stays cheap to build.
// The last value is maxBytes, 4096.
constexpr FetchLimits kLimits{1000ms, 2000ms, 4096};

// The address is a function and not a string because the servers exist only once the fixture has
// been built, after the table is made.
struct Row {
  const char* name;
  std::function<std::string(TestServer&, const RefusingPort&)> url;
  FetchError error;
  long status;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of the raw
// bytes of the struct.
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

// Each test gets its own server and refusing port, so a connection left hanging by one case cannot
// disturb the next.
class HttpGetTest : public ::testing::TestWithParam<Row> {
 protected:
  HttpGetTest() {
    server.Serve("/small", Body("hello"));
    server.Serve("/cap", Body(std::string(kLimits.maxBytes, 'x')));
    // One byte more than "/cap", so the two paths together pin the limit as inclusive: 4096 bytes
    // pass and 4097 fail.
    server.Serve("/past-cap", Body(std::string(kLimits.maxBytes + 1, 'x')));
    server.Serve("/endless", Endless());
    // The body is well-formed JSON on purpose: a failed status must win over a readable body, and
    // the body must not be handed back.
    server.Serve("/error", Status(500, R"({"crossData": []})"));
    server.Serve("/slow", Hold("late"));
    server.Serve("/hop/0", Body("arrived"));
    // Each hop points to the one below, so "/hop/3" takes three redirects (3 to 2, 2 to 1, 1 to 0)
    // to reach "arrived", and "/hop/4" takes four.
    for (int hop = 1; hop <= 4; ++hop) {
      server.Serve("/hop/" + std::to_string(hop), Redirect("/hop/" + std::to_string(hop - 1)));
    }
    // The starting address is plain HTTP here, so these two paths show that the scheme is checked
    // on redirect targets as well as on the first address.
    server.Serve("/to-file", Redirect("file:///etc/passwd"));
    server.Serve("/to-ftp", Redirect("ftp://127.0.0.1/x"));
  }

  TestServer server;
  RefusingPort refusing;
};

TEST_P(HttpGetTest, EndsAsExpected) {
  const Row& row = GetParam();
  const FetchResult result = HttpGet(row.url(server, refusing), kLimits);
  EXPECT_EQ(result.error, row.error) << result.reason;
  // The status is that of the last reply received: 302 when a redirect was refused, and 0 when no
  // reply came at all.
  EXPECT_EQ(result.status, row.status);
  // A reason is present exactly when the fetch failed, so callers can log it without a second
  // check.
  EXPECT_EQ(result.ok(), result.reason.empty());
  if (!result.ok()) {
    EXPECT_EQ(result.body, "") << "a failed fetch hands back no body";
  }
}

std::string At(TestServer& server, const char* path) { return server.Url(path); }

// "/missing" is never served, so that row relies on the test server's own 404. The last argument
// turns each row name into a test name, so names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, HttpGetTest,
    ::testing::Values(
        Row{"Small", [](auto& s, auto&) { return At(s, "/small"); }, FetchError::kNone, 200},
        Row{"ExactlyTheCap", [](auto& s, auto&) { return At(s, "/cap"); }, FetchError::kNone, 200},
        Row{"AnnouncedPastTheCap", [](auto& s, auto&) { return At(s, "/past-cap"); },
            FetchError::kTooLarge, 200},
        Row{"ChunkedPastTheCap", [](auto& s, auto&) { return At(s, "/endless"); },
            FetchError::kTooLarge, 200},
        Row{"Status500", [](auto& s, auto&) { return At(s, "/error"); }, FetchError::kStatus, 500},
        Row{"Status404", [](auto& s, auto&) { return At(s, "/missing"); }, FetchError::kStatus,
            404},
        Row{"ThreeRedirects", [](auto& s, auto&) { return At(s, "/hop/3"); }, FetchError::kNone,
            200},
        Row{"FourRedirects", [](auto& s, auto&) { return At(s, "/hop/4"); }, FetchError::kRedirects,
            302},
        Row{"RedirectToFile", [](auto& s, auto&) { return At(s, "/to-file"); }, FetchError::kScheme,
            302},
        Row{"RedirectToFtp", [](auto& s, auto&) { return At(s, "/to-ftp"); }, FetchError::kScheme,
            302},
        Row{"FileAddress", [](auto&, auto&) { return std::string("file:///etc/hostname"); },
            FetchError::kScheme, 0},
        Row{"FtpAddress", [](auto&, auto&) { return std::string("ftp://127.0.0.1:1/"); },
            FetchError::kScheme, 0},
        Row{"ConnectionRefused", [](auto&, auto& r) { return r.Url("/feed"); },
            FetchError::kConnect, 0},
        Row{"SlowServer", [](auto& s, auto&) { return At(s, "/slow"); }, FetchError::kTimeout, 0},
        Row{"NoAddress", [](auto&, auto&) { return std::string(); }, FetchError::kNoAddress, 0},
        Row{"NotAnAddress", [](auto&, auto&) { return std::string("http://[::1"); },
            FetchError::kBadAddress, 0}),
    [](const ::testing::TestParamInfo<Row>& row) { return std::string(row.param.name); });

// The words each failure goes to the log with: what the server did, not the name of a library
// code that means something else (libcurl reports a header line past its limit as "Out of
// memory" and an answer without a status line as an unsupported protocol).
struct Servers {
  // The two redirecting paths below show that header and reply checks still hold on the second
  // hop. notHttp can be used here because every member is built before the constructor body runs.
  Servers() {
    // A single line of 204,800 bytes, which trips the limit libcurl puts on one line.
    http.Serve("/long-line", WithHeader(Body("x"), "X-Long", std::string(200 * 1024, 'a')));
    Reply many = Body("x");
    Reply under = Body("x");
    // No single line is long here; only the sum matters. The values alone come to 400 x 100 =
    // 40,000 bytes for "many" and 250 x 100 = 25,000 for "under", so the header cap has to lie
    // between the two totals. The second passes although it is far over the 4096 of kLimits, which
    // shows that maxBytes bounds the body and not the headers.
    for (int i = 0; i < 400; ++i) {
      many = WithHeader(std::move(many), "X-Many-" + std::to_string(i), std::string(100, 'a'));
      if (i < 250) {
        under = WithHeader(std::move(under), "X-Under-" + std::to_string(i), std::string(100, 'a'));
      }
    }
    http.Serve("/many-lines", std::move(many));
    http.Serve("/under-the-cap", std::move(under));
    http.Serve("/hop-to-long-line", Redirect("/long-line"));
    http.Serve("/hop-to-not-http", Redirect(notHttp.Url("/")));
    http.Serve("/hop-to-file", Redirect("file:///etc/passwd"));
  }

  TestServer http;
  RawServer notHttp{"hello there\r\n\r\n"};
  RawServer silent{""};
  // 100 bytes are announced and 10 are sent before the connection closes, so a client that trusted
  // the close would take the fragment for a whole body.
  RawServer cut{"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly ten b"};
  // The same short reply, but the flag makes the connection end in a reset. Both endings must be
  // worded alike.
  RawServer reset{"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly ten b", true};
};

// Unlike Row, this fixes the exact reason text, so changing a message in the client means changing
// it here too.
struct Wording {
  const char* name;
  std::function<std::string(Servers&)> url;
  FetchError error;
  const char* reason;
};
void PrintTo(const Wording& row, std::ostream* out) { *out << row.name; }

class HttpGetWordingTest : public ::testing::TestWithParam<Wording> {
 protected:
  Servers servers;
};

TEST_P(HttpGetWordingTest, NamesWhatTheServerDid) {
  const Wording& row = GetParam();
  const FetchResult result = HttpGet(row.url(servers), kLimits);
  EXPECT_EQ(result.error, row.error) << result.reason;
  // An exact match, and for the successful row the reason must be empty.
  EXPECT_EQ(result.reason, row.reason);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HttpGetWordingTest,
    ::testing::Values(
        Wording{"OneHeaderLinePastLibcurlsLimit",
                [](Servers& s) { return s.http.Url("/long-line"); }, FetchError::kHeaderTooLarge,
                "response header too large"},
        Wording{"HeadersPastOurCap", [](Servers& s) { return s.http.Url("/many-lines"); },
                FetchError::kHeaderTooLarge, "response header too large"},
        Wording{"HeadersUnderOurCap", [](Servers& s) { return s.http.Url("/under-the-cap"); },
                FetchError::kNone, ""},
        Wording{"LongHeaderAfterARedirect",
                [](Servers& s) { return s.http.Url("/hop-to-long-line"); },
                FetchError::kHeaderTooLarge, "response header too large"},
        Wording{"NoStatusLine", [](Servers& s) { return s.notHttp.Url("/"); },
                FetchError::kBadReply, "not an HTTP reply"},
        Wording{"NoStatusLineAfterARedirect",
                [](Servers& s) { return s.http.Url("/hop-to-not-http"); }, FetchError::kBadReply,
                "not an HTTP reply"},
        Wording{"RedirectToFile", [](Servers& s) { return s.http.Url("/hop-to-file"); },
                FetchError::kScheme, "not an http or https address"},
        Wording{"ClosedWithoutAReply", [](Servers& s) { return s.silent.Url("/"); },
                FetchError::kBadReply, "an empty reply"},
        Wording{"BodyShorterThanAnnounced", [](Servers& s) { return s.cut.Url("/"); },
                FetchError::kTransfer, "the reply broke off"},
        Wording{"ResetMidBody", [](Servers& s) { return s.reset.Url("/"); }, FetchError::kTransfer,
                "the reply broke off"}),
    [](const ::testing::TestParamInfo<Wording>& row) { return std::string(row.param.name); });

// This test and the two after it use the parameterised fixture only for its servers. They run
// without a parameter, so they must not call GetParam.
TEST_F(HttpGetTest, AChunkedBodyPastTheCapIsCutOffWhileItArrives) {
  const FetchResult result = HttpGet(server.Url("/endless"), kLimits);
  ASSERT_EQ(result.error, FetchError::kTooLarge);
  // The server had 64 MiB to send; it sees the hang-up long before that.
  for (int i = 0; i < 500 && !server.clientLeft(); ++i) {
    // The server notices the hang-up on its own time, so this polls for up to 500 x 10 ms = 5
    // seconds and leaves as soon as it is seen.
    std::this_thread::sleep_for(10ms);
  }
  EXPECT_TRUE(server.clientLeft());
}

TEST_F(HttpGetTest, CancellingEndsATransferThatWouldOtherwiseWaitLong) {
  std::atomic<bool> cancel{false};
  FetchResult result;
  std::thread fetch([&] {
    // The 60 second limit replaces the 2 seconds of kLimits, which would otherwise end the wait as
    // a timeout before cancelling had been tested.
    result = HttpGet(server.Url("/slow"), {1000ms, 60000ms, 4096}, &cancel);
  });
  // Gives the request time to get under way, so that the flag interrupts a waiting transfer and
  // not one that has yet to begin.
  std::this_thread::sleep_for(100ms);
  cancel.store(true);
  // The join must come before result is read: the other thread writes it without a lock, and also
  // uses locals of this test by reference.
  fetch.join();
  EXPECT_EQ(result.error, FetchError::kCancelled);
}

TEST_F(HttpGetTest, TheBodyArrivesWhole) {
  // The table checks errors and statuses only, so the bodies are compared here: one reached
  // through redirects and one exactly at the cap.
  EXPECT_EQ(HttpGet(server.Url("/hop/3"), kLimits).body, "arrived");
  EXPECT_EQ(HttpGet(server.Url("/cap"), kLimits).body, std::string(kLimits.maxBytes, 'x'));
}

}  // namespace
}  // namespace phom::more_apps
