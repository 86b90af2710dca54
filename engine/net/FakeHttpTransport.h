#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/HttpTransport.h"

namespace engine {

/// A network that never leaves the process: test equipment for the playtest host and for tests.
///
/// Answers the URLs it was told about, on the next Poll after the request, and fails every other one as an
/// unknown host. Set offline, it reports no network and fails whatever is still in flight. Install it with
/// HttpClient::SetTransport and keep the shared pointer to configure it; it lives as long as either holds it.
class FakeHttpTransport final : public HttpTransport {
public:
    /// Makes the body of an answer when it is sent, so that it can follow a clock.
    using BodySource = std::function<std::string()>;

    /// Answers `url` (exact match, query string included) with `status` and a body from `source`.
    void Answer(std::string url, long status, BodySource source);
    void Answer(std::string url, long status, std::string body);
    /// Answers `url` with Unix seconds as decimal text, read from `clock` (the host's device clock) at
    /// the moment of the answer, as a time server does.
    void AnswerTime(std::string url, std::function<int64_t()> clock);
    void Forget(const std::string& url) { _answers.erase(url); }

    /// Offline, Reachable() is false and every request fails. Takes effect at the next Poll.
    void SetOffline(bool offline) { _offline = offline; }
    bool Offline() const { return _offline; }

    /// Every URL requested so far, in order (tests read what would have been sent).
    const std::vector<std::string>& Requested() const { return _requested; }

    bool Reachable() const override { return !_offline; }
    void Start(uint64_t id, const HttpRequest& request, const HttpSecurity& security) override;
    void Abort(uint64_t id) override;
    void Poll(const Finished& finished) override;

private:
    struct Route {
        long Status = 200;
        BodySource Body;
    };
    struct Waiting {
        uint64_t Id = 0;
        std::string Url;
        size_t MaxBody = 0;
    };
    HttpResult Respond(const Waiting& request) const;

    std::map<std::string, Route> _answers;
    std::vector<Waiting> _waiting;
    std::vector<std::string> _requested;
    bool _offline = false;
};

}  // namespace engine
