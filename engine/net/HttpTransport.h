#pragma once

#include <cstdint>
#include <functional>

#include "engine/net/Http.h"

namespace engine {

/// Carries requests for the HTTP client: the real network, or the playtest's stand-in.
///
/// Owned by the client (shared, so a test may keep a reference to configure it). All calls come from the
/// main thread. A transport never calls back on its own: finished requests are handed over in Poll, which
/// the client calls once a frame and which must not block.
class HttpTransport {
public:
    using Finished = std::function<void(uint64_t id, HttpResult result)>;

    virtual ~HttpTransport() = default;

    /// False when there is no network at all (the phone's "no reachability").
    virtual bool Reachable() const = 0;
    /// Begins `request`; its result comes out of a later Poll under `id`.
    virtual void Start(uint64_t id, const HttpRequest& request, const HttpSecurity& security) = 0;
    /// Drops a request that the client gave up on (its time-out); its result is never reported.
    virtual void Abort(uint64_t id) = 0;
    /// Advances the requests in flight and reports each one that ended since the last call.
    virtual void Poll(const Finished& finished) = 0;
};

}  // namespace engine
