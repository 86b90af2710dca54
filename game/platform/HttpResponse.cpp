/*
 * Turns one request outcome, or the lack of one, into the error state, body and log text a caller
 * reads. Every accessor must work with no request held, and the body is handed out only when no
 * kind of error applies.
 */
#include "game/platform/HttpResponse.h"

#include <fmt/format.h>

#include <utility>

namespace game {

HttpResponse::HttpResponse(engine::Handle<engine::Component> holder,
                           std::optional<engine::HttpResult> request)
    : _holder(holder), _request(std::move(request)) {}

bool HttpResponse::IsHttpError() const {
    return _request && _request->IsHttpError();
}

// Without a request nothing was sent because there was no network: that is a transport failure.
bool HttpResponse::IsNetworkError() const {
    return !_request || _request->IsNetworkError();
}

int64_t HttpResponse::ResponseCode() const {
    return _request ? _request->Status : -1;
}

std::optional<std::string> HttpResponse::Text() const {
    // This test also guards the dereference below: a missing request counts as a network error, so
    // it returns here.
    if (IsAnyError()) return std::nullopt;
    return _request->Body;
}

std::optional<std::vector<uint8_t>> HttpResponse::Data() const {
    if (IsAnyError()) return std::nullopt;
    return std::vector<uint8_t>(_request->Body.begin(), _request->Body.end());
}

std::string HttpResponse::ErrorMessage() const {
    // This case comes first because the branches below read the request. The CRC case comes last,
    // so a transport or HTTP failure is the one reported when both apply.
    if (!_request) return fmt::format("Network Error: {0}, Message: {1}", -1, "No Network");
    if (IsHttpError()) return fmt::format("Http Error: {0}, Message: {1}", ResponseCode(), _request->Error);
    if (IsNetworkError())
        return fmt::format("Network Error: {0}, Message: {1}", ResponseCode(), _request->Error);
    if (_isCrcError) return fmt::format("Network Error: {0}, Message: File crc check failed", ResponseCode());
    return "";
}

}  // namespace game
