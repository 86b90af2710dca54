/*
 * Drives HttpClient with real TLS requests against a loopback server, and through a fake transport
 * where the network has to be scripted. Completions are expected inside Runtime frames, so a test
 * starts a request, runs frames until its Outcome has counted a call, then checks the result. The
 * fixture points the client at a freshly made CA before each test and shuts the runtime down
 * afterwards. Client, clock and log are shared by the whole process, so a test that changes the
 * time scale or the log listener puts it back itself.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/net/FakeHttpTransport.h"
#include "engine/net/HttpClient.h"
#include "tests/engine/net/TestHttpsServer.h"

using namespace engine;

namespace {

// Simulated seconds per frame: thirty frames make one second of game time, however little real
// time they take.
constexpr double Frame = 1.0 / 30.0;

/// Long enough that a slow machine never trips it; the time-out test sets its own.
const HttpOptions Patient{600, 0};

/// Collects one request's completions.
struct Outcome {
    // A count, not a flag, so that a completion run twice shows up as 2.
    int Calls = 0;
    HttpResult Result;

    // The callback holds a pointer to this Outcome, which must therefore stay in place and outlive
    // the request.
    HttpClient::Completion Catch() {
        return [this](const HttpResult& result) {
            ++Calls;
            Result = result;
        };
    }
};

/// Runs frames, letting real time pass between them for the loopback server, until `done` or 20 s.
void RunUntil(const Outcome& outcome) {
    // The limit is real time because the server's threads work in real time. Reaching it is
    // silent, so callers must check Calls.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (outcome.Calls == 0 && std::chrono::steady_clock::now() < limit) {
        Runtime::Get().Frame(Frame);
        // Game time far outruns real time here: 600 frames are 20 game seconds but may take little
        // more than 0.6 s. That is why Patient allows 600 game seconds.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Runs at least one frame, so each call also moves the game clock. If nothing completes, the
// expectation fails but the test goes on with a default result.
HttpResult Fetch(const std::string& url, HttpOptions options = Patient) {
    Outcome outcome;
    HttpClient::Instance().Get(url, options, outcome.Catch());
    RunUntil(outcome);
    EXPECT_EQ(outcome.Calls, 1) << url;
    return outcome.Result;
}

class Http : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests that install a fake transport do not remove it themselves, so it is cleared
        // here before each test.
        HttpClient::Instance().SetTransport(nullptr);
        HttpClient::Instance().SetCaFile(Authority.CaFile().string());
    }
    // Runs before the members are destroyed, so the server and the CA still exist while the
    // runtime shuts down.
    void TearDown() override { Runtime::Get().Shutdown(); }

    // Must be declared before Server: it makes the context Server uses, and has to be destroyed
    // after it.
    test::TestAuthority Authority;
    test::TestHttpsServer Server{Authority.ServerContext("localhost")};
};

}  // namespace

TEST_F(Http, AGetCompletesOnceInALaterFrameWithTheBody) {
    Outcome outcome;
    HttpClient::Instance().Get(Server.Url("/hello"), Patient, outcome.Catch());
    EXPECT_EQ(outcome.Calls, 0) << "never inside the call";
    RunUntil(outcome);
    EXPECT_TRUE(outcome.Result.Ok()) << outcome.Result.Error;
    EXPECT_EQ(outcome.Result.Status, 200);
    EXPECT_EQ(outcome.Result.Body, "hello");
    // Extra frames give a completion delivered twice the chance to show.
    for (int i = 0; i < 10; ++i)
        Runtime::Get().Frame(Frame);
    EXPECT_EQ(outcome.Calls, 1);
    EXPECT_EQ(HttpClient::Instance().Pending(), 0u);
}

TEST_F(Http, AMissingPageCompletesWithItsStatus) {
    const HttpResult result = Fetch(Server.Url("/missing"));
    // A 404 is an answer, not a transport failure: Failure stays None and only the status makes
    // Ok() false.
    EXPECT_EQ(result.Failure, HttpFailure::None) << result.Error;
    EXPECT_EQ(result.Status, 404);
    EXPECT_TRUE(result.IsHttpError());
    EXPECT_FALSE(result.Ok());
}

TEST_F(Http, APostSendsItsBodyAndType) {
    Outcome outcome;
    // The space becomes "+" and the "&" inside the value becomes "%26", so it cannot be taken for
    // a separator between pairs.
    const std::string form = HttpClient::FormEncode({{"a", "1"}, {"b", "x y&z"}});
    EXPECT_EQ(form, "a=1&b=x+y%26z");
    HttpClient::Instance().Post(Server.Url("/echo"), form, "application/x-www-form-urlencoded", Patient,
                                outcome.Catch());
    RunUntil(outcome);
    EXPECT_EQ(outcome.Result.Body, "application/x-www-form-urlencoded\na=1&b=x+y%26z")
        << outcome.Result.Error;
}

TEST_F(Http, CertificatesAndHostNamesAreChecked) {
    // Signed by the CA the client trusts, but Url() says "localhost", so the name is the only
    // thing wrong.
    test::TestHttpsServer elsewhere{Authority.ServerContext("elsewhere.test")};
    HttpResult result = Fetch(elsewhere.Url("/hello"));
    EXPECT_EQ(result.Failure, HttpFailure::Certificate) << "a certificate for another name: " << result.Error;
    EXPECT_TRUE(result.Body.empty());

    HttpClient::Instance().SetCaFile("");
    // This certificate does match "localhost", which leaves its issuer as the only ground for
    // failure.
    result = Fetch(Server.Url("/hello"));
    EXPECT_EQ(result.Failure, HttpFailure::Certificate) << "a CA the system does not trust: " << result.Error;
}

TEST_F(Http, PlainHttpIsRefusedWithoutSending) {
    Outcome outcome;
    // The port is really listening, so a failure here comes from the client's rule and not from
    // the connection.
    HttpClient::Instance().Get("http://localhost:" + std::to_string(Server.Port()) + "/hello", Patient,
                               outcome.Catch());
    EXPECT_EQ(outcome.Calls, 0) << "a refusal too completes in a frame";
    Runtime::Get().Frame(Frame);
    EXPECT_EQ(outcome.Calls, 1);
    EXPECT_EQ(outcome.Result.Failure, HttpFailure::Refused);
}

TEST_F(Http, ARefusedConnectionAndAnUnknownHostFail) {
    // Bound but not listening: connecting is refused at once, and no other program can take the port.
    const int closed = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(closed, reinterpret_cast<sockaddr*>(&address), length), 0);
    // The port was left 0, so bind picked a free one; this reads it back for the URL.
    getsockname(closed, reinterpret_cast<sockaddr*>(&address), &length);
    const HttpResult refused = Fetch("https://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/");
    // Closed only after the request is over, since the open socket is what keeps the port taken.
    close(closed);
    EXPECT_EQ(refused.Failure, HttpFailure::Connection) << refused.Error;
    EXPECT_EQ(refused.Status, -1);

    // A label longer than 63 characters cannot be put in a name query, so the lookup fails on this
    // machine without asking any name server.
    const HttpResult unknown = Fetch("https://" + std::string(70, 'a') + ".test/");
    EXPECT_EQ(unknown.Failure, HttpFailure::Unreachable) << unknown.Error;
}

TEST_F(Http, AStalledAnswerTimesOutInGameTime) {
    Outcome outcome;
    const double started = Time::RealNow();
    HttpClient::Instance().Get(Server.Url("/stall"), HttpOptions{20, 0}, outcome.Catch());
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Waiting for the server to hold the request makes sure the time-out strikes while an answer
    // is awaited, not during the connection or handshake.
    while (Server.Stalled() == 0 && std::chrono::steady_clock::now() < limit) {
        Runtime::Get().Frame(Frame);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(Server.Stalled(), 1) << "the server got the request";
    ASSERT_EQ(outcome.Calls, 0);
    // From here on no real time is waited for: the simulated frames alone run the clock out, and a paused
    // game (time scale 0) does not hold the request up.
    Time::SetTimeScale(0);
    // The bound of 30 ends the loop with failed checks if the time-out comes too late.
    while (outcome.Calls == 0 && Time::RealNow() - started < 30)
        Runtime::Get().Frame(Frame);
    Time::SetTimeScale(1);
    EXPECT_EQ(outcome.Result.Failure, HttpFailure::TimedOut);
    // The time-out is noticed on a frame, so it may be off by one frame; the 1e-6 covers rounding.
    EXPECT_NEAR(Time::RealNow() - started, 20, Frame + 1e-6);
    EXPECT_EQ(HttpClient::Instance().Pending(), 0u);
}

TEST_F(Http, AnOversizedBodyFails) {
    struct Case {
        const char* Path;
        HttpFailure Expected;
    };
    const Case cases[] = {
        {"/big?n=1000", HttpFailure::None},          // exactly the cap
        {"/big?n=1001", HttpFailure::TooLarge},      // a declared length past it
        {"/stream?n=50000", HttpFailure::TooLarge},  // no length: stopped while it streams
    };
    for (const Case& c : cases) {
        // The second option caps the body in bytes.
        const HttpResult result = Fetch(Server.Url(c.Path), HttpOptions{600, 1000});
        EXPECT_EQ(result.Failure, c.Expected) << c.Path << ": " << result.Error;
        // A body past the cap is dropped whole, not cut to 1000 bytes.
        EXPECT_EQ(result.Body.size(), c.Expected == HttpFailure::None ? 1000u : 0u) << c.Path;
    }
}

TEST_F(Http, TheFakeNetworkAnswersTheTimeUrlAndCanGoOffline) {
    auto fake = std::make_shared<FakeHttpTransport>();
    const std::string timeUrl = "https://time.test/ts";
    fake->AnswerTime(timeUrl, [] { return int64_t{1700000000} + static_cast<int64_t>(Time::RealNow()); });
    HttpClient::Instance().SetTransport(fake);
    HttpClient& client = HttpClient::Instance();

    const double start = Time::RealNow();
    HttpResult result = Fetch(timeUrl);
    // The answer is computed in the one frame Fetch runs, so it shows the clock at start + Frame,
    // cut to whole seconds.
    EXPECT_EQ(result.Body, std::to_string(1700000000 + static_cast<int64_t>(start + Frame)));
    for (int i = 0; i < 90; ++i)
        Runtime::Get().Frame(Frame);
    EXPECT_EQ(std::stoll(Fetch(timeUrl).Body) - std::stoll(result.Body), 3) << "follows the simulated clock";
    EXPECT_EQ(Fetch("https://other.test/").Failure, HttpFailure::Unreachable);

    Outcome inFlight;
    client.Get(timeUrl, Patient, inFlight.Catch());
    // No frame runs between the request and this line, so the request is still pending when the
    // network goes.
    fake->SetOffline(true);
    EXPECT_FALSE(client.Reachable());
    EXPECT_EQ(Fetch(timeUrl).Failure, HttpFailure::Offline);
    EXPECT_EQ(inFlight.Result.Failure, HttpFailure::Offline) << "what was in flight fails too";

    fake->SetOffline(false);
    EXPECT_TRUE(Fetch(timeUrl).Ok());
    // The five are two time fetches, other.test, the one in flight and the one after coming back;
    // the fetch made while offline is not recorded.
    EXPECT_EQ(fake->Requested().size(), 5u) << "nothing is sent while offline";
}

TEST_F(Http, AFailingCompletionIsLoggedAndTheOthersStillRun) {
    auto fake = std::make_shared<FakeHttpTransport>();
    fake->Answer("https://a.test/", 200, "a");
    HttpClient::Instance().SetTransport(fake);
    std::vector<std::string> errors;
    Log::SetEcho(false);
    Log::SetListener([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    Outcome second;
    HttpClient::Instance().Get("https://a.test/", Patient,
                               [](const HttpResult&) { throw std::runtime_error("boom"); });
    // Queued after the throwing one, so it completes only if the exception does not end the round
    // of completions.
    HttpClient::Instance().Get("https://a.test/", Patient, second.Catch());
    Runtime::Get().Frame(Frame);
    // The listener refers to the local `errors`, so it must be removed before the test returns.
    Log::SetListener({});
    Log::SetEcho(true);
    EXPECT_EQ(second.Calls, 1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
}
