#include <fmt/format.h>

#include <cmath>
#include <optional>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/render/Material.h"
#include "engine/scene/Renderers.h"
#include "engine/ui/Controller.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Package.h"
#include "engine/ui/Root.h"
#include "engine/ui/UiRenderer.h"
#include "game/battle/ChapterServices.h"
#include "game/battle/PlayerDataServices.h"
#include "game/config/LanguageHelper.h"
#include "game/config/ProgressTables.h"
#include "game/frame/LogHelper.h"
#include "game/frame/StringHelper.h"
#include "game/frame/assets/AssetsBundles.h"
#include "game/frame/assets/ResourcesService.h"
#include "game/screens/UIMainController.h"
#include "game/ui/UIServices.h"

// The chapter map, the difficulty chooser and the framed effect of the home screen.

namespace game {

MainMapCom* UIMainController::TileOf(int chapterId) const {
    if (chapterId == -1) return nullptr;
    for (const auto& tile : _mapComs)
        if (tile->ChapterId == chapterId) return tile.get();
    return nullptr;
}

void UIMainController::ChangeSelectMap(MainMapCom& tile) {
    _selectMapCom = &tile;
    tile.Select();
    ClearOtherSelect(tile.ChapterId);
}

void UIMainController::ClearOtherSelect(int chapterId) {
    (void)chapterId;  // tiles are told apart by identity: two empty tiles share the chapter -1
    for (auto& tile : _mapComs)
        if (tile.get() != _selectMapCom) tile->CancelSelect();
}

void UIMainController::SelectStoredChapter() {
    // The stored selection is on no tile: the first chapter the player may enter takes its place,
    // so the frame on the map always marks the chapter Enter pays for.
    _selectMapCom = nullptr;
    for (auto& tile : _mapComs)
        if (tile->ChapterId != -1 && ChapterServices::Instance().IsChapterUnlock(tile->ChapterId) != -1) {
            ChangeSelectMap(*tile);
            return;
        }
    ClearOtherSelect(-1);
}

void UIMainController::ClickMap(MainMapCom& tile, int chapterId) {
    (void)chapterId;  // the tile carries it; the selection is read from the tile
    ChangeSelectMap(tile);
    DragMapEnd();
}

void UIMainController::DragMapEnd() {
    if (_selectMapCom != nullptr) ScrollMapTo(*_selectMapCom, 0, {});
}

engine::Vec2 UIMainController::GetMapCenterPos(const MainMapCom& tile) const {
    engine::Container* pane = Pane();
    if (!Com_Map || pane == nullptr || Com_Map->Parent() == nullptr) return engine::Vec2{0};
    // Where the tile's centre must go (the middle of the window), and where it is now, in the
    // map's parent's units; the map moves by the difference.
    const engine::Vec2 centre = pane->LocalToRoot(pane->Size() * 0.5f);
    const engine::Vec2 now = Com_Map->LocalToRoot(tile.GetCentPos(*Com_Map));
    const engine::Container& parent = *Com_Map->Parent();
    return Com_Map->Position() + parent.RootToLocal(centre) - parent.RootToLocal(now);
}

void UIMainController::MoveMapTo(const engine::Vec2& position) {
    // A scroll still waiting for its start begins from here; it takes its path only when it moves.
    if (Com_Map) Com_Map->SetPosition(position.x, position.y);
}

void UIMainController::ScrollMapTo(MainMapCom& tile, float delay, UiAction done) {
    if (auto running = std::exchange(_scroll, nullptr)) running->Kill(true);  // its unlock still happens
    if (!Com_Map) {
        if (done) done();
        return;
    }
    engine::Handle<engine::Container> map = Com_Map;
    engine::Handle<BaseUi> self(this);
    MainMapCom* target = &tile;  // tiles live as long as the window, which the handle checks
    auto path = std::make_shared<std::optional<std::pair<engine::Vec2, engine::Vec2>>>();
    _scroll = engine::Tweens::To(0.0f, 1.0f, MapScrollTime, [map, self, target, path](float t) {
        if (!map || !self) return;
        if (!*path)
            *path =
                std::pair{map->Position(), static_cast<UIMainController&>(*self).GetMapCenterPos(*target)};
        const auto& [from, to] = **path;
        const engine::Vec2 at = from + (to - from) * t;
        map->SetPosition(at.x, at.y);
    });
    _scroll->SetDelay(delay).SetTarget(engine::Handle<engine::Object>(Com_Map.Get()));
    if (done) _scroll->OnComplete(std::move(done));
}

void UIMainController::SetDragBounds() {
    engine::Container* pane = Pane();
    if (!Com_Map || pane == nullptr) return;
    const auto& root = engine::UiRoot::Instance();
    const float W = root.Width(), H = root.Height();
    const float w = Com_Map->Width(), h = Com_Map->Height();
    const float dw = Graph_DragRect ? Graph_DragRect->Width() : 0;
    const float dh = Graph_DragRect ? Graph_DragRect->Height() : 0;
    // The map may travel w - W + dw across and h - H + dh down, starting where its far edges meet the
    // screen's (raised by the top margin). The map is placed by its top-left corner, so the range starts
    // at (W - w, H - h); the toolkit keeps the whole dragged rectangle inside the bounds, so they are the
    // map's own size wider and taller than the range of its corner.
    engine::Vec2 corner = pane->LocalToRoot(engine::Vec2{W - w, H - h});
    corner.y -= DragTopMargin;
    Com_Map->SetDragBounds(engine::UiRect{corner.x, corner.y, w - W + dw + w, h - H + dh + h});
}

void UIMainController::UnlockChapterTrans(MainMapCom& tile, UiAction endAct) {
    MainMapCom* target = &tile;
    auto unlock = [this, target, endAct = std::move(endAct)] {
        ChangeSelectMap(*target);
        ChapterServices::Instance().NewUnlockToOld(target->ChapterId);
        auto& data = PlayerDataServices::Instance();
        data.ChangeSelectChapterId(data.SelectHardType.Value(), target->ChapterId);
        target->SetState();
        if (endAct) endAct();
    };
    if (_selectMapCom != nullptr && _selectMapCom->ChapterId == tile.ChapterId) {
        unlock();
        return;
    }
    ScrollMapTo(tile, UnlockScrollDelay, std::move(unlock));
}

bool UIMainController::CheckNewUnlockChapter(UiAction endAct) {
    const int id = ChapterServices::Instance().IsHaveNewUnlockChapter(
        PlayerDataServices::Instance().SelectHardType.Value());
    MainMapCom* tile = TileOf(id);
    if (tile == nullptr) return false;
    UnlockChapterTrans(*tile, std::move(endAct));
    return true;
}

void UIMainController::CheckHardTypeUnlock() {
    if (!List_Difficulty) return;
    for (int p = 0; p < DifficultyCount; ++p)
        if (engine::Widget* item = List_Difficulty->ItemAt(p))
            item->SetVisible(DifficultyCount - 1 - p <= ChapterConfigCategory::MaxHardType);
}

void UIMainController::InitDifBtn() {
    if (!Btn_Difficulty) return;
    const int hard = PlayerDataServices::Instance().SelectHardType.Value();
    Btn_Difficulty->SetIcon(engine::UiPackage::ItemUrl("Main", fmt::format("hardBtn_{}", hard)));
    Btn_Difficulty->SetTitle(LanguageHelper::GetLanguage(DifficultyNameText + hard));
}

void UIMainController::ShowChooser(bool open) {
    if (List_Difficulty) List_Difficulty->SetVisible(open);
    if (difficultyClick) difficultyClick->SetVisible(open);
    if (Btn_Difficulty) Btn_Difficulty->SetVisible(!open);
}

void UIMainController::BtnDifficultyClick(engine::UiEvent& context) {
    context.StopPropagation();
    BaseUi::PlayClickSound();
    ShowChooser(true);
}

void UIMainController::SetState() {
    if (_Difficulty) _Difficulty->SetSelectedIndex(PlayerDataServices::Instance().SelectHardType.Value());
    ShowChooser(false);
}

void UIMainController::CancelHardType() {
    ShowChooser(false);
}

void UIMainController::DifficultyClick(engine::Widget& item, engine::UiEvent& context) {
    (void)context;
    BaseUi::PlayClickSound();
    ShowChooser(false);
    ClickHardType(List_Difficulty ? List_Difficulty->IndexOf(item) : -1, &item);
}

void UIMainController::ClickHardType(int hardType, engine::Widget* item) {
    (void)item;
    if (hardType < 0 || hardType >= DifficultyCount) return;
    const int d = DifficultyCount - 1 - hardType;  // the list runs from the hardest down
    if (ChapterServices::Instance().IsHardTypeUnlock(d)) {
        if (_Difficulty) _Difficulty->SetSelectedIndex(d);
        SetEffectMaterial(d);
        ChangeHardType(d);
        InitDifBtn();
        return;
    }
    const int saved = PlayerDataServices::Instance().SelectHardType.Value();
    if (_Difficulty) _Difficulty->SetSelectedIndex(saved);
    int hard = -1, chapterIndex = -1, levelIndex = -1;
    ChapterConfigCategory::GetHardUnlockCondition(d, hard, chapterIndex, levelIndex);
    if (hard == -1) {
        UIServices::Instance().ShowToast(NoChapterYetToast);
        return;
    }
    const std::string name = Flow.GetLevelDifficultyText
                                 ? Flow.GetLevelDifficultyText(hard)
                                 : LanguageHelper::GetLanguage(DifficultyNameText + hard);
    try {
        // {1} is "level/chapter" as one figure; {2} and {3} give the chapter and the level apart, so the
        // text can name each in its own words.
        UIServices::Instance().ShowToast(
            StringHelper::Fmt(LanguageHelper::GetLanguage(LockedDifficultyText), name,
                              fmt::format("{}/{}", levelIndex, chapterIndex), chapterIndex, levelIndex));
    } catch (const std::exception& error) {
        LogHelper::LogError(error);
    }
}

void UIMainController::ChangeHardType(int hardType) {
    PlayerDataServices::Instance().SelectHardType.SetValue(hardType);
    SetMapComChapterId();
}

void UIMainController::SetMapComChapterId() {
    auto& data = PlayerDataServices::Instance();
    const int hard = data.SelectHardType.Value();
    const int selected = data.GetCurChapterIdByHard(hard);
    const auto& chapters = ChapterConfigCategory::GetMainChapterByHard(hard);
    MainMapCom* match = nullptr;
    for (size_t k = 0; k < _mapComs.size(); ++k) {
        const int chapter = k < chapters.size() ? chapters[k] : -1;
        _mapComs[k]->ResetMapChapterId(chapter);
        if (chapter != -1 && chapter == selected) match = _mapComs[k].get();
    }
    if (match != nullptr)
        ChangeSelectMap(*match);
    else
        SelectStoredChapter();
    if (_selectMapCom != nullptr) MoveMapTo(GetMapCenterPos(*_selectMapCom));
    CheckNewUnlockChapter({});
}

void UIMainController::PrepareEffect() {
    if (go) {
        go->SetActive(true);
        return;
    }
    ResourcesService* resources = ResourcesService::Instance();
    const std::string bundle(BundleName(AssetsBundles::UIPrefab));
    if (resources == nullptr || !resources->IsABLoaded(bundle) ||
        !resources->HasPrefab(EffectTemplate, bundle))
        return;  // the screen works without its frame effect; the resource service logged why
    go = resources->GetObjFromBundlePool(EffectTemplate, bundle);
    if (!go) return;
    auto& data = PlayerDataServices::Instance();
    engine::Transform& frame = go->GetTransform();
    if (frame.ChildCount() > 0)
        frame.Child(0).SetLocalScale({data.ScreenEffectSize.x, data.ScreenEffectSize.y, 0});
    SetEffectMaterial(data.SelectHardType.Value());
    if (Graph_Effect && Graph_Effect->Parent() != nullptr) {
        Graph_Effect->SetPosition(data.ScreenEffectPos.x, data.ScreenEffectPos.y);
        auto wrapper = std::make_unique<engine::Wrapper3D>();
        wrapper->SetTarget(go);
        wrapper->SetPosition(data.ScreenEffectPos.x, data.ScreenEffectPos.y);
        wrapper->SetTouchable(false);
        engine::Container& parent = *Graph_Effect->Parent();
        const size_t at = parent.ChildIndex(*Graph_Effect) + 1;
        _wrapper = engine::Handle<engine::Wrapper3D>(
            parent.AddChildAt(std::move(wrapper), at).As<engine::Wrapper3D>());
    }
}

void UIMainController::SetEffectMaterial(int hardType) {
    if (!go) return;
    auto* renderer = go->GetComponentInChildren<engine::MeshRenderer>(true);
    const auto& materialOf = engine::RenderAssets::Get().MaterialOf;
    if (renderer == nullptr || !materialOf) return;
    auto material = materialOf(
        fmt::format("{}/{}{}", ToLowerName(BundleName(AssetsBundles::UIPrefab)), EffectMaterial, hardType));
    if (material == nullptr) return;  // the asset layer has logged the missing material
    // A private copy, so the pooled template's own material is never changed.
    renderer->Materials.assign(1, material->Clone());
}

void UIMainController::AnimateEffect() {
    if (!go || !go->ActiveInHierarchy()) return;
    auto* renderer = go->GetComponentInChildren<engine::MeshRenderer>(true);
    if (renderer == nullptr || renderer->Materials.empty()) return;
    // Unscaled, so the frame keeps moving under a paused battle's time scale; looped so that a float
    // keeps the shader's sines smooth however long the game runs (the loop shows as one small jump).
    const double seconds = std::fmod(engine::Time::RealNow(), EffectClockLoop);
    renderer->Materials.front()->SetFloat(EffectClock, static_cast<float>(seconds));
}

}  // namespace game
