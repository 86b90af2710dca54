/*
 * Keeps the information bar in step with the player data and switches the home windows from its
 * tab row. SetText writes every value at once; after that, store events run one handler per value,
 * and a step on each update moves recovered energy in. Gold and diamond changes run as tweened
 * counts, each guarded by a generation number so that the newest count of a balance wins. A tab
 * click closes the other home windows, opens its own and then moves the tab controller;
 * TabHasFocus later compares that controller with the windows really open. AddEvent and DelEvent
 * work from the same event table and must stay paired.
 */
#include "game/screens/UIInfoMainController.h"

#include <cmath>

#include "engine/core/Tween.h"
#include "engine/ui/Controller.h"
#include "game/actors/AttributeServices.h"
#include "game/battle/EnergyCountServices.h"
#include "game/battle/PlayerDataServices.h"
#include "game/config/LanguageHelper.h"
#include "game/frame/EventServices.h"
#include "game/frame/StringHelper.h"
#include "game/frame/media/AudioServices.h"
#include "game/platform/TimeHelper.h"
#include "game/screens/AmountText.h"
#include "game/ui/UIServices.h"

namespace game {

namespace {

PlayerDataServices& Store() {
    return PlayerDataServices::Instance();
}

// Without player data the power counts as 0, so the label still gets a number.
double FightingPower() {
    auto& stats = AttributeServices::Instance();
    auto data = stats.GetPlayerData();
    return data ? stats.GetFightingCapacity(*data) : 0.0;
}

// The store events the bar follows, with the handler each one runs.
struct BarEvent {
    // Handler is a pointer to a public member function without arguments; AddEvent and DelEvent
    // each bind it to the window anew.
    CustomEventType Type;
    void (UIInfoMainController::*Handler)();
};
// Both registration and removal loop over this table, so a new row is enough to follow another
// event and cannot leave a listener behind.
constexpr BarEvent BarEvents[] = {
    {CustomEventType::UpgradeDiamond, &UIInfoMainController::UpgradeDiamond},
    {CustomEventType::UpGradeGold, &UIInfoMainController::UpGradeGold},
    {CustomEventType::UpGradeEnergy, &UIInfoMainController::UpGradeEnergy},
    {CustomEventType::UpGradePlayerLevel, &UIInfoMainController::UpGradePlayerLevel},
    {CustomEventType::UpGradeFight, &UIInfoMainController::UpGradeFight},
    {CustomEventType::UpGradePlayerName, &UIInfoMainController::ChangeName},
};

}  // namespace

// These are the windows CloseOtherPanel closes. A window opened by a tab has to be listed here, or
// it would stay open when the player moves to another tab.
UIInfoMainController::UIInfoMainController()
    : _mainUiEnums{UiEnum::Panel_Main, UiEnum::Panel_Hero, UiEnum::Panel_Element, UiEnum::Panel_Idle} {}

void UIInfoMainController::OnInit() {
    BaseUi::OnInit();
    // The bar covers the whole screen above the home windows: only its own children take touches, the
    // rest reach the window below.
    SetOpaque(false);
    if (auto* pane = Pane()) pane->SetOpaque(false);
    // The controller is already bound, because the base OnInit runs GetAllComponent. Starting on
    // HomeTab makes a click on tab 2 do nothing while the main window is open.
    if (c1_Com) c1_Com->SetSelectedIndex(HomeTab);
}

void UIInfoMainController::GetAllComponent() {
    BaseUi::GetAllComponent();
    Text_PalyerLevel = Bind<engine::Label>("Text_PalyerLevel");
    Text_Fight = Bind<engine::Label>("Text_Fight");
    Text_PlayerName = Bind<engine::Label>("Text_PlayerName");
    Btn_NameVIP = Bind<engine::Button>("Btn_NameVIP");
    Btn_Energy = Bind<engine::Button>("Btn_Energy");
    // The count-down label sits inside the energy button, so it is searched for from there. If it
    // is not found the handle stays empty and SetRecoverText does nothing.
    if (Btn_Energy) {
        if (auto* field = Btn_Energy->FindDeep("Text_RecoverTime"))
            Text_RecoverTime = engine::Handle<engine::Label>(field->As<engine::Label>());
    }
    Btn_Coin = Bind<engine::Button>("Btn_Coin");
    Btn_Diamond = Bind<engine::Button>("Btn_Diamond");
    Com_Bottom = Bind<engine::Widget>("Com_Bottom");
    if (auto* bottom = Com_Bottom ? Com_Bottom->As<engine::Container>() : nullptr) {
        for (int i = 0; i < TabCount; ++i) {
            auto* tab = bottom->FindDeep("Btn_" + std::to_string(i));
            // BottomTab returns a reference to the member handle, so this assignment fills
            // Btn_0_Bottom to Btn_4_Bottom in turn. A tab that is not found stays empty and is
            // skipped when listeners are added.
            BottomTab(i) = engine::Handle<engine::Button>(tab ? tab->As<engine::Button>() : nullptr);
        }
        // The page controller belongs to the bottom container, not to the window's pane.
        c1_Com = engine::Handle<engine::Controller>(bottom->GetController("c1"));
    }
    _powerIcon = Bind<engine::Widget>("PowerIcon");
    _powerDecoration = Bind<engine::Widget>("n53");
    Graph_ScreenEffectBase = Bind<engine::Graph>("Graph_ScreenEffectBase");
    if (Graph_ScreenEffectBase) {
        // Only a marker: the chapter map below must take the touches over it.
        Graph_ScreenEffectBase->SetTouchable(false);
        // The home screen places its difficulty effect here when it first opens.
        Store().ScreenEffectSize = Graph_ScreenEffectBase->Size();
        Store().ScreenEffectPos = Graph_ScreenEffectBase->Position();
    }
}

void UIInfoMainController::OpenPanel() {
    BaseUi::OpenPanel();
}

void UIInfoMainController::AddEvent() {
    BaseUi::AddEvent();
    // The four currency and name buttons only click (ListenClick plays the click sound).
    ListenClick(engine::Handle<engine::Widget>(Btn_NameVIP.Get()), [this] { OnClickBtn_NameVIP(); });
    ListenClick(engine::Handle<engine::Widget>(Btn_Energy.Get()), [this] { OnClickBtn_Energy(); });
    ListenClick(engine::Handle<engine::Widget>(Btn_Coin.Get()), [this] { OnClickBtn_Coin(); });
    ListenClick(engine::Handle<engine::Widget>(Btn_Diamond.Get()), [this] { OnClickBtn_Diamond(); });
    // Tabs have a sound of their own, so they are bound directly.
    const engine::Handle<UIInfoMainController> self(this);
    // The position is captured by value because the loop variable is gone when a click arrives,
    // and the window is captured as a handle that tests false once it is destroyed.
    for (int i = 0; i < TabCount; ++i) {
        if (!BottomTab(i)) continue;
        const int id = BottomTab(i)->OnClick.Add([self, i](engine::UiEvent&) {
            if (!self) return;
            switch (i) {
                case 0:
                    self->OnClickBtn_0();
                    break;
                case 1:
                    self->OnClickBtn_1();
                    break;
                case 2:
                    self->OnClickBtn_2();
                    break;
                case 3:
                    self->OnClickBtn_3();
                    break;
                default:
                    self->OnClickBtn_4();
                    break;
            }
        });
        // The listener id is kept with its widget, since DelEvent needs both to remove exactly
        // this listener.
        _tabClicks.emplace_back(engine::Handle<engine::Widget>(BottomTab(i).Get()), id);
    }
    for (const auto& event : BarEvents)
        EventServices::AddListener(event.Type, EventCallBack<>(*this, event.Handler));
}

void UIInfoMainController::DelEvent() {
    BaseUi::DelEvent();
    for (auto& [widget, id] : _tabClicks)
        if (widget) widget->OnClick.Remove(id);
    // Emptied so that the next closing does not try to remove the ids of an earlier opening.
    _tabClicks.clear();
    for (const auto& event : BarEvents)
        EventServices::RemoveListener(event.Type, EventCallBack<>(*this, event.Handler));
}

void UIInfoMainController::SetText() {
    BaseUi::SetText();
    // An opening or a language change shows the balances as they are now, ending any count.
    ++_goldCount;
    // A count started as generation 4 finds 5 here at its next step and leaves the title alone, so
    // it cannot overwrite the balances written below.
    ++_diamondCount;
    UpGradePlayerLevel();
    ChangeName();
    UpGradeFight();
    UpGradeEnergy();
    // Written directly rather than through UpGradeGold, which would start a new count.
    SetTitle(Btn_Coin, AmountText::Of(Store().Gold.Value()));
    SetTitle(Btn_Diamond, AmountText::Of(Store().Diamond.Value()));
    for (int i = 0; i < TabCount; ++i)
        SetTitle(BottomTab(i), LanguageHelper::GetLanguage(TabTitles[i]));
}

// Each balance passes its own counter, so a diamond change does not cancel a gold count still
// running.
void UIInfoMainController::UpgradeDiamond() {
    CountTitle(Btn_Diamond, Store().Diamond.Value(), _diamondCount);
}

void UIInfoMainController::UpGradeGold() {
    CountTitle(Btn_Coin, Store().Gold.Value(), _goldCount);
}

void UIInfoMainController::UpGradeEnergy() {
    SetTitle(Btn_Energy,
             std::to_string(Store().Energy.Value()) + "/" + std::to_string(PlayerDataServices::maxEnergy));
}

void UIInfoMainController::UpGradePlayerLevel() {
    SetLabel(Text_PalyerLevel, std::to_string(Store().PlayerLevel.Value()));
}

void UIInfoMainController::UpGradeFight() {
    SetLabel(Text_Fight, AmountText::Of(FightingPower()));
}

void UIInfoMainController::ChangeName() {
    SetLabel(Text_PlayerName, Store().PlayerName.Value());
}

void UIInfoMainController::HideBottom(bool state, bool hideFight) {
    if (Com_Bottom) Com_Bottom->SetVisible(state);
    // The icon, the number and the decoration are separate children that must change together.
    // They are wrapped in handles of the common Widget type so that one list can hold them.
    for (const auto& widget :
         {engine::Handle<engine::Widget>(_powerIcon.Get()), engine::Handle<engine::Widget>(Text_Fight.Get()),
          engine::Handle<engine::Widget>(_powerDecoration.Get())})
        if (widget) widget->SetVisible(hideFight);
}

// An argument that is not in the list closes all the listed windows.
void UIInfoMainController::CloseOtherPanel(game::UiEnum uiEnum) {
    for (auto window : _mainUiEnums)
        if (window != uiEnum) UIServices::Instance().CloseWindow(window);
}

// Without a bound controller the result is -1, which matches no tab, so TabHasFocus is then false
// for tabs 0 to 4.
int UIInfoMainController::CurrentTab() const {
    return c1_Com ? c1_Com->SelectedIndex() : -1;
}

// The page alone is not enough for tabs 1 to 3. If the hero window was closed while the page
// stayed at 1, a click on tab 1 must open it again. Tabs 0 and 4 open no window, so for them the
// page decides.
bool UIInfoMainController::TabHasFocus(int tab) const {
    if (CurrentTab() != tab) return false;
    switch (tab) {
        case 1:
            return UIServices::Instance().IsWindowOpen(UiEnum::Panel_Hero);
        case 2:
            return UIServices::Instance().IsWindowOpen(UiEnum::Panel_Main);
        case 3:
            return UIServices::Instance().IsWindowOpen(UiEnum::Panel_Element);
        default:
            return true;
    }
}

void UIInfoMainController::OnClickWindowTab(int tab, game::UiEnum target) {
    if (TabHasFocus(tab)) return;
    AudioServices::Instance().Play2DSound(TabSound);
    auto& ui = UIServices::Instance();
    // A screen that this build does not have yet is reported, and the screen the player is on stays.
    if (ui.GetBaseUi(target, UiPackageEnum::Main) == nullptr) {
        ui.ShowToast(LanguageHelper::GetLanguage(NotAvailableText));
        return;
    }
    // Runs only after the target is known to exist, and spares the target itself, so a failed
    // switch never leaves the player without a screen.
    CloseOtherPanel(target);
    ui.OpenWindow(target, UiLayer::Low, UiPackageEnum::Main, false, WindowAnimationType::None);
    // The tab row shows the tab whose screen is up (the package gives its buttons no page of their own).
    if (c1_Com) c1_Com->SetSelectedIndex(tab);
    // The tab row stays visible on every home window, but the power display shows only with the
    // main one: tab 1 passes (true, false), tab 2 (true, true).
    HideBottom(true, target == UiEnum::Panel_Main);
}

// Neither the controller nor the open windows are touched, so the current tab keeps its focus and
// another click shows the toast again.
void UIInfoMainController::OnClickUnavailableTab(int tab) {
    UIServices::Instance().ShowToast(LanguageHelper::GetLanguage(NotAvailableText));
    if (!TabHasFocus(tab)) AudioServices::Instance().Play2DSound(TabSound);
}

void UIInfoMainController::OnUpdate() {
    BaseUi::OnUpdate();
    StepEnergy();
}

void UIInfoMainController::StepEnergy() {
    auto& store = Store();
    // At or above the cap nothing is recovered and the count-down is blank.
    if (store.Energy.Value() >= PlayerDataServices::maxEnergy) {
        SetRecoverText("");
        return;
    }
    // One due point a frame; a backlog catches up over the next frames. RecoverOne never passes the cap.
    if (store.RecoverEnergyFullTime.Value() != 0 && EnergyCountServices::Instance().RecoverOne())
        UpGradeEnergy();
    // The count-down needs the network time and stays blank until that is there. When the point
    // just added reaches the cap, the text is cleared on the next update.
    if (TimeHelper::IsGetWebTime())
        SetRecoverText(TimeHelper::SencondToMins(EnergyCountServices::Instance().GetNextRecoverTime()));
    else
        SetRecoverText("");
}

// Called on each update, so the label is written only when its text differs.
void UIInfoMainController::SetRecoverText(const std::string& text) {
    if (Text_RecoverTime && Text_RecoverTime->Text() != text) Text_RecoverTime->SetText(text);
}

void UIInfoMainController::CountTitle(const engine::Handle<engine::Button>& button, double amount,
                                      int& counter) {
    if (!button) return;
    // Raised before the early return below, so a title written at once also stops a count that is
    // still running.
    const int generation = ++counter;
    const int* live = &counter;  // a member of this window, which the self handle below guards
    // Counting starts from the text on screen, not from the previous balance. If a count from 100
    // to 200 is interrupted at 150 by a new balance of 300, the next one runs from 150 to 300
    // without a jump.
    const std::string shown = button->Title();
    const std::string target = AmountText::Of(amount);
    // Short forms cannot be counted through digit by digit: show the new balance at once.
    if (!AmountText::IsWhole(shown) || !AmountText::IsWhole(target)) {
        SetTitle(button, target);
        return;
    }
    // std::stoi throws on text that is not a number, so this must come after the IsWhole check.
    const float from = static_cast<float>(std::stoi(shown));
    const float to = static_cast<float>(std::trunc(amount));
    engine::Handle<engine::Button> held = button;
    const engine::Handle<UIInfoMainController> self(this);
    engine::Tweens::To(from, to, CountSeconds,
                       [held, self, live, generation](float value) {
                           // Truncating keeps fractions out of the title: a step at 149.9 shows
                           // 149.
                           if (held && self && *live == generation)
                               held->SetTitle(StringHelper::F0(std::trunc(value)));
                       })
        ->SetTarget(engine::Handle<engine::Object>(button.Get()))
        .OnComplete([held, self, live, generation, target] {
            // The last write uses the formatted target, so the title ends on the exact text even
            // where a float cannot hold the whole number exactly (above 16,777,216).
            if (held && self && *live == generation) held->SetTitle(target);
        });
}

void UIInfoMainController::SetTitle(const engine::Handle<engine::Button>& button, const std::string& text) {
    if (button) button->SetTitle(text);
}

void UIInfoMainController::SetLabel(const engine::Handle<engine::Label>& label, const std::string& text) {
    if (label) label->SetText(text);
}

// An index outside 0 to 4 throws from at(); a negative one becomes a huge size_t and throws too.
engine::Handle<engine::Button>& UIInfoMainController::BottomTab(int index) {
    const std::array<engine::Handle<engine::Button>*, TabCount> tabs{
        &Btn_0_Bottom, &Btn_1_Bottom, &Btn_2_Bottom, &Btn_3_Bottom, &Btn_4_Bottom};
    return *tabs.at(static_cast<size_t>(index));
}

}  // namespace game
