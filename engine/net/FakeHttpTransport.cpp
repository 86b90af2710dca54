/*
 * Plays the network from a table of prepared answers. Start only queues a request; Poll takes the
 * whole queue and has Respond settle each entry, so the offline flag and the table count as they
 * stand at that Poll, not at Start. Abort works between the two, by removing the entry.
 */
#include "engine/net/FakeHttpTransport.h"

#include <algorithm>

namespace engine {

void FakeHttpTransport::Answer(std::string url, long status, BodySource source) {
    _answers[std::move(url)] = Route{status, std::move(source)};
}

void FakeHttpTransport::Answer(std::string url, long status, std::string body) {
    Answer(std::move(url), status, [body = std::move(body)] { return body; });
}

void FakeHttpTransport::AnswerTime(std::string url, std::function<int64_t()> clock) {
    Answer(std::move(url), 200, [clock = std::move(clock)] { return std::to_string(clock()); });
}

void FakeHttpTransport::Start(uint64_t id, const HttpRequest& request, const HttpSecurity&) {
    _requested.push_back(request.Url);
    _waiting.push_back({id, request.Url, request.Options.MaxBodyBytes});
}

void FakeHttpTransport::Abort(uint64_t id) {
    std::erase_if(_waiting, [&](const Waiting& w) { return w.Id == id; });
}

HttpResult FakeHttpTransport::Respond(const Waiting& request) const {
    if (_offline) return HttpResult::Failed(HttpFailure::Offline, "No Network");
    auto it = _answers.find(request.Url);
    if (it == _answers.end())
        return HttpResult::Failed(HttpFailure::Unreachable, "no such host: " + request.Url);
    HttpResult result;
    result.Status = it->second.Status;
    // An empty source gives an answer without a body; calling it would throw.
    result.Body = it->second.Body ? it->second.Body() : std::string();
    // A body exactly at the cap passes: with MaxBody 4, "four" is delivered and "fours" fails.
    if (result.Body.size() > request.MaxBody) {
        return HttpResult::Failed(HttpFailure::TooLarge,
                                  "the answer is larger than " + std::to_string(request.MaxBody) + " bytes");
    }
    return result;
}

void FakeHttpTransport::Poll(const Finished& finished) {
    // Taken out first: a body source may be slow to build, and nothing here may see a half-done list.
    auto waiting = std::move(_waiting);
    // Requests started from inside `finished` land in this emptied list and wait for the next
    // Poll.
    _waiting.clear();
    for (const Waiting& request : waiting)
        finished(request.Id, Respond(request));
}

}  // namespace engine
