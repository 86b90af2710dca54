#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/behavior/SharedVariables.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "game/actors/AiBase.h"
#include "game/actors/Attribute.h"
#include "game/actors/ControlData.h"
#include "game/actors/ElementValue.h"
#include "game/combat/buffs/ShaderEffectEnum.h"

namespace engine {
class BehaviorTreeHost;
class GameObject;
class Rigidbody;
}  // namespace engine

namespace game {

class BuffBase;
class BuffFactory;
class ControlState;
class RoleAiAnimatorBase;
class RoleMove;
struct AttackConfig;
struct HurtConfig;

/// The base of every fighting actor, the hero and each monster: stats, buff list, control state, path
/// movement, animator wrapper, target, behaviour tree, damage intake and its reactions, death, sinking,
/// recycling, pause and resume. Most operations are hooks that the hero or the monster fills.
///
/// Shared (`shared_ptr`) by its service and by the tree variable "AI" (weakly), so a role must be made
/// with std::make_shared. Made once per hero or spawn; `Active` makes a fresh buff list and control
/// state; `Recycle` ends its buffs quietly, parks its model and hands its tree back to the pool. The
/// target is held weakly: a role never keeps its enemy alive.
class RoleAiBase : public AiBase,
                   public engine::SharedObject,
                   public std::enable_shared_from_this<RoleAiBase> {
public:
    using BeAttackDelegate = std::function<void()>;
    using IntList = std::vector<int>;
    using FloatList = std::vector<float>;

    RoleAiBase();
    ~RoleAiBase() override;

    std::shared_ptr<RoleAiAnimatorBase> AiAnimator;
    std::shared_ptr<game::BuffFactory> BuffFactory;
    std::shared_ptr<game::ControlState> ControlState;
    std::shared_ptr<game::RoleMove> RoleMove;
    engine::Handle<engine::Rigidbody> Rigidbody;
    engine::Handle<engine::BehaviorTreeHost> Tree;
    /// Tags of the colliders this role may hit; filled by the derived classes.
    std::vector<std::string> CanAttackTagList;
    /// Set by the animation event LockDirectionEvent: the role does not turn to its target meanwhile.
    bool IsLockDirection = false;
    /// Heard on every hit the role accepts (a monster's defence attack listens).
    BeAttackDelegate BeAttackDele;
    ElementValue Attack;
    ElementValue Defense;
    game::Attribute HP{0};
    game::Attribute MP{0};
    game::Attribute Crit{0};
    game::Attribute Tenacity{0};
    game::Attribute CritValue{0};
    game::Attribute Hit{0};
    game::Attribute Dodge{0};
    game::Attribute MoveSpeed{0};
    /// Body radius, in every role-to-role distance.
    float Size = 0;
    /// While true, DieAct sinks the dead body.
    bool IsDieAct = false;
    /// Identity of the role whose hit killed this one.
    int KillIdentify = 0;

    /// The current target, or null; set only through SetTarget.
    std::shared_ptr<RoleAiBase> Target() const { return _target.lock(); }

    // The actor's own operations ------------------------------------------------------------------------

    /// A fresh buff list and control state; the derived classes build the rest after this.
    void Active(int id) override;
    void Recycle() override;
    void ResetAiScale() override;
    void ChangeAiScale(float scale) override;

    // Hooks and base behaviour, in the order the derived classes know them --------------------------------

    virtual void InitAniEvent() {}
    virtual void InitRoleMoveData() {}
    /// The agent at the start position half a unit up, then the role warped onto the start position.
    virtual void InitPos();
    virtual void InitData() {}
    virtual void InitParticleData() {}
    virtual bool IsTargetActive() const;
    /// True at once for a live target; otherwise takes whatever FindTarget answers, even none.
    virtual bool CheckFindTarget();
    virtual void SetTarget(const std::shared_ptr<RoleAiBase>& roleAiBase, bool isMust);
    virtual std::shared_ptr<RoleAiBase> FindTarget() = 0;
    virtual float GetMoveSpeed() = 0;
    virtual float GetTurnSpeed() { return DefaultTurnSpeed; }
    virtual float GetAttackDis() { return 0; }
    /// Mana an attacker gains when it hits this role.
    virtual float GetAttackMpRecover() { return 0; }
    virtual void LockDirectionEvent(int lock) { IsLockDirection = lock != 0; }
    /// The end of a death clip.
    virtual void DieEvent() { Recycle(); }
    virtual void ForwardForceEvent(int /*index*/) {}
    virtual void AttackEvent(int /*index*/) {}
    virtual void PlayEffect(int /*index*/) {}
    virtual void PlayLoopEffect(int /*index*/) {}
    /// -1 stops every looping effect.
    virtual void StopLoopEffect(int /*index*/) {}
    /// Asks the camera to shake.
    virtual void CameraShack(int type, int times);
    /// Takes the whole maximum health; the value the clip sends is not used.
    virtual void AniSubHealthy(float value);
    virtual void BeHit();
    virtual void HitBack(float /*speed*/, float /*time*/, engine::Vec3 /*dir*/) {}
    virtual void HitFly(float /*speed*/, float /*time*/, engine::Vec3 /*dir*/) {}
    /// Drops the current path at once.
    virtual void Vertigo(float time);
    virtual void Silence() {}
    virtual void Twining() {}
    virtual void SlowSpeed(float speed, float time);
    virtual void Frozen(float time);
    virtual void PullBack(const ControlData& controlData);
    virtual void PlayAttack() {}
    /// Inactive at once, body stopped, looping effects off, own pace back to 1, the death state.
    virtual void Die();
    virtual void Resurgence() {}
    /// Sinks the dead body while IsDieAct; recycles it once below the ground.
    virtual void DieAct();
    virtual void PlayBornEffect(engine::Vec3 /*pos*/) {}
    /// A hit from an attack row (monster attacks).
    virtual bool BeAttack(const std::shared_ptr<RoleAiBase>& roleAiBase, const AttackConfig& attackConfig,
                          engine::Vec3 hurtPos, float hurtScale);
    /// The full hit from an attacker: true when it counts as landed (also dodged or without damage),
    /// false for a dead or invincible role, and for an attacker already recycled.
    virtual bool BeAttack(const std::shared_ptr<RoleAiBase>& roleAiBase, const ControlData& controlData,
                          const IntList& hurtTypes, const FloatList& hurtValues, const std::string& hitEffect,
                          const std::string& effectAb, float hurtScale);
    /// Ready damage without attacker (damage over time, explosions, follow-up hurts).
    virtual bool BeAttack(const ElementValue& hurt, const IntList& hurtTypes, const FloatList& hurtValues,
                          float hurtScale);
    virtual void DieSetData(const RoleAiBase& roleAiBase) { KillIdentify = roleAiBase.Identify; }
    virtual void SubHealthy(const ElementValue& hurt, float critValue, const IntList& hurtTypes,
                            const FloatList& hurtValues, float hurtScale, bool isShowBloodNum);
    virtual void SubHealthy(const ElementValue& hurt, float critValue, float hurtScale, bool isShowBloodNum);
    /// Type 1: `value` is a fraction of the maximum; otherwise an amount.
    virtual void RecoverHp(float value, int type);
    virtual void SubHp(float hurt);
    /// Type 0 damage, 1 critical damage, 2 healing.
    virtual void ShowBloodNum(float /*hurt*/, int /*type*/) {}
    /// Type 0: dodged.
    virtual void ShowHeadTip(int /*type*/) {}
    virtual void PlayBeAttackSound() {}
    virtual void AddControl(const std::shared_ptr<RoleAiBase>& roleAiBase, const ControlData& controlData);
    virtual void Pause();
    virtual void Resume();

    // Plain operations ------------------------------------------------------------------------------------

    void SetStartPos(engine::Vec3 pos) { _startPos = pos; }
    engine::Vec3 StartPos() const { return _startPos; }
    /// Squared distance to a live target; the largest float without one.
    float GetSelf2TargetDistance() const;
    bool IsTargetInAttackRadius();
    void TurnToTargetNow();
    void TurnToTargetBySpeed();
    float GetStopDis() { return GetAttackDis() - Size; }
    /// The distance less both sizes is below `dis`.
    bool CheckDis(const RoleAiBase& roleAiBase, float dis) const;
    float GetDisWithSize(const RoleAiBase& roleAiBase) const;
    float GetDis(const RoleAiBase& roleAiBase) const;
    engine::Vec3 GetBeHitEffectPoint() const;
    engine::Vec3 GetBeHitEffectDir() const;
    bool IsDie() const { return HP.CurrentVal <= 0; }
    /// A tint of that kind for 10 s.
    void SetShaderEffect(ShaderEffectEnum shaderEffectEnum);
    /// The wrapper as a T; null without one; throws when it is of another kind.
    template <typename T>
    std::shared_ptr<T> GetAnimator() const;
    /// Damage over time after a hit, then the tint and thunder mark of the hurt row.
    void HitIntervalHurt(const HurtConfig& hurtConfig, engine::Handle<engine::GameObject> effect,
                         const ElementValue& hurt, const IntList& hurtType, const FloatList& hurts);
    /// Ready damage at once after a hit, then the tint and thunder mark of the hurt row.
    void HitHurt(const HurtConfig& hurtConfig, const ElementValue& hurt, const IntList& hurtType,
                 const FloatList& hurts);

    /// Takes a tree of that name from the pool, puts it on the model with "AI" bound to this role, and
    /// starts it. The model must exist.
    void BindTree(const std::string& treeName);

    /// The position of the role's model; the origin when it has none.
    engine::Vec3 Position() const;
    engine::Vec3 Forward() const;

    static constexpr float DefaultTurnSpeed = 0.2f;
    /// Where hit effects appear, above the role's feet.
    static constexpr float BeHitEffectHeight = 2;
    /// A dead body sinks this fast (units per second at pace 1) and is recycled below this height.
    static constexpr float DieSinkSpeed = 2;
    static constexpr float DieSinkDepth = -2;
    /// Seconds of a tint asked for by SetShaderEffect.
    static constexpr float ShaderEffectTime = 10;

    /// The buff kinds that the base reactions put on a role. They are defined with the buff kinds and
    /// installed there at start-up; until a maker is installed, its buff is left out of the reaction
    /// (the rest of the reaction still happens) and a warning says so once.
    struct BuffKinds {
        using Act = std::function<void()>;
        using Buff = std::shared_ptr<BuffBase>;
        std::function<Buff(float duration, RoleAiBase& role, DeControlStateEnum state, Act endAct)>
            DeControlState;
        std::function<Buff(float duration, float speed, RoleAiBase& role, DeControlStateEnum state)>
            IceSlowSpeed;
        std::function<Buff(RoleAiBase& role, ShaderEffectEnum tint, float duration)> ShaderEffect;
        std::function<Buff(float duration, Act addAct, Act effectAct, Act endAct)> Time;
        std::function<Buff(RoleAiBase& role, int hurtConfigId, engine::Handle<engine::GameObject> effect,
                           const ElementValue& hurt, const IntList& hurtTypes, const FloatList& hurtValues,
                           float intervalTime, float duration)>
            Burning;
        /// The role's running slow, or null.
        std::function<Buff(const game::BuffFactory& buffs)> RunningSlow;
        /// Its effect every `interval` seconds (0: every step) for `duration` seconds (the hero's roll).
        std::function<Buff(float interval, float duration, Act addAct, Act effectAct, Act endAct)>
            IntervalTime;
        /// Over once the role stands on the ground again, or after `time` (the end of a launch).
        std::function<Buff(RoleAiBase& role, float time, Act endAct)> CheckOnGround;
    };
    static BuffKinds& Buffs();

protected:
    /// Adds a buff made by one of the makers above; nothing when it is null (no maker yet).
    void AddMadeBuff(std::shared_ptr<BuffBase> buff, const char* kind);
    /// Makes a buff with `maker` (when installed) and adds it.
    template <typename Maker, typename... Args>
    void AddKind(const Maker& maker, const char* kind, Args&&... args) {
        AddMadeBuff(maker ? maker(std::forward<Args>(args)...) : nullptr, kind);
    }
    /// The tint and thunder mark a hurt row leaves after its damage.
    void AddHurtEffect(const HurtConfig& hurtConfig);

private:
    std::weak_ptr<RoleAiBase> _target;
    engine::Vec3 _startPos{0};
};

template <typename T>
std::shared_ptr<T> RoleAiBase::GetAnimator() const {
    if (!AiAnimator) return nullptr;
    auto typed = std::dynamic_pointer_cast<T>(AiAnimator);
    if (!typed)
        throw std::logic_error("role " + std::to_string(Identify) + " has an animator of another kind");
    return typed;
}

}  // namespace game
