// The hero's activation, its battle frame, its stats and mana, and the element picks of a level.

#include "game/actors/hero/HeroAi.h"

#include <fmt/format.h>

#include "engine/animation/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "game/actors/AttributeServices.h"
#include "game/actors/ControlState.h"
#include "game/actors/PropertyData.h"
#include "game/actors/RoleMove.h"
#include "game/actors/hero/CombineSkinnedHelper.h"
#include "game/actors/hero/HeroAnimatorBase.h"
#include "game/actors/hero/HeroAnimatorEvent.h"
#include "game/actors/hero/HeroEquipController.h"
#include "game/actors/hero/HeroMonoBase.h"
#include "game/actors/hero/HeroRows.h"
#include "game/actors/hero/HeroServices.h"
#include "game/actors/tree/BehaviorTreeService.h"
#include "game/battle/BattleMapServices.h"
#include "game/battle/BattleServices.h"
#include "game/battle/EquipServices.h"
#include "game/battle/HeroSkillServices.h"
#include "game/battle/MapAI.h"
#include "game/battle/PlayerDataServices.h"
#include "game/combat/HeroSkill.h"
#include "game/combat/buffs/BuffFactory.h"
#include "game/combat/input/UIHandShankTest.h"
#include "game/config/AttackTables.h"
#include "game/config/RoleTables.h"
#include "game/config/SkillTables.h"
#include "game/frame/CustomEventType.h"
#include "game/frame/EventServices.h"
#include "game/frame/TagAndLayerHelper.h"
#include "game/frame/assets/ResourcesService.h"
#include "game/frame/media/ParticleService.h"

namespace game {
namespace {

/// The rig the battle hero is dressed on.
constexpr const char* HeroModelName = "Hero";

}  // namespace

HeroAi::HeroAi() = default;

HeroAi::~HeroAi() = default;

// Needs a living `shared_ptr` owner: called from the constructor or destructor, `shared_from_this`
// throws `std::bad_weak_ptr`.
std::shared_ptr<HeroAi> HeroAi::Self() {
    return std::static_pointer_cast<HeroAi>(shared_from_this());
}

std::weak_ptr<HeroAi> HeroAi::Weak() {
    return Self();
}

// The row is reached through the `HeroMonoBase` component, which gets it in `Active`.
// `GetTurnSpeed`, `GetAttackDis` and `InitRoleMoveData` come here too, so they throw before that
// point as well.
const HeroDataConfig& HeroAi::Config() const {
    const game::HeroMonoBase* mono = HeroMonoBase.Get();
    const HeroDataConfig* config = mono != nullptr ? mono->GetConfig() : nullptr;
    if (config == nullptr) throw std::logic_error("the hero has no row before its activation");
    return *config;
}

std::shared_ptr<HeroAnimatorBase> HeroAi::Animator() const {
    return GetAnimator<HeroAnimatorBase>();
}

// The steps build on one another: the model gives `GO`, `Transform` and the rigid body,
// `HeroMonoBase` takes the row that `Config` hands out, and only then can movement be set up.
// Listening for events starts near the end, when model, stats and start position are in place.
void HeroAi::Active(int id) {
    RoleAiBase::Active(id);
    const HeroDataConfig& row = HeroRow<HeroDataConfig>(id);
    const std::shared_ptr<MapAI>& map = BattleMapServices::Instance().CurMap;
    const engine::Vec3 tileCentre = map ? map->CenterPos : engine::Vec3(0);

    auto& equips = EquipServices::Instance();
    _model = CombineSkinnedHelper::CreateHeroModel(HeroModelName, equips.GetAllEquipedIds(),
                                                   equips.GetEquippedWeapon(), true, tileCentre);
    GO = _model->GO;
    if (!GO) throw std::runtime_error("the hero's rig could not be made");
    Transform = GO->GetTransform();

    auto animator = std::make_shared<HeroAnimatorBase>();
    AiAnimator = animator;
    if (auto* modelAnimator = GO->GetComponentInChildren<engine::Animator>(true))
        HeroAnimatorEvent = animator->Init<game::HeroAnimatorEvent>(*modelAnimator);
    InitAniEvent();

    game::HeroMonoBase* mono = GO->GetComponent<game::HeroMonoBase>();
    if (mono == nullptr) mono = &GO->AddComponent<game::HeroMonoBase>();
    HeroMonoBase = mono;
    Rigidbody = GO->GetComponent<engine::Rigidbody>();
    if (Rigidbody) Rigidbody->SetDrag(RigidDrag);
    mono->Init(shared_from_this(), row, Identify);

    BindTree(BehaviorTreeService::HeroTree);

    InitRoleMoveData();
    InitData();
    ModelConfig = &HeroRow<HeroModelConfig>(row.ModelId);
    LoopEffects.assign(ModelConfig->Effect.size(), {});
    SetStartPos(tileCentre);
    InitPos();
    _sqrSize = (ModelConfig->Size * 0.5f) * (ModelConfig->Size * 0.5f);
    CanAttackTagList.emplace_back(TagAndLayerHelper::Monster);

    // While idle the hero is invincible and gets no bar. Otherwise `_hasBar` is set only if the
    // flow offers a bar, so `Update` does not refresh one that was never added.
    if (BattleServices::Instance().IsInIdle()) {
        ControlState->AddState(ControlStateEnum::Invincible);
    } else {
        if (Flow.AddHeroBar) {
            Flow.AddHeroBar(*this);
            _hasBar = true;
        }
        ControlState->AddBornState(ControlStateEnum::NoBeHit);
    }
    _fastAttackConfig = &HeroRow<AttackConfig>(FastAttackId);
    ActiveState = 1;
    if (Flow.ResetShader) Flow.ResetShader(*this);
    StartListening();
    InitParticleData();
}

void HeroAi::StartListening() {
    if (_listening) return;
    _listening = true;
    EventServices::AddListener<int>(CustomEventType::MonsterCreate,
                                    EventCallBack<int>(Self(), &HeroAi::ResetTargetValue));
}

void HeroAi::StopListening() {
    if (!_listening) return;
    _listening = false;
    // The callback is built afresh from the same hero and method, so both must match what
    // `StartListening` registered. This also means the call belongs before destruction, because
    // `Self` needs a living owner.
    EventServices::RemoveListener<int>(CustomEventType::MonsterCreate,
                                       EventCallBack<int>(Self(), &HeroAi::ResetTargetValue));
}

void HeroAi::InitRoleMoveData() {
    RoleMove = std::make_shared<game::RoleMove>(shared_from_this(), *Rigidbody);
    const HeroDataConfig& row = Config();
    Size = HeroRow<HeroModelConfig>(row.ModelId).Size;
    RoleMove->SetSize(Size);
    RoleMove->SetAngularSpeed(AngularSpeed);
    RoleMove->SetMoveASpeed(Acceleration);
    // The speed is read once: when `GetMoveSpeed` later gives another value, `RoleMove` learns of
    // it only through another `SetMoveSpeed`.
    RoleMove->SetMoveSpeed(GetMoveSpeed());
}

void HeroAi::InitData() {
    // The player's attributes are read on the first call only; a later one refills the stats but
    // keeps their maxima, so changes to the player's data in between do not arrive.
    if (!_statsMade) {
        _statsMade = true;
        const std::shared_ptr<PropertyData> player = AttributeServices::Instance().GetPlayerData();
        const auto full = [](const Attribute& from) {
            Attribute copy = from.Clone();
            copy.ResetCurrentValue();
            return copy;
        };
        HP = full(player->HP);
        Attack = player->Attack;
        Attack.ResetAllCurrentValue();
        Defense = player->Defense;
        Defense.ResetAllCurrentValue();
        Crit = full(player->Crit);
        Tenacity = full(player->Tenacity);
        CritValue = full(player->CritValue);
        Hit = full(player->Hit);
        Dodge = full(player->Dodge);
        MP = Attribute(MaxMp);
        MP.ResetCurrentValue();
        AttributeServices::Instance().CountElementAtk(
            Attack, PlayerDataServices::Instance().HeroSkillSaveDatas.Value());
        // Zeroed only here, so a revival, which takes the other path, does not reset the count.
        _curResurgenceNumber = 0;
        return;
    }
    // A revival: every stat full again; the element attack stays what the first call made it.
    for (Attribute* stat : {&HP, &MP, &Crit, &Tenacity, &CritValue, &Hit, &Dodge})
        stat->ResetCurrentValue();
    Attack.ResetAllCurrentValue();
    Defense.ResetAllCurrentValue();
}

void HeroAi::InitParticleData() {
    ParticleService::Effect smoke = ParticleService::Instance().ShowLoopParticle(
        MoveSmoke, HeroBundle, Position(), Transform ? Transform->EulerAngles() : engine::Vec3(0), AiSacle,
        true);
    MoveParticleObj = smoke;
    _moveParticle = smoke ? smoke->GetComponentInChildren<engine::ParticleSystem>(true) : nullptr;
    CanShowMoveParticle(false);
}

void HeroAi::CanShowMoveParticle(bool show) {
    engine::GameObject* smoke = MoveParticleObj.Get();
    if (smoke == nullptr) return;
    if (show) {
        // Placed and emptied before it is switched on, so that particles left from the last walk
        // do not show again.
        smoke->GetTransform().SetPosition(Position());
        if (engine::ParticleSystem* particles = _moveParticle.Get()) particles->Clear();
    }
    smoke->SetActive(show);
}

void HeroAi::Update() {
    AiBase::Update();
    if (RoleMove) RoleMove->Update();
    if (_hasBar && Flow.UpdateHeroBar) Flow.UpdateHeroBar(*this);
    // Movement and the bar above still run for a dead hero; buffs, mana, input, pickups and skills
    // stop here.
    if (HP.CurrentVal <= 0) return;
    // Buffs and mana follow the role's own time scale: a frame of 0.02 seconds at scale 0.5 counts
    // as 0.01. The interval timer below runs on plain frame time.
    const float battleStep = engine::Time::DeltaTime() * GetAiTimeScale();
    if (BuffFactory) BuffFactory->Update(battleStep);
    // The step itself is the amount, so mana grows by one point per scaled second.
    RecoverMp(battleStep);
    if (CurControlState == HeroControlState::Input) InputMove();
    if (CurControlState == HeroControlState::Auto && !EquipedSkills.empty())
        CurrentIntervalTimer -= engine::Time::DeltaTime();
    PickUpItem();
    if (Flow.UpdateSkill) {
        // The size is read anew on each pass and the skill held by its own pointer, so a skill
        // update may change `EquipedSkills`, as `AddElement` does, without leaving a dangling
        // entry.
        for (size_t i = 0; i < EquipedSkills.size(); ++i) {
            std::shared_ptr<HeroSkill> skill = EquipedSkills[i];
            if (skill) Flow.UpdateSkill(*skill);
        }
    }
}

float HeroAi::GetMoveSpeed() {
    if (ControlState && ControlState->InNoMove()) return 0;
    return UIHandShankTest::Current().MoveSpeed;
}

float HeroAi::GetRollSpeed() {
    if (ControlState && ControlState->InNoMove()) return 0;
    return UIHandShankTest::Current().RollSpeed;
}

float HeroAi::GetTurnSpeed() {
    return Config().TurnSpeed;
}

float HeroAi::GetAttackDis() {
    return Config().AttackDis;
}

// Mana ---------------------------------------------------------------------------------------------------

void HeroAi::RecoverMp(float mp) {
    MP.CurrentVal += mp;
    if (MP.CurrentVal >= MP.MaxVal) MP.CurrentVal = MP.MaxVal;
}

void HeroAi::UseMp(float mp) {
    // Overspending is swallowed: 3 mana less a cost of 5 leaves 0, not -2. Whoever needs the full
    // price paid asks `IsCanUse` first, for which a cost equal to the mana is enough.
    MP.CurrentVal -= mp;
    if (MP.CurrentVal <= 0) MP.CurrentVal = 0;
}

bool HeroAi::IsCanUse(const HeroSkill& heroSkill) const {
    return MP.CurrentVal >= heroSkill.MpUse;
}

// Element picks -------------------------------------------------------------------------------------------

void HeroAi::AddElement(ElementType elementType, int value) {
    auto& skills = HeroSkillServices::Instance();
    int count = Elements[elementType];  // a new entry starts at 0
    int slot = static_cast<int>(EquipedSkills.size());
    // Looks for the skill this element already has, from the newest slot back; without one `slot`
    // stays one past the end, meaning a new slot.
    for (int i = static_cast<int>(EquipedSkills.size()) - 1; i >= 0; --i) {
        const HeroSkillConfig* config = EquipedSkills[static_cast<size_t>(i)]->HeroSkillConfig();
        if (config != nullptr && config->EleType == elementType) {
            slot = i;
            break;
        }
    }
    for (int pick = 0; pick < value; ++pick) {
        ++count;
        Elements.Set(elementType, count);
        // With no slot left for this element the pick still counts in `Elements`, but equips
        // nothing.
        if (slot >= skills.CanEquipSkillCount) continue;
        // Beyond the last skill of an element the picks raise a level instead: were the limit 3,
        // picks 1 to 3 would each bring their own skill and pick 4 add one to `TempLevel`.
        if (count > HeroSkillServices::HEROSKILLLEVEL) {
            if (slot < static_cast<int>(EquipedSkills.size()))
                EquipedSkills[static_cast<size_t>(slot)]->TempLevel += 1;
            continue;
        }
        const int skillId = HeroSkillConfigCategory::CombineSkillId(static_cast<int>(elementType), count);
        if (!skills.IsSkillUnlock(skillId)) skills.UnlockNewSkill(skillId, 0);
        std::shared_ptr<HeroSkill> skill = skills.GetSkill(skillId);
        if (!skill) throw std::runtime_error(fmt::format("no hero skill {} to equip", skillId));
        if (slot < static_cast<int>(EquipedSkills.size())) {
            EquipedSkills[static_cast<size_t>(slot)] = skill;
        } else {
            if (const HeroSkillConfig* config = skill->HeroSkillConfig()) PreLoadSkill(*config);
            EquipedSkills.push_back(skill);
            // From here on the element owns this slot, so a second pick in the same call replaces
            // the skill just added rather than taking another slot.
            slot = static_cast<int>(EquipedSkills.size()) - 1;
        }
        EventServices::Broadcast<int>(CustomEventType::HeroSkillChange, slot);
    }
}

void HeroAi::PreLoadSkill(const HeroSkillConfig& skillConfig) {
    ResourcesService* resources = ResourcesService::Instance();
    // Without a resources service the bundle is queued as well, since nothing can tell whether it
    // is loaded.
    if (resources != nullptr && resources->IsABLoaded(skillConfig.ABName)) return;
    BattleServices::Instance().NeedPreLoadAsset.push_back(skillConfig.ABName);
}

}  // namespace game
