/*
 * Runs HTTP transfers on one libcurl multi handle. Start configures a transfer and adds it, and
 * nothing moves until Poll is called, so the owner has to keep calling it. During Poll, libcurl
 * hands body data to Collect, and transfers that ended are turned into results, dropped and then
 * reported through the callback.
 */
#include "engine/net/CurlTransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Counts live transports: the first sets up libcurl's global state and the last tears it down. It
// is a plain int, so transports must not be made or destroyed on several threads at once.
int g_curlUsers = 0;

/// One libcurl transfer and what it has received so far.
struct Transfer {
    uint64_t Id = 0;
    CURL* Easy = nullptr;
    curl_slist* Headers = nullptr;
    std::string Body;
    size_t MaxBody = 0;
    bool TooLarge = false;
    // libcurl keeps pointers to this buffer and to the Transfer itself, so neither may move;
    // State's unique_ptrs hold the address fixed while the vector grows.
    char Error[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        // The handle goes first, as it still refers to the header list.
        if (Easy != nullptr) curl_easy_cleanup(Easy);
        if (Headers != nullptr) curl_slist_free_all(Headers);
    }
};

size_t Collect(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // Catches bodies that declare no length. The cap itself is allowed: with 90 of 100 bytes held,
    // 10 more pass and 11 stop the transfer.
    if (transfer.Body.size() + bytes > transfer.MaxBody) {
        // Answering short makes libcurl stop the transfer at once.
        transfer.TooLarge = true;
        return 0;
    }
    transfer.Body.append(data, bytes);
    return bytes;
}

void Configure(Transfer& t, const HttpRequest& request, const HttpSecurity& security) {
    CURL* e = t.Easy;
    const char* protocols = security.AllowPlainHttp ? "http,https" : "https";
    curl_easy_setopt(e, CURLOPT_URL, request.Url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, protocols);
    // Redirects have a protocol list of their own; without this line an https address could lead
    // on to plain http.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!security.CaFile.empty()) {
        curl_easy_setopt(e, CURLOPT_CAINFO, security.CaFile.c_str());
        // Drops libcurl's built-in certificate directory, which could otherwise be consulted
        // beside the file.
        curl_easy_setopt(e, CURLOPT_CAPATH, nullptr);
    }
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.Error);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    // Refuses a declared length past the cap before any of the body arrives.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.MaxBody));
    if (request.Method == HttpMethod::Post) {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // Has to precede COPYPOSTFIELDS, which copies this many bytes; without it the body would
        // end at its first zero byte. Because of the copy, the request need not outlive Start.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.Body.size()));
        curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, request.Body.c_str());
        // An empty value removes libcurl's default form type.
        const std::string type = "Content-Type: " + request.ContentType;
        t.Headers =
            curl_slist_append(t.Headers, request.ContentType.empty() ? "Content-Type:" : type.c_str());
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.Headers);
    }
}

HttpFailure Classify(CURLcode code, const Transfer& t) {
    switch (code) {
        // An answer with any status counts as success here: a 404 gives None, and the caller reads
        // Status.
        case CURLE_OK:
            return HttpFailure::None;
        case CURLE_FILESIZE_EXCEEDED:
            return HttpFailure::TooLarge;
        case CURLE_WRITE_ERROR:
            // Collect's short answer arrives as a write error; the flag tells it from other write
            // failures.
            return t.TooLarge ? HttpFailure::TooLarge : HttpFailure::Transport;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return HttpFailure::Unreachable;
        case CURLE_COULDNT_CONNECT: {
            long os = 0;
            // The system's error separates a missing route from a host that was reached:
            // ENETUNREACH gives Unreachable, ECONNREFUSED gives Connection.
            curl_easy_getinfo(t.Easy, CURLINFO_OS_ERRNO, &os);
            const bool noRoute = os == EHOSTUNREACH || os == ENETUNREACH;
            return noRoute ? HttpFailure::Unreachable : HttpFailure::Connection;
        }
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
            return HttpFailure::Connection;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
            return HttpFailure::Certificate;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
            return HttpFailure::Refused;
        case CURLE_OPERATION_TIMEDOUT:
            return HttpFailure::TimedOut;
        default:
            return HttpFailure::Transport;
    }
}

HttpResult Outcome(CURLcode code, Transfer& t) {
    HttpResult result;
    result.Failure = Classify(code, t);
    if (result.Failure == HttpFailure::None) {
        curl_easy_getinfo(t.Easy, CURLINFO_RESPONSE_CODE, &result.Status);
        result.Body = std::move(t.Body);
        return result;
    }
    // libcurl may leave the buffer empty, so the general text for the code stands in.
    result.Error = t.Error[0] != '\0' ? std::string(t.Error) : std::string(curl_easy_strerror(code));
    if (result.Failure == HttpFailure::TooLarge)
        result.Error = "the answer is larger than " + std::to_string(t.MaxBody) + " bytes";
    return result;
}

}  // namespace

struct CurlTransport::State {
    CURLM* Multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> Transfers;

    // The easy handle must leave the multi handle before erase destroys the Transfer and cleans
    // the handle up.
    void Drop(std::vector<std::unique_ptr<Transfer>>::iterator it) {
        curl_multi_remove_handle(Multi, (*it)->Easy);
        Transfers.erase(it);
    }
};

CurlTransport::CurlTransport() : _state(std::make_unique<State>()) {
    if (g_curlUsers++ == 0) curl_global_init(CURL_GLOBAL_DEFAULT);
    _state->Multi = curl_multi_init();
}

CurlTransport::~CurlTransport() {
    // Transfers still running end without a report, and they have to go before the multi handle
    // does.
    while (!_state->Transfers.empty())
        _state->Drop(_state->Transfers.begin());
    curl_multi_cleanup(_state->Multi);
    if (--g_curlUsers == 0) curl_global_cleanup();
}

void CurlTransport::Start(uint64_t id, const HttpRequest& request, const HttpSecurity& security) {
    auto transfer = std::make_unique<Transfer>();
    transfer->Id = id;
    transfer->Easy = curl_easy_init();
    // Set before Configure, which passes it to libcurl as the size limit.
    transfer->MaxBody = request.Options.MaxBodyBytes;
    Configure(*transfer, request, security);
    curl_multi_add_handle(_state->Multi, transfer->Easy);
    _state->Transfers.push_back(std::move(transfer));
}

void CurlTransport::Abort(uint64_t id) {
    auto& all = _state->Transfers;
    auto it = std::find_if(all.begin(), all.end(), [&](const auto& t) { return t->Id == id; });
    // An id that is unknown or already finished is ignored.
    if (it != all.end()) _state->Drop(it);
}

void CurlTransport::Poll(const Finished& finished) {
    if (_state->Transfers.empty()) return;
    int running = 0;
    // Does what can be done at once and returns without waiting for the network.
    curl_multi_perform(_state->Multi, &running);
    std::vector<std::pair<uint64_t, HttpResult>> done;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(_state->Multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        auto& all = _state->Transfers;
        auto it = std::find_if(all.begin(), all.end(),
                               [&](const auto& t) { return t->Easy == message->easy_handle; });
        if (it == all.end()) continue;
        // Must come before Drop, which destroys the Transfer and also ends the life of libcurl's
        // message.
        done.emplace_back((*it)->Id, Outcome(message->data.result, **it));
        _state->Drop(it);
    }
    // Called after the loop, so a callback that uses Start or Abort does not change the list while
    // it is being searched.
    for (auto& [id, result] : done)
        finished(id, std::move(result));
}

}  // namespace engine
