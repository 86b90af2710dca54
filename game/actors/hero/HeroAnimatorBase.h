#pragma once

#include "game/actors/RoleAiAnimatorBase.h"

namespace game {

/// The hero's animator wrapper: walking, the three-blow attack chain, the dash attack, rolls, hits,
/// launches, skill casts and victory poses on the controller "HeroCommom/HeroMoves".
///
/// Made by the hero's activation and kept for the hero's life; the animator belongs to the model and is
/// held by handle, so a wrapper whose model was destroyed plays nothing.
class HeroAnimatorBase final : public RoleAiAnimatorBase {
public:
    static constexpr std::string_view IsInSkillTag = "IsInSkill";
    static constexpr const char* IdleState = "Idle";

    void PlayIdle() override;
    void PlayMove() override;
    void StopMove() override;
    void PlayBeHit() override;
    void PlayVertigo() override;
    /// The role's own, walking off, no cast pending, no attack or dash pending.
    void ResetPar() override;
    /// Only the plain attack stays pending.
    void PlayAttack() override;

    bool IsInSkill() const;
    /// Queues the cast clip `skillAniIndex`.
    void StartSkill(int skillAniIndex);
    void StopSkill();
    void PlayRoll();
    /// Only the dash attack stays pending.
    void PlayFastAttack();
    void ChangeHitFly(bool bol);
    /// 0 or 1 poses after a won level; -1 none.
    void PlayWin(int index);
};

}  // namespace game
