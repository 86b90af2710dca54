#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "game/actors/AiBase.h"
#include "game/combat/skills/SkillStartValue.h"

namespace game {

class RoleAiBase;
struct AttackConfig;
struct ColliderFindConfig;
struct HurtConfig;

/// Every object a skill puts into the battle: the hero's element skills and their pieces, the monsters'
/// bullets and pools, and the rays. The base starts from the attack row, waits out the start delay,
/// searches its hit area once a step, strikes each role at most once (up to the hurt row's `HitNum`),
/// deals the follow-up hurts of a landed strike, runs the thunder chain, the explosion of a combination,
/// and the end test. Kinds override the steps they change.
///
/// Made and started only by the skill service (`HeroSkillServices`), which owns it in the live list until
/// its end test passes, or until the battle is left; never reused (only the model comes from a pool). A
/// monster's beam body is the one ray its attack keeps outside the list. The caster is held strongly, so an
/// object in flight keeps its caster's stats readable; a caster whose model has been recycled lands no hits.
class SkillAiBase : public AiBase, public std::enable_shared_from_this<SkillAiBase> {
public:
    /// Follow-up hurt row that marks a skill as carrying thunder; the chain's own hurt row.
    static constexpr int ThunderMarkHurt = 100111;
    static constexpr int ThunderChainHurt = 100112;
    /// Squared distance within which the chain jumps from one marked role to the next.
    static constexpr float ThunderChainDisSqr = 200;
    /// Seconds the chain's ray shows between two links, and its height above their feet.
    static constexpr float ThunderRayTime = 0.2f;
    static constexpr float ThunderRayHeight = 1;
    /// Factor per element of a combination's explosion.
    static constexpr float BoomFactor = 0.5f;

    std::shared_ptr<RoleAiBase> Parent;
    int SkillId = 0;
    int SkillHurtTag =
        0;  ///< 0 hero skill (factors by skill level), 1 monster skill (factors as the row has them)
    int SkillLevel = 0;
    const game::AttackConfig* AttackConfig = nullptr;
    const game::HurtConfig* HurtConfig = nullptr;
    std::vector<int> EndHurtIds;
    const game::ColliderFindConfig* ColliderFindConfig = nullptr;
    std::vector<int> HurtTypes;
    std::vector<float> Hurts;
    std::vector<std::string> CanAttackTagList;
    std::vector<int> HitOnceIndentify;
    bool IsRecycle = false;
    bool IsHit = false;
    bool IsCombineOther = false;
    float ForceTime = 0;  ///< seconds of start delay left; kinds reuse it as a timer once it has run out
    std::vector<int> ThunderIdentify;

    void Active(int /*id*/) override {}
    /// Stops the model's running look blends, then parks the model in its pool.
    void Recycle() override;
    /// The start delay, the struck list's clearing, movement, the hit check and the end test.
    void Update() override;

    /// Starts from the rows: model from the bundle's pool at `GetStartPos`, hit area, start delay, target
    /// tags, the model's way back to this object and the first follow-up hurt. `index` is the copy's number
    /// in a cast of several; the base does not use it.
    virtual void Init(const std::shared_ptr<RoleAiBase>& parent, int skillId, int skillLevel, int elementType,
                      const game::AttackConfig& attackConfig, const std::string& modelName,
                      const std::string& modelAb, const SkillStartValue& skillStartValue, int index);
    virtual engine::Vec3 GetStartPos(const SkillStartValue& skillStartValue) {
        return skillStartValue.StartPos;
    }
    /// The damage lists: tag 1 copies the hurt row's, tag 0 takes the hero's level-scaled factor.
    virtual void InitHurt(int hurtTag);
    virtual void Move() {}
    virtual void CheckHit();
    using Colliders = std::vector<engine::Handle<engine::Collider>>;

    /// The colliders of the role layers and the skill layer inside the hit area, placed at the model.
    virtual Colliders GetColliders();
    virtual void CheckHitOtherSkill(engine::Collider& collider);
    virtual void CheckHitTarget(engine::Collider& collider);
    /// Strikes the role; answers whether the strike counts as landed.
    virtual bool HitTarget(const std::shared_ptr<RoleAiBase>& ai, engine::Collider& collider);
    virtual void EndHurtBuff(const std::shared_ptr<RoleAiBase>& ai, bool isHit);
    virtual bool IsCheckHit();
    virtual bool IsTargetHitted(int identify) const;
    virtual bool IsClearHitOnce() { return false; }
    virtual void ClearHitOnce();
    virtual void CheckEnd();
    /// This object's reaction to another skill it meets; each kind decides.
    virtual void HitOtherSkill(SkillAiBase& /*otherSkill*/) {}
    /// Merges the other skill's combination factor into this object's damage lists.
    virtual void CombineSuccess(SkillAiBase& otherSkill);
    virtual bool IsCheckOtherSkill();
    /// Runs once, in the step in which the start delay runs out.
    virtual void OnForceEnd() {}
    virtual bool IsEnd() { return false; }

    /// The chain from a thunder-marked role to every marked role within reach, depth first; each role
    /// joins one chain once. `isFirst` starts a new chain at `ai`.
    void Thunder(const std::shared_ptr<RoleAiBase>& ai, bool isFirst);
    /// A combination's explosion: every role in the own area, at most `HitNum`, at half a factor per element,
    /// struck again whether or not it was struck before.
    void BoomHurt();
    /// Blends the model to the element's look, when the model can change its look.
    void SkillSwitch(int elementType);
    /// A combination's taking of thunder: every landed strike from now on brings the thunder mark's hurt
    /// (and may start the chain), the look turns to thunder, and the object combines no more.
    void TakeThunder();
    /// A combination's taking of fire: the object combines no more, turns to the fire look and adds the fire
    /// skill's factor.
    void TakeFire(SkillAiBase& fire);

    /// The model's position; the origin without one.
    engine::Vec3 Position() const;

protected:
    /// The caster still has its model: a caster recycled meanwhile lends nothing to a hit.
    bool IsCasterPresent() const;
    /// The strike itself, for a role that no collider of the area led to (a bolt at its caster's target).
    bool StrikeRole(const std::shared_ptr<RoleAiBase>& ai);
    /// The start of a spawner without a model: the rows, the caster's target tags and the first follow-up
    /// hurt, as the full start sets them, and active; no model, link or look.
    void InitWithoutModel(const std::shared_ptr<RoleAiBase>& parent, int skillId, int skillLevel,
                          const game::AttackConfig& attackConfig);

private:
    bool _isForceEnd = false;
    const game::HurtConfig* _thunderHurtConfig = nullptr;
};

}  // namespace game
