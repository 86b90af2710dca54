/*
 * Keeps the process-wide table that lets handles notice dead targets. An object takes a slot and
 * copies its generation; its destructor raises the generation and frees the slot. For example,
 * after the object at slot 5, generation 0 dies, Find(5, 0) gives null and the slot's next user is
 * (5, 1).
 */
#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {

struct SlotEntry {
    Object* Target = nullptr;
    uint32_t Generation = 0;
};

struct SlotTable {
    std::vector<SlotEntry> Slots;
    std::vector<uint32_t> Free;
    size_t Live = 0;
};

SlotTable& Table() {
    static SlotTable table;
    return table;
}

}  // namespace

Object::Object() {
    SlotTable& table = Table();
    if (!table.Free.empty()) {
        _slot = table.Free.back();
        table.Free.pop_back();
    } else {
        _slot = static_cast<uint32_t>(table.Slots.size());
        table.Slots.push_back({});
    }
    // Taken only after push_back, which may move the entries.
    SlotEntry& slot = table.Slots[_slot];
    slot.Target = this;
    _generation = slot.Generation;
    ++table.Live;
}

Object::~Object() {
    // This base destructor runs last, so handles still find the object while derived destructors
    // run.
    SlotTable& table = Table();
    SlotEntry& slot = table.Slots[_slot];
    slot.Target = nullptr;
    ++slot.Generation;  // every handle to this object now tests false
    table.Free.push_back(_slot);
    --table.Live;
}

Object* Object::Find(uint32_t slot, uint32_t generation) {
    const SlotTable& table = Table();
    if (slot >= table.Slots.size()) return nullptr;
    const SlotEntry& entry = table.Slots[slot];
    return entry.Generation == generation ? entry.Target : nullptr;
}

size_t Object::LiveCount() {
    return Table().Live;
}

}  // namespace engine
