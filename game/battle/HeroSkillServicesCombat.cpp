// The combat half of the skill service: the factory of skill objects, their starts and the live list.

#include <algorithm>

#include "engine/core/Transform.h"
#include "game/actors/RoleAiBase.h"
#include "game/battle/HeroSkillServices.h"
#include "game/combat/HeroSkill.h"
#include "game/combat/bullets/MonsterBullets.h"
#include "game/combat/skills/RayBase.h"
#include "game/combat/skills/earth/MeteoroliteSkill.h"
#include "game/combat/skills/earth/SoilBulletSkill.h"
#include "game/combat/skills/earth/SpikeWeedSkill.h"
#include "game/combat/skills/fire/FireBall.h"
#include "game/combat/skills/fire/FireWall.h"
#include "game/combat/skills/fire/Phoenix.h"
#include "game/combat/skills/ice/FreezingFieldSkill.h"
#include "game/combat/skills/ice/IceLanceSkill.h"
#include "game/combat/skills/ice/IceRoadSkill.h"
#include "game/combat/skills/thunder/ThunderBallSkill.h"
#include "game/combat/skills/thunder/ThunderCloudSkill.h"
#include "game/combat/skills/thunder/ThunderboltSkill.h"
#include "game/combat/skills/wind/TornadoSkill.h"
#include "game/combat/skills/wind/WindBlade.h"
#include "game/config/AttackTables.h"
#include "game/config/ConfigService.h"
#include "game/config/SkillTables.h"
#include "game/frame/LogHelper.h"
#include "game/frame/assets/ResourcesService.h"

namespace game {

namespace {
// Wraps a kind of object in a function that makes a new one on each call, so no two casts share an
// object or its state.
template <typename T>
HeroSkillServices::ClassMaker Maker() {
    return [] { return std::make_shared<T>(); };
}

/// The attack row a hero skill's row names, logged when the table lacks it.
const AttackConfig* AttackOf(const HeroSkillConfig& config) {
    // TryGet leaves the handling of a missing row to this method, which can then name the skill
    // that points to it. Callers must test for null and start nothing.
    const auto* attack = ConfigService::sharedInstance().TryGet<AttackConfig>(config.AttackConfig);
    if (attack == nullptr)
        LogHelper::LogError("AttackConfig has no row " + std::to_string(config.AttackConfig) + " for skill " +
                            std::to_string(config.Id));
    return attack;
}
}  // namespace

// Fills the factory table. Attack row ids of monsters and skill row ids of the hero are keys of
// the same map, so an id must be unique across both; a second assignment would replace the first.
// Pieces such as 100221 have entries of their own because they are started by id like whole
// skills. Where two ids are assigned in one statement, they get the same maker but still separate
// objects.
HeroSkillServices::HeroSkillServices() {
    // The monsters' bullets and pools, by the id of their attack row.
    _classes[1000171] = _classes[1000331] = Maker<ParabolaBulletSkill>();
    _classes[1000211] = _classes[1000251] = Maker<BulletSkill>();
    _classes[1000281] = Maker<RingBulletSkill>();
    _classes[1000351] = Maker<PoisonPoolBulletSkill>();
    _classes[1000352] = _classes[1000391] = Maker<PoisonPoolSkill>();
    _classes[1000381] = Maker<PointBullet>();
    // The thunder skills.
    _classes[10011] = Maker<ThunderboltSkill>();
    _classes[10012] = Maker<ThunderBallSkill>();
    _classes[10013] = Maker<ThunderCloudSkill>();
    // Ice: the lance, the road and its squares, the freezing field.
    _classes[10021] = Maker<IceLanceSkill>();
    _classes[10022] = Maker<IceRoadSkill>();
    _classes[100221] = Maker<IceSqureSkill>();
    _classes[10023] = Maker<FreezingFieldSkill>();
    // Fire: the ball, the wall and its pieces, the phoenix.
    _classes[10031] = Maker<FireBall>();
    _classes[10032] = Maker<FireWallSkill>();
    _classes[100321] = Maker<FireWall>();
    _classes[10033] = Maker<Phoenix>();
    // Earth: the bullet, the spike-weed line and its weeds, the falling rock.
    _classes[10041] = Maker<SoilBulletSkill>();
    _classes[10042] = Maker<SpikeWeedSkill>();
    _classes[100421] = Maker<SpikeWeed>();
    _classes[10043] = Maker<MeteoroliteSkill>();
    // Wind: the blade, and the tornado that stands (10052) or spirals out in copies (10053).
    _classes[10051] = Maker<WindBlade>();
    _classes[10052] = _classes[10053] = Maker<TornadoSkill>();
}

std::shared_ptr<SkillAiBase> HeroSkillServices::GetClass(int skillId) const {
    const auto found = _classes.find(skillId);
    // An entry with an empty maker counts as no kind at all, since calling an empty std::function
    // would throw.
    return found != _classes.end() && found->second ? found->second() : nullptr;
}

// Replaces the maker an id already has. Objects already in the live list keep their kind; later
// starts use the new maker.
void HeroSkillServices::SetClass(int skillId, ClassMaker maker) {
    _classes[skillId] = std::move(maker);
}

// Starts
// ------------------------------------------------------------------------------------------------------------

bool HeroSkillServices::StartHeroSkill(const std::shared_ptr<RoleAiBase>& parent, HeroSkill& heroSkill,
                                       SkillStartValue& skillStartValue) {
    // The refusals come before anything is made or changed, so an answer of false leaves the
    // slot's cooldown and the start record as they were.
    const HeroSkillConfig* config = heroSkill.HeroSkillConfig();
    if (config == nullptr || !parent) return false;
    // A lock-on skill flies at the target: with none left (it died during the cast clip, or there was
    // never a monster to aim at) nothing would be struck, so the cast costs nothing either.
    if (config->IsLockTarget != 0 && !parent->IsTargetActive()) return false;
    const HeroSkillSaveData& record = heroSkill.HeroSkillSaveData();
    // With Num 3 the loop makes three objects from the same start record, and the index 0, 1 or 2
    // passed to Init is what tells them apart.
    for (int index = 0; index < config->Num; ++index) {
        std::shared_ptr<SkillAiBase> obj = GetClass(config->Id);
        // Leaving here or at the attack row below comes before IsCDing is set, so a skill that
        // cannot make its first object does not start its cooldown.
        if (!obj) break;
        const AttackConfig* attack = AttackOf(*config);
        if (attack == nullptr) break;
        heroSkill.IsCDing = true;
        // Written into the caller's own record, which therefore holds the row's height after the
        // call as well.
        skillStartValue.EffectHigh = config->EffectHigh;
        // The level is the battle bonus plus the saved level: a TempLevel of 2 on a record of
        // level 5 starts the object at level 7.
        obj->Init(parent, record.Id, heroSkill.TempLevel + record.Level, static_cast<int>(config->EleType),
                  *attack, config->ModelName, config->ABName, skillStartValue, index);
        // Hero starts pass 0 here and monster starts pass 1. The object joins the live list after
        // both set-up calls, so Update does not step it half prepared.
        obj->InitHurt(0);
        Append(obj);
    }
    return true;
}

// Supplies the row's own model and bundle names and leaves the rest to the overload below, which
// looks the row up again. A missing row must be caught here, because the names are read from it.
std::shared_ptr<SkillAiBase> HeroSkillServices::StartHeroSkill(const std::shared_ptr<RoleAiBase>& parent,
                                                               int skillConfigId, int skillId, int skillLevel,
                                                               SkillStartValue& skillStartValue) {
    const auto* config = ConfigService::sharedInstance().TryGet<HeroSkillConfig>(skillConfigId);
    if (config == nullptr) return nullptr;
    return StartHeroSkill(parent, skillConfigId, skillId, skillLevel, skillStartValue, config->ModelName,
                          config->ABName);
}

// Two ids are at work. skillConfigId picks the kind of object, the element, the height and the
// attack row; skillId and skillLevel are the identity handed to Init. A call with 100321, 10032
// and level 4 makes a FireWall from the rows of 100321 that runs as skill 10032 at level 4.
std::shared_ptr<SkillAiBase> HeroSkillServices::StartHeroSkill(const std::shared_ptr<RoleAiBase>& parent,
                                                               int skillConfigId, int skillId, int skillLevel,
                                                               SkillStartValue& skillStartValue,
                                                               const std::string& modelName,
                                                               const std::string& abName) {
    std::shared_ptr<SkillAiBase> obj = GetClass(skillConfigId);
    const auto* config = ConfigService::sharedInstance().TryGet<HeroSkillConfig>(skillConfigId);
    // The new object is in no list yet, so returning here simply releases it. The attack row is
    // read after this test because AttackOf needs a valid skill row.
    if (!obj || config == nullptr || !parent) return nullptr;
    const AttackConfig* attack = AttackOf(*config);
    if (attack == nullptr) return nullptr;
    skillStartValue.EffectHigh = config->EffectHigh;
    obj->Init(parent, skillId, skillLevel, static_cast<int>(config->EleType), *attack, modelName, abName,
              skillStartValue, 0);
    obj->InitHurt(0);
    Append(obj);
    return obj;
}

// Starts one object whatever the row's Num says, and does not ask for a live target. The slot is a
// temporary made by GetSkill, so the cooldown of the hero's own slot is not touched.
std::shared_ptr<SkillAiBase> HeroSkillServices::StartHeroSkill(const std::shared_ptr<RoleAiBase>& parent,
                                                               int skillSaveId,
                                                               SkillStartValue& skillStartValue) {
    std::shared_ptr<HeroSkill> slot = GetSkill(skillSaveId);
    if (!slot || !parent) return nullptr;
    const HeroSkillConfig* config = slot->HeroSkillConfig();
    if (config == nullptr) return nullptr;
    std::shared_ptr<SkillAiBase> obj = GetClass(config->Id);
    if (!obj) return nullptr;
    const AttackConfig* attack = AttackOf(*config);
    if (attack == nullptr) return nullptr;
    const HeroSkillSaveData& record = slot->HeroSkillSaveData();
    skillStartValue.EffectHigh = config->EffectHigh;
    // The saved level alone: a battle's bonus belongs to the hero's own slot, not to the record.
    obj->Init(parent, record.Id, record.Level, static_cast<int>(config->EleType), *attack, config->ModelName,
              config->ABName, skillStartValue, 0);
    obj->InitHurt(0);
    Append(obj);
    return obj;
}

// The attack row stands in for a skill row: its id picks the kind and is also passed to Init as
// the skill id, while level and element come from the caller. The start record is const here, so
// EffectHigh is not filled in from a table and must already hold what the caller wants.
std::shared_ptr<SkillAiBase> HeroSkillServices::StartMonsterSkill(
    const std::shared_ptr<RoleAiBase>& parent, int attackConfigId, int skillLevel, int elementType,
    const SkillStartValue& skillStartValue, const std::string& abName, const std::string& modelName) {
    const auto* attack = ConfigService::sharedInstance().TryGet<AttackConfig>(attackConfigId);
    if (attack == nullptr || !parent) return nullptr;
    std::shared_ptr<SkillAiBase> obj = GetClass(attack->Id);
    if (!obj) return nullptr;
    // This method takes the bundle name before the model name, while Init takes the model first.
    // Both are strings, so swapping them would still compile.
    obj->Init(parent, attackConfigId, skillLevel, elementType, *attack, modelName, abName, skillStartValue,
              0);
    obj->InitHurt(1);
    Append(obj);
    return obj;
}

// The ray joins the same live list as the skills, so Update steps it and recycles it when it ends,
// and RecycleAll removes it with the rest. Init and InitHurt are not called for it; all it needs
// goes through its constructor.
std::shared_ptr<RayBase> HeroSkillServices::ShowRay(engine::Handle<engine::GameObject> go,
                                                    engine::Handle<engine::Transform> startTrans,
                                                    engine::Vec3 startPosOffset,
                                                    engine::Handle<engine::Transform> endTrans,
                                                    engine::Vec3 endPosOffset, float durtion) {
    if (!go) {
        // A missing start transform counts as the origin. A start at (2, 0, 1) with an offset of
        // (0, 1, 0) places the pooled object at (2, 1, 1).
        const engine::Vec3 at = (startTrans ? startTrans->Position() : engine::Vec3(0)) + startPosOffset;
        if (ResourcesService* resources = ResourcesService::Instance()) {
            // The thunder bundle comes with the thunder skills; a chain started by other means loads it here.
            if (!resources->IsABLoaded(DefaultRayBundle)) resources->LoadBundle(DefaultRayBundle);
            go = resources->GetObjFromBundlePool(DefaultRayModel, DefaultRayBundle, at);
        }
    }
    auto ray = std::make_shared<RayBase>(go, startTrans, startPosOffset, endTrans, endPosOffset, durtion);
    Append(ray);
    return ray;
}

// Damage lists
// ------------------------------------------------------------------------------------------------------------

void HeroSkillServices::GetHeroHurt(const HurtConfig& hurtConfig, int skillId, int skillLevel,
                                    std::vector<int>& hurtTypes, std::vector<float>& hurts) {
    // One factor is looked up for the whole row and given to each of its elements: elements {1, 2}
    // with a factor of 1.5 give hurts {1.5, 1.5}. Both lists are overwritten, so this has to run
    // before GetHeroCombineHurt adds to them.
    const float factor =
        ElementLevelDataCategory::GetSkillHurtData(hurtConfig.ElementType, skillId, skillLevel);
    hurtTypes = hurtConfig.ElementType;
    hurts.assign(hurtTypes.size(), factor);
}

void HeroSkillServices::GetHeroCombineHurt(const HurtConfig& hurtConfig, int skillId, int skillLevel,
                                           std::vector<int>& hurtTypes, std::vector<float>& hurts) {
    const float factor =
        ElementLevelDataCategory::GetSkillCombineHurtData(hurtConfig.ElementType, skillId, skillLevel);
    // hurtTypes and hurts run in parallel, one factor per element. With types {1, 3}, hurts {1.5,
    // 1.5}, a row of {3, 4} and a factor of 0.5, element 3 rises to 2.0 and element 4 is appended,
    // giving {1, 3, 4} and {1.5, 2.0, 0.5}.
    for (int element : hurtConfig.ElementType) {
        const auto found = std::find(hurtTypes.begin(), hurtTypes.end(), element);
        const auto at = static_cast<size_t>(found - hurtTypes.begin());
        if (found != hurtTypes.end() && at < hurts.size()) {
            hurts[at] += factor;
        } else {
            hurtTypes.push_back(element);
            hurts.push_back(factor);
        }
    }
}

// The live list
// ------------------------------------------------------------------------------------------------------------

void HeroSkillServices::Update() {
    // By index, holding the current object: a step may append pieces and rays, which this pass steps too.
    for (size_t i = 0; i < _heroSkilAiBases.size(); ++i) {
        // A copy of the pointer, not a reference into the vector: an append during the step may
        // move the vector's storage, and emptying the list would otherwise destroy the object
        // while its own Update is running.
        std::shared_ptr<SkillAiBase> skill = _heroSkilAiBases[i];
        skill->Update();
        if (!skill->IsRecycle) continue;
        skill->Recycle();
        // Searched for again instead of trusting i, because the step and Recycle run other code
        // that may have changed the list.
        const auto at = std::find(_heroSkilAiBases.begin(), _heroSkilAiBases.end(), skill);
        if (at == _heroSkilAiBases.end()) continue;  // the list was emptied during the step
        const auto j = static_cast<size_t>(at - _heroSkilAiBases.begin());
        // With {A, B, C} and B ending at i = 1, the erase leaves {A, C}, i drops to 0 and the
        // increment brings it back to 1, so C is stepped in this same frame.
        _heroSkilAiBases.erase(at);
        // The successor moved into this place; the increment must not pass over it (0 - 1 wraps back to 0).
        if (j <= i) --i;
    }
}

void HeroSkillServices::RecycleAll() {
    // The list is moved out first, so that a Recycle that reaches this service cannot disturb the
    // loop. The clear that follows makes the member certainly empty, which a move alone does not
    // promise in general.
    std::vector<std::shared_ptr<SkillAiBase>> all = std::move(_heroSkilAiBases);
    _heroSkilAiBases.clear();
    for (const auto& skill : all)
        skill->Recycle();
}

}  // namespace game
