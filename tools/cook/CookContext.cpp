/*
 * Keeps the state that cookers share and picks a cooker by file suffix. A document is parsed and
 * expanded on first request and then kept, so the pointers handed out stay valid while the context
 * lives. The registry is one process-wide map that Add fills and For and All read.
 */
#include "tools/cook/CookContext.h"

#include <algorithm>

namespace cook {
namespace {

std::map<std::string, std::shared_ptr<Cooker>>& Cookers() {
    static std::map<std::string, std::shared_ptr<Cooker>> cookers;
    return cookers;
}

}  // namespace

bool CookContext::Knows(const std::string& kind, const std::string& name) const {
    auto found = _names.find(kind);
    return found != _names.end() && found->second.count(name) != 0;
}

// A failed file is kept as null, so later calls return null without reporting its errors again.
const Json* CookContext::Document(const std::filesystem::path& file) {
    auto found = _documents.find(file);
    if (found != _documents.end()) return found->second.get();
    std::unique_ptr<Json> document;
    if (auto parsed = ReadJsonFile(file, Errors)) {
        // Expand returns nothing; a higher count afterwards is the sign that it failed.
        const size_t before = Errors.Count();
        Shared.Expand(*parsed, file, Errors);
        if (Errors.Count() == before) document = std::make_unique<Json>(std::move(*parsed));
    }
    const Json* kept = document.get();
    _documents[file] = std::move(document);
    return kept;
}

void CookerRegistry::Add(std::string suffix, std::shared_ptr<Cooker> cooker) {
    Cookers()[std::move(suffix)] = std::move(cooker);
}

std::vector<std::shared_ptr<Cooker>> CookerRegistry::All() {
    std::vector<std::shared_ptr<Cooker>> all;
    for (const auto& [suffix, cooker] : Cookers()) {
        // One cooker may be registered under several suffixes.
        if (std::find(all.begin(), all.end(), cooker) == all.end()) all.push_back(cooker);
    }
    return all;
}

// The longest suffix wins: for "Hero.prefab.json", ".prefab.json" (12) beats ".json" (5). Without
// a match `suffix` is left untouched.
std::shared_ptr<Cooker> CookerRegistry::For(const std::filesystem::path& file, std::string* suffix) {
    const std::string name = file.filename().string();
    std::shared_ptr<Cooker> best;
    size_t bestLength = 0;
    for (const auto& [ending, cooker] : Cookers()) {
        if (ending.size() > bestLength && name.size() > ending.size() &&
            name.compare(name.size() - ending.size(), ending.size(), ending) == 0) {
            best = cooker;
            bestLength = ending.size();
            if (suffix) *suffix = ending;
        }
    }
    return best;
}

}  // namespace cook
