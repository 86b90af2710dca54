#include "game/ui/UIResurgenceController.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/ui/Controller.h"
#include "engine/ui/Transition.h"
#include "game/actors/hero/HeroServices.h"
#include "game/battle/LevelServices.h"
#include "game/battle/PlayerDataServices.h"
#include "game/config/LanguageHelper.h"
#include "game/frame/LogHelper.h"
#include "game/ui/UIServices.h"

namespace game {

std::vector<std::string> UIResurgenceController::BoundChildren() {
    return {"Image_CountDown", "Text_Click", "Btn_Resurgence", "Btn_GiveUp", "Shake", "Btn_Resurgence/state"};
}

void UIResurgenceController::GetAllComponent() {
    BaseUi::GetAllComponent();
    Image_CountDown = Bind<engine::Picture>("Image_CountDown");
    Text_Click = Bind<engine::Label>("Text_Click");
    Btn_Resurgence = Bind<engine::Button>("Btn_Resurgence");
    Btn_GiveUp = Bind<engine::Button>("Btn_GiveUp");
    engine::Container* pane = Pane();
    Shake = pane != nullptr ? pane->GetTransition("Shake") : nullptr;
    ResurgenceState = Btn_Resurgence ? Btn_Resurgence->GetController("state") : nullptr;
}

void UIResurgenceController::AddEvent() {
    BaseUi::AddEvent();
    ListenClick(Btn_Resurgence, [this] { Revive(); });
    ListenClick(Btn_GiveUp, [this] { LoseLevel(); });
}

void UIResurgenceController::DelEvent() {
    BaseUi::DelEvent();  // removes the two click listeners
}

void UIResurgenceController::OpenPanel() {
    BaseUi::OpenPanel();
    _currentTime = StepSeconds;
    _currentCount = _totalCount;
    ShowCount();
    _countDown = true;
    if (ResurgenceState != nullptr) ResurgenceState->SetSelectedIndex(PricePage);
}

void UIResurgenceController::OnUpdate() {
    BaseUi::OnUpdate();
    if (!_countDown) return;
    // Scaled time: the battle goes on underneath at its own pace, and so does the offer. However long the
    // frame, it ends one step at most.
    const float dt = engine::Time::DeltaTime();
    _currentTime -= dt;
    if (Image_CountDown) Image_CountDown->SetFillAmount(Image_CountDown->FillAmount() + dt);
    if (_currentTime >= 0) return;
    if (_currentCount > 1) {
        _currentTime = StepSeconds;
        if (Shake != nullptr) Shake->Play();
        --_currentCount;
        ShowCount();
        return;
    }
    _countDown = false;
    GiveUp();
}

void UIResurgenceController::ShowCount() {
    if (Text_Click) Text_Click->SetText(std::to_string(_currentCount));
    if (Image_CountDown) Image_CountDown->SetFillAmount(0);
}

void UIResurgenceController::GiveUp() {
    PlayClickSound();
    LoseLevel();
}

void UIResurgenceController::LoseLevel() {
    _countDown = false;
    ClosePanel();
    LevelServices::Instance().LevelFail();
}

void UIResurgenceController::OnClickBtn_Resurgence() {
    PlayClickSound();
    Revive();
}

void UIResurgenceController::Revive() {
    if (ResurgenceState != nullptr && ResurgenceState->SelectedIndex() == FreePage) {
        LogHelper::Log("看广告");  // the free revive stands for one after an advert, which this build has not
    } else if (!PlayerDataServices::Instance().UseDiamond(Price)) {
        // The offer stays and its count-down goes on: the player may still give up or run out of time.
        UIServices::Instance().ShowToast(LanguageHelper::GetLanguage(NoDiamondText));
        return;
    }
    _countDown = false;
    HeroServices::Instance().ResurgenceMyHero();
    ClosePanel();
}

}  // namespace game
