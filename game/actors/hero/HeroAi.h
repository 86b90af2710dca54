#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "game/actors/RoleAiBase.h"
#include "game/actors/tree/RoleTasks.h"
#include "game/frame/Dictionary.h"
#include "game/frame/save/ElementType.h"

namespace engine {
class Collider;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

class BuffBase;
class HeroAi;
class HeroAnimatorBase;
class HeroAnimatorEvent;
class HeroEquipController;
class HeroMonoBase;
class HeroSkill;
struct AttackConfig;
struct ColliderFindConfig;
struct HeroDataConfig;
struct HeroModelConfig;
struct HeroSkillConfig;

/// Who steers the hero at this moment: its own tree, or the player's sticks.
enum class HeroControlState { Auto = 0, Input = 1 };

/// What the hero asks of the battle parts that are built beside it: skill objects and their cooldowns,
/// the aim indicators, hit areas and target search, the hero's bar and numbers, drops and the level's end.
/// Each part installs its step when it comes up; an empty step is skipped, and the hero goes on without it
/// (no target found, nothing hit, no bar). Its timed buffs are the role base's kinds (RoleAiBase::Buffs).
struct HeroFlow {
    using Act = std::function<void()>;

    /// The nearest live role carrying one of the tags, at any distance.
    std::function<std::shared_ptr<RoleAiBase>(engine::Vec3 pos, const std::vector<std::string>& tags)>
        FindClosestTarget;
    /// The colliders of the role layers inside a hit area placed at `origin`, in a stable order.
    std::function<std::vector<engine::Collider*>(const ColliderFindConfig& area, engine::Transform& origin,
                                                 uint32_t layers)>
        FindColliders;
    /// One battle frame of a skill slot's cooldown.
    std::function<void(HeroSkill& skill)> UpdateSkill;
    /// Not cooling and affordable with `mp`.
    std::function<bool(const HeroSkill& skill, float mp)> CanUseSkill;
    /// Releases a skill: its sound, its objects and the start of its cooldown; false when it was refused.
    std::function<bool(HeroSkill& skill, HeroAi& hero, engine::Vec3 pos, float dis, engine::Vec3 dir)>
        StartSkill;
    /// The skill being aimed (the skill service's current skill), or null.
    std::function<std::shared_ptr<HeroSkill>()> CurrentSkill;
    std::function<void(const std::shared_ptr<HeroSkill>& skill)> SetCurrentSkill;
    /// Reach of the current skill's attack row.
    std::function<float()> CurrentSkillReach;
    /// Shows the range and aim of a slot's skill (and makes it current); hides them again.
    std::function<void(const std::shared_ptr<HeroSkill>& skill)> ShowSkillIndicator;
    Act HideSkillIndicator;
    /// The bar over the hero: made, moved each frame, hidden; numbers and tips over it.
    std::function<void(HeroAi& hero)> AddHeroBar;
    std::function<void(HeroAi& hero)> UpdateHeroBar;
    std::function<void(int identify)> HideHeroBar;
    std::function<void(HeroAi& hero, float hurt, int type)> ShowHpNum;
    std::function<void(HeroAi& hero, int type)> ShowHeadTip;
    /// Picks up every unpicked drop within reach of the hero.
    std::function<void(HeroAi& hero, float sqrSize)> PickUpItems;
    /// Puts the model's material back to its untinted look.
    std::function<void(RoleAiBase& role)> ResetShader;
    /// The level is lost (the hero fell with no revival left).
    Act LevelFail;
    /// The running level's monsters are all dead.
    std::function<bool()> IsLevelComplete;
};

/// The player's hero in battle: a role with a model dressed from the worn items, its own animator wrapper
/// and relay, a tree for automatic fighting, mana, the element picks of the level with the skills they
/// equip, two control modes and one revival a life.
///
/// Made with std::make_shared by the hero service, once a battle, and stepped by it each battle frame;
/// recycled when the battle is torn down (its model is destroyed, not pooled). Listeners and relay actions
/// hold it weakly.
class HeroAi final : public RoleAiBase, public TreeHero {
public:
    static constexpr int HeroId = 1000;
    static constexpr int FastAttackId = 2003;
    static constexpr float MaxMp = 1000;
    static constexpr float RigidDrag = 10;
    static constexpr float AngularSpeed = 10;
    static constexpr float Acceleration = 100;
    static constexpr float LowHpRatio = 0.3f;
    /// A dash push (ForwardForceEvent 3) closes the gap to the target in this many seconds.
    static constexpr int DashPush = 3;
    static constexpr float DashTime = 0.23f;
    static constexpr float RollTime = 0.4f;
    static constexpr float SuperArmorTime = 1;
    static constexpr float MainHitScale = 1;
    static constexpr float SideHitScale = 0.2f;
    /// Launch height speed and knock-back strength of the hero's reactions.
    static constexpr float HitFlyUp = 22.5f;
    static constexpr float HitBackFactor = 5;
    /// Squared reach (less the body term) within which drops are picked up.
    static constexpr float PickUpReach = 5;
    static constexpr float SkillCastAhead = 0.2f;
    /// Keep-target values.
    static constexpr int FreeTarget = 0;
    static constexpr int ChosenTarget = 50;
    static constexpr int AttackStarted = 150;
    static constexpr int TargetHit = 200;
    /// Sounds.
    static constexpr int HurtSound = 30028;
    static constexpr int DeathSound = 30015;
    static constexpr int RollSoundBase = 30000;
    static constexpr int StepSoundBase = 30011;
    static constexpr int StepCount = 3;
    static constexpr const char* HeroBundle = "HeroCommom";
    static constexpr const char* MoveSmoke = "Role_movesmoke";
    static constexpr const char* HitEffect = "Role_attack_hit";

    static inline HeroFlow Flow;

    HeroAi();
    ~HeroAi() override;

    Dictionary<ElementType, int> Elements;
    std::vector<std::shared_ptr<HeroSkill>> EquipedSkills;
    engine::Handle<game::HeroMonoBase> HeroMonoBase;
    HeroControlState CurControlState = HeroControlState::Input;
    engine::Handle<game::HeroAnimatorEvent> HeroAnimatorEvent;
    const HeroModelConfig* ModelConfig = nullptr;
    std::vector<engine::Handle<engine::GameObject>> LoopEffects;
    engine::Handle<engine::GameObject> MoveParticleObj;
    float CurrentIntervalTimer = 0;
    bool CheckedAutoUseSkill = false;
    int pace = 0;
    std::vector<std::shared_ptr<HeroSkill>> CanUseHeroSkills;

    // The actor -------------------------------------------------------------------------------------------

    void Active(int id) override;
    void Update() override;
    void Recycle() override;
    void InitAniEvent() override;
    void InitRoleMoveData() override;
    void InitData() override;
    void InitParticleData() override;
    bool CheckFindTarget() override;
    void SetTarget(const std::shared_ptr<RoleAiBase>& roleAiBase, bool isMust) override;
    std::shared_ptr<RoleAiBase> FindTarget() override;
    float GetMoveSpeed() override;
    float GetRollSpeed();
    float GetTurnSpeed() override;
    float GetAttackDis() override;
    void ForwardForceEvent(int index) override;
    void AttackEvent(int index) override;
    void PlayEffect(int index) override;
    void PlayLoopEffect(int index) override;
    void StopLoopEffect(int index) override;
    void HitBack(float speed, float time, engine::Vec3 dir) override;
    void HitFly(float speed, float time, engine::Vec3 dir) override;
    void Vertigo(float time) override;
    void PlayAttack() override;
    void Die() override;
    void Resurgence() override;
    void RecoverHp(float value, int type) override;
    void SubHp(float hurt) override;
    void ShowBloodNum(float hurt, int type) override;
    void ShowHeadTip(int type) override;
    void PlayBeAttackSound() override;

    engine::Vec3 GetStartPos() const { return StartPos(); }
    const HeroDataConfig& Config() const;
    std::shared_ptr<HeroAnimatorBase> Animator() const;
    /// The dressed model, for as long as the hero lives.
    const std::shared_ptr<HeroEquipController>& Model() const { return _model; }

    // Mana and element picks ------------------------------------------------------------------------------

    void RecoverMp(float mp);
    void UseMp(float mp);
    bool IsCanUse(const HeroSkill& heroSkill) const;
    void AddElement(ElementType elementType, int value);
    void PreLoadSkill(const HeroSkillConfig& skillConfig);
    void CanShowMoveParticle(bool show);

    // Targets, attacks, skills and the roll ---------------------------------------------------------------

    void ResetTargetValue(int value);
    bool IsChangeTarget() const { return _targetValue == FreeTarget; }
    void ReFindTarget();
    void Turn2Target();
    void TurnToTarget();
    bool IsAttacking() const;
    void InputAttackEvent();
    void HurtTarget(const std::shared_ptr<RoleAiBase>& roleAiBase, const AttackConfig& attackConfig,
                    float hurtScale);
    void PlayAudio(int id);
    void PlayerRoll();
    void PlayerMove();
    void UseSkill();
    void SkillEvent(int index);
    bool CheckSkillDis(const HeroSkill& heroSkill, const RoleAiBase& targetAi);
    void InputRollEvent(engine::Vec3 dir);
    int TargetValue() const { return _targetValue; }
    bool IsWaitToRoll() const { return _isWaitToRoll; }
    const std::shared_ptr<HeroSkill>& ChooseSkill() const { return _chooseSkill; }

    // Input -----------------------------------------------------------------------------------------------

    void AddInputControl();
    void RemoveInputControl();
    void ChangeControlState(HeroControlState heroControlState);
    bool IsInPass() const { return _isInPass; }
    void SetIsInPass(bool value);
    void InputStopAuto();
    void InputStartAuto();
    void InputSkillBeginEvent(int skillIndex);
    void InputSkillEndEvent(bool isUseSkill);
    bool CanNotInput() const;
    void InputMove();
    void InputUpdate();

    // Reactions, death and revival -------------------------------------------------------------------------

    void AttackFLyEnd();
    void Twining(float time);
    bool IsCanResurgence() const { return _curResurgenceNumber < _maxResurgenceNumber; }
    int GetResurgenceNumber() const { return _curResurgenceNumber; }
    void ChangeResurgenceNumber(int num) { _curResurgenceNumber += num; }
    void PickUpItem();
    bool HasBar() const { return _hasBar; }

    // What the role tasks ask of a hero ---------------------------------------------------------------------

    float SkillIntervalTimer() const override { return CurrentIntervalTimer; }
    bool AutoSkillPending() const override { return CheckedAutoUseSkill; }
    void SetAutoSkillPending(bool pending) override { CheckedAutoUseSkill = pending; }
    void ResetSkillInterval() override;
    /// Fills CanUseHeroSkills, in slot order, with the skills usable now and within reach of the target.
    void CheckCanUseSkill() override;
    std::vector<std::shared_ptr<HeroSkill>>& UsableSkills() override { return CanUseHeroSkills; }

private:
    std::shared_ptr<HeroAi> Self();
    std::weak_ptr<HeroAi> Weak();
    bool IsMyHero() const;
    bool LosingControl() const;
    void AddBuff(std::shared_ptr<BuffBase> buff, const char* kind);
    void EndRoll();
    /// A roll stopped by death or recycling: its buff goes without its end action, and what the end would
    /// have restored is restored here, so that roles collide again.
    void CutRollShort();
    void RestoreRollCollisions();
    /// Removes the recorded control-mode buff without its end action.
    void DropControlStateBuff();
    void StartListening();
    /// Subscribes (or unsubscribes) the six input handlers.
    void ListenInput(bool on);
    void StopListening();

    std::shared_ptr<HeroSkill> _chooseSkill;
    float _skillDis = 0;
    engine::Vec3 _skillDir{0};
    const AttackConfig* _fastAttackConfig = nullptr;
    bool _hasBar = false;
    int _changeControlStateBuffId = -1;
    bool _isWaitToRoll = false;
    bool _isInPass = false;
    engine::Handle<engine::ParticleSystem> _moveParticle;
    int _maxResurgenceNumber = 1;
    int _curResurgenceNumber = 0;
    float _sqrSize = 0;
    const AttackConfig* _tempConfig = nullptr;
    std::vector<std::shared_ptr<RoleAiBase>> _attackedAiBases;
    std::array<int, 3> _hitSounds{30010, 30030, 30031};
    int _targetValue = 0;
    std::shared_ptr<HeroEquipController> _model;
    /// The roll that runs now, ended early by death or recycling.
    std::shared_ptr<BuffBase> _rollBuff;
    bool _rollCollisionsOff = false;
    bool _listening = false;
    bool _inputListening = false;
    bool _statsMade = false;
};

}  // namespace game
