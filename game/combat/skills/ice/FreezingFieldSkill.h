#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "game/combat/skills/IntervalTimeSkill.h"

namespace game {

/// The freezing field: a circle of frost where the player aimed, with ice shards raining into it. Every
/// interval it strikes the enemies inside (each once, up to the hurt row's count) and gathers chill on
/// them; an enemy struck in enough consecutive intervals freezes. The shards are a show only. Thunder
/// charges it (strikes bring the thunder mark, shards fall as thunder); a falling rock that has just landed
/// in it makes it burst.
///
/// Made by the skill service per cast and owned by its live list; it stays until its duration is over
/// and the last shard has landed, or until it bursts. The shards are pooled lance models it holds by handle.
class FreezingFieldSkill final : public IntervalTimeSkill {
public:
    void Init(const std::shared_ptr<RoleAiBase>& parent, int skillId, int skillLevel, int elementType,
              const game::AttackConfig& attackConfig, const std::string& modelName,
              const std::string& modelAb, const SkillStartValue& skillStartValue, int index) override;
    engine::Vec3 GetStartPos(const SkillStartValue& skillStartValue) override;
    /// The interval step, then the shards: a new one every 0.15 s while the field lasts, and every shard in
    /// flight falls on.
    void Update() override;
    void UpdateTime() override;
    bool HitTarget(const std::shared_ptr<RoleAiBase>& ai, engine::Collider& collider) override;
    bool IsClearHitOnce() override { return Interval < 0; }
    /// Remembers who was struck in the interval that is ending before it empties the struck list.
    void ClearHitOnce() override;
    void HitOtherSkill(SkillAiBase& otherSkill) override;
    bool IsEnd() override { return _ice.empty() && Durtion < 0; }
    /// Also sends every shard still falling back to its pool.
    void Recycle() override;

    /// The attack row whose control effect freezes a role once its chill is above `FreezeChill`.
    static constexpr int FrozenAttack = 100231;
    static constexpr float FreezeChill = 3;
    static constexpr float ShardWait = 0.15f;   ///< seconds of battle time between two shards
    static constexpr float ShardHeight = 15;    ///< where a shard starts above the field
    static constexpr float ShardSpeed = 35;     ///< units a second, at the field's own pace
    static constexpr const char* ShardModel = "Role_skill_ice1";
    static constexpr const char* ShardHitEffect = "Role_skill_ice3_hit";
    static constexpr const char* BoomEffect = "Role_skill_ice_boom";
    /// The burst's camera shake: big, for six frames.
    static constexpr int BoomShake = 2;
    static constexpr int BoomShakeFrames = 6;

    const std::vector<engine::Handle<engine::GameObject>>& Shards() const { return _ice; }
    bool IsCombineLei() const { return _isCombineLei; }

private:
    /// Thunder's look once the field has taken thunder, else ice's, at once.
    void ShowShardLook(engine::GameObject& go) const;

    float _createIceTime = 0;
    std::vector<engine::Handle<engine::GameObject>> _ice;
    std::vector<int> _lastHitOnceIndentify;
    const game::AttackConfig* _frozenAttackConfig = nullptr;
    bool _isCombineLei = false;
};

}  // namespace game
