#pragma once

#include <memory>
#include <vector>

#include "engine/math/Math.h"

namespace game {

class AiBase;
class RayBase;
class MonsterAi;
class RoleAiBase;
struct AttackConfig;
struct HurtConfig;

/// One attack a monster owns, made from one entry of its `AttackIds`: the attack row, its weight in the
/// random choice, its cooldown and its two timed phases (the wind-up "force", then the "duration"). The
/// kinds below decide what starting, each frame and ending do.
///
/// Made with the monster's activation and owned by it; the owner is held weakly, since an attack never
/// outlives its monster in use but may be reached from a late animation event.
class AttackBase {
public:
    AttackBase(const AttackConfig& attackConfig, const std::shared_ptr<MonsterAi>& monster, int weight,
               int attackIndex);
    virtual ~AttackBase() = default;
    AttackBase(const AttackBase&) = delete;
    AttackBase& operator=(const AttackBase&) = delete;

    /// The attack of row `attackId`'s kind; null when the row is missing.
    static std::shared_ptr<AttackBase> Create(int attackId, const std::shared_ptr<MonsterAi>& monster,
                                              int weight, int attackIndex);
    /// A draw weighted by Weight among the usable attacks; null when none is usable or all weigh 0.
    static std::shared_ptr<AttackBase> GetRandomAttack(
        const std::vector<std::shared_ptr<AttackBase>>& attacks);

    const game::AttackConfig& AttackConfig;
    /// Null when the attack row names no hurt row.
    const game::HurtConfig* HurtConfig;
    int Identify = 0;
    int AttackIndex = 0;
    bool IsUsed = false;
    int Weight = 0;
    bool IsInUse = false;
    bool IsAttackMove = false;
    /// -1 not at all, 0 once at once, 1 at the turn speed each frame, 2 at once each frame.
    int LookTargetType = -1;
    float CdTime = 0;
    float ForceTime = -1;
    bool IsInForce = false;
    float Duration = -1;
    bool IsInDuration = false;

    std::shared_ptr<MonsterAi> Parent() const { return _parent.lock(); }
    /// Fast run and fly attacks are used while moving.
    bool IsMovingSkill() const;

    virtual void StartAttack();
    /// `tickTime` is frame time times the battle's time factor.
    virtual void Update(float tickTime);
    virtual void BeAbort() {}
    virtual void ChangeAttackMove(int state);
    virtual void ChangeLookTarget(int lookType) { LookTargetType = lookType; }
    virtual void OnForceStart();
    virtual void OnForceEnd();
    virtual void OnDurationStart();
    virtual void OnDurationEnd();
    virtual void OnAttackEnd();
    virtual bool IsCanUse();
    virtual bool IsCanStart();
    virtual void Recycle() {}

    void InitValue();
    void StartValue();

protected:
    /// Broadcasts "StopLoopEffect" -1 to the model: every looping effect of the monster stops.
    void StopAllLoopEffects() const;

private:
    std::weak_ptr<MonsterAi> _parent;
};

using AttackList = std::vector<std::shared_ptr<AttackBase>>;

/// Kind 0: a numbered attack clip whose "AttackEvent" lands the blow.
class NormalAttack : public AttackBase {
public:
    using AttackBase::AttackBase;
    void StartAttack() override;
};

/// Kind 1: a ram that hits every hero in its area once per interval through its duration.
class RamAttack final : public AttackBase {
public:
    using AttackBase::AttackBase;
    void StartAttack() override;
    void Update(float tickTime) override;
    void BeAbort() override;
    void OnForceStart() override;
    void OnForceEnd() override;
    void OnDurationEnd() override;
    void OnAttackEnd() override;

private:
    float _attackInterval = 0;
    bool _isCanAttack = false;
};

/// Kind 2: a defence raised by being hit; never chosen.
class BeHitDefenceAttack final : public AttackBase {
public:
    BeHitDefenceAttack(const game::AttackConfig& attackConfig, const std::shared_ptr<MonsterAi>& monster,
                       int weight, int attackIndex);
    /// Binds the raise to the monster's hit notification; done after construction, once shared.
    void Listen(const std::shared_ptr<BeHitDefenceAttack>& self);
    void StartAttack() override;
    void OnDurationEnd() override;
    bool IsCanUse() override { return false; }

private:
    void ApplyBonus(float sign);
};

/// Kind 3 (moving): runs at the target with a speed bonus until it is close.
class FastRunAttack final : public AttackBase {
public:
    using AttackBase::AttackBase;
    void StartAttack() override;
    void Update(float tickTime) override;
    void OnAttackEnd() override;

private:
    bool _hasBonus = false;
};

/// Kind 4 (moving): a leap under super armour that ends once the monster has landed.
class FlyAttack final : public AttackBase {
public:
    using AttackBase::AttackBase;
    void StartAttack() override;
    void Update(float tickTime) override;
    void OnAttackEnd() override;

private:
    /// Whether this attack's own super armour is still on the monster.
    bool _holdsArmor = false;
};

/// Kind 5: throws or spits a bullet at the "ShootEvent".
class ShootAttack : public AttackBase {
public:
    using AttackBase::AttackBase;
    void StartAttack() override;
    virtual void Shoot();
    /// Shows the bullet held in the hand when `state` is 1.
    void ChangHandBullet(int state);
    /// Where the bullet leaves: the held bullet, the muzzle, or the monster itself.
    engine::Vec3 GetShootPoint() const;
};

/// Kind 6: hits every hero in its area once per interval through its duration.
class IntervalAttack final : public NormalAttack {
public:
    using NormalAttack::NormalAttack;
    void Update(float tickTime) override;

private:
    float _attackInterval = 0;
};

/// Kind 7: a beam from the muzzle that hits in intervals through its area. Its shot goes through the
/// live skill list like any bullet; the growing beam body belongs to the skill objects' rays.
class RayAttack final : public ShootAttack {
public:
    using ShootAttack::ShootAttack;
    void Update(float tickTime) override;
    /// The shot, then the beam's body from the muzzle.
    void Shoot() override;
    /// The beam's body goes back to its pool.
    void Recycle() override;

    const std::shared_ptr<RayBase>& Ray() const { return _rayBase; }

private:
    float _attackInterval = 0;
    std::shared_ptr<RayBase> _rayBase;
};

}  // namespace game
