#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "game/actors/RoleAiBase.h"
#include "game/actors/RoleEnums.h"
#include "game/actors/tree/RoleTasks.h"
#include "game/combat/attacks/AttackBase.h"

namespace game {

class MonsterAnimatorBase;
class MonsterAnimatorEvent;
class MonsterHpBar;
class MonsterMonoBase;
struct MonsterDataConfig;
struct MonsterModelConfig;

/// One spawned monster: its model and stats from the monster tables, its attacks and the one chosen
/// next, its target rule by temper, its step each battle frame, its reactions to hits, its death with
/// drops and sinking, and the events its clips fire.
///
/// Made new for every spawn by the monster service (always with std::make_shared) and never reused.
/// `Active` builds it, `InitPos` places it (active from the next frame), `Die` takes it off the live
/// list and `Recycle` gives back its model, tree, relay, agent, effects and bar.
class MonsterAi final : public RoleAiBase, public TreeMonster {
public:
    MonsterAi();
    ~MonsterAi() override;

    /// Selects the stat row; set by the monster service before `Active`.
    int MonsterLevel = 1;
    game::MonsterType MonsterType = game::MonsterType::General;
    game::MonsterMonoBase* MonsterMonoBase = nullptr;
    engine::Handle<game::MonsterAnimatorEvent> MonsterAnimatorEvent;
    const game::MonsterModelConfig* MonsterModelConfig = nullptr;
    AttackList AllAttacks;
    AttackList MovingAttacks;
    /// One slot per entry of the model row's Effect: the looping effect playing for it, or empty.
    std::vector<engine::Handle<engine::GameObject>> LoopEffects;
    std::shared_ptr<AttackBase> MovingAttack;
    bool IsFly = false;

    const std::shared_ptr<AttackBase>& CurAttack() const { return _curAttack; }
    const MonsterDataConfig* Config() const;

    // The actor ---------------------------------------------------------------------------------------------

    void Active(int id) override;
    void Update() override;
    void Recycle() override;
    void InitAniEvent() override;
    void InitRoleMoveData() override;
    void InitPos() override;
    void InitData() override;
    bool IsTargetActive() const override;
    bool CheckFindTarget() override;
    void SetTarget(const std::shared_ptr<RoleAiBase>& roleAiBase, bool isMust) override;
    std::shared_ptr<RoleAiBase> FindTarget() override;
    float GetMoveSpeed() override;
    float GetTurnSpeed() override;
    float GetAttackDis() override;
    float GetAttackMpRecover() override;
    float GetFindDisSqr() const;
    bool IsDoNotAttack() const;
    bool IsFollowOut() const;
    bool IsFindInitiative() const;
    bool IsInAttackTemp() const;

    // Attack choice and attack events
    // -------------------------------------------------------------------------

    virtual void CheckAttack();
    virtual void CheckMovingAttack();
    void PlayAttack() override;
    void AttackEvent(int index) override;
    void AttackOnceEvent(int index);
    void ClearAttackOnce() { _attackOnceIdentify.clear(); }
    void EndHurtBuff(const std::shared_ptr<RoleAiBase>& ai, bool isHit);
    void ShootEvent();
    void OnAttackEnd();
    void AbortAttack();
    void ShowWarningIndicator();
    void HideWarningIndicator();
    void SetAttackWait();
    void ResetAttack();

    // Movement, effect and sound events ---------------------------------------------------------------------

    void LockDirectionEvent(int lock) override;
    void JumpTpTargetBySkillSpeed();
    void InitJumpToTargetData(float time);
    void JumpToTarget(float time);
    void JumpToTargetEnd();
    void AddVelocity(int dir, float speed);
    void ChangeFlyState(int state);
    void ChangeAttackMove(int state);
    void ChangeLookTarget(int type);
    void ChangHandBullet(int state);
    void PlayEffect(int index) override;
    void PlayLoopEffect(int index) override;
    void StopLoopEffect(int index) override;
    void PlayBornEffect(engine::Vec3 pos) override;
    void PlayAudio(int id);

    // Hits, death and recycling ---------------------------------------------------------------------------

    bool BeAttack(const std::shared_ptr<RoleAiBase>& roleAiBase, const game::AttackConfig& attackConfig,
                  engine::Vec3 hurtPos, float hurtScale) override;
    bool BeAttack(const std::shared_ptr<RoleAiBase>& roleAiBase, const ControlData& controlData,
                  const IntList& hurtTypes, const FloatList& hurtValues, const std::string& hitEffect,
                  const std::string& effectAb, float hurtScale) override;
    using RoleAiBase::BeAttack;
    void BeHit() override;
    void Frozen(float time) override;
    void HitBack(float speed, float time, engine::Vec3 dir) override;
    void HitFly(float speed, float time, engine::Vec3 dir) override;
    void ShowBloodNum(float hurt, int type) override;
    void ShowHeadTip(int type) override;
    void Die() override;
    void DieEvent() override;
    void DieAct() override;

    // What the role tasks ask of a monster -----------------------------------------------------------------

    game::MonsterType Rank() const override { return MonsterType; }
    bool IsAttackDirectionLocked() const override;
    bool StartMovingAttack() override;

    std::shared_ptr<MonsterAnimatorBase> Animator() const;
    bool HasBar() const { return _monsterBarCom != nullptr; }

    /// The rigid body's drag on the ground, and in the air while it jumps or is knocked up.
    static constexpr float GroundDrag = 10;
    static constexpr float StartAttackWait = 1;
    /// Seconds during which no attack is chosen after one starts.
    static constexpr float CheckAttackWait = 0.05f;
    static constexpr float AngularSpeed = 10;
    static constexpr float Acceleration = 100;
    /// Upward speed of a knock-up, units per second.
    static constexpr float HitFlyLift = 22.5f;
    /// A jump of t seconds is launched upwards at 40 t (gravity 80).
    static constexpr float JumpLiftPerSecond = 40;
    /// The potion wisp's model drops a health potion instead of a roll of the level's drops.
    static constexpr int PotionModelId = 31060;
    /// Mana the killer gains per point of the row's MpRecover.
    static constexpr float KillMpFactor = 10;
    static constexpr float LoopEffectLinger = 2;
    static constexpr const char* BornEffectBundle = "MonsterCommon";
    static constexpr const char* TargetTag = "Player";

private:
    std::shared_ptr<MonsterAi> Self() { return std::static_pointer_cast<MonsterAi>(shared_from_this()); }
    void InitAttackConfig();
    /// Hits every hero found in the current attack's area; `once` skips heroes already hit this cycle.
    void HitHeroes(bool once);
    void SetDrag(float drag);
    void ReturnLoopEffects();

    std::shared_ptr<AttackBase> _curAttack;
    std::shared_ptr<MonsterHpBar> _monsterBarCom;
    std::vector<int> _attackOnceIdentify;
    engine::Vec3 _jumpVelocity{0};
    bool _isSetJumpData = false;
    float _checkAttackWait = 0;
    const MonsterDataConfig* _row = nullptr;
};

/// Registers the monster's components and tree tasks by class name.
void RegisterMonsterClasses();

}  // namespace game
