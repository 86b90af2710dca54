#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/Http.h"

namespace engine {

class HttpTransport;

/// The game's one HTTP client: HTTPS requests whose completions run on the main thread, in a frame.
///
/// A service for the life of the process, made on first use; it steps itself once a frame in the loads
/// phase, and nothing it does blocks the frame. Every request's completion is called exactly once, in the
/// loads phase of a later frame (never inside the call that started it), with the status and body or with
/// the failure. Time-outs count unscaled game time, so simulated frames govern them. Certificates and host
/// names are always checked; plain HTTP is refused unless a test allows it. A completion that must not
/// outlive its owner captures a handle or a weak pointer.
class HttpClient {
public:
    using Completion = std::function<void(const HttpResult&)>;

    static constexpr double DefaultTimeoutSeconds = 30;
    static constexpr size_t DefaultMaxBodyBytes = 1 << 20;

    static HttpClient& Instance();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Starts a GET of a full URL. Returns the request's id (for logs; there is no cancelling).
    uint64_t Get(std::string url, const HttpOptions& options, Completion completion);
    /// Starts a POST of `body` with the given content type (none when empty).
    uint64_t Post(std::string url, std::string body, std::string contentType, const HttpOptions& options,
                  Completion completion);
    uint64_t Send(HttpRequest request, Completion completion);

    /// Whether the transport has any network; a caller that wants to fail at once without sending may ask.
    bool Reachable() const;
    /// Requests whose completion has not run yet.
    size_t Pending() const;

    /// Replaces the network (the playtest's fake); null returns to the real one. Requests in flight on the
    /// old transport are dropped, their completions called with a transport failure in the next step.
    void SetTransport(std::shared_ptr<HttpTransport> transport);
    /// Lets http:// through. For tests of local servers only.
    void SetAllowPlainHttp(bool allow) { _security.AllowPlainHttp = allow; }
    /// Trusts this PEM bundle instead of the system's certificates; empty returns to the system's.
    void SetCaFile(std::string path) { _security.CaFile = std::move(path); }

    /// The frame's work: collects finished requests, ends those past their time-out and runs their
    /// completions. Called by the runtime; tests may call it too.
    void Step();

    /// Pairs as an application/x-www-form-urlencoded body, in the given order.
    static std::string FormEncode(const std::vector<std::pair<std::string, std::string>>& fields);

private:
    HttpClient();
    struct Flight;
    HttpTransport& Transport();
    void Finish(uint64_t id, HttpResult result);

    HttpSecurity _security;
    std::shared_ptr<HttpTransport> _transport;
    std::vector<Flight> _flights;
    std::vector<std::pair<Completion, HttpResult>> _ready;
    uint64_t _nextId = 1;
};

}  // namespace engine
