/*
 * Plays the level-up sequence. OpenPanel fills in the rewards and the attributes of the old and
 * new level, and once the window is shown two chains run side by side: TextScroll rolls the
 * counter level by level, AttributeAnim brings in the rows one after another. The row chain ends
 * by sliding in the rewards, granting them and revealing the confirm button. Each opening raises
 * _showing, and delayed steps carry the number they started with, so leftovers of an earlier
 * showing do nothing. ClosePanel resets the visuals and may run the stored action.
 */
#include "game/ui/UIUpGradeController.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Transition.h"
#include "engine/ui/UiRenderer.h"
#include "game/actors/RoleBaseAttr.h"
#include "game/battle/GameItemServices.h"
#include "game/battle/PlayerDataServices.h"
#include "game/config/LanguageHelper.h"
#include "game/config/ProgressTables.h"
#include "game/config/RoleTables.h"
#include "game/frame/StringHelper.h"
#include "game/frame/TimerService.h"
#include "game/frame/assets/ObjectPoolHelper.h"
#include "game/frame/assets/ResourcesService.h"
#include "game/frame/media/AudioServices.h"
#include "game/ui/MorvHelper.h"
#include "game/ui/WidgetFind.h"

namespace game {
namespace {

// Names of a row's parts as authored in the UI package. Lookups by them are checked for null, so a
// name that matches nothing skips that part instead of stopping the sequence.
constexpr const char* RowAnim = "MoveAnim";
constexpr const char* RowFill = "n11";
constexpr const char* RowIcon = "Loader_Icon";
constexpr const char* RowCurrent = "Text_Current";
constexpr const char* RowNext = "Text_Next";

/// A linear 0-to-1 tween that writes into `widget` while it lives.
std::shared_ptr<engine::Tween> Rise(engine::Widget& widget, float seconds,
                                    std::function<void(engine::Widget&, float)> set) {
    // The tween can outlive the widget, so it holds a handle and writes nothing once the widget is
    // gone.
    engine::Handle<engine::Widget> held(&widget);
    auto tween = engine::Tweens::To(0.0f, 1.0f, seconds, [held, set = std::move(set)](float value) {
        if (engine::Widget* alive = held.Get()) set(*alive, value);
    });
    tween->SetEase(engine::Ease::Linear).SetTarget(engine::Handle<engine::Object>(&widget));
    return tween;
}

// Reads the ElementType::Pu entry alone; values of other elements are not added in.
float PlainOf(const Dictionary<ElementType, float>& values) {
    return values.Contains(ElementType::Pu) ? values.At(ElementType::Pu) : 0.0f;
}

}  // namespace

std::string UIUpGradeController::IconName(AttributeIcon icon) {
    switch (icon) {
        case AttributeIcon::gongji:
            return "gongji";
        case AttributeIcon::fangyu:
            return "fangyu";
        case AttributeIcon::baoji:
            return "baoji";
        case AttributeIcon::baojishanghai:
            return "baojishanghai";
        case AttributeIcon::shengming:
            return "shengming";
        case AttributeIcon::naili:
            return "naili";
        case AttributeIcon::mingzhong:
            return "mingzhong";
        case AttributeIcon::shanbi:
            return "shanbi";
    }
    // Reached only by a value outside the enum; the icon address is then just the prefix.
    return "";
}

// The order is the order of the rows on screen. InitData pairs entry r with RowIcons[r], so the
// two must be changed together.
std::array<std::string, UIUpGradeController::AttributeRows> UIUpGradeController::RowValues(
    const RoleBaseAttr& attr) {
    // A level row without a plain attack or defence shows 0 there rather than failing the window.
    return {StringHelper::F0(attr.Hp),     StringHelper::F0(PlainOf(attr.Attacks)),
            StringHelper::F0(PlainOf(attr.Defenses)), StringHelper::F0(attr.Crit),
            StringHelper::F0(attr.Tenacity), StringHelper::F0(attr.Hit),
            StringHelper::F0(attr.Dodge)};
}

// Names the parts that GetAllComponent looks up, so a child added there belongs here too. A slash
// leads into a nested component.
std::vector<std::string> UIUpGradeController::BoundChildren() {
    return {"Text_Level",         "List_UpAttributes", "List_Rewards",   "scrollAnim",
            "Btn_Confirm",        "Com_ScrollText",    "Com_ScrollText/Text1",
            "Com_ScrollText/Text2", "Com_ScrollText/ScrollText", "Graph_UpEffect", "rewardbg",
            "rewardMove"};
}

void UIUpGradeController::SetValues(const UiValues& values) {
    const auto* action = UiValueAt<UiAction>(values, 0);
    // The window is reused, so a call without an action has to clear the one left by the previous
    // opening.
    _onCloseAct = action != nullptr ? *action : UiAction();
}

void UIUpGradeController::GetAllComponent() {
    BaseUi::GetAllComponent();
    Text_Level = Bind<engine::Label>("Text_Level");
    List_UpAttributes = Bind<engine::ListView>("List_UpAttributes");
    List_Rewards = Bind<engine::ListView>("List_Rewards");
    Btn_Confirm = Bind<engine::Button>("Btn_Confirm");
    Graph_UpEffect = Bind<engine::Widget>("Graph_UpEffect");
    rewardbg = Bind<engine::Widget>("rewardbg");
    engine::Container* pane = Pane();
    scrollAnim = pane != nullptr ? pane->GetTransition("scrollAnim") : nullptr;
    rewardMove = pane != nullptr ? pane->GetTransition("rewardMove") : nullptr;
    Com_ScrollText = Bind<engine::Container>("Com_ScrollText");
    if (!Com_ScrollText) {
        // The counter is the window's heart; without it nothing more is bound.
        engine::Log::Error("Panel_UpGrade has no component Com_ScrollText; the level-up window is not bound");
        return;
    }
    ScrollText = Com_ScrollText->GetTransition("ScrollText");
    Text1 = engine::Handle<engine::Label>(FindChildAs<engine::Label>(Com_ScrollText.Get(), "Text1"));
    Text2 = engine::Handle<engine::Label>(FindChildAs<engine::Label>(Com_ScrollText.Get(), "Text2"));
}

void UIUpGradeController::OnInit() {
    BaseUi::OnInit();  // ends with GetAllComponent
    rewards.clear();
    if (Graph_UpEffect && Graph_UpEffect->Parent() != nullptr) {
        // Just above the graph, at its centre: the burst is drawn where the graph marks it.
        auto wrapper = std::make_unique<engine::Wrapper3D>();
        wrapper->SetName("Wrapper_UpEffect");
        wrapper->SetTouchable(false);
        // For a graph at x 100 that is 40 wide, the wrapper goes to x 120.
        wrapper->SetPosition(Graph_UpEffect->X() + Graph_UpEffect->Width() / 2,
                             Graph_UpEffect->Y() + Graph_UpEffect->Height() / 2);
        engine::Container& parent = *Graph_UpEffect->Parent();
        // With the graph at child index 4 the wrapper goes in at 5, so it is drawn after the graph
        // and before what followed it.
        engine::Widget& added = parent.AddChildAt(std::move(wrapper), parent.ChildIndex(*Graph_UpEffect) + 1);
        _wrapper = engine::Handle<engine::Wrapper3D>(added.As<engine::Wrapper3D>());
    }
    // The rows are created once here; later openings only rewrite their texts, icons and fills.
    if (List_UpAttributes) List_UpAttributes->SetNumItems(AttributeRows);
    if (List_Rewards) {
        List_Rewards->SetVirtual();
        // Set before InitData gives the list its count, since a virtual list draws its items
        // through this callback. The index it passes is a position in rewards.
        List_Rewards->ItemRenderer = [this](int index, engine::Widget& item) { ListRewardsItemRender(index, item); };
    }
}

void UIUpGradeController::AddEvent() {
    BaseUi::AddEvent();
    // The window's own close plays the click, so the button takes no click sound of its own.
    if (Btn_Confirm) _confirmClick = Btn_Confirm->OnClick.Add([this](engine::UiEvent&) { ClosePanel(); });
}

void UIUpGradeController::DelEvent() {
    BaseUi::DelEvent();
    if (Btn_Confirm && _confirmClick != 0) Btn_Confirm->OnClick.Remove(_confirmClick);
    // Zero means not subscribed, so a repeated DelEvent removes nothing.
    _confirmClick = 0;
}

void UIUpGradeController::SetText() {
    if (Btn_Confirm) Btn_Confirm->SetTitle(LanguageHelper::GetLanguage(ConfirmText));
}

void UIUpGradeController::OpenPanel() {
    // Raised before anything else, so timers and animations left from the last showing no longer
    // match.
    ++_showing;
    _granted = false;
    BaseUi::OpenPanel();
    // Hidden until AttributeAnim has run through and the rewards are granted.
    if (Btn_Confirm) Btn_Confirm->SetVisible(false);
    AudioServices::Instance().Play2DSound(FanfareSound);
    auto& player = PlayerDataServices::Instance();
    InitData(player.PlayerLastLevel.Value(), player.PlayerLevel.Value());
    for (int row = 0; row < AttributeRows; ++row) {
        engine::Container* item = AttributeRow(row);
        // Starting state of the row animation: an empty bar and an invisible new value. It is set
        // on each opening because the last showing left them full and visible.
        if (auto* fill = FindChildAs<engine::Picture>(item, RowFill)) fill->SetFillAmount(0);
        if (engine::Label* next = RowText(row, RowNext)) next->SetAlpha(0);
    }
}

// Prepares the whole span in one go. Going from level 3 to 5 lists the rewards for that span,
// shows the attributes of 3 beside those of 5, and sets the counter to 3 with 4 waiting.
void UIUpGradeController::InitData(int last, int level) {
    rewards = RewardConfigCategory::GetRewardByLevel(last, level);
    // Follows the new rewards, as the renderer reads them by index. The count is set even when it
    // is 0, which empties the list of the previous showing.
    if (List_Rewards) List_Rewards->SetNumItems(static_cast<int>(rewards.size()));
    const RoleBaseAttr before = HeroLevelDataCategory::GetHeroData(HeroId, last);
    const RoleBaseAttr after = HeroLevelDataCategory::GetHeroData(HeroId, level);
    if (Text_Level) Text_Level->SetText(std::to_string(last));
    const auto current = RowValues(before);
    const auto next = RowValues(after);
    for (int row = 0; row < AttributeRows; ++row) {
        if (auto* icon = FindChildAs<engine::Loader>(AttributeRow(row), RowIcon))
            icon->SetUrl(std::string(MorvHelper::Main) + IconName(RowIcons[static_cast<size_t>(row)]));
        if (engine::Label* text = RowText(row, RowCurrent)) text->SetText(current[static_cast<size_t>(row)]);
        if (engine::Label* text = RowText(row, RowNext)) text->SetText(next[static_cast<size_t>(row)]);
    }
    if (List_Rewards && !rewards.empty()) List_Rewards->ScrollToView(0);
    // The counter starts on the old level, whatever the last showing left on it.
    SetScrollTexts(last, last + 1);
    if (ScrollText != nullptr) {
        // Started and stopped at once to bring the counter back to the start of its roll; false
        // keeps it from jumping to the end.
        ScrollText->Play();
        ScrollText->Stop(false);
    }
}

void UIUpGradeController::ListRewardsItemRender(int index, engine::Widget& item) {
    // ClosePanel empties rewards without changing the list's count, so a late redraw can ask for
    // an index that no longer exists.
    if (index < 0 || static_cast<size_t>(index) >= rewards.size()) return;
    const GameItem& reward = rewards[static_cast<size_t>(index)];
    if (auto* icon = FindChildAs<engine::Loader>(&item, "Loader_RewardIcon"))
        MorvHelper::SetItemIcon(*icon, reward, false);
    if (auto* frame = FindChildAs<engine::Loader>(&item, "Loader_Quality")) MorvHelper::SetItemBg(*frame, reward);
    if (auto* number = FindChildAs<engine::Label>(&item, "Text_Num"))
        number->SetText("x" + std::to_string(reward.Number));
}

void UIUpGradeController::OnShown() {
    BaseUi::OnShown();  // AddEvent
    LoadEffect();
    After(StartDelay, [this] {
        auto& player = PlayerDataServices::Instance();
        // Goes before AttributeAnim, because the row chain ends in GetReward, which overwrites
        // PlayerLastLevel. The counter works on the two numbers read here.
        TextScroll(player.PlayerLastLevel.Value(), player.PlayerLevel.Value(), true);
        AttributeAnim(0);
    });
}

void UIUpGradeController::LoadEffect() {
    ResourcesService* resources = ResourcesService::Instance();
    if (resources == nullptr || !resources->IsABLoaded(EffectBundle) ||
        !resources->HasPrefab(EffectName, EffectBundle))
        return;  // the window works without its burst; the resource service has logged why
    go = resources->GetObjFromBundlePool(EffectName, EffectBundle);
    if (!go) return;
    // Kept inactive until PlayBurst, so the effect does not show during the start delay.
    go->SetActive(false);
    engine::Transform& transform = go->GetTransform();
    // A pooled object may still carry the placement of its last use, so position and scale are set
    // afresh.
    transform.SetLocalPosition({0, 0, 0});
    transform.SetLocalScale({EffectScale, EffectScale, 0});
    if (engine::Wrapper3D* wrapper = _wrapper.Get()) wrapper->SetTarget(go);
}

void UIUpGradeController::PlayBurst() {
    engine::GameObject* effect = go.Get();
    if (effect == nullptr) return;
    // Activated before its particle systems are searched and played. Later levels call this again
    // while it is already active, which starts the systems anew.
    effect->SetActive(true);
    for (engine::ParticleSystem* system : effect->GetComponentsInChildren<engine::ParticleSystem>(false))
        system->Play();
}

void UIUpGradeController::SetScrollTexts(int first, int second) {
    if (Text1) Text1->SetText(std::to_string(first));
    if (Text2) Text2->SetText(std::to_string(second));
}

// Rolls one level per call, then calls itself for the next. From 3 to 5: the first call waits
// RollDelay and rolls 3 to 4; the call for 4 plays the burst and sound while rolling 4 to 5; the
// call for 5 plays the last burst and ends. That makes two bursts for two levels gained.
void UIUpGradeController::TextScroll(int level, int max, bool wait) {
    const int showing = _showing;
    AudioServices& audio = AudioServices::Instance();
    if (level >= max) {
        if (scrollAnim != nullptr) scrollAnim->Play();
        PlayBurst();
        audio.Play2DSound(LevelRollSound);
        // The last burst is seen through before the effect goes off.
        After(BurstSeconds, [this] {
            if (engine::GameObject* effect = go.Get()) effect->SetActive(false);
        });
        return;
    }
    // The number rolling in is the next level from the start of its roll.
    SetScrollTexts(level, level + 1);
    auto rolled = [this, level, max, showing] {
        // The transition calls this directly rather than through After, so it needs its own check
        // that the showing is still the same.
        if (!Current(showing)) return;
        SetScrollTexts(level, level + 1);
        TextScroll(level + 1, max, false);
    };
    if (!wait) {
        if (scrollAnim != nullptr) scrollAnim->Play();
        PlayBurst();
        audio.Play2DSound(LevelRollSound);
        if (ScrollText != nullptr)
            ScrollText->Play(1, 0, rolled);
        else
            rolled();
        return;
    }
    // Only the first roll waits, and without a burst, since no new level has been reached yet.
    After(RollDelay, [this, rolled] {
        if (ScrollText != nullptr)
            ScrollText->Play(1, 0, rolled);
        else
            rolled();
    });
}

// Animates row i and then starts row i + 1, so the rows overlap: while row 0 fills, row 1 is
// already moving in. An index past the last row moves on to the rewards.
void UIUpGradeController::AttributeAnim(int i) {
    const int showing = _showing;
    if (i >= AttributeRows) {
        if (List_Rewards) List_Rewards->RefreshVirtualList();  // drawn where the panel now stands
        auto arrived = [this, showing] {
            if (!Current(showing)) return;
            // Granted before the button appears, so the player cannot confirm ahead of the
            // rewards.
            GetReward();
            if (Btn_Confirm) Btn_Confirm->SetVisible(true);
        };
        if (rewardMove != nullptr)
            rewardMove->Play(1, 0, arrived);
        else
            arrived();
        return;
    }
    engine::Container* row = AttributeRow(i);
    engine::Transition* move = row != nullptr ? row->GetTransition(RowAnim) : nullptr;
    auto entered = [this, i, showing] {
        if (!Current(showing)) return;
        engine::Container* item = AttributeRow(i);
        auto* fill = FindChildAs<engine::Picture>(item, RowFill);
        engine::Label* next = RowText(i, RowNext);
        // A row without a bar shows its new value at once and passes the turn on; stopping here
        // would leave the rewards ungranted and the button hidden.
        if (fill == nullptr) {
            if (next != nullptr) next->SetAlpha(1);
            AttributeAnim(i + 1);
            return;
        }
        // The fade starts only after the bar has filled, and the label may be gone by then, so a
        // handle is kept.
        engine::Handle<engine::Label> heldNext(next);
        Rise(*fill, FillSeconds, [](engine::Widget& w, float v) {
            if (auto* picture = w.As<engine::Picture>()) picture->SetFillAmount(v);
        })->OnComplete([heldNext] {
            if (engine::Label* text = heldNext.Get())
                Rise(*text, FadeSeconds, [](engine::Widget& w, float v) { w.SetAlpha(v); });
        });
        AttributeAnim(i + 1);  // the next row starts as this one begins to fill
    };
    if (move != nullptr)
        move->Play(1, 0, entered);
    else
        entered();
}

void UIUpGradeController::GetReward() {
    GameItemServices& grants = GameItemServices::Instance();
    for (const GameItem& item : rewards)
        grants.GetGameItem(item);
    auto& player = PlayerDataServices::Instance();
    // Read after every grant: levels that a reward's experience reached bring no rewards of their own.
    player.PlayerLastLevel.SetValue(player.PlayerLevel.Value());
    _granted = true;
}

void UIUpGradeController::ClosePanel() {
    BaseUi::ClosePanel();
    rewards.clear();
    AudioServices::Instance().Play2DSound(UiSound::Click);
    // The panel holds the list and keeps the height the list sits at; only its x goes back off screen.
    if (rewardbg) rewardbg->SetPosition(RewardBgStartX, rewardbg->Y());
    for (int row = 0; row < AttributeRows; ++row) {
        engine::Container* item = AttributeRow(row);
        // Played backwards to return the row to where its entrance starts, ready for the next
        // opening.
        if (engine::Transition* move = item != nullptr ? item->GetTransition(RowAnim) : nullptr)
            move->PlayReverse();
    }
    // Only the player's own close runs the action: a sweep of every window on the way into a battle
    // must not start the home screen's check (and its input mask) over the battle.
    if (_onCloseAct && LastHideReason() == HideReason::Own) _onCloseAct();
}

void UIUpGradeController::OnHide() {
    BaseUi::OnHide();
    // Done on hide rather than in ClosePanel, so a hide by CloseAllWindow gives the effect back
    // too.
    ReturnEffect();
}

void UIUpGradeController::ReturnEffect() {
    // Detached before the push, so the wrapper does not go on showing an object that the pool may
    // lend to someone else. Clearing go afterwards makes a second call push nothing and a late
    // PlayBurst return early.
    if (engine::Wrapper3D* wrapper = _wrapper.Get()) wrapper->SetTarget({});
    if (go) ObjectPoolHelper::Instance().Push(go);
    go = {};
}

// Runs a step later, provided the window still exists and the showing is the same. A step set in
// showing 1 that falls due in showing 2 is dropped. Steps capture the bare window pointer, so both
// checks have to come before the call.
void UIUpGradeController::After(float seconds, std::function<void()> step) {
    engine::Handle<UIUpGradeController> self(this);
    const int showing = _showing;
    TimerService::Instance().Decrease(seconds, [self, showing, step = std::move(step)] {
        UIUpGradeController* window = self.Get();
        if (window != nullptr && window->Current(showing)) step();
    });
}

// Null when the list is not bound, has no such item, or the item is not a container; callers must
// allow for that.
engine::Container* UIUpGradeController::AttributeRow(int index) const {
    engine::Widget* item = List_UpAttributes ? List_UpAttributes->ItemAt(index) : nullptr;
    return item != nullptr ? item->As<engine::Container>() : nullptr;
}

engine::Label* UIUpGradeController::RowText(int row, const char* name) const {
    return FindChildAs<engine::Label>(AttributeRow(row), name);
}

}  // namespace game
