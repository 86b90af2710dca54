#pragma once

#include "game/combat/skills/IntervalTimeSkill.h"

namespace game {

/// The fire wall as cast: no model and no strikes of its own. A tenth of a second of battle time after
/// the cast it raises its pieces all at once, one every 2.5 units along the aim from the cast's start, as
/// many as its reach holds, and ends in the step after. The pieces carry the wall's skill id and level.
class FireWallSkill final : public SkillAiBase {
public:
    static constexpr int PieceId = 100321;
    /// Units between two pieces along the aim.
    static constexpr float PieceSpacing = 2.5f;
    /// Seconds of battle time between the cast and the rise of the pieces.
    static constexpr float RiseDelay = 0.1f;

    /// The rows, the caster, the ids and the target tags, without a model; the number of pieces is the
    /// reach over the spacing, to the nearest whole number (halves to even).
    void Init(const std::shared_ptr<RoleAiBase>& parent, int skillId, int skillLevel, int elementType,
              const game::AttackConfig& attackConfig, const std::string& modelName,
              const std::string& modelAb, const SkillStartValue& skillStartValue, int index) override;
    /// Needs no model.
    bool IsActive() const override { return ActiveState == 1; }
    void Update() override;
    bool IsEnd() override { return _num <= 0; }

    /// Pieces still to raise.
    int PiecesToRaise() const { return _num; }

private:
    int _num = 0;
    float _waitTime = 0;
    engine::Vec3 _dir{0};
    engine::Vec3 _startPos{0};
};

/// One piece of fire on the ground, raised by the fire wall, dropped beside the phoenix's path or left by
/// a burning rock (with that rock's own model). It burns what stands in it every interval for its
/// duration, but a role takes fire from one piece at a time: a struck role is guarded from every piece for
/// 0.3 s, dodged or not. Ice that meets it puts it out within half a second; the ice road makes it blow up.
/// Its meetings answer to the fire wall's skill id, which it carries.
class FireWall : public IntervalTimeSkill {
public:
    /// Seconds a struck role is spared by every piece.
    static constexpr float GuardTime = 0.3f;
    /// Seconds left to a piece that ice puts out.
    static constexpr float PutOutTime = 0.5f;

    engine::Vec3 GetStartPos(const SkillStartValue& skillStartValue) override;
    bool HitTarget(const std::shared_ptr<RoleAiBase>& ai, engine::Collider& collider) override;
    void HitOtherSkill(SkillAiBase& otherSkill) override;
};

}  // namespace game
