/*
 * Builds the URL, body and content type for each kind of call and passes them to one common send
 * routine. That routine hands the request to the engine's client, drops answers whose holder has
 * gone, and passes the rest to the completion one frame later. With no network it skips the client
 * and completes inside the call, so a caller must have its own state ready before it sends.
 */
#include "game/platform/HttpSender.h"

#include <memory>

#include "engine/net/HttpClient.h"
#include "game/frame/CoroutineHelper.h"

namespace game {

HttpSender::HttpSender(std::string baseUrl) : _baseUrl(std::move(baseUrl)) {}

HttpSender& HttpSender::DefaultInstance() {
    // A function-local static is made once even if two threads ask at the same time.
    static HttpSender instance("");
    return instance;
}

// Queries and URL-encoded bodies both come through here, so a field is encoded the same way in
// either.
std::string HttpSender::HttpArgsJoin(const HttpForm& form) {
    return engine::HttpClient::FormEncode(form);
}

void HttpSender::HttpGet(engine::Handle<engine::Component> holder, const std::string& switcher,
                         const HttpForm& form, HttpCompletion completion, int timeoutSeconds) {
    std::string url = _baseUrl + switcher;
    // Without fields no "?" is added, so the path goes out exactly as given.
    if (!form.empty()) url += "?" + HttpArgsJoin(form);
    Send(holder, std::move(url), false, "", "", std::move(completion), timeoutSeconds);
}

void HttpSender::HttpPost(engine::Handle<engine::Component> holder, const std::string& switcher,
                          const HttpForm& form, HttpCompletion completion, int timeoutSeconds) {
    Send(holder, _baseUrl + switcher, true, HttpArgsJoin(form), "application/x-www-form-urlencoded",
         std::move(completion), timeoutSeconds);
}

void HttpSender::HttpPost(engine::Handle<engine::Component> holder, const std::string& switcher,
                          const HttpFormBody& form, HttpCompletion completion, int timeoutSeconds) {
    Send(holder, _baseUrl + switcher, true, form.Body, form.ContentType, std::move(completion),
         timeoutSeconds);
}

void HttpSender::HttpPost(engine::Handle<engine::Component> holder, const std::string& switcher,
                          const std::string& formArgsString, HttpCompletion completion, int timeoutSeconds) {
    Send(holder, _baseUrl + switcher + "?" + formArgsString, true, "", "text/plain", std::move(completion),
         timeoutSeconds);
}

void HttpSender::HttpPost(engine::Handle<engine::Component> holder, const std::string& switcher,
                          const std::vector<uint8_t>& buffer, HttpCompletion completion, int timeoutSeconds,
                          const std::string& contentType) {
    // The string is only a byte container here: it is built from the whole range, so zero bytes
    // are kept and the length is right.
    Send(holder, _baseUrl + switcher, true, std::string(buffer.begin(), buffer.end()), contentType,
         std::move(completion), timeoutSeconds);
}

void HttpSender::Send(engine::Handle<engine::Component> holder, std::string url, bool post, std::string body,
                      std::string contentType, HttpCompletion completion, int timeoutSeconds) {
    engine::HttpClient& client = engine::HttpClient::Instance();
    if (!client.Reachable()) {
        // A response without a request reads as a network error with status -1, so callers need no
        // separate path for being offline.
        if (completion) completion(HttpResponse(holder, std::nullopt));
        return;
    }
    engine::HttpOptions options;
    options.TimeoutSeconds = timeoutSeconds > 0 ? timeoutSeconds : 0;  // 0: the engine's default
    options.MaxBodyBytes = _maxBodyBytes;
    // An empty handle and one whose component was destroyed both give null later. Noting now
    // whether there was a holder lets the callback drop the second case and still answer requests
    // that had none.
    const bool held = holder.Get() != nullptr;
    auto done = [holder, held, completion = std::move(completion)](const engine::HttpResult& result) {
        // A request started on a holder ends with it, as its routine would.
        if (held && !(holder && holder->IsActiveAndEnabled())) return;
        // The response copies the result because the routine below runs a frame later, after this
        // callback and its reference have ended. The shared pointer lets copies of the routine's
        // closure share that one response.
        auto response = std::make_shared<HttpResponse>(holder, result);
        CoroutineHelper::DelayToDo(CoroutineMonoHelper::Instance(), DELAY::WaitForNextFrame,
                                   [completion, response] {
                                       if (completion) completion(*response);
                                   });
    };
    if (post)
        client.Post(std::move(url), std::move(body), std::move(contentType), options, std::move(done));
    else
        client.Get(std::move(url), options, std::move(done));
}

}  // namespace game
