/*
 * Turns and places the hero's aim sprite and keeps the skill input in step with it. Show picks a
 * step action from the hit area's type and stores it in MoveHandAction, which takes the hero's
 * position on each call. RotateAction and OffsetMoveAction follow the stick while SkillDistance is
 * above 0, and otherwise work out an aim from the hero's target or facing and write it back
 * through ForceSkillInput. Hide drops the action and its type together, so the next Show binds
 * afresh.
 */
#include "game/combat/indicators/SkillIndicator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/Renderers.h"
#include "game/actors/RoleAiBase.h"
#include "game/combat/indicators/IndicatorServices.h"
#include "game/combat/input/InputServices.h"
#include "game/config/AttackTables.h"

namespace game {
namespace {

/// The current skill's reach, 0 while no skill is aimed.
float AttackDis() {
    const AttackConfig* attack = IndicatorServices::Instance().CurrentAttackConfig();
    return attack != nullptr ? attack->AttackDis : 0;
}

/// A distance as a share of the reach; a skill without reach counts every distance as within it, so
/// that no share is ever a division by zero.
float ShareOfReach(float distance, float reach) {
    return reach > 0 ? distance / reach : 0;
}

// Takes x and z from the target and the height from the caller, so that a difference from the
// hero's position is level and its length is a ground distance.
engine::Vec3 Flat(engine::Vec3 target, float height) {
    return {target.x, height, target.z};
}

}  // namespace

void SkillIndicator::Show(const std::string& assetName, int areaType, engine::Vec3 pos, float size,
                          float width) {
    // Must be set before SetSize below, which chooses between box and circle by it.
    IndicatorSizeType = IndicatorServices::GetSizeType(areaType);
    const IndicatorActionType type = IndicatorServices::GetActionType(areaType, 0);
    if (type != ActionType) SetIndicatorAction(type);
    Renderer().SetSprite(SetIndicatorSprite(assetName, AtlasBundle, AtlasBundle));
    SetSize(size, width);
    if (ActionType == IndicatorActionType::Default) SetPos(pos);
}

void SkillIndicator::SetIndicatorAction(IndicatorActionType type) {
    switch (type) {
        case IndicatorActionType::Movement:
            // The action captures this indicator by raw pointer, so a copy of it must not be
            // called once the indicator is gone.
            MoveHandAction = [this](engine::Vec3 h) { MoveAction(h); };
            break;
        case IndicatorActionType::Rotate:
            MoveHandAction = [this](engine::Vec3 h) { RotateAction(h); };
            break;
        case IndicatorActionType::OffsetMovement:
            MoveHandAction = [this](engine::Vec3 h) { OffsetMoveAction(h); };
            break;
        case IndicatorActionType::Straight:
            MoveHandAction = [this](engine::Vec3 h) { Straight(h); };
            break;
        default:
            MoveHandAction = nullptr;
            break;
    }
    ActionType = type;
}

void SkillIndicator::SetSize(float size, float width) {
    if (IndicatorSizeType == game::IndicatorSizeType::Box) {
        if (width <= 0) width = Renderer().Size.x;
        _tempSize = {width, size};
        Renderer().Size = _tempSize;
    } else {
        // The sprite is sized by its diameter: a radius of 3 gives 6 by 6.
        Renderer().Size = {2 * size, 2 * size};
    }
}

void SkillIndicator::Hide() {
    ActionType = IndicatorActionType::Default;
    MoveHandAction = nullptr;
    IndicatorServices::Instance().SetDefaultPos(*this);
}

void SkillIndicator::SetForward(engine::Vec3 dir) {
    // Dropping the height leaves a turn about the up axis only; a direction straight up or down
    // becomes zero and keeps the old rotation.
    dir.y = 0;
    if (glm::dot(dir, dir) <= 0) return;  // facing nothing changes nothing
    Object().GetTransform().SetRotation(engine::LookRotation(dir));
}

void SkillIndicator::MoveAction(engine::Vec3 heroPos) {
    SetPos(heroPos);
}

void SkillIndicator::RotateAction(engine::Vec3 heroPos) {
    InputServices& input = InputServices::Instance();
    const std::shared_ptr<RoleAiBase> hero = IndicatorServices::Instance().MyHero();
    const bool targetLive = hero != nullptr && hero->IsTargetActive();
    if (input.SkillDistance > 0) {
        SetForward(input.SkillDirection);
    } else if (!targetLive) {
        // With no hero at all the indicator's own facing stands in, so the input still gets a
        // direction.
        const engine::Vec3 forward = hero != nullptr ? hero->Forward() : Object().GetTransform().Forward();
        input.ForceSkillInput(forward, 1);
        SetForward(forward);
    } else if (input.LockTarget) {
        // Reached only with a live target, which implies a hero. When the target is live but not
        // locked and the stick is at rest, no branch runs: the aim keeps its rotation and only
        // follows the hero.
        _tempPos = Flat(hero->Target()->Position(), heroPos.y);
        const engine::Vec3 d = _tempPos - heroPos;
        SetForward(d);
        // The share is capped at full reach: with a reach of 8, a target 6 away gives 0.75 and one
        // 12 away gives 1.
        input.ForceSkillInput(d, std::min(ShareOfReach(glm::length(d), AttackDis()), 1.0f));
    }
    SetPos(heroPos);
}

void SkillIndicator::OffsetMoveAction(engine::Vec3 heroPos) {
    InputServices& input = InputServices::Instance();
    const std::shared_ptr<RoleAiBase> hero = IndicatorServices::Instance().MyHero();
    const float reach = AttackDis();
    if (input.SkillDistance > 0) {
        // SkillDistance is a share, so the reach turns it into units: 0.5 of a reach of 8 puts the
        // aim 4 units from the hero.
        _tempPos = heroPos + input.SkillDirection * (input.SkillDistance * reach);
    } else if (input.LockTarget && hero != nullptr && hero->IsTargetActive()) {
        _tempPos = Flat(hero->Target()->Position(), heroPos.y);
        const engine::Vec3 d = _tempPos - heroPos;
        const float share = ShareOfReach(glm::length(d), reach);
        input.ForceSkillInput(d, std::min(share, 1.0f));
        // A share above 1 needs a reach above 0 and a non-zero d, so normalize has a length to
        // divide by.
        if (share > 1) _tempPos = heroPos + glm::normalize(d) * reach;  // the aim stops at the reach
    } else {
        _tempPos = heroPos;
        // Distance 0 keeps the aim at the hero while the direction stays usable, and lets the next
        // step test for a locked target again.
        input.ForceSkillInput(hero != nullptr ? hero->Forward() : Object().GetTransform().Forward(), 0);
    }
    SetPos(_tempPos);
}

void SkillIndicator::Straight(engine::Vec3 heroPos) {
    const std::shared_ptr<RoleAiBase> hero = IndicatorServices::Instance().MyHero();
    // Stays zero without a hero, so the input then gets no direction but still the full distance.
    // The sprite itself is neither moved nor turned here.
    engine::Vec3 d{0};
    if (hero != nullptr && hero->IsTargetActive())
        d = hero->Target()->Position() - heroPos;
    else if (hero != nullptr)
        d = hero->Forward();
    InputServices::Instance().ForceSkillInput(d, 1);
}

}  // namespace game
