#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/net/Http.h"

namespace game {

/// What a caller of HttpSender receives: one finished request, or none when the device had no network.
///
/// A value: it holds its own copy of the answer, so it stays valid after the completion returns, though
/// callers are expected to read the body inside the completion.
class HttpResponse {
public:
    HttpResponse(engine::Handle<engine::Component> holder, std::optional<engine::HttpResult> request);

    /// Set by a caller that found the body damaged; counts as an error from then on.
    bool IsCrcError() const { return _isCrcError; }
    void SetIsCrcError(bool value) { _isCrcError = value; }

    /// The component the request was started on; empty when it was started on the shared host.
    engine::Handle<engine::Component> Holder() const { return _holder; }
    /// The finished request's outcome; null when nothing was sent.
    const engine::HttpResult* Request() const { return _request ? &*_request : nullptr; }

    bool IsHttpError() const;
    bool IsNetworkError() const;
    /// The HTTP status, or -1 when no answer arrived.
    int64_t ResponseCode() const;
    bool IsAnyError() const { return IsHttpError() || IsNetworkError() || _isCrcError; }

    /// The body, or none on any error.
    std::optional<std::string> Text() const;
    std::optional<std::vector<uint8_t>> Data() const;
    /// Why the request failed, for logs; "" when it did not.
    std::string ErrorMessage() const;

private:
    engine::Handle<engine::Component> _holder;
    std::optional<engine::HttpResult> _request;
    bool _isCrcError = false;
};

}  // namespace game
