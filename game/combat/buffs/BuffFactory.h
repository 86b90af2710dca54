#pragma once

#include <memory>
#include <typeinfo>
#include <vector>

#include "game/combat/buffs/BuffBase.h"

namespace game {

class RoleAiBase;

/// The ordered list of buffs on one role: adding (an equal single buff is replaced), stepping (the end
/// test comes before each step), removing and looking up.
///
/// One per role, made on every activation; a new list drops the old buffs without ending them. Buffs
/// may add or remove buffs from inside their actions, so the list is walked by index and each buff is
/// held while it runs. The owner is held weakly: a buff list never keeps its role alive.
class BuffFactory {
public:
    explicit BuffFactory(const std::shared_ptr<RoleAiBase>& parent) : _parent(parent) {}

    /// The owner, or null once it is gone.
    std::shared_ptr<RoleAiBase> Parent() const { return _parent.lock(); }

    /// Replaces an equal single buff, starts the new one, appends it; answers its identity.
    int AddBuff(std::shared_ptr<BuffBase> buffBase);
    /// Ends finished buffs (with their end actions) and steps the others, each once.
    void Update(float tickTime);
    /// The first buff with that identity: ended (with its end action when `onBuffEnd`), then removed.
    void RemoveBuff(int buffId, bool onBuffEnd);
    /// The same, matched by the buff's identity number, not by object.
    void RemoveBuff(const BuffBase& buffBase, bool onBuffEnd);
    /// Ends every buff without its end action and empties the list: what recycling a role does, so that
    /// no effect of a buff goes back into the pool with the model.
    void Clear();

    /// The first buff whose run-time kind is exactly T (a derived kind does not count), or null.
    template <typename T>
    std::shared_ptr<T> GetBuff() const {
        for (const auto& buff : _buffs) {
            if (typeid(*buff) == typeid(T)) return std::static_pointer_cast<T>(buff);
        }
        return nullptr;
    }
    /// The first buff with that identity as a T; null when there is none or it is not a T.
    template <typename T>
    std::shared_ptr<T> GetBuff(int buffId) const {
        for (const auto& buff : _buffs) {
            if (buff->BuffId == buffId) return std::dynamic_pointer_cast<T>(buff);
        }
        return nullptr;
    }
    /// Always false: kept for callers that ask whether a role has buffs of note.
    bool IsHaveBuff() const { return false; }

    size_t Count() const { return _buffs.size(); }
    const std::shared_ptr<BuffBase>& At(size_t index) const { return _buffs[index]; }

private:
    std::weak_ptr<RoleAiBase> _parent;
    std::vector<std::shared_ptr<BuffBase>> _buffs;
};

}  // namespace game
