// The battle screen's level half: the level banner with the monster counter, the announcement of an elite
// or boss, and the boss's health bar.

#include <fmt/format.h>

#include "engine/core/Screen.h"
#include "engine/ui/Transition.h"
#include "engine/ui/Widgets.h"
#include "game/actors/monster/MonsterAi.h"
#include "game/actors/monster/MonsterServices.h"
#include "game/config/LanguageHelper.h"
#include "game/config/RoleTables.h"
#include "game/frame/EventServices.h"
#include "game/frame/StringHelper.h"
#include "game/screens/UIBattleController.h"
#include "game/ui/MorvHelper.h"
#include "game/ui/WidgetFind.h"

namespace game {

// The live count is drawn larger and in red through the label's markup, while the slash and the
// total keep the label's own look: 3 of 10 reads "3/10" with only the 3 enlarged.
std::string UIBattleController::MonsterNumText(int curMonsterNum, int monsterNum) {
    return fmt::format("[size=33][color=#AA2E1A]{}[/color][/size]/{}", curMonsterNum, monsterNum);
}

// The chapter and boss labels are looked up inside their own containers, so each container has to
// be bound before its labels. The two transitions stay null without a pane, and the code that
// plays them checks for that.
void UIBattleController::BindLevelComponents() {
    Com_ChapterInfo = Bind<engine::Container>("Com_ChapterInfo");
    Text_Chapter =
        engine::Handle<engine::Label>(FindChildAs<engine::Label>(Com_ChapterInfo.Get(), "Text_Chapter"));
    Text_Num = engine::Handle<engine::Label>(FindChildAs<engine::Label>(Com_ChapterInfo.Get(), "Text_Num"));
    Com_BossTip = Bind<engine::Container>("Com_BossTip");
    Text_BossQuality =
        engine::Handle<engine::Label>(FindChildAs<engine::Label>(Com_BossTip.Get(), "Text_BossQuality"));
    Text_BossName =
        engine::Handle<engine::Label>(FindChildAs<engine::Label>(Com_BossTip.Get(), "Text_BossName"));
    engine::Container* pane = Pane();
    ChapterMove = pane != nullptr ? pane->GetTransition("ChapterMove") : nullptr;
    BossTipMove = pane != nullptr ? pane->GetTransition("BossTipMove") : nullptr;
}

// Both callbacks are built anew on every call, so removal depends on them matching the earlier
// ones by target and method.
void UIBattleController::ListenLevelBus(bool on) {
    engine::Handle<UIBattleController> self(this);
    const auto count =
        EventCallBack<int, std::shared_ptr<MonsterAi>>(self, &UIBattleController::SetCurMonsterNum);
    const auto boss = EventCallBack<std::shared_ptr<MonsterAi>>(self, &UIBattleController::CreateBossTip);
    if (on) {
        EventServices::AddListener<int, std::shared_ptr<MonsterAi>>(CustomEventType::MonsterNumChange, count);
        EventServices::AddListener<std::shared_ptr<MonsterAi>>(CustomEventType::BossTip, boss);
    } else {
        EventServices::RemoveListener<int, std::shared_ptr<MonsterAi>>(CustomEventType::MonsterNumChange,
                                                                       count);
        EventServices::RemoveListener<std::shared_ptr<MonsterAi>>(CustomEventType::BossTip, boss);
    }
}

// Playing the banner's move backwards undoes the forward play with which SetCurMonsterNum sends it
// away, so a new level shows it again.
void UIBattleController::SetLevelInfo(int level, int curMonsterNum, int monsterNum) {
    _monsterNum = monsterNum;
    _curMonsterNum = curMonsterNum;
    if (auto* text = Text_Chapter.Get())
        text->SetText(StringHelper::Fmt(LanguageHelper::GetLanguage(LevelText), level));
    if (auto* text = Text_Num.Get()) text->SetText(MonsterNumText(_curMonsterNum, _monsterNum));
    if (ChapterMove != nullptr) ChapterMove->PlayReverse();
}

// `num` is how many monsters to take off, not the new count. With 3 left, taking 1 stores 2 and
// only the label changes; with 1 left, taking 2 gives -1, which is stored as 0 and still runs the
// branch below, because that tests the unclamped result.
void UIBattleController::SetCurMonsterNum(int num, std::shared_ptr<MonsterAi> monsterAi) {
    const int left = _curMonsterNum - num;
    _curMonsterNum = left < 0 ? 0 : left;
    if (left <= 0) {
        // The pause button waits until the banner has gone, so the win's pause cannot be cut into.
        if (auto* pause = Btn_Pause.Get()) pause->SetTouchable(false);
        if (monsterAi && monsterAi->MonsterType == MonsterType::Boss) {
            // With the boss let go, UpdateBossBar returns early and no longer touches the bar.
            MonsterServices::Instance().Boss.reset();
            if (auto* bar = Pro_Battle.Get()) bar->SetX(BossBarDoneX);
        }
        engine::Handle<engine::Widget> pause = Btn_Pause;
        // The callback carries a handle, so a button destroyed during the transition is skipped.
        // Without a transition it is called directly, or the button would stay locked.
        auto unlock = [pause] {
            if (auto* button = pause.Get()) button->SetTouchable(true);
        };
        if (ChapterMove != nullptr)
            ChapterMove->Play(1, 0, unlock);
        else
            unlock();
    }
    if (auto* text = Text_Num.Get()) text->SetText(MonsterNumText(_curMonsterNum, _monsterNum));
}

void UIBattleController::CreateBossTip(std::shared_ptr<MonsterAi> monsterAi) {
    if (!monsterAi) return;
    if (auto* bar = Pro_Battle.Get() ? Pro_Battle->As<engine::ProgressBar>() : nullptr) {
        bar->SetMax(monsterAi->HP.MaxVal);
        bar->SetValue(monsterAi->HP.CurrentVal);
        MorvHelper::DoShowTipAnim(*bar, {});
    }
    if (auto* tip = Com_BossTip.Get()) tip->SetAlpha(1);
    // Elite or boss is read from the config row, not from the actor's own type. A monster without
    // a row is announced as a boss with an empty name.
    const MonsterDataConfig* config = monsterAi->Config();
    const bool elite = config != nullptr && config->MonsterType == MonsterType::Elite;
    if (auto* text = Text_BossQuality.Get())
        text->SetText(LanguageHelper::GetLanguage(elite ? EliteText : BossText));
    if (auto* text = Text_BossName.Get())
        text->SetText(config != nullptr ? LanguageHelper::GetLanguage(config->Name) : std::string());
    if (BossTipMove != nullptr) BossTipMove->Play();
}

void UIBattleController::UpdateBossBar() {
    auto& monsters = MonsterServices::Instance();
    if (!monsters.Boss) return;
    engine::Widget* widget = Pro_Battle.Get();
    auto* bar = widget != nullptr ? widget->As<engine::ProgressBar>() : nullptr;
    const float hp = monsters.Boss->HP.CurrentVal;
    // A boss at no health is beaten even before its tree reports the death: its bar goes at once.
    if (hp > 0) {
        if (bar != nullptr) bar->SetValue(hp);
        return;
    }
    if (bar != nullptr) {
        bar->SetValue(0);
        // Moved left by a multiple of the screen's width, so the distance follows the device.
        bar->SetX(-static_cast<float>(engine::Screen::Width()) * BossBarGone);
    }
    monsters.Boss.reset();
}

}  // namespace game
