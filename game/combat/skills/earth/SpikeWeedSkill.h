#pragma once

#include <memory>

#include "game/combat/skills/IntervalTimeSkill.h"

namespace game {

class SpikeWeed;

/// The spike-weed line: plants two pairs of spike weeds across the cast, 0.1 s of battle time apart, the
/// first pair crossing at the line's centre and the second standing further out on either side. It has no
/// model and strikes nothing itself; the weeds do.
///
/// Made by the skill service, listed until both pairs are planted, then recycled. It remembers, per side, a
/// skill that a weed of that side has combined with, so that the weeds planted later on that side take the
/// same combination and it runs outward along the line.
class SpikeWeedSkill final : public SkillAiBase {
public:
    /// Pairs a cast plants, and battle seconds between two pairs.
    static constexpr int Pairs = 2;
    static constexpr float PairDelay = 0.1f;
    /// Units between the weeds of one side; the first ones start this far past the centre on the other side.
    static constexpr float WeedSpacing = 3;
    static constexpr float CrossOver = 0.5f;
    /// The stick distance each weed is started with.
    static constexpr float WeedDis = 2;

    bool IsActive() const override { return ActiveState == 1; }
    void Update() override;
    void Init(const std::shared_ptr<RoleAiBase>& parent, int skillId, int skillLevel, int elementType,
              const game::AttackConfig& attackConfig, const std::string& modelName,
              const std::string& modelAb, const SkillStartValue& skillStartValue, int index) override;
    bool IsEnd() override { return _num <= 0; }

    /// Records the skill a weed of side `lOrR` (0 left, else right) combined with.
    void ChildCombine(int lOrR, const std::shared_ptr<SkillAiBase>& combineId);

    /// The centre of the line and the unit direction across the cast, to its left.
    engine::Vec3 StartPos() const { return _startPos; }
    engine::Vec3 Dir() const { return _dir; }

private:
    void Plant(int lOrR, engine::Vec3 at, engine::Vec3 dir);

    int _index = 0;
    int _num = Pairs;
    float _waitTime = 0;
    engine::Vec3 _dir{0};
    engine::Vec3 _startPos{0};
    std::shared_ptr<SkillAiBase> _isLeftCombineBorn;
    std::shared_ptr<SkillAiBase> _isRightCombineBorn;
};

/// One spike weed of the line: a row of thorns that bursts from the ground, strikes the roles over it in its
/// first step only, then stands for the row's duration, still meeting other skills. Wind cuts it down
/// within a second; thunder and fire charge it, and pass on to the weeds planted after it on its side.
///
/// Holds its spawner weakly: the line is recycled long before its weeds end.
class SpikeWeed final : public IntervalTimeSkill {
public:
    /// The particle systems whose spikes end with the weed when it is cut short live on objects of this name.
    static constexpr const char* SpikesName = "dici";
    /// Seconds a weed stands on after wind has met it.
    static constexpr float WindEndTime = 1;

    void Update() override;
    void Init(const std::shared_ptr<RoleAiBase>& parent, int skillId, int skillLevel, int elementType,
              const game::AttackConfig& attackConfig, const std::string& modelName,
              const std::string& modelAb, const SkillStartValue& skillStartValue, int index) override;
    bool HitTarget(const std::shared_ptr<RoleAiBase>& ai, engine::Collider& collider) override;
    void HitOtherSkill(SkillAiBase& otherSkill) override;
    void ResetInterval() override;
    /// Leaves the spikes' particles `Durtion` - `time` seconds of life (the rest of the weed's own).
    void EndEffect(float time) override;

    void SetBorn(const std::shared_ptr<SpikeWeedSkill>& spikeWeedSkill, int lOrR,
                 const std::shared_ptr<SkillAiBase>& combineBornId);

    /// 0 left side, 1 right side.
    int Side() const { return _lOrR; }
    /// Whether the weed may still strike (only until its first interval has run out).
    bool CanHit() const { return _isCanHit == 0; }

private:
    int _isCanHit = 0;  ///< 0 while it may strike, 1 once it only stands
    int _lOrR = 0;
    std::shared_ptr<SkillAiBase> _combineBornId;  ///< taken over at the first step, then dropped
    std::weak_ptr<SpikeWeedSkill> _spikeWeedSkill;

    friend class SpikeWeedSkill;
};

}  // namespace game
