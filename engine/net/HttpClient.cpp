/*
 * Takes each request from Send to its completion through two lists. Send records a request it
 * hands to the transport in _flights, and puts one it turns away straight into _ready with a
 * failure. Step polls the transport, whose results Finish moves from _flights to _ready, then
 * moves expired flights over too, and last runs the completions it finds in _ready. A completion
 * is moved along, not copied, so it sits in one list at a time. There is no locking, so all calls
 * belong on one thread.
 */
#include "engine/net/HttpClient.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/HttpTransport.h"

namespace engine {

const char* FailureName(HttpFailure failure) {
    switch (failure) {
        case HttpFailure::None:
            return "none";
        case HttpFailure::Offline:
            return "offline";
        case HttpFailure::Refused:
            return "refused";
        case HttpFailure::Unreachable:
            return "unreachable";
        case HttpFailure::Connection:
            return "connection";
        case HttpFailure::Certificate:
            return "certificate";
        case HttpFailure::TimedOut:
            return "time-out";
        case HttpFailure::TooLarge:
            return "too large";
        case HttpFailure::Transport:
            return "transport";
    }
    // Reached only by a value outside the enumerators; with no default case, compilers can warn
    // when a new one lacks a name.
    return "unknown";
}

/// A request between its call and its completion. `Started` and `Timeout` are unscaled game seconds.
struct HttpClient::Flight {
    uint64_t Id = 0;
    double Started = 0;
    double Timeout = 0;
    Completion Done;
};

namespace {

bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

HttpClient& HttpClient::Instance() {
    static HttpClient client;
    return client;
}

HttpClient::HttpClient() {
    // The runtime is made first, so it outlives this service and never calls a dead one.
    Runtime::Get().AddSystem(Phase::Loads, 0, [this] { Step(); });
}

HttpClient::~HttpClient() = default;

HttpTransport& HttpClient::Transport() {
    if (!_transport) _transport = std::make_shared<CurlTransport>();
    return *_transport;
}

// With no transport yet it answers true, as CurlTransport would, without creating one just to ask.
bool HttpClient::Reachable() const {
    return !_transport || _transport->Reachable();
}

size_t HttpClient::Pending() const {
    return _flights.size() + _ready.size();
}

uint64_t HttpClient::Get(std::string url, const HttpOptions& options, Completion completion) {
    HttpRequest request;
    request.Url = std::move(url);
    request.Options = options;
    return Send(std::move(request), std::move(completion));
}

uint64_t HttpClient::Post(std::string url, std::string body, std::string contentType,
                          const HttpOptions& options, Completion completion) {
    HttpRequest request;
    request.Method = HttpMethod::Post;
    request.Url = std::move(url);
    request.Body = std::move(body);
    request.ContentType = std::move(contentType);
    request.Options = options;
    return Send(std::move(request), std::move(completion));
}

uint64_t HttpClient::Send(HttpRequest request, Completion completion) {
    const uint64_t id = _nextId++;
    HttpOptions& options = request.Options;
    if (options.TimeoutSeconds <= 0) options.TimeoutSeconds = DefaultTimeoutSeconds;
    if (options.MaxBodyBytes == 0) options.MaxBodyBytes = DefaultMaxBodyBytes;

    const bool secure = StartsWithNoCase(request.Url, "https://");
    const bool plain = StartsWithNoCase(request.Url, "http://");
    if (!secure && !(plain && _security.AllowPlainHttp)) {
        // Even a refusal completes in a frame, so callers see one order of events whatever happens.
        _ready.emplace_back(std::move(completion),
                            HttpResult::Failed(HttpFailure::Refused, "only https:// URLs may be requested"));
        return id;
    }
    if (!Transport().Reachable()) {
        _ready.emplace_back(std::move(completion), HttpResult::Failed(HttpFailure::Offline, "No Network"));
        return id;
    }
    _flights.push_back({id, Time::RealNow(), options.TimeoutSeconds, std::move(completion)});
    // `request` ends with this call, so a transport must copy whatever it needs after Start
    // returns.
    Transport().Start(id, request, _security);
    return id;
}

// Called from inside the transport's Poll, so it only queues the completion; run here, it could
// start requests or replace the transport in the middle of that Poll.
void HttpClient::Finish(uint64_t id, HttpResult result) {
    auto it = std::find_if(_flights.begin(), _flights.end(), [&](const Flight& f) { return f.Id == id; });
    if (it == _flights.end()) return;  // already timed out
    _ready.emplace_back(std::move(it->Done), std::move(result));
    _flights.erase(it);
}

void HttpClient::SetTransport(std::shared_ptr<HttpTransport> transport) {
    for (Flight& flight : _flights) {
        // The old transport may live on in other hands, so it is told to drop each request before
        // it is let go.
        if (_transport) _transport->Abort(flight.Id);
        _ready.emplace_back(std::move(flight.Done),
                            HttpResult::Failed(HttpFailure::Transport, "the network was replaced"));
    }
    _flights.clear();
    _transport = std::move(transport);
}

void HttpClient::Step() {
    if (_transport || !_flights.empty()) {
        Transport().Poll([this](uint64_t id, HttpResult result) { Finish(id, std::move(result)); });
    }
    const double now = Time::RealNow();
    for (size_t i = 0; i < _flights.size();) {
        // Polling came first, so an answer that arrives in the very frame of its time-out still
        // counts. Started at 100 with a Timeout of 30, a request is kept at 129.9 and ended at
        // 130.
        if (now - _flights[i].Started < _flights[i].Timeout) {
            ++i;
            continue;
        }
        Transport().Abort(_flights[i].Id);
        _ready.emplace_back(std::move(_flights[i].Done),
                            HttpResult::Failed(HttpFailure::TimedOut, "no answer within the time-out"));
        _flights.erase(_flights.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Completions may start new requests; those wait for the next step.
    auto ready = std::move(_ready);
    // A moved-from vector has no guaranteed content, so it is emptied before completions can add
    // to it.
    _ready.clear();
    for (auto& [done, result] : ready) {
        if (!done) continue;
        // Caught one by one, so that a throwing completion costs neither the rest of the batch nor
        // the frame.
        try {
            done(result);
        } catch (const std::exception& e) {
            Log::Error("web request completion failed: {}", e.what());
        } catch (...) {
            Log::Error("web request completion failed");
        }
    }
}

// The pair "a b" and "1&2" gives "a+b=1%262": the space becomes '+', and '&' (0x26) is written as
// the hex digits 2 and 6.
std::string HttpClient::FormEncode(const std::vector<std::pair<std::string, std::string>>& fields) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    auto encode = [](std::string& out, const std::string& text) {
        // Unsigned, so that bytes from 128 up do not index Hex with a negative number.
        for (unsigned char c : text) {
            if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' ||
                c == '.' || c == '_' || c == '~') {
                out += static_cast<char>(c);
            } else if (c == ' ') {
                out += '+';
            } else {
                out += '%';
                out += Hex[c >> 4];
                out += Hex[c & 15];
            }
        }
    };
    std::string out;
    for (const auto& [key, value] : fields) {
        if (!out.empty()) out += '&';
        encode(out, key);
        out += '=';
        encode(out, value);
    }
    return out;
}

}  // namespace engine
