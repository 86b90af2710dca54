#pragma once

#include <memory>

#include "engine/net/HttpTransport.h"

namespace engine {

/// The real network: libcurl's multi interface, advanced a little in each Poll without ever waiting.
///
/// Made by the HTTP client when it first needs a network and kept for the process. Each request is one
/// libcurl transfer that lives from Start to the Poll that reports it (or to Abort). Only the protocols the
/// security settings allow are spoken, redirects included; peer and host name verification stay on.
class CurlTransport final : public HttpTransport {
public:
    CurlTransport();
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    /// The desktop has no reachability signal; an absent network shows up as failed requests.
    bool Reachable() const override { return true; }
    void Start(uint64_t id, const HttpRequest& request, const HttpSecurity& security) override;
    void Abort(uint64_t id) override;
    void Poll(const Finished& finished) override;

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace engine
