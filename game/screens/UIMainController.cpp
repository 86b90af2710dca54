/*
 * Runs the home window from its registration to the entry into a chapter. OnInit wraps the map
 * children in tiles and selects the stored chapter; each opening then refreshes the tiles, sets
 * the difficulty controller from the player data and centres the map on the selected tile.
 * Listeners attached in AddEvent are undone in DelEvent, some by the base class and some through
 * the closures kept in _unbind. Enter checks the selection, the lock and the energy in that order,
 * stores the choice and hands over to the Flow callbacks, which may be empty and are tested before
 * each call.
 */
#include "game/screens/UIMainController.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/ui/Controller.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Package.h"
#include "engine/ui/Root.h"
#include "game/battle/ChapterServices.h"
#include "game/battle/PlayerDataServices.h"
#include "game/config/ConfigService.h"
#include "game/config/LanguageHelper.h"
#include "game/config/ProgressTables.h"
#include "game/frame/LogHelper.h"
#include "game/frame/StringHelper.h"
#include "game/frame/media/AudioServices.h"
#include "game/ui/UIServices.h"

// The window's lifecycle, its handlers and Enter; the map and the chooser are in UIMainControllerMap.cpp.

namespace game {

// The two callbacks let the services reach the victory window and this one without knowing their
// classes.
void UIMainController::Register() {
    UIServices::RegisterWindow<UIMainController>("UIMainController");
    ChapterServices::Instance();  // gives the player data its first-open-chapter rule
    ChapterServices::Flow.OpenVictory = [] {
        UIServices::Instance().OpenWindow(UiEnum::Panel_Victory, UiLayer::Low, UiPackageEnum::Battle, false,
                                          WindowAnimationType::Scale, UiValues{true});
    };
    UIServices::Instance().CheckNewUnlockChapter = [](BaseUi& home, UiAction endAct) {
        // If the window passed in is of another class the cast gives null, the answer is false and
        // endAct is dropped without being run here.
        auto* main = dynamic_cast<UIMainController*>(&home);
        return main != nullptr && main->CheckNewUnlockChapter(std::move(endAct));
    };
}

// The value -1 stands for no selected tile; OnClickBtn_Enter relies on it.
int UIMainController::SelectChapterId() const {
    return _selectMapCom != nullptr ? _selectMapCom->ChapterId : -1;
}

void UIMainController::OnInit() {
    BaseUi::OnInit();  // ends with GetAllComponent
    auto& data = PlayerDataServices::Instance();
    const int hard = data.SelectHardType.Value();
    const int selected = data.GetCurChapterIdByHard(hard);
    const auto& chapters = ChapterConfigCategory::GetMainChapterByHard(hard);
    // Children are numbered from 1 and the chapters from 0, so Com_Map3 takes chapters[2]. The
    // first missing number ends the loop, so the names must have no gap. A tile beyond the last
    // chapter is still made, with chapter -1.
    for (size_t n = 1; Com_Map; ++n) {
        auto* view = Com_Map->GetChildAs<engine::Container>(fmt::format("Com_Map{}", n));
        if (view == nullptr) break;
        const int chapter = n - 1 < chapters.size() ? chapters[n - 1] : -1;
        // Tiles are held by unique_ptr, so their addresses stay valid while the vector grows; the
        // selection made in this loop depends on that.
        _mapComs.push_back(std::make_unique<MainMapCom>(*view, *this, chapter));
        if (chapter != -1 && chapter == selected) ChangeSelectMap(*_mapComs.back());
    }
    // Reached without a selection when no tile shows the stored chapter, for example when it is
    // not among this difficulty's chapters.
    if (_selectMapCom == nullptr) SelectStoredChapter();
}

void UIMainController::GetAllComponent() {
    BaseUi::GetAllComponent();
    Com_Map = Bind<engine::Container>("Com_Map");
    Graph_DragRect = Bind<engine::Widget>("Graph_DragRect");
    engine::Container* pane = Pane();
    // A controller is not a child widget, so it is taken from the pane instead of through Bind.
    _Difficulty =
        engine::Handle<engine::Controller>(pane != nullptr ? pane->GetController("Difficulty") : nullptr);
    if (!_Difficulty) LogHelper::LogWarning("Panel_Main has no controller Difficulty");
    Btn_Vip = Bind<engine::Button>("Btn_Vip");
    Btn_Reward = Bind<engine::Button>("Btn_Reward");
    Btn_Sign = Bind<engine::Button>("Btn_Sign");
    Btn_Task = Bind<engine::Button>("Btn_Task");
    Btn_Setting = Bind<engine::Button>("Btn_Setting");
    Btn_Enter = Bind<engine::Button>("Btn_Enter");
    Btn_Difficulty0 = Bind<engine::Button>("Btn_Difficulty0");
    Btn_Difficulty1 = Bind<engine::Button>("Btn_Difficulty1");
    Btn_Difficulty2 = Bind<engine::Button>("Btn_Difficulty2");
    Btn_Difficulty3 = Bind<engine::Button>("Btn_Difficulty3");
    Btn_Difficulty = Bind<engine::Button>("Btn_Difficulty");
    List_Difficulty = Bind<engine::ListView>("List_Difficulty");
    difficultyClick = Bind<engine::Widget>("difficulty");
    Graph_Effect = Bind<engine::Widget>("Graph_Effect");
    // Everything after this line needs the list; bindings that do not must stay above it.
    if (!List_Difficulty) return;
    // The rows are made only when the list is still empty. SetText fills them by position later.
    if (List_Difficulty->NumItems() == 0) List_Difficulty->SetNumItems(DifficultyCount);
    // Position p of the chooser stands for difficulty 3 - p (the hardest on top); the position is
    // read back on a click, since an item's custom data is where the package keeps text ids.
}

void UIMainController::OpenPanel() {
    BaseUi::OpenPanel();  // shows the window and runs SetText
    PrepareEffect();
    CheckHardTypeUnlock();
    if (_Difficulty) _Difficulty->SetSelectedIndex(PlayerDataServices::Instance().SelectHardType.Value());
    InitDifBtn();
    ShowChooser(false);
    for (auto& tile : _mapComs)
        tile->OnShow();
    // Comes after the tiles are refreshed; with no selected tile the map stays where it is.
    if (_selectMapCom != nullptr) MoveMapTo(GetMapCenterPos(*_selectMapCom));
}

// Listeners are attached first, then the level check runs if one is installed, and the check for
// windows that open by themselves comes last.
void UIMainController::OnShown() {
    BaseUi::OnShown();  // AddEvent
    if (Flow.CheckLevelState) Flow.CheckLevelState();
    UIServices::Instance().AutoOpenUiCheck();
}

void UIMainController::ClosePanel() {
    BaseUi::ClosePanel();
    if (go) go->SetActive(false);
    for (auto& tile : _mapComs)
        tile->OnHide();
}

void UIMainController::AddEvent() {
    BaseUi::AddEvent();
    // ListenClick plays the click sound before each of these.
    ListenClick(Btn_Vip, [this] { OnClickBtn_Vip(); });
    ListenClick(Btn_Reward, [this] { OnClickBtn_Reward(); });
    ListenClick(Btn_Sign, [this] { OnClickBtn_Sign(); });
    ListenClick(Btn_Task, [this] { OnClickBtn_Task(); });
    ListenClick(Btn_Setting, [this] { OnClickBtn_Setting(); });
    ListenClick(Btn_Enter, [this] { OnClickBtn_Enter(); });
    // Uses Listen because the handler takes the event itself, which the ListenClick handlers above
    // do not receive.
    Listen(Btn_Difficulty, &engine::Widget::OnClick, [this](engine::UiEvent& e) { BtnDifficultyClick(e); });
    Listen(difficultyClick, &engine::Widget::OnClick, [this](engine::UiEvent&) { SetState(); });
    if (Com_Map) {
        Listen(Com_Map, &engine::Widget::OnDragEnd, [this](engine::UiEvent&) { DragMapEnd(); });
        // Dragging is switched on only while the listeners exist; DelEvent switches it off again.
        Com_Map->SetDraggable(true);
        SetDragBounds();
    }
    if (List_Difficulty) {
        const int id = List_Difficulty->OnClickItem.Add(
            [this](engine::Widget& item, engine::UiEvent& e) { DifficultyClick(item, e); });
        // The closure keeps the list's handle together with the listener id, so DelEvent can undo
        // this without knowing the event's type. A list that is already gone is skipped.
        _unbind.push_back([list = List_Difficulty, id] {
            if (list) list->OnClickItem.Remove(id);
        });
    }
    if (_Difficulty) {
        const int id = _Difficulty->OnChanged.Add([this](engine::Controller&) { CancelHardType(); });
        _unbind.push_back([controller = _Difficulty, id] {
            if (controller) controller->OnChanged.Remove(id);
        });
    }
}

void UIMainController::DelEvent() {
    BaseUi::DelEvent();  // the ListenClick listeners
    for (auto& unbind : _unbind)
        unbind();
    // Without this the next closing would run the old closures again with ids that are no longer
    // valid.
    _unbind.clear();
    if (Com_Map) Com_Map->SetDraggable(false);
}

void UIMainController::SetText() {
    BaseUi::SetText();
    // The order matters: the position in this array is the difficulty, and the name texts have
    // consecutive ids, so button 2 gets DifficultyNameText + 2.
    const engine::Handle<engine::Button> buttons[] = {Btn_Difficulty0, Btn_Difficulty1, Btn_Difficulty2,
                                                      Btn_Difficulty3};
    for (int d = 0; d < DifficultyCount; ++d) {
        if (!buttons[d]) continue;
        for (const char* name : {"Text_Difficulty1", "Text_Difficulty2"})
            if (auto* text = buttons[d]->FindDeep(name);
                text != nullptr && text->As<engine::Label>() != nullptr)
                text->As<engine::Label>()->SetText(LanguageHelper::GetLanguage(DifficultyNameText + d));
    }
    const int hard = PlayerDataServices::Instance().SelectHardType.Value();
    if (Btn_Difficulty) Btn_Difficulty->SetTitle(LanguageHelper::GetLanguage(DifficultyNameText + hard));
    // The chooser runs from the hardest down; each row carries its difficulty's badge, as the button does.
    if (List_Difficulty)
        for (int p = 0; p < DifficultyCount; ++p)
            if (auto* item = List_Difficulty->ItemAt(p);
                item != nullptr && item->As<engine::Button>() != nullptr) {
                // Row 0 gets difficulty 3 with the icon hardBtn_3, and row 3 gets difficulty 0
                // with hardBtn_0. A change to this order must be matched where a clicked position
                // is turned back into a difficulty.
                const int d = DifficultyCount - 1 - p;
                auto* button = item->As<engine::Button>();
                button->SetTitle(LanguageHelper::GetLanguage(DifficultyNameText + d));
                button->SetIcon(engine::UiPackage::ItemUrl("Main", fmt::format("hardBtn_{}", d)));
            }
    // On an opening the tiles get OnShow here and again at the end of OpenPanel, so a tile must
    // bear being shown twice in a row.
    for (auto& tile : _mapComs)
        tile->OnShow();
}

void UIMainController::OnUpdate() {
    AnimateEffect();
    // The developer keys that lay the tutorial mask over the difficulty button need a keyboard,
    // which the engine's input does not report; the step stays reachable through the flow.
}

void UIMainController::OnClickBtn_Setting() {
    UIServices::Instance().OpenWindow(UiEnum::Panel_Setting, UiLayer::High, UiPackageEnum::Main, true,
                                      WindowAnimationType::Scale);
}

void UIMainController::OnClickBtn_Enter() {
    // The click sound comes from the listener.
    const int chapterId = SelectChapterId();
    const auto* chapter =
        chapterId == -1 ? nullptr : ConfigService::sharedInstance().TryGet<ChapterConfig>(chapterId);
    // IsChapterUnlock answers -1 for a chapter that is not open. It is asked only once the
    // configuration has been found.
    if (chapter == nullptr || ChapterServices::Instance().IsChapterUnlock(chapterId) == -1) {
        LogHelper::LogWarning(fmt::format("Enter with no open chapter selected ({})", chapterId));
        return;
    }
    auto& data = PlayerDataServices::Instance();
    // This call spends the energy, so it comes after the other checks: an entry refused above
    // costs nothing.
    if (!data.UseEnergy(chapter->Power)) {
        UIServices::Instance().ShowToast(LanguageHelper::GetLanguage(NotEnoughEnergyText));
        return;
    }
    if (Flow.EndIdle) Flow.EndIdle();
    // Records the level at the moment of entry, before the battle can change it.
    data.PlayerLastLevel.SetValue(data.PlayerLevel.Value());
    // The choice is stored under its difficulty before the scene switch, and OnInit reads it back
    // to select the tile.
    data.ChangeSelectChapterId(data.SelectHardType.Value(), chapterId);
    if (Flow.IdleIntoBattleScene)
        Flow.IdleIntoBattleScene(chapterId);
    else
        LogHelper::LogError("No scene switch into a chapter is installed");
}

}  // namespace game
