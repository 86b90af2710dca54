#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "game/platform/HttpResponse.h"

namespace game {

/// Form fields in the order they are sent.
using HttpForm = std::vector<std::pair<std::string, std::string>>;
using HttpCompletion = std::function<void(const HttpResponse&)>;

/// A body that is already encoded, with its content type (a multipart form, say).
struct HttpFormBody {
    std::string Body;
    std::string ContentType;
};

/// The game's HTTP calls over the engine's client: one GET or POST each, no retry, no queue.
///
/// The completion is called once, in the frame after the request finished, on the shared routine host; a
/// request started with a holder is dropped silently when that holder is destroyed or deactivated first.
/// Without any network the completion runs at once, inside the call. Instances live as long as their
/// owner; the shared one lives for the run.
class HttpSender {
public:
    explicit HttpSender(std::string baseUrl);

    /// The shared client with an empty base URL, for callers that pass full URLs.
    static HttpSender& DefaultInstance();

    /// Prefix put in front of every request path.
    const std::string& BaseUrl() const { return _baseUrl; }
    void SetBaseUrl(std::string value) { _baseUrl = std::move(value); }
    /// Largest body accepted; 0 takes the engine's cap.
    size_t MaxBodyBytes() const { return _maxBodyBytes; }
    void SetMaxBodyBytes(size_t value) { _maxBodyBytes = value; }

    /// GET of BaseUrl + switcher, with the form (percent-encoded) as the query when it has fields.
    /// A time-out of 0 or less takes the engine's default, so no request waits for ever.
    void HttpGet(engine::Handle<engine::Component> holder, const std::string& switcher, const HttpForm& form,
                 HttpCompletion completion, int timeoutSeconds);
    /// POST of the fields as a URL-encoded form.
    void HttpPost(engine::Handle<engine::Component> holder, const std::string& switcher, const HttpForm& form,
                  HttpCompletion completion, int timeoutSeconds);
    /// POST of an encoded form body with its own content type.
    void HttpPost(engine::Handle<engine::Component> holder, const std::string& switcher,
                  const HttpFormBody& form, HttpCompletion completion, int timeoutSeconds);
    /// POST with an empty body and `formArgsString` (already encoded by the caller) as the query.
    void HttpPost(engine::Handle<engine::Component> holder, const std::string& switcher,
                  const std::string& formArgsString, HttpCompletion completion, int timeoutSeconds);
    /// POST of raw bytes.
    void HttpPost(engine::Handle<engine::Component> holder, const std::string& switcher,
                  const std::vector<uint8_t>& buffer, HttpCompletion completion, int timeoutSeconds,
                  const std::string& contentType);

    /// The fields as key=value pairs joined by "&", keys and values percent-encoded; "" for none.
    static std::string HttpArgsJoin(const HttpForm& form);

private:
    void Send(engine::Handle<engine::Component> holder, std::string url, bool post, std::string body,
              std::string contentType, HttpCompletion completion, int timeoutSeconds);

    std::string _baseUrl;
    size_t _maxBodyBytes = 0;
};

}  // namespace game
