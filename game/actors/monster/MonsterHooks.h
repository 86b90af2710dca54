#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "game/actors/RoleEnums.h"
#include "game/combat/skills/SkillStartValue.h"

namespace game {

class AiBase;
class AttackBase;
class BuffBase;
class MonsterAi;
class RoleAiBase;

/// The hp bar over a monster's head, as the battle overlays make it. The monster steps it each frame
/// and asks it where damage numbers appear.
class MonsterHpBar {
public:
    virtual ~MonsterHpBar() = default;
    /// Follows the monster; shows itself once the monster has lost health (or when `isForce`).
    virtual void Update(engine::Vec3 position, float hp, float ratio, bool isForce) = 0;
    /// Where damage numbers and head tips start.
    virtual engine::Vec3 Centre() const = 0;
};

/// What a monster asks of services that the battle's other parts provide: the hp bar and damage numbers,
/// warning indicators, drops, the hero's mana, and the buff kinds that watch a landing or reset a model's
/// tint. Each is installed by its service at start-up; an
/// empty hook means that service is not in this build, and the monster goes on without it.
///
/// One set for the run, main thread only.
struct MonsterHooks {
    using Act = std::function<void()>;

    std::function<std::shared_ptr<MonsterHpBar>(MonsterAi& monster, bool hideUntilHurt)> AddMonsterBar;
    std::function<void(int identify)> HideMonsterBar;
    std::function<void(float hurt, int type, engine::Vec3 at)> ShowHpNum;
    std::function<void(int type, engine::Vec3 at)> ShowHeadTip;

    std::function<void(AttackBase& attack, bool isSkill)> ShowWarningIndicator;
    std::function<void(int identify)> HideWarningIndicator;
    /// The warning area shown under `identify` now belongs to the bullet.
    std::function<void(int identify, const std::shared_ptr<AiBase>& bullet)> BulletChangeIdentify;

    /// A health potion of amount 0 at `pos`.
    std::function<void(engine::Vec3 pos)> DropHpItem;
    std::function<void(MonsterType rank, engine::Vec3 pos)> DorpItem;
    std::function<void(bool force)> PickAllItem;

    /// The hero whose Identify is `identify`, if any, recovers `mp`.
    std::function<void(int identify, float mp)> RecoverMpByKill;

    /// A buff that watches `role` land, checking every `interval` seconds; `endAct` runs on landing.
    std::function<std::shared_ptr<BuffBase>(RoleAiBase& role, float interval, Act endAct)> CheckOnGround;
    /// Clears a pooled model's tint keywords.
    std::function<void(engine::GameObject& model)> ShaderEffectInitParam;

    static MonsterHooks& Instance() {
        static MonsterHooks hooks;
        return hooks;
    }
};

}  // namespace game
