/*
 * Runs the life of ground indicators: takes one from a pool or builds it, shows it, steps it and
 * parks it again. Showing a warning area puts it in the shown list, and also in the update list
 * when it has a bar; state indicators go in the update list, plain ones in neither. The hero's two
 * indicators live outside the pools and are stepped first, through their move actions. The aimed
 * skill and its attack row are reached through the Flow hooks, so the skill must be set before its
 * row is read. InstallBattleFlow ties stepping, hiding and tear-down to the battle.
 */
#include "game/combat/indicators/IndicatorServices.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/scene/Renderers.h"
#include "game/actors/RoleAiBase.h"
#include "game/battle/BattleServices.h"
#include "game/combat/HeroSkill.h"
#include "game/config/AttackTables.h"
#include "game/config/ConfigService.h"
#include "game/config/SkillTables.h"
#include "game/frame/Define.h"

namespace game {
namespace {

/// Turned so that a sprite in the object's x-y plane lies on the ground, its top toward the forward.
const engine::Vec3 FlatOnGround{90, 0, 0};

constexpr int ReachAreaType = -1;    ///< the reach circle: a circle that follows the hero
constexpr int LockOnAreaType = 100;  ///< the invisible aim of a lock-on skill

// Matches by address and erases every entry for that indicator. The list may hold the last
// reference, so callers keep their own shared_ptr across the call.
template <typename T>
void Remove(std::vector<std::shared_ptr<T>>& list, const IndicatorBase* indicator) {
    std::erase_if(list, [indicator](const std::shared_ptr<T>& entry) { return entry.get() == indicator; });
}

template <typename T>
bool Holds(const std::vector<std::shared_ptr<T>>& list, const IndicatorBase* indicator) {
    return std::any_of(list.begin(), list.end(),
                       [indicator](const std::shared_ptr<T>& entry) { return entry.get() == indicator; });
}

}  // namespace

// ---- The hero's skill indicators

void IndicatorServices::InitMyHeroIndicator() {
    // Each is built only when its pointer is null, so repeated calls keep the existing objects;
    // ReleaseMyHeroIndicator resets the pointers and lets the next call build new ones.
    if (!PlayerSkillRange) PlayerSkillRange = CreatSkillIndicator();
    if (!PlayerSkillIndicator) PlayerSkillIndicator = CreatSkillIndicator();
}

std::shared_ptr<SkillIndicator> IndicatorServices::CreatSkillIndicator() {
    engine::Runtime& runtime = engine::Runtime::Get();
    engine::GameObject& obj = runtime.CreateObject("HeroSkillIndicator", &Define::Indicator().GetTransform());
    engine::GameObject& renderer = runtime.CreateObject("Renderer", &obj.GetTransform());
    renderer.GetTransform().SetLocalEulerAngles(FlatOnGround);
    renderer.GetTransform().SetLocalPosition({0, GroundLift, 0});
    // Parking moves the parent only; the picture keeps its local lift and comes along.
    obj.GetTransform().SetPosition(DefaultPos);
    // The skill indicator adds its own sliced renderer to the child.
    return std::make_shared<SkillIndicator>(obj);
}

void IndicatorServices::ShowSkillIndicator(const std::shared_ptr<HeroSkill>& heroSkill) {
    // Comes before everything else because CurrentAttackConfig below answers for the skill set
    // here. It also runs for a null skill, which clears the previous one.
    if (Flow.SetCurrentSkill) Flow.SetCurrentSkill(heroSkill);
    const HeroSkillConfig* skill = heroSkill != nullptr ? heroSkill->HeroSkillConfig() : nullptr;
    if (skill == nullptr) {
        engine::Log::Warning("a skill indicator was asked for without a skill row");
        return;
    }
    _tempConfig = CheckConfigs(skill->Indicator);
    // Without a hero the last known position is used.
    if (const std::shared_ptr<RoleAiBase> hero = MyHero()) _myHeroPos = hero->Position();
    // A lock-on skill shows no reach circle and needs no aim row: its empty sprite name and area
    // type 100 select the Straight action in GetActionType.
    if (skill->IsLockTarget != 0) {
        if (PlayerSkillIndicator) PlayerSkillIndicator->Show("", LockOnAreaType, _myHeroPos, 0, 0);
        return;
    }
    const AttackConfig* attack = CurrentAttackConfig();
    // The reach circle takes its length from the attack row, or 0 when there is none. It does not
    // depend on the aim row, so it still shows when CheckConfigs found nothing.
    if (PlayerSkillRange)
        PlayerSkillRange->Show(_circle, ReachAreaType, _myHeroPos, attack != nullptr ? attack->AttackDis : 0,
                               0);
    if (PlayerSkillIndicator && _tempConfig != nullptr)
        PlayerSkillIndicator->Show(_tempConfig->TextrueName, _tempConfig->AreaType, _myHeroPos,
                                   _tempConfig->Long, _tempConfig->Width);
}

void IndicatorServices::HideSkillIndicator() {
    if (PlayerSkillRange) PlayerSkillRange->Hide();
    if (PlayerSkillIndicator) PlayerSkillIndicator->Hide();
    if (Flow.SetCurrentSkill) Flow.SetCurrentSkill(nullptr);
}

void IndicatorServices::ChangeMyIndicatorColor(IndicatorClolr colorType) {
    const std::string colour = GetHexadecimalClolor(colorType);
    // The reach circle decides for both: the aim is tinted only when the circle's tint really
    // changed, so repeating the same colour stops after one comparison.
    if (PlayerSkillRange && PlayerSkillRange->ChangeColor(colour) && PlayerSkillIndicator)
        PlayerSkillIndicator->ChangeColor(colour);
}

std::string IndicatorServices::GetHexadecimalClolor(IndicatorClolr type) const {
    return type == IndicatorClolr::Red ? _red : _defaultClolor;
}

void IndicatorServices::SetMyHeroIndicatorPos() {
    const std::shared_ptr<RoleAiBase> hero = MyHero();
    // An absent or inactive hero leaves _myHeroPos as it was and runs no move action.
    if (hero == nullptr || !hero->IsActive()) return;
    _myHeroPos = hero->Position();
    if (PlayerSkillRange && PlayerSkillRange->MoveHandAction) PlayerSkillRange->MoveHandAction(_myHeroPos);
    if (PlayerSkillIndicator && PlayerSkillIndicator->MoveHandAction)
        PlayerSkillIndicator->MoveHandAction(_myHeroPos);
}

IndicatorSizeType IndicatorServices::GetSizeType(int areaType) {
    // Only area type 1 is a box; the others, including -1 for the reach circle and 100 for
    // lock-on, count as circles.
    return areaType == 1 ? IndicatorSizeType::Box : IndicatorSizeType::Circle;
}

// Shape and action are chosen separately: area type 0 is a circle that rotates, 1 a box that
// rotates, 2 a circle moved by offset. Unlisted values are placed once and stay.
IndicatorActionType IndicatorServices::GetActionType(int areaType, int /*isLockTarget*/) {
    switch (areaType) {
        case -1:
            return IndicatorActionType::Movement;
        case 0:
        case 1:
            return IndicatorActionType::Rotate;
        case 2:
            return IndicatorActionType::OffsetMovement;
        case LockOnAreaType:
            return IndicatorActionType::Straight;
        default:
            return IndicatorActionType::Default;
    }
}

const ColliderFindConfig* IndicatorServices::CheckConfigs(int configId) const {
    for (const ColliderFindConfig* config : _colliderFindConfigs)
        if (config->Id == configId) return config;
    const ColliderFindConfig* row = ConfigService::sharedInstance().Get<ColliderFindConfig>(configId);
    if (row == nullptr) engine::Log::Warning("no ColliderFindConfig row {} for a skill's aim", configId);
    return row;
}

void IndicatorServices::ReleaseMyHeroIndicator() {
    for (std::shared_ptr<SkillIndicator>* indicator : {&PlayerSkillRange, &PlayerSkillIndicator}) {
        // The handle is tested because the object may already be gone while the indicator is still
        // held. The loop runs over the members' addresses, so reset clears the members themselves.
        if (*indicator && (*indicator)->GObj) engine::GameObject::Destroy(*(*indicator)->GObj);
        indicator->reset();
    }
    if (Flow.SetCurrentSkill) Flow.SetCurrentSkill(nullptr);
}

// ---- Warning areas

std::shared_ptr<WarningIndicator> IndicatorServices::ShowWarningIndicator(const WarningAttack& attackBase,
                                                                          bool /*isShowProgress*/) {
    std::shared_ptr<WarningIndicator> w = GetWarningIndicator();
    w->ShowWarning(attackBase);
    _showWarnings.push_back(w);
    // Config is read only after ShowWarning has run. A bar needs the attack row as well, since its
    // ForceTime is the time handed to the bar; otherwise the area is shown but not stepped.
    if (w->Config != nullptr && w->Config->ShowProgress == 1 && attackBase.AttackConfig != nullptr) {
        AddToUpdateList(w);
        w->ProgressBarStart(attackBase.AttackConfig->ForceTime);
    }
    return w;
}

std::shared_ptr<WarningIndicator> IndicatorServices::GetWarningIndicator() {
    // Taken from the front while returns go to the back, so the area that has rested longest is
    // reused first. Once taken it is in no list until the caller adds it.
    if (!_warningIndicatorsPool.empty()) {
        std::shared_ptr<WarningIndicator> first = _warningIndicatorsPool.front();
        _warningIndicatorsPool.erase(_warningIndicatorsPool.begin());
        return first;
    }
    return std::make_shared<WarningIndicator>(CreatIndicatorObj());
}

void IndicatorServices::HideWarningIndicator(int identify) {
    auto found = std::find_if(_showWarnings.begin(), _showWarnings.end(),
                              [identify](const auto& w) { return w->Identify == identify; });
    if (found == _showWarnings.end()) return;
    const std::shared_ptr<WarningIndicator> warning = *found;  // kept while it leaves the list
    warning->Hide();
}

// Hands the area over to the bullet: from here on HideWarningIndicator finds it under the bullet's
// identity, no longer under the one passed in. An unknown identity changes nothing.
void IndicatorServices::BulletChangeIdentify(int identify, const AiBase& skillAiBase) {
    if (const std::shared_ptr<WarningIndicator> w = FindWarningIndicator(identify))
        w->Identify = skillAiBase.Identify;
}

std::shared_ptr<WarningIndicator> IndicatorServices::FindWarningIndicator(int identify) const {
    std::shared_ptr<WarningIndicator> found;
    // Runs to the end so that the newest match wins: with shown identities 7, 4, 7 this answers
    // the third, while HideWarningIndicator takes the first.
    for (const std::shared_ptr<WarningIndicator>& w : _showWarnings)
        if (w->Identify == identify) found = w;
    return found;
}

void IndicatorServices::ReturnToWarningPool(const std::shared_ptr<WarningIndicator>& warningIndicator) {
    const std::shared_ptr<WarningIndicator> kept = warningIndicator;  // the caller's may sit in a list
    // Leaves both lists before it is pooled, so a pooled area is neither found by identity nor
    // stepped.
    Remove(_showWarnings, kept.get());
    Remove(_updateList, kept.get());
    // Pooled once however often it is hidden, so that it is never handed out twice.
    if (!Holds(_warningIndicatorsPool, kept.get())) _warningIndicatorsPool.push_back(kept);
}

void IndicatorServices::AddToUpdateList(const std::shared_ptr<IndicatorBase>& indicatorBase) {
    // Duplicates are not checked: an indicator added twice is stepped twice per battle step, and
    // Remove takes out both entries.
    _updateList.push_back(indicatorBase);
}

// ---- Plain and state indicators

std::shared_ptr<IndicatorBase> IndicatorServices::TakePlainIndicator() {
    if (_indicatorPool.empty()) return std::make_shared<IndicatorBase>(CreatIndicatorObj());
    std::shared_ptr<IndicatorBase> first = _indicatorPool.front();
    _indicatorPool.erase(_indicatorPool.begin());
    return first;
}

std::shared_ptr<IndicatorBase> IndicatorServices::ShowIndicator(int id, engine::Vec3 pos, float size,
                                                                float width) {
    // The shown indicator is put in no list, so the caller keeps the returned pointer to be able
    // to hide it.
    std::shared_ptr<IndicatorBase> indicator = TakePlainIndicator();
    indicator->Show(id, size, width, pos);
    return indicator;
}

std::shared_ptr<IndicatorBase> IndicatorServices::ShowIndicator(const std::string& name, engine::Vec3 pos,
                                                                float size, float width) {
    std::shared_ptr<IndicatorBase> indicator = TakePlainIndicator();
    indicator->Show(name, size, width, pos);
    return indicator;
}

std::shared_ptr<StateIndicator> IndicatorServices::ShowStateIndicator(const std::string& name, float size,
                                                                      engine::Vec3 pos) {
    std::shared_ptr<StateIndicator> indicator;
    if (!_indicatorPool.empty())
        indicator = std::dynamic_pointer_cast<StateIndicator>(_indicatorPool.front());
    if (indicator)
        _indicatorPool.erase(_indicatorPool.begin());
    else
        indicator = std::make_shared<StateIndicator>(CreatIndicatorObj());
    indicator->Show(name, size, size, pos);
    AddToUpdateList(indicator);
    return indicator;
}

void IndicatorServices::HideStateIndicator(const std::shared_ptr<StateIndicator>& indicator) {
    if (!indicator) return;
    const std::shared_ptr<StateIndicator> kept = indicator;
    // Taken off the update list first, so it is not stepped once hidden. The copy above matters
    // when the argument is itself an entry of that list.
    Remove(_updateList, kept.get());
    kept->Hide();
}

void IndicatorServices::ReturnToPool(const std::shared_ptr<IndicatorBase>& indicator) {
    const std::shared_ptr<IndicatorBase> kept = indicator;
    // Parks and pools only; the update list is left alone, so a stepped indicator has to be
    // removed from it separately, as HideStateIndicator does.
    SetDefaultPos(*kept);
    if (!Holds(_indicatorPool, kept.get())) _indicatorPool.push_back(kept);
}

// ---- Objects and pools

engine::GameObject& IndicatorServices::CreatIndicatorObj() {
    engine::GameObject& obj =
        engine::Runtime::Get().CreateObject("Indicator", &Define::Indicator().GetTransform());
    CreatSpriteRenderer(obj);
    obj.GetTransform().SetPosition(DefaultPos);
    // Counted before naming, so the first object is "Indicator1". The hero's two indicators are
    // not counted.
    ++indicatorsCount;
    obj.SetName("Indicator" + std::to_string(indicatorsCount));
    return obj;
}

engine::GameObject& IndicatorServices::CreatSpriteRenderer(engine::GameObject& parent) {
    // Made below its parent at once: the indicator root lives in the persistent scene.
    engine::GameObject& obj = engine::Runtime::Get().CreateObject("Renderer", &parent.GetTransform());
    obj.AddComponent<engine::SpriteRenderer>();
    obj.GetTransform().SetLocalEulerAngles(FlatOnGround);
    obj.GetTransform().SetLocalPosition({0, GroundLift, 0});
    return obj;
}

void IndicatorServices::SetDefaultPos(IndicatorBase& indicator) {
    if (indicator.GObj) indicator.GObj->GetTransform().SetPosition(DefaultPos);
}

void IndicatorServices::ClearAllIndicator() {
    _colliderFindConfigs.clear();
    // Covers the pools and lists; the hero's two are in none of them and are released separately,
    // which also clears the aimed skill.
    ClearPool();
    ReleaseMyHeroIndicator();
}

void IndicatorServices::ClearPool() {
    // A warning with a bar is both shown and in the update list: each object is destroyed once.
    std::set<const IndicatorBase*> done;
    DestroyPoolObj(_indicatorPool, done);
    DestroyPoolObj(_warningIndicatorsPool, done);
    DestroyPoolObj(_showWarnings, done);
    DestroyPoolObj(_updateList, done);
}

template <typename T>
void IndicatorServices::DestroyPoolObj(std::vector<std::shared_ptr<T>>& indicators,
                                       std::set<const IndicatorBase*>& done) {
    for (const std::shared_ptr<T>& indicator : indicators) {
        // insert reports false for an indicator met in an earlier list: a warning with a bar is
        // destroyed with the shown list and skipped in the update list.
        if (!done.insert(indicator.get()).second) continue;
        if (indicator->GObj) engine::GameObject::Destroy(*indicator->GObj);
    }
    indicators.clear();
}

// ---- Stepping

void IndicatorServices::Update() {
    SetMyHeroIndicatorPos();
    // An entry may leave the list in its own update (its bar is full): the next one then stands where
    // it stood, and is stepped there.
    for (size_t i = 0; i < _updateList.size();) {
        // The copy keeps the indicator alive if its own update drops it from the list.
        const std::shared_ptr<IndicatorBase> current = _updateList[i];
        current->Update();
        // With A, B, C and A leaving during its update, slot 0 now holds B, so i stays 0 and B is
        // stepped next. The size test covers the last entry leaving. Entries added meanwhile are
        // reached in the same step.
        if (i < _updateList.size() && _updateList[i] == current) ++i;
    }
}

std::shared_ptr<RoleAiBase> IndicatorServices::MyHero() const {
    // Calling an empty std::function throws, so an unset hook is answered with null here.
    return Flow.MyHero ? Flow.MyHero() : nullptr;
}

const AttackConfig* IndicatorServices::CurrentAttackConfig() const {
    return Flow.CurrentAttackConfig ? Flow.CurrentAttackConfig() : nullptr;
}

void IndicatorServices::InstallBattleFlow() {
    BattleFlow& flow = BattleServices::Flow;
    // The lambdas capture nothing and ask for the instance on each call. Assigning replaces
    // whatever these three hooks held before.
    flow.UpdateIndicators = [] { Instance().Update(); };
    flow.HideSkillIndicator = [] { Instance().HideSkillIndicator(); };
    flow.ClearAllIndicator = [] { Instance().ClearAllIndicator(); };
}

}  // namespace game
