/*
 * Shows and changes the sound switches, the skill-button layout and the display language.
 * GetAllComponent has to run before the other steps, since they work on the handles it fills; an
 * empty handle is skipped when its state or title is written. Opening copies the stored values
 * into the widgets, while a click on a switch or layout button changes the service or player data
 * and then updates the widget to match. Texts are looked up by id at the time they are set, so a
 * language change needs SetText to run again.
 */
#include "game/screens/UISettingController.h"

#include "engine/ui/Controller.h"
#include "game/battle/PlayerDataServices.h"
#include "game/config/LanguageHelper.h"
#include "game/frame/EventServices.h"
#include "game/frame/media/AudioServices.h"
#include "game/ui/UIServices.h"

#ifndef NORVANE_VERSION
// Used only if nothing has defined the macro before this point; the version text then ends in 0.0.
#define NORVANE_VERSION "0.0"
#endif

namespace game {

std::string UISettingController::VersionName() {
    return NORVANE_VERSION;
}

void UISettingController::GetAllComponent() {
    BaseUi::GetAllComponent();
    Btn_Left = Bind<engine::Button>("Btn_Left");
    Btn_Down = Bind<engine::Button>("Btn_Down");
    Btn_Right = Bind<engine::Button>("Btn_Right");
    Btn_Music = Bind<engine::Button>("Btn_Music");
    Btn_Audio = Bind<engine::Button>("Btn_Audio");
    // The switches show their state as selected, which only a check button keeps.
    for (const auto& button : {Btn_Music, Btn_Audio})
        if (button) button->SetMode(engine::Button::Mode::Check);
    Btn_Language = Bind<engine::Button>("Btn_Language");
    Btn_Evaluate = Bind<engine::Button>("Btn_Evaluate");
    Text_Version = Bind<engine::Label>("Text_Version");
    _shadow = Bind<engine::Widget>("shadow");
    // Without a pane skillPos stays empty, and the layout is still stored but no page is switched.
    if (auto* pane = Pane()) skillPos = engine::Handle<engine::Controller>(pane->GetController("skillPos"));
}

void UISettingController::OpenPanel() {
    BaseUi::OpenPanel();
    auto& audio = AudioServices::Instance();
    // Selected means muted, so the mute flags go in without being inverted.
    ShowSwitch(Btn_Audio, audio.IsMute);
    ShowSwitch(Btn_Music, audio.IsBGMMute);
    if (skillPos) skillPos->SetSelectedIndex(PlayerDataServices::Instance().CurrentSkillSort.Value());
}

void UISettingController::SetText() {
    BaseUi::SetText();
    if (Text_Version) Text_Version->SetText(LanguageHelper::GetLanguage(VersionText) + VersionName());
    SetTitle(Btn_Language, LanguageTitle);
    SetTitle(Btn_Left, LeftTitle);
    SetTitle(Btn_Down, DownTitle);
    SetTitle(Btn_Right, RightTitle);
    SetTitle(Btn_Music, MusicTitle);
    SetTitle(Btn_Audio, AudioTitle);
    // Passes each switch its own selected state again, only to rewrite its "state" label in the
    // current language. The check before Selected() guards against a missing button.
    ShowSwitch(Btn_Music, Btn_Music && Btn_Music->Selected());
    ShowSwitch(Btn_Audio, Btn_Audio && Btn_Audio->Selected());
}

void UISettingController::AddEvent() {
    BaseUi::AddEvent();
    ListenClick(engine::Handle<engine::Widget>(Btn_Left.Get()), [this] { OnClickBtn_Left(); });
    ListenClick(engine::Handle<engine::Widget>(Btn_Down.Get()), [this] { OnClickBtn_Down(); });
    ListenClick(engine::Handle<engine::Widget>(Btn_Right.Get()), [this] { OnClickBtn_Right(); });
    ListenClick(engine::Handle<engine::Widget>(Btn_Music.Get()), [this] { OnClickBtn_Music(); });
    ListenClick(engine::Handle<engine::Widget>(Btn_Audio.Get()), [this] { OnClickBtn_Audio(); });
    ListenClick(engine::Handle<engine::Widget>(Btn_Language.Get()), [this] { OnClickBtn_Language(); });
    ListenClick(engine::Handle<engine::Widget>(Btn_Evaluate.Get()), [this] { OnClickBtn_Evaluate(); });
    ListenClick(_shadow, [this] { ClosePanel(); });
}

void UISettingController::DelEvent() {
    BaseUi::DelEvent();  // removes every click added through ListenClick
}

// The value serves as both stored layout and page index: Btn_Left passes 1, so 1 is stored and
// page 1 is shown.
void UISettingController::ChooseSkillSort(int sort) {
    PlayerDataServices::Instance().CurrentSkillSort.SetValue(sort);
    // The layout buttons sit on the pages of "skillPos"; the page follows the choice.
    if (skillPos) skillPos->SetSelectedIndex(sort);
    // Sent after the value is stored, so a listener that reads CurrentSkillSort finds the new
    // layout.
    EventServices::Broadcast(CustomEventType::RefreshSkillBtnSort);
}

void UISettingController::OnClickBtn_Music() {
    auto& audio = AudioServices::Instance();
    audio.SetBGMMute(!audio.IsBGMMute);
    // Reads the flag again after the call, so the switch shows what the service now holds.
    ShowSwitch(Btn_Music, audio.IsBGMMute);
}

void UISettingController::OnClickBtn_Audio() {
    auto& audio = AudioServices::Instance();
    audio.SetMute(!audio.IsMute);
    ShowSwitch(Btn_Audio, audio.IsMute);
}

void UISettingController::OnClickBtn_Language() {
    // Must come before the text updates, which would otherwise look up the old language.
    LanguageHelper::SetSystemLanguage(LanguageHelper::GetNextLanguage());
    UIServices::Instance().SetAllText();
    SetText();
}

void UISettingController::ShowSwitch(const engine::Handle<engine::Button>& button, bool selected) {
    if (!button) return;
    button->SetSelected(selected);
    // A muted switch reads text 1000105 + 1 = 1000106, an unmuted one 1000105. If "state" is
    // missing or is no label, only the selected state changes.
    if (auto* state = button->FindDeep("state"); state && state->As<engine::Label>())
        state->As<engine::Label>()->SetText(LanguageHelper::GetLanguage(SwitchOnText + (selected ? 1 : 0)));
}

void UISettingController::SetTitle(const engine::Handle<engine::Button>& button, int textId) {
    if (button) button->SetTitle(LanguageHelper::GetLanguage(textId));
}

}  // namespace game
