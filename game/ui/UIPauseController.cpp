/*
 * Runs the pause window: opening it pauses the battle and the effect sounds, and its buttons
 * change the skill layout, mute sound, continue or leave. The layout and the mute flags live in
 * the services, and the widgets are set from them. Closing the window brings back only the effect
 * sounds; the button handlers decide when the battle resumes, because it must stay paused while
 * the leave question is up.
 */
#include "game/ui/UIPauseController.h"

#include <string>

#include "engine/ui/Controller.h"
#include "game/battle/BattleServices.h"
#include "game/battle/PlayerDataServices.h"
#include "game/config/LanguageHelper.h"
#include "game/frame/CustomEventType.h"
#include "game/frame/EventServices.h"
#include "game/frame/media/AudioServices.h"
#include "game/ui/MorvHelper.h"
#include "game/ui/UIConfirmBackController.h"
#include "game/ui/WidgetFind.h"

namespace game {
namespace {

/// The title texts of the buttons.
constexpr int LeftTitle = 4000205;
constexpr int DownTitle = 4000206;
constexpr int RightTitle = 4000207;
constexpr int MusicTitle = 1000103;
constexpr int AudioTitle = 1000104;
constexpr int BackWorldTitle = 4000208;
constexpr int ContinueTitle = 4000209;

// A button missing from the layout is skipped.
void Title(const engine::Handle<engine::Button>& button, int text) {
    if (button) button->SetTitle(LanguageHelper::GetLanguage(text));
}

}  // namespace

void UIPauseController::GetAllComponent() {
    BaseUi::GetAllComponent();
    List_Goods = Bind<engine::ListView>("List_Goods");
    Btn_Left = Bind<engine::Button>("Btn_Left");
    Btn_Down = Bind<engine::Button>("Btn_Down");
    Btn_Right = Bind<engine::Button>("Btn_Right");
    Btn_Music = Bind<engine::Button>("Btn_Music");
    Btn_Audio = Bind<engine::Button>("Btn_Audio");
    Btn_BackWorld = Bind<engine::Button>("Btn_BackWorld");
    Btn_Continue = Bind<engine::Button>("Btn_Continue");
    engine::Container* pane = Pane();
    setPos = pane != nullptr ? pane->GetController("setPos") : nullptr;
    if (List_Goods) {
        // The renderer reads _goods by index whenever the list draws an item, so _goods must be
        // filled before the list is given its count.
        List_Goods->ItemRenderer = [this](int index, engine::Widget& item) {
            // An index outside the current goods leaves the item as it was.
            if (index < 0 || static_cast<size_t>(index) >= _goods.size()) return;
            const GameItem& goods = _goods[static_cast<size_t>(index)];
            // SetItemIcon gets `identify` as false, so the Id of collected equipment is taken as a
            // table row id, not as an owned item.
            if (auto* icon = FindChildAs<engine::Loader>(&item, "Loader_GoodsIcon"))
                MorvHelper::SetItemIcon(*icon, goods, false);
            if (auto* frame = FindChildAs<engine::Loader>(&item, "Loader_GoodsBg"))
                MorvHelper::SetItemBg(*frame, goods);
            // A Number of 3 is shown as "x3".
            if (auto* number = FindChildAs<engine::Label>(&item, "Text_GoodsNum"))
                number->SetText("x" + std::to_string(goods.Number));
        };
    }
}

void UIPauseController::AddEvent() {
    BaseUi::AddEvent();
    ListenClick(Btn_Left, [this] { OnClickBtn_Left(); });
    ListenClick(Btn_Down, [this] { OnClickBtn_Down(); });
    ListenClick(Btn_Right, [this] { OnClickBtn_Right(); });
    ListenClick(Btn_Music, [this] { OnClickBtn_Music(); });
    ListenClick(Btn_Audio, [this] { OnClickBtn_Audio(); });
    ListenClick(Btn_BackWorld, [this] { OnClickBtn_BackWorld(); });
    ListenClick(Btn_Continue, [this] { OnClickBtn_Continue(); });
}

void UIPauseController::DelEvent() {
    BaseUi::DelEvent();  // removes every click listener added above
}

void UIPauseController::SetText() {
    BaseUi::SetText();
    Title(Btn_Left, LeftTitle);
    Title(Btn_Down, DownTitle);
    Title(Btn_Right, RightTitle);
    Title(Btn_Music, MusicTitle);
    Title(Btn_Audio, AudioTitle);
    Title(Btn_BackWorld, BackWorldTitle);
    Title(Btn_Continue, ContinueTitle);
    // The state labels come from the language table as well, so they are written together with the
    // titles.
    const AudioServices& audio = AudioServices::Instance();
    ShowState(Btn_Music.Get(), audio.IsBGMMute);
    ShowState(Btn_Audio.Get(), audio.IsMute);
}

// Reads the layout, the mute flags and the goods afresh at each opening, since the window itself
// keeps no lasting copy of the settings.
void UIPauseController::OpenPanel() {
    BaseUi::OpenPanel();
    if (setPos != nullptr) setPos->SetSelectedIndex(PlayerDataServices::Instance().CurrentSkillSort.Value());
    AudioServices& audio = AudioServices::Instance();
    if (Btn_Audio) Btn_Audio->SetSelected(audio.IsMute);
    if (Btn_Music) Btn_Music->SetSelected(audio.IsBGMMute);
    ShowState(Btn_Music.Get(), audio.IsBGMMute);
    ShowState(Btn_Audio.Get(), audio.IsMute);
    InitRewardData();
    // Undone by ClosePanel, whichever button closes the window.
    audio.PauseEffectAudioSource(true);
    // ClosePanel doesn't undo this pause. Each way out of the window has to reach SysResume by
    // itself, or the battle stays stopped.
    BattleServices::Instance().SysPause();
}

void UIPauseController::ClosePanel() {
    BaseUi::ClosePanel();
    AudioServices::Instance().PauseEffectAudioSource(false);
}

// Without a CollectedGoods callback the list is empty. _goods is replaced before SetNumItems, as
// the renderer indexes into it.
void UIPauseController::InitRewardData() {
    _goods = Flow.CollectedGoods ? Flow.CollectedGoods() : std::vector<GameItem>();
    if (List_Goods) List_Goods->SetNumItems(static_cast<int>(_goods.size()));
}

// Writes the muted or playing text into the button's "state" child; a missing button or child is
// ignored.
void UIPauseController::ShowState(engine::Button* button, bool muted) {
    if (button == nullptr) return;
    if (auto* state = FindChildAs<engine::Label>(button, "state"))
        state->SetText(LanguageHelper::GetLanguage(muted ? MutedText : PlayingText));
}

void UIPauseController::ChooseLayout(int layout) {
    // Stored before the broadcast, so listeners that read CurrentSkillSort get the new layout.
    PlayerDataServices::Instance().CurrentSkillSort.SetValue(layout);
    if (setPos != nullptr) setPos->SetSelectedIndex(layout);
    EventServices::Broadcast(CustomEventType::RefreshSkillBtnSort);
}

void UIPauseController::OnClickBtn_Music() {
    AudioServices& audio = AudioServices::Instance();
    audio.SetBGMMute(!audio.IsBGMMute);
    // The flag is read back after SetBGMMute, so the button shows what the service holds. The
    // state text then follows the button's selection.
    if (Btn_Music) Btn_Music->SetSelected(audio.IsBGMMute);
    ShowState(Btn_Music.Get(), Btn_Music && Btn_Music->Selected());
}

// Works like OnClickBtn_Music, but through SetMute and IsMute.
void UIPauseController::OnClickBtn_Audio() {
    AudioServices& audio = AudioServices::Instance();
    audio.SetMute(!audio.IsMute);
    if (Btn_Audio) Btn_Audio->SetSelected(audio.IsMute);
    ShowState(Btn_Audio.Get(), Btn_Audio && Btn_Audio->Selected());
}

// Lifts the pause set in OpenPanel; ClosePanel then brings back the effect sounds.
void UIPauseController::OnClickBtn_Continue() {
    BattleServices::Instance().SysResume();
    ClosePanel();
}

// The window closes before the question opens, while the battle stays paused. Declining resumes
// the battle directly and doesn't bring this window back.
void UIPauseController::OnClickBtn_BackWorld() {
    ClosePanel();
    UIConfirmBackController::ShowTipWIndow(
        LanguageHelper::GetLanguage(LeaveText), [] { LeaveForHome(); },
        [] { BattleServices::Instance().SysResume(); });
}

// Called from a lambda that captures nothing, so it is static and doesn't depend on the pause
// window still being open.
void UIPauseController::LeaveForHome() {
    // Resuming outright would let the battle run for the whole switch; the game pause holds it still
    // while the time scale goes back to 1, so that the switch's timed steps run. The tear-down on the
    // way home clears it.
    BattleServices& battle = BattleServices::Instance();
    // The game pause is set before the system pause is lifted, so there is no moment between the
    // two calls when neither holds the battle.
    battle.GamePause();
    battle.SysResume();
    if (Flow.BattleIntoIdle) Flow.BattleIntoIdle();
    // Runs after BattleIntoIdle has returned, and also when that callback isn't set.
    PlayerDataServices::Instance().ReSetLevelSaveData();
}

}  // namespace game
