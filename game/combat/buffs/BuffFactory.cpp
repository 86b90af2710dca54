#include "game/combat/buffs/BuffFactory.h"

#include <algorithm>
#include <utility>

namespace game {

int BuffFactory::AddBuff(std::shared_ptr<BuffBase> buffBase) {
    if (!buffBase) return 0;
    if (auto* single = dynamic_cast<SingleBuff*>(buffBase.get())) {
        for (size_t i = 0; i < _buffs.size(); ++i) {
            std::shared_ptr<BuffBase> old = _buffs[i];
            if (!single->IsSame(*old)) continue;
            single->IfSameDo(*old);
            _buffs.erase(_buffs.begin() + static_cast<std::ptrdiff_t>(i));
            old->OnBuffEnd(false);
            break;
        }
    }
    buffBase->OnBuffAdd(true);
    const int id = buffBase->BuffId;
    _buffs.push_back(std::move(buffBase));
    return id;
}

void BuffFactory::Update(float tickTime) {
    for (size_t i = 0; i < _buffs.size();) {
        std::shared_ptr<BuffBase> buff = _buffs[i];  // held: its actions may change the list
        if (buff->IsEnd()) {
            buff->OnBuffEnd(true);
            // The end action may have added or removed buffs: take this one out wherever it now stands.
            auto at = std::find(_buffs.begin(), _buffs.end(), buff);
            if (at != _buffs.end()) {
                i = static_cast<size_t>(at - _buffs.begin());  // the buff that moves up is visited next
                _buffs.erase(at);
            }
            continue;
        }
        buff->UpdateBuff(tickTime);
        // A step may have removed buffs before this one; move on from wherever this one now stands.
        auto at = std::find(_buffs.begin(), _buffs.end(), buff);
        i = at != _buffs.end() ? static_cast<size_t>(at - _buffs.begin()) + 1 : i;
    }
}

void BuffFactory::RemoveBuff(int buffId, bool onBuffEnd) {
    auto at = std::find_if(_buffs.begin(), _buffs.end(),
                           [buffId](const auto& buff) { return buff->BuffId == buffId; });
    if (at == _buffs.end()) return;
    std::shared_ptr<BuffBase> buff = *at;
    buff->OnBuffEnd(onBuffEnd);
    auto still = std::find(_buffs.begin(), _buffs.end(), buff);
    if (still != _buffs.end()) _buffs.erase(still);
}

void BuffFactory::RemoveBuff(const BuffBase& buffBase, bool onBuffEnd) {
    RemoveBuff(buffBase.BuffId, onBuffEnd);
}

void BuffFactory::Clear() {
    // Ending a buff may touch the list (a removal): take the buffs out first.
    std::vector<std::shared_ptr<BuffBase>> ending;
    ending.swap(_buffs);
    for (auto& buff : ending)
        buff->OnBuffEnd(false);
}

}  // namespace game
