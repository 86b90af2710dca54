#include "game/combat/buffs/BurningBuff.h"

#include <algorithm>
#include <utility>

#include "engine/core/Transform.h"
#include "game/actors/RoleAiBase.h"
#include "game/frame/media/ParticleService.h"

namespace game {

BurningBuff::BurningBuff(RoleAiBase& roleAiBase, int hurtConfigId, engine::Handle<engine::GameObject> effect,
                         ElementValue hurt, std::vector<int> hurtTypes, std::vector<float> hurtValues,
                         float intervalTime, float duration)
    : IntervalTimeBuff(intervalTime, duration, nullptr, nullptr, nullptr),
      _roleAiBase(roleAiBase.weak_from_this()),
      _hurt(std::move(hurt)),
      _hurtTypes(std::move(hurtTypes)),
      _hurtValues(std::move(hurtValues)),
      _effect(effect),
      _hurtConfigId(hurtConfigId) {}

void BurningBuff::OnBuffAdd(bool isAddAct) {
    IntervalTimeBuff::OnBuffAdd(isAddAct);
    if (!_effect) return;
    auto role = _roleAiBase.lock();
    if (!role || !role->Transform) {
        // A role without its model has nowhere to carry the flames: they would burn on where they were
        // made (the world's origin), so they go back at once and the burn runs without them.
        ParticleService::Instance().RecycleLoop(_effect);
        _effect.Reset();
        return;
    }
    engine::Transform& flames = _effect->GetTransform();
    flames.SetParent(&*role->Transform, false);
    flames.SetLocalPosition(engine::Vec3(0));
}

void BurningBuff::OnBuffEffect() {
    IntervalTimeBuff::OnBuffEffect();
    if (auto role = _roleAiBase.lock()) role->BeAttack(_hurt, _hurtTypes, _hurtValues, 1);
}

void BurningBuff::OnBuffEnd(bool isEndAct) {
    IntervalTimeBuff::OnBuffEnd(isEndAct);
    if (_effect) ParticleService::Instance().RecycleLoop(_effect);
    _effect.Reset();
}

bool BurningBuff::IsSame(BuffBase& buffBase) {
    auto* other = dynamic_cast<BurningBuff*>(&buffBase);
    return other != nullptr && other->_hurtConfigId == _hurtConfigId;
}

void BurningBuff::IfSameDo(BuffBase& buffBase) {
    auto& older = static_cast<BurningBuff&>(buffBase);
    SetDuration(std::max(Duration(), older.Duration()));
    SetDelayTime(older.DelayTime());
    // Handed the very effect the old burn carries: it stays, and the old burn must not return it.
    if (older._effect == _effect) older._effect.Reset();
}

}  // namespace game
