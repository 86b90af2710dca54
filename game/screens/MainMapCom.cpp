/*
 * Runs one chapter tile: the constructor finds the widgets, `OnShow` fills in name and lock and
 * binds the click, and `OnHide` unbinds it. `SetState` turns the chapter service's answer into
 * `_isUnlock`, which decides the picture shown and whether a click gets through. An accepted click
 * selects the tile first and then goes to the home screen.
 */
#include "game/screens/MainMapCom.h"

#include "engine/ui/Root.h"
#include "game/battle/ChapterServices.h"
#include "game/battle/PlayerDataServices.h"
#include "game/config/ConfigService.h"
#include "game/config/LanguageHelper.h"
#include "game/config/ProgressTables.h"
#include "game/frame/LogHelper.h"
#include "game/frame/StringHelper.h"
#include "game/ui/BaseUi.h"
#include "game/screens/UIMainController.h"

namespace game {
namespace {

// A null parent gives an empty handle just as an unknown name does, so the constructor can search
// inside `Com_Choose` without first checking that it was found.
template <typename T>
engine::Handle<T> Child(engine::Container* parent, std::string_view name) {
    engine::Widget* found = parent != nullptr ? parent->FindDeep(name) : nullptr;
    return engine::Handle<T>(found != nullptr ? found->As<T>() : nullptr);
}

void Show(const engine::Handle<engine::Widget>& widget, bool visible) {
    if (widget) widget->SetVisible(visible);
}

}  // namespace

MainMapCom::MainMapCom(engine::Container& view, UIMainController& parent, int chapterId)
    : ChapterId(chapterId), _mainView(&view), _parent(parent) {
    _centerPos = Child<engine::Widget>(&view, "Graph_CenterPos");
    _mapImage = Child<engine::Widget>(&view, "Image_Map");
    _lockImage = Child<engine::Widget>(&view, "Image_Unlock");
    Com_Choose = Child<engine::Container>(&view, "Com_Choose");
    Com_ChapterName = Child<engine::Container>(Com_Choose.Get(), "Com_ChapterName");
    Text_ChapterName = Child<engine::Label>(Com_ChapterName.Get(), "Text_ChapterName");
    // Kept because `KeepPlateOnScreen` overwrites the plate's X; working from the current X would
    // let the shifts of successive selections add up.
    if (Com_ChapterName) _plateX = Com_ChapterName->X();
}

void MainMapCom::OnShow() {
    SetChapterName();
    SetState();
    // A second `OnShow` without an `OnHide` between must not bind again, or one tap would run
    // `ClickMap` twice.
    if (_mainView && _click == 0)
        _click = _mainView->OnClick.Add([this](engine::UiEvent& e) { ClickMap(e); });
}

void MainMapCom::OnHide() {
    if (_mainView && _click != 0) _mainView->OnClick.Remove(_click);
    _click = 0;
}

// The early returns, and a text that fails to format, leave the label as it was. A chapter with no
// saved entry counts as progress 0.
void MainMapCom::SetChapterName() {
    if (ChapterId == -1) return;
    const auto* chapter = ConfigService::sharedInstance().Get<ChapterConfig>(ChapterId);
    if (chapter == nullptr) return;
    auto& progress = PlayerDataServices::Instance().UnlockChapter.Get();
    const int stored = progress.Contains(ChapterId) ? progress.At(ChapterId) : 0;
    const int reached = ChapterServices::ProgressIndex(*chapter, stored);
    if (!Text_ChapterName) return;
    try {
        Text_ChapterName->SetText(
            StringHelper::Fmt(LanguageHelper::GetLanguage(chapter->Name), reached, chapter->Length));
    } catch (const std::exception& error) {  // a text whose placeholders do not parse
        LogHelper::LogError(error);
    }
}

void MainMapCom::SetState() {
    if (ChapterId == -1)
        _isUnlock = -1;
    else
        _isUnlock = ChapterServices::Instance().IsChapterUnlock(ChapterId) == 1 ? 1 : 0;
    SetIsLock();
}

void MainMapCom::SetIsLock() {
    Show(_mapImage, _isUnlock == 1);
    Show(_lockImage, _isUnlock != 1);
}

// The id goes in first because both calls read it. A selection frame that is showing stays so.
void MainMapCom::ResetMapChapterId(int chapterId) {
    ChapterId = chapterId;
    SetState();
    SetChapterName();
}

void MainMapCom::ClickMap(engine::UiEvent& context) {
    context.StopPropagation();  // the map below must not take the click as a drag's end
    BaseUi::PlayClickSound();  // every tile answers a touch, a locked one too
    if (_isUnlock != 1) return;
    Select();
    _parent.ClickMap(*this, ChapterId);
}

void MainMapCom::Select() {
    if (!Com_Choose) return;
    Com_Choose->SetVisible(true);
    KeepPlateOnScreen();
    SetIsLock();
}

// Example: on a screen 720 wide, a plate from 650 to 790 passes the limit of 708, so the shift is
// -82 and it starts at 568. The left test comes last and wins: a plate too wide for the screen
// starts at 12 and runs over on the right.
void MainMapCom::KeepPlateOnScreen() {
    if (!Com_Choose || !Com_ChapterName) return;
    // The map only moves up and down, so where the plate falls across the screen is known at selection.
    constexpr float Margin = 12;
    const float screen = engine::UiRoot::Instance().Width();
    const engine::Vec2 left = Com_Choose->LocalToRoot(engine::Vec2{_plateX, 0});
    const engine::Vec2 right = Com_Choose->LocalToRoot(engine::Vec2{_plateX + Com_ChapterName->Width(), 0});
    float shift = 0;
    if (right.x > screen - Margin) shift = screen - Margin - right.x;
    if (left.x + shift < Margin) shift = Margin - left.x;
    Com_ChapterName->SetX(Com_Choose->RootToLocal(engine::Vec2{left.x + shift, left.y}).x);
}

void MainMapCom::CancelSelect() {
    if (!Com_Choose) return;
    Com_Choose->SetVisible(false);
    SetIsLock();
}

// The frame's visibility is the selection state itself; no separate flag has to be kept in step.
bool MainMapCom::IsSelected() const {
    return Com_Choose && Com_Choose->Visible();
}

engine::Vec2 MainMapCom::GetCentPos(const engine::Widget& target) const {
    if (!_mainView) return engine::Vec2{0};
    const engine::Vec2 local =
        _centerPos ? _centerPos->Position() : engine::Vec2{_mainView->Width() / 2, _mainView->Height() / 2};
    // Going through root coordinates lets `target` sit anywhere in the widget tree.
    return target.RootToLocal(_mainView->LocalToRoot(local));
}

}  // namespace game
