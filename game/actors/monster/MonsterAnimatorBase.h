#pragma once

#include "game/actors/RoleAiAnimatorBase.h"

namespace game {

/// A monster's animator wrapper: the parameters monster animators define (walking, flinching, the
/// attack's action, wind-up, ram, run, the jump's ground contact, the knock-back) and the numbered attack
/// triggers "IsAttack_<slot>".
///
/// Made by the monster's activation on its model's animator; held by the monster for its life.
class MonsterAnimatorBase final : public RoleAiAnimatorBase {
public:
    void PlayIdle() override;
    void PlayMove() override;
    void StopMove() override;
    /// The flinch trigger, then every action parameter off: a hit cuts the running move short.
    void PlayBeHit() override;
    void ChangeHitBack(bool bol) override;
    void ResetPar() override;
    void PlayAttack(int index) override;

    void ChangeAction(bool bol);
    void ChangeForce(bool bol);
    void ChangeRam(bool bol);
    void ChangeRun(bool bol);
    void ChangeOnGround(bool bol);

    static int IsMove();
    static int IsIdle();
    static int IsHit();
    static int IsRam();
    static int IsInForce();
    static int IsAction();
    static int IsRun();
    static int IsOnGround();
    static int HitBack();

private:
    void Set(int id, bool value);
    void Trigger(int id);
};

}  // namespace game
