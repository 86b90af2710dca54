#pragma once

#include "engine/scene/Renderers.h"
#include "game/combat/skills/IntervalTimeSkill.h"

namespace game {

/// A ray that strikes: an interval skill object whose line grows along the caster's facing, up to the
/// attack row's reach, and strikes through the base hit check. No skill id names it; a kind that wants a
/// growing, striking beam builds on it.
class RaySkill : public IntervalTimeSkill {
public:
    void Init(const std::shared_ptr<RoleAiBase>& parent, int skillId, int skillLevel, int elementType,
              const game::AttackConfig& attackConfig, const std::string& modelName,
              const std::string& modelAb, const SkillStartValue& skillStartValue, int index) override;
    void Update() override;

    /// Grows the end along the caster's forward while the ray is shorter than the row's reach.
    void UpdatePos();
    void SetLinePos();

    engine::Vec3 StartPoint() const;
    engine::Vec3 EndPoint() const;

private:
    engine::Handle<engine::Transform> _startEffect;
    engine::Handle<engine::Transform> _endEffect;
    engine::Handle<engine::LineRenderer> _line;
};

}  // namespace game
