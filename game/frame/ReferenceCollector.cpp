/*
 * Derives a lookup map and an ordered key list from `data`; direct edits to `data` stay unseen
 * until the next `Refill`.
 */
#include "game/frame/ReferenceCollector.h"

namespace game {

void ReferenceCollector::Refill() {
    _dict.clear();
    _order.clear();
    for (const auto& entry : data) {
        // A repeated key fails to emplace and is left out of `_order` too, so both hold the same
        // keys and `at` in `GetAll` finds each one.
        if (_dict.emplace(entry.key, entry.gameObject).second) _order.push_back(entry.key);
    }
}

void ReferenceCollector::Add(std::string key, engine::Handle<engine::Object> object) {
    data.push_back({std::move(key), object});
    Refill();
}

engine::Object* ReferenceCollector::GetObject(const std::string& key) const {
    auto found = _dict.find(key);
    return found == _dict.end() ? nullptr : found->second.Get();
}

std::vector<engine::Handle<engine::Object>> ReferenceCollector::GetAll() const {
    std::vector<engine::Handle<engine::Object>> all;
    for (const auto& key : _order) {
        if (auto object = _dict.at(key)) all.push_back(object);
    }
    return all;
}

}  // namespace game
