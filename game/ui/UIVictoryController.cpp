/*
 * Shows a battle's result, grants its experience along a running level bar, and grants the
 * collected goods when the player confirms. OpenPanel starts the entrance for a win or a loss, and
 * both lead to RefreshRewardList, which adds the experience to the player's data first and then
 * animates from the values read before. PlayExpAnimation starts itself again for each level
 * gained, while SkipAniamtion cuts it short by reading the final state back from the player's
 * data. Callbacks given to transitions, timers and tweens hold the window by handle and do nothing
 * once it is gone.
 */
#include "game/ui/UIVictoryController.h"

#include <fmt/format.h>

#include "engine/core/Tween.h"
#include "engine/ui/Controller.h"
#include "engine/ui/Transition.h"
#include "game/battle/GameItemServices.h"
#include "game/battle/PlayerDataServices.h"
#include "game/config/ConfigService.h"
#include "game/config/LanguageHelper.h"
#include "game/config/RoleTables.h"
#include "game/frame/TimerService.h"
#include "game/frame/media/AudioServices.h"
#include "game/ui/MorvHelper.h"
#include "game/ui/UIServices.h"
#include "game/ui/WidgetFind.h"

namespace game {
namespace {

constexpr int VictoryPage = 0;
constexpr int DefeatPage = 1;
constexpr int GoodsPage = 0;
constexpr int NoGoodsPage = 1;

const HeroLevelData* LevelRow(int level) {
    return ConfigService::sharedInstance().TryGet<HeroLevelData>(level);
}

void Select(engine::Controller* controller, int page) {
    if (controller != nullptr) controller->SetSelectedIndex(page);
}

// Runs `complete` at once when the transition is missing. The win path reaches RefreshRewardList
// only through this callback, so dropping it would leave the experience ungranted and the confirm
// button hidden.
void Play(engine::Transition* transition, std::function<void()> complete = {}) {
    if (transition != nullptr)
        transition->Play(1, 0, std::move(complete));
    else if (complete)
        complete();
}

}  // namespace

std::vector<std::string> UIVictoryController::BoundChildren() {
    return {"isVictory",
            "isGainReward",
            "Text_Title",
            "Pro_Experience",
            "Pro_Experience/Text_Level",
            "Pro_Experience/Text_AddExprience",
            "Pro_Experience/Translate",
            "Pro_Experience/LevelUp",
            "List_Reward",
            "Btn_Confirm",
            "Bg",
            "Result",
            "Com_VictorTran",
            "ShowTran",
            "ShowDefult",
            "ResetPos"};
}

void UIVictoryController::GetAllComponent() {
    BaseUi::GetAllComponent();
    engine::Container* pane = Pane();
    if (pane != nullptr) {
        _isVictory = pane->GetController("isVictory");
        _isGainReward = pane->GetController("isGainReward");
        ShowTran = pane->GetTransition("ShowTran");
        ShowDefult = pane->GetTransition("ShowDefult");
        ResetPos = pane->GetTransition("ResetPos");
    }
    Text_Title = Bind<engine::Label>("Text_Title");
    Pro_Experience = Bind<engine::ProgressBar>("Pro_Experience");
    if (engine::ProgressBar* bar = Pro_Experience.Get()) {
        Text_Level = engine::Handle<engine::Label>(FindChildAs<engine::Label>(bar, "Text_Level"));
        Text_AddExprience =
            engine::Handle<engine::Label>(FindChildAs<engine::Label>(bar, "Text_AddExprience"));
        Translate = bar->GetTransition("Translate");
        LevelUp = bar->GetTransition("LevelUp");
    }
    List_Reward = Bind<engine::ListView>("List_Reward");
    Btn_Confirm = Bind<engine::Button>("Btn_Confirm");
    Bg = Bind<engine::Widget>("Bg");
    Result = Bind<engine::Widget>("Result");
    Com_VictorTran = Bind<engine::Widget>("Com_VictorTran");
    _levelRewards.clear();
    if (List_Reward) {
        List_Reward->ItemRenderer = [this](int index, engine::Widget& item) {
            // Confirming empties _levelRewards without lowering the list's item count, so an index
            // can point past the end and is checked first.
            if (index < 0 || static_cast<size_t>(index) >= _levelRewards.size()) return;
            const GameItem& goods = _levelRewards[static_cast<size_t>(index)];
            if (auto* icon = FindChildAs<engine::Loader>(&item, "Loader_Icon"))
                MorvHelper::SetItemIcon(*icon, goods, false);
            if (auto* frame = FindChildAs<engine::Loader>(&item, "Loader_Bg"))
                MorvHelper::SetItemBg(*frame, goods);
            if (auto* number = FindChildAs<engine::Label>(&item, "Text_GoodsNum"))
                number->SetText(fmt::format("x{}", goods.Number));
        };
    }
}

void UIVictoryController::AddEvent() {
    BaseUi::AddEvent();
    ListenClick(Btn_Confirm, [this] { OnClickBtn_Confirm(); });
}

// The pane's click listener is added by RefreshRewardList, not by AddEvent, so it may not exist
// yet here. Going back to -1 lets the next showing add its own; otherwise the `_paneClick < 0`
// test there would fail.
void UIVictoryController::DelEvent() {
    BaseUi::DelEvent();
    engine::Container* pane = Pane();
    if (pane != nullptr && _paneClick >= 0) pane->OnClick.Remove(_paneClick);
    _paneClick = -1;
}

void UIVictoryController::SetValues(const UiValues& values) {
    BaseUi::SetValues(values);
    const bool* win = UiValueAt<bool>(values, 0);
    _isWin = win != nullptr ? *win : true;
}

void UIVictoryController::OpenPanel() {
    BaseUi::OpenPanel();
    _skiped = false;
    _viewTouchCount = 0;
    // Hidden from the very start: the entrance runs before the grant, and a press then would go home
    // with the experience and goods still ungranted.
    ShowConfirm(false);
    SetVictoryState();
}

void UIVictoryController::ClosePanel() {
    BaseUi::ClosePanel();
    if (_tweener) _tweener->Kill(false);
    _tweener.reset();
}

bool UIVictoryController::IsBarRunning() const {
    return _tweener != nullptr && _tweener->Active();
}

void UIVictoryController::ShowConfirm(bool shown) {
    if (Btn_Confirm) Btn_Confirm->SetVisible(shown);
}

// Turns experience into the bar's scale: 30 of 120 gives 30 / 120 * 100 = 25. A need of 0 or less
// leaves the bar as it is and avoids the division.
void UIVictoryController::SetBar(float value, float need) {
    if (Pro_Experience && need > 0) Pro_Experience->SetValue(value / need * BarTop);
}

void UIVictoryController::SetVictoryState() {
    AudioServices& audio = AudioServices::Instance();
    if (_isWin) {
        audio.Play2DSound(VictorySound);
        Select(_isVictory, VictoryPage);
        if (Text_Title) Text_Title->SetText(LanguageHelper::GetLanguage(VictoryTitle));
        if (Result) Result->SetVisible(false);
        if (Bg) Bg->SetVisible(false);
        if (Com_VictorTran) Com_VictorTran->SetVisible(true);
        // The entrance can end after the window is gone or closed. The handle covers the first
        // case and the Visible test the second, so a late callback grants no experience behind a
        // closed window.
        engine::Handle<BaseUi> self(this);
        Play(ShowTran, [self] {
            if (auto* window = dynamic_cast<UIVictoryController*>(self.Get());
                window != nullptr && window->Visible())
                window->RefreshRewardList();
        });
        return;
    }
    audio.Play2DSound(DefeatSound);
    Play(ResetPos);
    engine::Handle<BaseUi> self(this);
    TimerService::Instance().Decrease(DefeatEntranceDelay, [self] {
        if (auto* window = dynamic_cast<UIVictoryController*>(self.Get())) Play(window->ShowDefult);
    });
    Select(_isVictory, DefeatPage);
    if (Com_VictorTran) Com_VictorTran->SetVisible(false);
    if (Text_Title) Text_Title->SetText(LanguageHelper::GetLanguage(DefeatTitle));
    RefreshRewardList();
}

void UIVictoryController::RefreshRewardList() {
    // At most one listener at a time: with two, a single click would count twice and reach
    // ClicksToSkip at once.
    if (engine::Container* pane = Pane(); pane != nullptr && _paneClick < 0)
        _paneClick = pane->OnClick.Add([this](engine::UiEvent&) { SkipAniamtion(); });
    if (Result) Result->SetVisible(true);
    if (Bg) Bg->SetVisible(true);
    const int add = Flow.CollectedExp ? Flow.CollectedExp() : 0;
    if (Text_AddExprience) Text_AddExprience->SetVisible(add > 0);
    PlayerDataServices& player = PlayerDataServices::Instance();
    // Read before AddExp, which can change both: the bar has to start from what the player had
    // before this battle's experience.
    const int level = player.PlayerLevel.Value();
    const int exp = player.PlayerExp.Value();
    player.AddExp(add);
    if (Text_Level) Text_Level->SetText(std::to_string(level));
    if (Text_AddExprience) Text_AddExprience->SetText(fmt::format("+{}", add));
    Play(Translate);
    // Has to come before PlayExpAnimation, which calls its callback at once when the level has no
    // usable row; hiding the button afterwards would undo that.
    ShowConfirm(false);
    engine::Handle<BaseUi> self(this);
    PlayExpAnimation(level, exp, add, [self] {
        if (auto* window = dynamic_cast<UIVictoryController*>(self.Get())) window->ShowConfirm(true);
    });

    const std::vector<GameItem> goods = Flow.CollectedGoods ? Flow.CollectedGoods() : std::vector<GameItem>();
    if (goods.empty()) {
        Select(_isGainReward, NoGoodsPage);
        return;
    }
    Select(_isGainReward, GoodsPage);
    // A list left from a showing that closed without a confirmation is not granted twice.
    _levelRewards.clear();
    for (const GameItem& item : goods)
        _levelRewards.push_back(item.Clone());
    if (List_Reward) List_Reward->SetNumItems(static_cast<int>(_levelRewards.size()));
}

// Runs the bar for one level and, from the tween's completion, starts again for the next with what
// is left. With 80 of 100 and 50 to add, the bar first runs from 80 to 100, then from 0 to 30 on
// the next level. `done` follows the last stretch; once skipped, a new stretch returns without
// calling it, as SkipAniamtion shows the button itself.
void UIVictoryController::PlayExpAnimation(int level, int exp, int add, std::function<void()> done) {
    if (_skiped) return;
    const HeroLevelData* row = LevelRow(level);
    const float need = row != nullptr ? static_cast<float>(row->NeedExp) : 0;
    if (need <= 0) {  // a level the table does not know: nothing to run the bar along
        if (done) done();
        return;
    }
    tweenTime = exp >= 1 ? static_cast<float>(exp) / need : 1;
    bool reach = static_cast<float>(exp + add) >= need;
    int end = reach ? static_cast<int>(need) : exp + add;
    // The last level has no next row to move on to. The bar stops one point short of full, at 99
    // of 100, and the run ends there whatever is left over.
    if (reach && LevelRow(level + 1) == nullptr) {
        reach = false;
        end = static_cast<int>(need) - 1;
    }
    _totalExp = add;
    _currentExp = exp;
    engine::Handle<BaseUi> self(this);
    auto window = [self] { return dynamic_cast<UIVictoryController*>(self.Get()); };
    _tweener = engine::Tweens::To(static_cast<float>(exp), static_cast<float>(end), tweenTime,
                                  [window, need](float value) {
                                      if (auto* me = window()) me->SetBar(value, need);
                                  });
    _tweener->SetUnscaled(true).OnComplete([window, reach, level, exp, end, done] {
        UIVictoryController* me = window();
        if (me == nullptr) return;
        if (!reach) {
            if (done) done();
            return;
        }
        Play(me->LevelUp);
        // Takes off what this stretch used, `end - exp`: 50 + 80 - 100 leaves 30 for the next
        // level, which starts from 0.
        me->_totalExp = me->_totalExp + exp - end;
        if (me->Text_Level) me->Text_Level->SetText(std::to_string(level + 1));
        me->_currentExp = 0;
        me->PlayExpAnimation(level + 1, 0, me->_totalExp, done);
    });
}

void UIVictoryController::SkipAniamtion() {
    if (_skiped) return;
    _viewTouchCount += 1;
    if (_viewTouchCount < ClicksToSkip) return;
    // Set before the tween is killed: should its completion run and enter PlayExpAnimation for the
    // next level, that call returns at once instead of starting another tween.
    _skiped = true;
    if (_tweener) {
        std::shared_ptr<engine::Tween> running = std::move(_tweener);
        running->Kill(true);
        _tweener.reset();
    }
    // The experience was added before the bar started, so the player's data already holds the
    // final level and value. Writing them after the kill also replaces any level text set by the
    // tween's completion.
    PlayerDataServices& player = PlayerDataServices::Instance();
    const int level = player.PlayerLevel.Value();
    if (Text_Level) Text_Level->SetText(std::to_string(level));
    if (const HeroLevelData* row = LevelRow(level))
        SetBar(static_cast<float>(player.PlayerExp.Value()), static_cast<float>(row->NeedExp));
    ShowConfirm(true);
}

// The goods are granted before the switch home, and the list is emptied so that a second press
// grants none of them again.
void UIVictoryController::OnClickBtn_Confirm() {
    // The click sound comes with the listener (ListenClick).
    for (const GameItem& item : _levelRewards)
        GameItemServices::Instance().GetGameItem(item);
    _levelRewards.clear();
    PlayerDataServices::Instance().ReSetLevelSaveData();
    if (Flow.BattleIntoIdle) Flow.BattleIntoIdle();
}

void RegisterVictoryWindow() {
    UIServices::RegisterWindow<UIVictoryController>("UIVictoryController");
}

}  // namespace game
