#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

/// One named entry of a key-to-object table.
struct ReferenceCollectorData {
    std::string key;
    engine::Handle<engine::Object> gameObject;
};

/// A key-to-object table on a bundle's main object: the objects that content lists under names.
///
/// The table does not own its objects; an entry whose object died answers nothing. `data` is the authored
/// list; `Refill` rebuilds the lookup from it after it changed (the first entry of a key wins).
class ReferenceCollector final : public engine::Component {
public:
    std::vector<ReferenceCollectorData> data;

    void Refill();
    /// Appends an entry and refreshes the lookup.
    void Add(std::string key, engine::Handle<engine::Object> object);

    engine::Object* GetObject(const std::string& key) const;
    template <typename T>
    engine::Handle<T> Get(const std::string& key) const {
        return engine::Handle<T>(dynamic_cast<T*>(GetObject(key)));
    }
    /// Every live object of the table, in the order of `data` (first entry of each key).
    std::vector<engine::Handle<engine::Object>> GetAll() const;

    /// Ordinal comparison of two entries' keys.
    static int Compare(const ReferenceCollectorData& x, const ReferenceCollectorData& y) {
        return x.key.compare(y.key);
    }

private:
    void Awake() override { Refill(); }

    std::map<std::string, engine::Handle<engine::Object>> _dict;
    std::vector<std::string> _order;
};

}  // namespace game
