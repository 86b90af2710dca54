/*
 * Runs one skill slot: it binds the widgets, turns a touch into an aimed or an immediate cast, and
 * repaints mana and cooldown. Init finds the widgets, RegisterEvent connects the touches and
 * RefreshSkillData ties the slot to the hero's equipped skill; without a skill, a press and Update
 * leave early. A press decides once whether the skill may be used, and the rest of that touch
 * follows the decision. Dragging is passed on to the parent window's skill stick.
 */
#include "game/combat/input/UISkillButton.h"

#include "engine/ui/Controller.h"
#include "engine/ui/Transition.h"
#include "engine/ui/Widgets.h"
#include "game/actors/hero/HeroAi.h"
#include "game/actors/hero/HeroAnimatorBase.h"
#include "game/actors/hero/HeroServices.h"
#include "game/battle/BattleServices.h"
#include "game/battle/HeroSkillServices.h"
#include "game/combat/HeroSkill.h"
#include "game/combat/indicators/IndicatorServices.h"
#include "game/combat/input/InputServices.h"
#include "game/combat/input/UIHandShankBase.h"
#include "game/combat/input/UISkillHandShank.h"
#include "game/config/SkillTables.h"
#include "game/frame/LogHelper.h"
#include "game/frame/StringHelper.h"
#include "game/screens/UIBattleController.h"

namespace game {

namespace {

/// Skill icons live in the shared package; the table names them within it.
constexpr const char* IconPackage = "ui://Public/";

}  // namespace

UISkillButton::UISkillButton(UIBattleController& parent, engine::Container& view)
    : _view(view), _parent(&parent) {}

void UISkillButton::Init(int index) {
    SkillIndex = index;
    GetComponent();
    if (engine::Controller* lock = Con_ButtonLock.Get()) lock->SetSelectedIndex(Locked);
}

// Keeps each widget as a handle that stays empty when the name is not found. The painting code
// tests each handle before use, so a view lacking the cooldown label still shows the rest.
void UISkillButton::GetComponent() {
    engine::Container& view = *_view;
    auto child = [&view]<typename T>(const char* name, T*) {
        engine::Widget* found = view.FindDeep(name);
        return engine::Handle<T>(found != nullptr ? found->As<T>() : nullptr);
    };
    Loader_SkillIcon = child("Loader_SkillIcon", static_cast<engine::Loader*>(nullptr));
    Image_CoolDown = child("Image_CoolDown", static_cast<engine::Picture*>(nullptr));
    Con_ButtonLock = engine::Handle<engine::Controller>(view.GetController("Lock"));
    Loader_Cooling = child("Loader_Cooling", static_cast<engine::Loader*>(nullptr));
    StateController = engine::Handle<engine::Controller>(view.GetController("State"));
    Text_Cooling = child("Text_Cooling", static_cast<engine::Label*>(nullptr));
    Tran_Reload = engine::Handle<engine::Transition>(view.GetTransition("Reload"));
}

// The handlers capture this object by plain pointer, so RemoveEvent must run before the button is
// destroyed if its view lives on.
void UISkillButton::RegisterEvent() {
    engine::Container& view = *_view;
    view.OnTouchBegin.Add([this](engine::UiEvent& e) { OnTouchBegin(e); });
    view.OnTouchMove.Add([this](engine::UiEvent& e) { OnTouchMove(e); });
    view.OnTouchEnd.Add([this](engine::UiEvent& e) { OnTouchEnd(e); });
}

void UISkillButton::RemoveEvent() {
    engine::Container* view = _view.Get();
    if (view == nullptr) return;
    view->OnTouchBegin.Clear();
    view->OnTouchMove.Clear();
    view->OnTouchEnd.Clear();
}

void UISkillButton::RefreshSkillData() {
    std::shared_ptr<HeroAi> hero = HeroServices::Instance().GetMyHero();
    // Slots count from 0: with two skills equipped, index 2 fails the test and the button locks.
    if (!hero || SkillIndex >= static_cast<int>(hero->EquipedSkills.size())) {
        // An empty slot forgets the skill of an earlier battle, so that the lock shows no old cooldown
        // and a press finds nothing to aim.
        _skillData.reset();
        _hero.reset();
        if (engine::Controller* lock = Con_ButtonLock.Get()) lock->SetSelectedIndex(Locked);
        return;
    }
    _skillData = hero->EquipedSkills[static_cast<size_t>(SkillIndex)];
    _hero = hero;
    if (!_skillData) return;
    if (const HeroSkillConfig* config = _skillData->HeroSkillConfig())
        if (engine::Loader* icon = Loader_SkillIcon.Get()) icon->SetUrl(IconPackage + config->Icon);
    if (engine::Picture* shade = Image_CoolDown.Get()) shade->SetFillAmount(0);
    if (engine::Controller* lock = Con_ButtonLock.Get()) lock->SetSelectedIndex(Unlocked);
    _view->SetTouchable(true);
}

// A missing hero or animator does not refuse the cast by itself; it only skips the test for a
// skill already playing. The battle must be fighting in each case.
bool UISkillButton::CanUseSkill() const {
    if (!_skillData || !_skillData->CanUseSKill()) return false;
    std::shared_ptr<HeroAi> hero = _hero.lock();
    std::shared_ptr<HeroAnimatorBase> animator = hero ? hero->Animator() : nullptr;
    if (animator && animator->IsInSkill()) return false;
    return BattleServices::Instance().IsInFight;
}

void UISkillButton::OnTouchBegin(engine::UiEvent& context) {
    if (!_skillData) {
        LogHelper::Log("没有拥有技能");
        return;
    }
    // The answer is kept for the whole touch. If it were asked again at the release, a fight that
    // ended meanwhile would keep the end from the stick, which would stay held.
    _canUseSkill = CanUseSkill();
    if (!_canUseSkill) return;
    if (std::shared_ptr<HeroAi> hero = _hero.lock()) hero->CheckFindTarget();
    _touchId = UIHandShankBase::PrimaryTouch;
    InputServices& input = InputServices::Instance();
    input.TouchSkillBegin(SkillIndex);
    // The hero made this slot's skill the aimed one; without a hero listening, the slot's own stands in.
    std::shared_ptr<HeroSkill> current = HeroSkillServices::Instance().CurrentSKill;
    if (!current) current = _skillData;
    const HeroSkillConfig* config = current->HeroSkillConfig();
    if (config == nullptr || config->IsLockTarget == 0) {
        if (UISkillHandShank* stick = _parent->SkillHandShank()) stick->onTouchBegin(context);
        SetState(Held);
        return;
    }
    // A lock-on skill flies at the target at once: the straight aim turns to the target and writes the aim.
    IndicatorServices::Instance().SetMyHeroIndicatorPos();
    // The cast is reported before the aim is zeroed, so the aim just written still stands during
    // the call. The stick keeps the same order at its release.
    input.TouchSkillEnd(true);
    input.SetSkillInput(engine::Vec3(0), 0);
}

void UISkillButton::OnTouchMove(engine::UiEvent& context) {
    if (!_canUseSkill) return;
    // After a lock-on cast the stick never began, so it lets these moves pass.
    if (UISkillHandShank* stick = _parent->SkillHandShank()) stick->onTouchMove(context);
}

// After a lock-on cast the stick ignores this end, yet the button still returns to Idle. With
// _touchId back at -1, a second end without a new press stops at the first test.
void UISkillButton::OnTouchEnd(engine::UiEvent& context) {
    if (!_canUseSkill || _touchId != UIHandShankBase::PrimaryTouch) return;
    if (UISkillHandShank* stick = _parent->SkillHandShank()) stick->onTouchEnd(context);
    _touchId = -1;
    SetState(Idle);
}

void UISkillButton::Update() {
    if (!_skillData) return;
    const HeroSkill& skill = *_skillData;
    std::shared_ptr<HeroAi> hero = _hero.lock();
    // A hero that is gone counts as having no mana, so a skill with a cost shows an empty ring and
    // a grey icon. Otherwise a cost of 40 gives 0.25 with 10 mana and is capped at 1 with 60.
    const float mp = hero ? hero->MP.CurrentVal : 0;
    // A skill that costs nothing is always affordable (and must not divide by zero).
    const float share = skill.MpUse >= mp && skill.MpUse > 0 ? mp / skill.MpUse : 1;
    if (engine::Loader* ring = Loader_Cooling.Get()) ring->SetFillAmount(share);
    if (engine::Loader* icon = Loader_SkillIcon.Get()) icon->SetGrayed(share < 1);
    engine::Picture* shade = Image_CoolDown.Get();
    engine::Label* text = Text_Cooling.Get();
    if (!skill.IsCDing || skill.CurrentCDTime <= 0) {
        if (shade != nullptr) shade->SetFillAmount(0);
        SetTextVisible(false);
        if (text != nullptr) text->SetText("");
        return;
    }
    // 3 seconds left of 12 fill a quarter of the shade. Without a maximum the shade is full, which
    // avoids dividing by zero.
    if (shade != nullptr)
        shade->SetFillAmount(skill.MaxCDTime > 0 ? skill.CurrentCDTime / skill.MaxCDTime : 1);
    SetTextVisible(true);
    if (text == nullptr) return;
    // Three bands: 3.4 seconds go through F0, 0.6 through F1, and 0.05 clears the label and plays
    // the reload transition. Exactly 1 belongs to the middle band, exactly ReloadTime to the last.
    if (skill.CurrentCDTime > 1) {
        text->SetText(StringHelper::F0(skill.CurrentCDTime));
    } else if (skill.CurrentCDTime > ReloadTime) {
        text->SetText(StringHelper::F1(skill.CurrentCDTime));
    } else {
        text->SetText("");
        if (engine::Transition* reload = Tran_Reload.Get()) reload->Play();
    }
}

void UISkillButton::SetTextVisible(bool visible) {
    engine::Label* text = Text_Cooling.Get();
    if (text != nullptr && text->Visible() != visible) text->SetVisible(visible);
}

void UISkillButton::SetState(int page) {
    if (engine::Controller* state = StateController.Get()) state->SetSelectedIndex(page);
}

}  // namespace game
