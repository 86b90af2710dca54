#pragma once

#include <cstddef>
#include <string>

namespace engine {

enum class HttpMethod { Get, Post };

/// Why a request got no usable answer. An answer with an error status (404, 500) is not a failure of
/// the transport: it arrives with `None` and its status.
enum class HttpFailure {
    None,
    Offline,      ///< the device has no network at all; nothing was sent
    Refused,      ///< refused before sending: not HTTPS (when plain HTTP is not allowed) or a malformed URL
    Unreachable,  ///< the host name does not resolve, or there is no route to it
    Connection,   ///< the host refused or dropped the connection
    Certificate,  ///< the server's certificate chain or host name did not check out
    TimedOut,     ///< no complete answer within the time-out, counted in game time
    TooLarge,     ///< the body went past the request's cap
    Transport,    ///< any other transport or protocol failure
};

/// Per-request limits. Zero takes the client's default, so a silent server can never hold a request for
/// ever and a hostile one cannot fill memory.
struct HttpOptions {
    double TimeoutSeconds = 0;  ///< unscaled game seconds from the call to the complete answer
    size_t MaxBodyBytes = 0;    ///< largest body accepted
};

/// One request as the client hands it to a transport, with its limits already resolved.
struct HttpRequest {
    HttpMethod Method = HttpMethod::Get;
    std::string Url;
    std::string Body;         ///< sent as is with a POST
    std::string ContentType;  ///< for a POST; empty sends none
    HttpOptions Options;
};

/// What a transport must enforce on every request. Certificate and host name checks are not listed: they
/// are always on.
struct HttpSecurity {
    bool AllowPlainHttp = false;  ///< tests of local servers only
    std::string CaFile;           ///< PEM bundle trusted instead of the system's; tests only
};

/// The outcome of one request, handed to its completion.
struct HttpResult {
    long Status = -1;  ///< the HTTP status; -1 when no answer arrived
    std::string Body;  ///< the body as received (also with an error status); empty on a failure
    HttpFailure Failure = HttpFailure::None;
    std::string Error;  ///< what went wrong, for logs; empty when an answer arrived

    bool IsNetworkError() const { return Failure != HttpFailure::None; }
    bool IsHttpError() const { return Failure == HttpFailure::None && Status >= 400; }
    bool Ok() const { return !IsNetworkError() && !IsHttpError(); }

    static HttpResult Failed(HttpFailure failure, std::string error) {
        HttpResult result;
        result.Failure = failure;
        result.Error = std::move(error);
        return result;
    }
};

/// A short name for a failure, for logs and test messages ("time-out", "certificate").
const char* FailureName(HttpFailure failure);

}  // namespace engine
