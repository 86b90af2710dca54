/*
 * Works in two stages: the cast is a timer that, once its delay is over, asks the hero skill
 * service for a row of pieces, and each piece then burns on its own. The pieces are started with
 * the wall's own skill id, so other skills see them as the wall. What keeps overlapping pieces
 * from burning a role together is a guard buff on the role itself, which a piece checks before it
 * strikes and adds afterwards.
 */
#include "game/combat/skills/fire/FireWall.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "game/actors/ControlState.h"
#include "game/actors/RoleAiBase.h"
#include "game/battle/HeroSkillServices.h"
#include "game/combat/buffs/BuffFactory.h"
#include "game/combat/buffs/DeControlStateBuff.h"
#include "game/combat/skills/fire/FireBoom.h"
#include "game/config/AttackTables.h"
#include "game/config/ConfigService.h"

namespace game {

namespace {
// The skills a piece answers to, by the id their objects carry.
constexpr int IceLance = 10021;
constexpr int IceRoad = 10022;
constexpr int FreezingField = 10023;
constexpr int StandingTornado = 10052;
constexpr int SpiralTornadoes = 10053;
}  // namespace

// The wall
// -----------------------------------------------------------------------------------------------------------

void FireWallSkill::Init(const std::shared_ptr<RoleAiBase>& parent, int skillId, int skillLevel,
                         int /*elementType*/, const game::AttackConfig& attackConfig,
                         const std::string& /*modelName*/, const std::string& /*modelAb*/,
                         const SkillStartValue& skillStartValue, int /*index*/) {
    InitWithoutModel(parent, skillId, skillLevel, attackConfig);
    // The default rounding mode sends halves to the even neighbour: a reach of 6.25 raises 2 pieces.
    _num = static_cast<int>(std::lrint(attackConfig.AttackDis / PieceSpacing));
    // Aim and start are copied because the pieces rise in a later step, after the start value
    // passed in here may be gone.
    _dir = skillStartValue.Dir;
    _startPos = skillStartValue.StartPos;
    _waitTime = RiseDelay;
}

void FireWallSkill::Update() {
    if (!IsActive()) return;
    // The end is checked before the pieces rise, so the zero count set at the bottom of this
    // method is seen in the next step. A reach that rounds to no pieces satisfies IsEnd from the
    // first step.
    CheckEnd();
    _waitTime -= engine::Time::DeltaTime() * GetAiTimeScale();
    if (_waitTime > 0) return;
    for (int i = 0; i < _num; ++i) {
        // The first piece stands on the start itself: three pieces lie 0, 2.5 and 5 units along
        // the aim.
        SkillStartValue start(_startPos + _dir * (static_cast<float>(i) * PieceSpacing), _dir, 1);
        HeroSkillServices::Instance().StartHeroSkill(Parent, PieceId, SkillId, SkillLevel, start);
    }
    _num = 0;
}

// A piece
// -----------------------------------------------------------------------------------------------------------

engine::Vec3 FireWall::GetStartPos(const SkillStartValue& skillStartValue) {
    return skillStartValue.StartPos + engine::Vec3(0, skillStartValue.EffectHigh, 0);
}

bool FireWall::HitTarget(const std::shared_ptr<RoleAiBase>& ai, engine::Collider& collider) {
    // A guarded role leaves before the guard is added again, so standing in several pieces does
    // not keep prolonging it.
    if (ai->ControlState && ai->ControlState->IsNoFireWall()) return false;
    const bool isHit = SkillAiBase::HitTarget(ai, collider);
    // The guard goes on whatever the strike did, a dodge included: the next piece waits its turn.
    if (ai->BuffFactory)
        ai->BuffFactory->AddBuff(std::make_shared<DeControlStateBuff>(
            GuardTime, *ai, DeControlStateEnum::NoFireWallHurt, nullptr));
    return isHit;
}

void FireWall::HitOtherSkill(SkillAiBase& otherSkill) {
    switch (otherSkill.SkillId) {
        case IceLance:
        case FreezingField:
        case StandingTornado:
        case SpiralTornadoes:
            // Only the time left is shortened here; the piece is not recycled on the spot.
            IsCombineOther = true;
            EndSkill(PutOutTime);
            break;
        case IceRoad:
            // The blast comes before the duration is cut, so it strikes from a piece that has not
            // ended yet.
            FireBoom::Explode(*this);
            IsCombineOther = true;
            Durtion = 0;
            break;
        default:
            break;
    }
}

}  // namespace game
