/*
 * Fills the makers that RoleAiBase::Buffs() holds, so that role code can create buffs without
 * knowing their classes. Most makers only build a buff; it starts to act when BuffFactory::AddBuff
 * takes it. RunningSlow instead looks up a buff already on a list.
 */
#include "game/combat/buffs/BuffKinds.h"

#include <memory>
#include <utility>

#include "game/actors/RoleAiBase.h"
#include "game/combat/buffs/BuffFactory.h"
#include "game/combat/buffs/BurningBuff.h"
#include "game/combat/buffs/DeControlStateBuff.h"
#include "game/combat/buffs/MotionBuffs.h"
#include "game/combat/buffs/ShaderEffectBuff.h"
#include "game/combat/buffs/TimerBuffs.h"

namespace game {

void InstallBuffKinds() {
    using Act = BuffBase::Act;
    // Must stay a reference: a copy would take the assignments and leave the shared makers unset.
    RoleAiBase::BuffKinds& kinds = RoleAiBase::Buffs();
    kinds.DeControlState = [](float duration, RoleAiBase& role, DeControlStateEnum state, Act endAct) {
        return std::make_shared<DeControlStateBuff>(duration, role, state, std::move(endAct));
    };
    kinds.IceSlowSpeed = [](float duration, float speed, RoleAiBase& role, DeControlStateEnum state) {
        return std::make_shared<IceSlowSpeedBuff>(duration, speed, role, state);
    };
    kinds.ShaderEffect = [](RoleAiBase& role, ShaderEffectEnum tint, float duration) {
        return std::make_shared<ShaderEffectBuff>(role, tint, duration);
    };
    kinds.Time = [](float duration, Act addAct, Act effectAct, Act endAct) {
        return std::make_shared<TimeBuff>(duration, std::move(addAct), std::move(effectAct),
                                          std::move(endAct));
    };
    // The burn takes over the effect handle and recycles it when it ends, so the caller must not
    // recycle it too. The hurt lists are copied into the buff.
    kinds.Burning = [](RoleAiBase& role, int hurtConfigId, engine::Handle<engine::GameObject> effect,
                       const ElementValue& hurt, const RoleAiBase::IntList& hurtTypes,
                       const RoleAiBase::FloatList& hurtValues, float intervalTime, float duration) {
        return std::make_shared<BurningBuff>(role, hurtConfigId, effect, hurt, hurtTypes, hurtValues,
                                             intervalTime, duration);
    };
    // Answers null when no slow is running. The return type is spelled out so that the lambda
    // yields the base pointer.
    kinds.RunningSlow = [](const BuffFactory& buffs) -> std::shared_ptr<BuffBase> {
        return buffs.GetBuff<IceSlowSpeedBuff>();
    };
    // The interval comes before the duration; both are floats, so swapping them would still
    // compile.
    kinds.IntervalTime = [](float interval, float duration, Act addAct, Act effectAct, Act endAct) {
        return std::make_shared<IntervalTimeBuff>(interval, duration, std::move(addAct), std::move(effectAct),
                                                  std::move(endAct));
    };
    // The launch's time is the watch's interval: the landing is looked for that often.
    kinds.CheckOnGround = [](RoleAiBase& role, float time, Act endAct) {
        return std::make_shared<CheckOnGroundBuff>(role, time, Act{}, Act{}, std::move(endAct));
    };
}

}  // namespace game
