/*
 * Adds a growing beam to the interval skill. Init collapses both ends and the line onto the
 * model's position, and Update then pushes the far end along the parent's forward until the attack
 * distance is reached. The line holds copies of the end positions, so moving an end needs
 * SetLinePos after it.
 */
#include "game/combat/skills/RaySkill.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/actors/RoleAiBase.h"
#include "game/config/AttackTables.h"

namespace game {

void RaySkill::Init(const std::shared_ptr<RoleAiBase>& parent, int skillId, int skillLevel, int elementType,
                    const game::AttackConfig& attackConfig, const std::string& modelName,
                    const std::string& modelAb, const SkillStartValue& skillStartValue, int index) {
    IntervalTimeSkill::Init(parent, skillId, skillLevel, elementType, attackConfig, modelName, modelAb,
                            skillStartValue, index);
    if (!Transform) return;
    _startEffect = Transform->Find("StartEffect");
    _endEffect = Transform->Find("EndEffect");
    if (engine::Transform* line = Transform->Find("LineEffect"))
        _line = line->Owner().GetComponent<engine::LineRenderer>();
    const engine::Vec3 at = Transform->Position();
    if (_startEffect) _startEffect->SetPosition(at);
    if (_endEffect) _endEffect->SetPosition(at);
    if (_line) _line->Points.assign(2, at);
}

void RaySkill::Update() {
    // The base step runs first, so it still sees the ray's length from the step before.
    IntervalTimeSkill::Update();
    UpdatePos();
}

void RaySkill::UpdatePos() {
    if (!_startEffect || !_endEffect || AttackConfig == nullptr || !Parent) return;
    // The length is tested before growing, so the last step may overshoot: at 9.9 with a reach of
    // 10, growing 0.4 straight ahead ends at 10.3.
    if (glm::length(_endEffect->Position() - _startEffect->Position()) >= AttackConfig->AttackDis) return;
    // A speed of 20 over 0.02 seconds at scale 1 gives 0.4 units. The scale is GetAiScale,
    // separate from the GetAiTimeScale that the inherited clocks use.
    const float grow = GetAiScale() * AttackConfig->Speed * engine::Time::DeltaTime();
    _endEffect->SetPosition(_endEffect->Position() + Parent->Forward() * grow);
    SetLinePos();
}

void RaySkill::SetLinePos() {
    if (!_line || !_startEffect || !_endEffect) return;
    _line->Points.resize(2);
    _line->Points[0] = _startEffect->Position();
    _line->Points[1] = _endEffect->Position();
}

engine::Vec3 RaySkill::StartPoint() const {
    return _startEffect ? _startEffect->Position() : engine::Vec3(0);
}

engine::Vec3 RaySkill::EndPoint() const {
    return _endEffect ? _endEffect->Position() : engine::Vec3(0);
}

}  // namespace game
