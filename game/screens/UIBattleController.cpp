/*
 * Drives the battle window through the steps it overrides from `BaseUi`. `GetAllComponent` finds
 * the widgets and builds the move stick, `OpenPanel` and `OnShown` reset what an earlier battle
 * may have changed, and `AddEvent` and `DelEvent` bind and unbind touches, clicks and bus events.
 * Touches on the click area go straight to the stick, while the low-health warning, touch
 * switching and skill changes arrive over the event bus. `OnUpdate` then refreshes the skill
 * buttons, the installed indicator step and the boss bar, in that order.
 */
#include "game/screens/UIBattleController.h"

#include <fmt/format.h>

#include "engine/core/Screen.h"
#include "engine/render/Material.h"
#include "engine/ui/Transition.h"
#include "game/actors/hero/HeroServices.h"
#include "game/combat/indicators/IndicatorServices.h"
#include "game/combat/input/UIMoveHandShank.h"
#include "game/combat/input/UISkillButton.h"
#include "game/combat/input/UISkillHandShank.h"
#include "game/frame/EventServices.h"
#include "game/frame/LogHelper.h"
#include "game/frame/media/AudioServices.h"
#include "game/ui/UIServices.h"

namespace game {
namespace {

/// The developer button's title: the control mode in force, by its member name.
std::string ControlStateTitle(HeroControlState state) {
    return fmt::format("当前控制状态{}", state == HeroControlState::Auto ? "Auto" : "Input");
}

/// The battle music of the sound service's loop switch.
constexpr int BattleMusic = 1;
/// What the hidden developer button plays, to hear the sound service end a sound.
constexpr int DeveloperSound = 200;

}  // namespace

// Defined here, not in the header, because the header only forward-declares the stick and button
// classes, and `unique_ptr` members need the complete types to be destroyed.
UIBattleController::UIBattleController() = default;

UIBattleController::~UIBattleController() {
    // The pointer is static and shared by all instances, so it is cleared only while it still
    // names this window's stick. The test works because members are destroyed after this body has
    // run.
    if (_cureentController == _moveStick.get()) _cureentController = nullptr;
}

void UIBattleController::GetAllComponent() {
    BaseUi::GetAllComponent();
    Graph_ClickArea = Bind<engine::Graph>("Graph_ClickArea");
    Com_HandShank = Bind<engine::Container>("Com_HandShank");
    Btn_Pause = Bind<engine::Widget>("Btn_Pause");
    Btn_ChangeState = Bind<engine::Widget>("Btn_ChangeState");
    Btn_Hero = Bind<engine::Widget>("Btn_Hero");
    Btn_Monster = Bind<engine::Widget>("Btn_Monster");
    Image_HpWarn = Bind<engine::Widget>("Image_HpWarn");
    Pro_Battle = Bind<engine::Widget>("Pro_Battle");
    engine::Container* pane = Pane();
    HpWarn = pane != nullptr ? pane->GetTransition("HpWarn") : nullptr;
    BindLevelComponents();
    // Without the pane or the handle widget no stick is made; `AddEvent` then leaves the click
    // area unbound and `CurrentController` is not changed.
    if (pane != nullptr && Com_HandShank) {
        _moveStick = std::make_unique<UIMoveHandShank>(*pane, *Com_HandShank);
        _cureentController = _moveStick.get();
    }
    BindSkillControls();
    // The developer buttons keep their handlers for the run, and stay hidden in the game.
    if (auto* button = Btn_Hero.Get())
        button->OnClick.Add([](engine::UiEvent&) {
            AudioServices::Instance().PlaySound(DeveloperSound, AudioServices::DefaultPos,
                                                [] { LogHelper::Log("播放完毕"); });
        });
    // These handlers are added at binding and `DelEvent` does not touch them. Adding them in
    // `AddEvent` would stack one more on the button with each opening. `Btn_ChangeState` works the
    // other way: bound in `AddEvent`, cleared in `DelEvent`.
    if (auto* button = Btn_Monster.Get())
        button->OnClick.Add([](engine::UiEvent&) {
            UIServices::Instance().OpenWindow(UiEnum::Panel_MonsterCreate, UiLayer::Middle,
                                              UiPackageEnum::Battle, true, WindowAnimationType::None);
        });
    SetBtnsState(false);
}

void UIBattleController::SetBtnsState(bool isShow) {
    for (auto* button : {Btn_Hero.Get(), Btn_Monster.Get(), Btn_ChangeState.Get()})
        if (button != nullptr) button->SetVisible(isShow);
}

void UIBattleController::OpenPanel() {
    BaseUi::OpenPanel();
    if (auto* warn = Image_HpWarn.Get()) warn->SetAlpha(0);
    // Parks the boss bar beyond the left edge: a screen width of 1080 gives an X of about -1296.
    if (auto* bar = Pro_Battle.Get())
        bar->SetX(-static_cast<float>(engine::Screen::Width()) * BossBarParking);
    RefreshSkillButtons();
    engine::GlobalShaderValues::Instance().SetFloat("_ShadowPlaneY", ShadowPlaneY);
}

void UIBattleController::OnShown() {
    BaseUi::OnShown();
    AudioServices::Instance().ChangeLoopBGM(BattleMusic);
    // The hero's reach circle and aim, which the skill buttons show while a skill is held.
    IndicatorServices::Instance().InitMyHeroIndicator();
    // `HandShankSwitch(false)` may have left the pane untouchable in an earlier battle, and the
    // same window is opened again, so touch has to be switched back on here.
    if (engine::Container* pane = Pane()) pane->SetTouchable(true);
    // While the window is closed its bus listeners are gone, so a layout change announced then is
    // missed; applying the layout at each showing makes up for it.
    InitSkillSort();
}

void UIBattleController::AddEvent() {
    BaseUi::AddEvent();
    if (auto* area = Graph_ClickArea.Get(); area != nullptr && _moveStick) {
        // The lambdas capture the bare stick pointer, which holds because the stick lives as long
        // as the window and `DelEvent` removes them.
        UIHandShankBase* stick = _moveStick.get();
        _touchListeners = {area->OnTouchBegin.Add([stick](engine::UiEvent& e) { stick->onTouchBegin(e); }),
                           area->OnTouchMove.Add([stick](engine::UiEvent& e) { stick->onTouchMove(e); }),
                           area->OnTouchEnd.Add([stick](engine::UiEvent& e) { stick->onTouchEnd(e); })};
    }
    if (Btn_Pause) ListenClick(Btn_Pause, [this] { OnClickBtn_Pause(); });
    ListenSkillButtons(true);
    if (Btn_ChangeState) {
        Btn_ChangeState->OnClick.Add([this](engine::UiEvent& e) {
            e.StopPropagation();
            OnClickChangeState();
        });
    }
    ListenBus(true);
    ListenLevelBus(true);
}

// Empties the whole listener lists of the click area and `Btn_ChangeState` instead of removing
// single ids, so a listener that other code adds there is dropped on closing too.
void UIBattleController::DelEvent() {
    BaseUi::DelEvent();
    if (auto* area = Graph_ClickArea.Get()) {
        area->OnClick.Clear();
        area->OnTouchBegin.Clear();
        area->OnTouchMove.Clear();
        area->OnTouchEnd.Clear();
    }
    _touchListeners.clear();
    if (auto* button = Btn_ChangeState.Get()) button->OnClick.Clear();
    ListenSkillButtons(false);
    ListenBus(false);
    ListenLevelBus(false);
}

// Adding and removing share one body so that both use the same callbacks. A new event needs a line
// in both branches, with the same argument type; left out of the second, it would stay registered
// after closing.
void UIBattleController::ListenBus(bool on) {
    engine::Handle<UIBattleController> self(this);
    const auto handShank = EventCallBack<bool>(self, &UIBattleController::HandShankSwitch);
    const auto skill = EventCallBack<int>(self, &UIBattleController::HeroSkillChangeEvent);
    const auto lowHp = EventCallBack<int>(self, &UIBattleController::ShowLowHpWarn);
    const auto sort = EventCallBack<>(self, &UIBattleController::InitSkillSort);
    // The guide's hiding joins with its part; the level line's listeners are ListenLevelBus.
    if (on) {
        EventServices::AddListener<>(CustomEventType::RefreshSkillBtnSort, sort);
        EventServices::AddListener<bool>(CustomEventType::HandShankSiwtch, handShank);
        EventServices::AddListener<int>(CustomEventType::HeroSkillChange, skill);
        EventServices::AddListener<int>(CustomEventType::ShowLowHpWarn, lowHp);
    } else {
        EventServices::RemoveListener<>(CustomEventType::RefreshSkillBtnSort, sort);
        EventServices::RemoveListener<bool>(CustomEventType::HandShankSiwtch, handShank);
        EventServices::RemoveListener<int>(CustomEventType::HeroSkillChange, skill);
        EventServices::RemoveListener<int>(CustomEventType::ShowLowHpWarn, lowHp);
    }
}

void UIBattleController::SetText() {
    BaseUi::SetText();
    if (auto* button = Btn_ChangeState.Get() ? Btn_ChangeState->As<engine::Button>() : nullptr)
        button->SetTitle(ControlStateTitle(HeroServices::Instance().GetHeroControlState()));
}

void UIBattleController::OnUpdate() {
    BaseUi::OnUpdate();
    UpdateSkillButtons();
    // Calling an empty `std::function` throws, so the step is tested each frame; it may be
    // installed at any time.
    if (Flow.UpdateIndicators) Flow.UpdateIndicators(*this);
    UpdateBossBar();
}

// Any state other than Auto switches to Auto. The title is set from `next` directly, without
// waiting for another `SetText`.
void UIBattleController::OnClickChangeState() {
    auto& heroes = HeroServices::Instance();
    const HeroControlState next = heroes.GetHeroControlState() == HeroControlState::Auto
                                      ? HeroControlState::Input
                                      : HeroControlState::Auto;
    heroes.SetHeroControlState(next);
    if (auto* button = Btn_ChangeState.Get() ? Btn_ChangeState->As<engine::Button>() : nullptr)
        button->SetTitle(ControlStateTitle(next));
}

// Acts on the whole pane, not just the stick.
void UIBattleController::HandShankSwitch(bool isOpen) {
    if (engine::Container* pane = Pane()) pane->SetTouchable(isOpen);
}

// State 1 starts the warning and any other value ends it. Repeated 1s do not restart a running
// pulse, so the event may be sent on every health change.
void UIBattleController::ShowLowHpWarn(int state) {
    if (HpWarn == nullptr) return;
    if (state == 1) {
        if (!HpWarn->Playing()) HpWarn->Play(-1, 0);
        return;
    }
    if (!HpWarn->Playing()) return;
    HpWarn->Stop();
    // Stopping can catch the pulse at any opacity, so the image is made transparent by hand.
    if (auto* warn = Image_HpWarn.Get()) warn->SetAlpha(0);
}

void UIBattleController::OnClickBtn_Pause() {
    UIServices::Instance().OpenWindow(UiEnum::Panel_Pause, UiLayer::Middle, UiPackageEnum::Battle, true,
                                      WindowAnimationType::Scale);
}

}  // namespace game
