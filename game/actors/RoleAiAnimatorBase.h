#pragma once

#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

/// A role's only way to its model's animator: it knows the parameters and state tags that every role's
/// animator controller defines, plays states, pauses and resumes, and answers which kind of state the base
/// layer is in. The hero and the monster derive their wrappers and fill the play operations.
///
/// Made by the role's activation; the animator belongs to the model and is held by handle, so a wrapper
/// whose model was destroyed answers "no such state" and plays nothing.
class RoleAiAnimatorBase {
public:
    virtual ~RoleAiAnimatorBase() = default;

    engine::Handle<engine::Animator> Animator;

    virtual void PlayIdle() {}
    virtual void PlayMove() {}
    virtual void StopMove() {}
    virtual void PlayBeHit() {}
    virtual void ChangeHitBack(bool /*bol*/) {}
    virtual void StopBeHit() {}
    virtual void PlayVertigo();
    /// Derived wrappers clear their own parameters here.
    virtual void ResetPar() {}
    virtual void PlayDie();
    /// Stands a fallen role up: the death flag off and the "Resurgence" trigger set.
    virtual void TriggerResurgence();
    virtual void PlayAttack() {}
    virtual void PlayAttack(int /*index*/) {}

    /// Takes the model's animator (base layer at full weight, the second at none, speed 1) and answers
    /// its event relay T, added when the animator's object has none.
    template <typename T>
    T& Init(engine::Animator& animator) {
        Prepare(animator);
        engine::GameObject& owner = animator.Owner();
        if (T* relay = owner.GetComponent<T>()) return *relay;
        return owner.AddComponent<T>();
    }

    void ChangeSpeed(float scale);
    /// Remembers the current speed and stops; a second pause remembers 0.
    void Pause();
    void Resume();

    bool IsInAttack() const { return IsTag(IsAttackTag) || IsTag(IsFastAttackTag); }
    bool IsInFastAttack() const { return IsTag(IsFastAttackTag); }
    bool IsInAttackEnd() const { return IsTag(AttackEndTag); }
    bool IsInIdle() const { return IsTag(IdleTag); }
    bool IsInMove() const { return IsTag(MoveTag); }
    bool IsInHit() const { return IsTag(HitTag); }

    static constexpr std::string_view IdleTag = "Idle";
    static constexpr std::string_view IsAttackTag = "IsAttack";
    static constexpr std::string_view IsFastAttackTag = "IsFastAttack";
    static constexpr std::string_view MoveTag = "Move";
    static constexpr std::string_view HitTag = "Hit";
    static constexpr std::string_view AttackEndTag = "AttackEnd";

protected:
    /// Parameter ids, turned from their names once.
    static int IsDieId();
    static int ResurgenceId();
    static int VertigoId();

private:
    void Prepare(engine::Animator& animator);
    /// The base layer's current state carries `tag`.
    bool IsTag(std::string_view tag) const;

    float _pausedSpeed = 1;
};

}  // namespace game
