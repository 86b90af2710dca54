/*
 * Drives HttpSender against a loopback HTTPS server, or against a fake transport once a test
 * installs one, and checks what the completion receives and when. A test passes the callback from
 * its Seen record to a request and then steps frames until the call count moves, because a request
 * that goes out is answered during later frames. Tests on the fake read back the requested URLs
 * and need no frames at all. Times are taken from the game clock, so waits and limits are counted
 * in game seconds.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Runtime.h"
#include "game/platform/HttpSender.h"
#include "tests/game/platform/PlatformFixture.h"

using engine::Runtime;
using engine::Time;
using game::HttpResponse;
using game::HttpSender;
using gametest::Platform;

namespace {

/// What a completion saw, and how often it ran.
struct Seen {
    int Calls = 0;
    std::optional<HttpResponse> Response;
    double At = 0;

    // The callback keeps a pointer to this record, so the record must outlive the request. It
    // copies the response, which lets a test examine it after the callback has returned.
    game::HttpCompletion Catch() {
        return [this](const HttpResponse& response) {
            ++Calls;
            Response = response;
            At = Time::RealNow();
        };
    }
};

using HttpSenderTest = Platform;

}  // namespace

TEST_F(HttpSenderTest, AGetCompletesOnceAFrameAfterItFinishedWithTheBody) {
    Seen seen;
    HttpSender::DefaultInstance().HttpGet({}, Server.Url("/hello"), {}, seen.Catch(), 10);
    EXPECT_EQ(seen.Calls, 0) << "never inside the call that sent it";
    ASSERT_TRUE(RunUntil([&] { return seen.Calls > 0; }));
    // Half a second is about fifteen more frames, in which a second completion would show up in
    // the count.
    RunFor(0.5);
    EXPECT_EQ(seen.Calls, 1);
    EXPECT_FALSE(seen.Response->IsAnyError()) << seen.Response->ErrorMessage();
    EXPECT_EQ(seen.Response->ResponseCode(), 200);
    EXPECT_EQ(seen.Response->Text(), "hello");
    EXPECT_EQ(seen.Response->Data()->size(), 5u);
    EXPECT_EQ(seen.Response->ErrorMessage(), "");
}

TEST_F(HttpSenderTest, AnErrorStatusIsAnErrorWithNoBody) {
    Seen seen;
    HttpSender sender(Server.Url(""));
    sender.HttpGet({}, "/missing", {}, seen.Catch(), 10);
    ASSERT_TRUE(RunUntil([&] { return seen.Calls > 0; }));
    const HttpResponse& response = *seen.Response;
    EXPECT_TRUE(response.IsHttpError());
    EXPECT_FALSE(response.IsNetworkError());
    EXPECT_TRUE(response.IsAnyError());
    EXPECT_EQ(response.ResponseCode(), 404);
    EXPECT_FALSE(response.Text());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // that leaves the rest of the message open.
    EXPECT_EQ(response.ErrorMessage().rfind("Http Error: 404, Message: ", 0), 0u) << response.ErrorMessage();
}

TEST_F(HttpSenderTest, PlainHttpAndBadCertificatesAndOversizedBodiesAreRefused) {
    // This server's certificate comes from the authority the client already accepts but is made
    // out to another host name, so the name is what has to be refused.
    engine::test::TestHttpsServer elsewhere{Authority.ServerContext("elsewhere.test")};
    // The limit is set on a separate sender, so the shared instance used by the other two cases
    // keeps its own.
    HttpSender capped("");
    capped.SetMaxBodyBytes(100);
    // Host, port and path are those of the working HTTPS address; only the scheme differs.
    const std::string plain = "http://localhost:" + std::to_string(Server.Port()) + "/hello";
    struct Case {
        HttpSender* Sender;
        std::string Url;
    };
    HttpSender& shared = HttpSender::DefaultInstance();
    for (const Case& c : {Case{&shared, plain}, Case{&shared, elsewhere.Url("/hello")},
                          Case{&capped, Server.Url("/big?n=1000")}}) {
        Seen seen;
        c.Sender->HttpGet({}, c.Url, {}, seen.Catch(), 10);
        ASSERT_TRUE(RunUntil([&] { return seen.Calls > 0; })) << c.Url;
        EXPECT_TRUE(seen.Response->IsNetworkError()) << c.Url;
        EXPECT_FALSE(seen.Response->Text()) << c.Url;
        EXPECT_EQ(seen.Response->ErrorMessage().rfind("Network Error: -1, Message: ", 0), 0u)
            << seen.Response->ErrorMessage();
    }
}

TEST_F(HttpSenderTest, AStallEndsAtItsTimeOutAndATimeOutOfZeroTakesTheDefault) {
    struct Case {
        int Timeout;
        double Expected;
    };
    for (const Case c : {Case{2, 2.0}, Case{0, engine::HttpClient::DefaultTimeoutSeconds}}) {
        Seen seen;
        const double start = Time::RealNow();
        HttpSender::DefaultInstance().HttpGet({}, Server.Url("/stall"), {}, seen.Catch(), c.Timeout);
        // The wait is bounded at five seconds past the expected end, so a request that never times
        // out fails the test instead of hanging it.
        ASSERT_TRUE(RunUntil([&] { return seen.Calls > 0; }, c.Expected + 5)) << c.Timeout;
        EXPECT_NEAR(seen.At - start, c.Expected, 0.25) << c.Timeout;
        EXPECT_TRUE(seen.Response->IsNetworkError());
    }
}

TEST_F(HttpSenderTest, ARequestOnAHolderThatDiesIsDroppedSilently) {
    Seen seen;
    auto& holder = Runtime::Get().CreateObject("Holder").AddComponent<gametest::ClockDriver>();
    HttpSender::DefaultInstance().HttpGet(engine::Handle<engine::Component>(holder), Server.Url("/hello"), {},
                                          seen.Catch(), 10);
    // No frame has run since the request was sent, so its answer can only be delivered after the
    // holder was destroyed.
    engine::GameObject::Destroy(holder.Owner());
    RunFor(2);
    EXPECT_EQ(seen.Calls, 0);
}

TEST_F(HttpSenderTest, QueryValuesArePercentEncodedInTheirOrder) {
    UseFake();
    HttpSender sender("https://t.test");
    sender.HttpGet({}, "/q", {{"a", "1"}, {"b", "x y&z=é"}}, {}, 5);
    sender.HttpGet({}, "/plain", {}, {}, 5);
    sender.HttpPost({}, "/post", std::string("k=v"), {}, 5);
    ASSERT_EQ(Fake->Requested().size(), 3u);
    // The space becomes a plus, the ampersand %26, the equals sign %3D, and the two UTF-8 bytes of
    // é become %C3%A9, so a value cannot be mistaken for a separator.
    EXPECT_EQ(Fake->Requested()[0], "https://t.test/q?a=1&b=x+y%26z%3D%C3%A9");
    EXPECT_EQ(Fake->Requested()[1], "https://t.test/plain");
    // The string given to a post travels in the query, and its equals sign is left unescaped,
    // unlike one inside a listed argument.
    EXPECT_EQ(Fake->Requested()[2], "https://t.test/post?k=v");
    EXPECT_EQ(HttpSender::HttpArgsJoin({}), "");
}

TEST_F(HttpSenderTest, WithNoNetworkTheCompletionRunsInsideTheCall) {
    UseFake();
    Fake->SetOffline(true);
    Seen seen;
    HttpSender::DefaultInstance().HttpGet({}, "https://t.test/x", {}, seen.Catch(), 5);
    // No frame runs between the call and this check, so callers must be ready for the completion
    // before HttpGet returns.
    ASSERT_EQ(seen.Calls, 1);
    EXPECT_TRUE(seen.Response->IsNetworkError());
    EXPECT_EQ(seen.Response->ResponseCode(), -1);
    // There is no request behind this response, so code that reads Request() has to test it first.
    EXPECT_FALSE(seen.Response->Request());
    EXPECT_EQ(seen.Response->ErrorMessage(), "Network Error: -1, Message: No Network");
    HttpSender::DefaultInstance().HttpGet({}, "https://t.test/x", {}, {},
                                          5);  // no completion: nothing at all
    EXPECT_TRUE(Fake->Requested().empty());
}
