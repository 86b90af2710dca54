#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "game/screens/MainMapCom.h"
#include "game/ui/BaseUi.h"

namespace engine {
class Controller;
class GameObject;
class ListView;
class Tween;
class Wrapper3D;
}  // namespace engine

namespace game {

/// The steps of the home screen that other parts of the game own: the level flow's resume offer, the
/// idle battle, the switch into a chapter and the tutorial mask. Installed by those parts; an empty
/// step is skipped (the switch logs that nothing could start).
struct HomeScreenFlow {
    std::function<void()> CheckLevelState;
    std::function<void()> EndIdle;
    std::function<void(int chapterId)> IdleIntoBattleScene;
    std::function<void(bool showAni)> ShowGuideMaskOnDifficulty;
    /// The name of a difficulty in toasts; the difficulty's own name text when unset.
    std::function<std::string(int hardType)> GetLevelDifficultyText;
};

/// The home screen: the draggable chapter map of the selected difficulty, the difficulty chooser
/// with its framed effect, the settings button and Enter, which pays a chapter's energy and goes
/// into it.
///
/// Made once by the window manager and kept by the UI root for the run; its tiles live as long as
/// it does. The selected tile is the one source of the chapter Enter pays for: selecting a tile is
/// the only way the selected chapter changes.
class UIMainController final : public BaseUi {
public:
    static constexpr int DifficultyCount = 4;
    static constexpr float MapScrollTime = 1.0f;      ///< seconds a scroll to a tile takes
    static constexpr float UnlockScrollDelay = 1.0f;  ///< seconds before a new chapter's tile scrolls in
    static constexpr float DragTopMargin = 100;       ///< units the drag bounds reach above the window
    static constexpr int NotEnoughEnergyText = 2000419;
    static constexpr int LockedDifficultyText = 1002008;
    static constexpr int DifficultyNameText = 1002002;  ///< of difficulty 0; the others follow it
    static constexpr const char* NoChapterYetToast = "开发中";
    static constexpr const char* EffectTemplate = "UI_Difficulty";
    static constexpr const char* EffectMaterial = "Unlit_NanDuKuange_VFX_";
    static constexpr const char* EffectClock = "_Phase";  ///< seconds the frame's shader pulses by
    static constexpr double EffectClockLoop = 600;        ///< seconds after which that clock starts over

    static inline HomeScreenFlow Flow;

    /// Binds the window class, the map tile check of the window manager and the chapter rules.
    static void Register();

    /// The chapter Enter pays for: the selected tile's, or -1 when no tile is selected.
    int SelectChapterId() const;
    const std::vector<std::unique_ptr<MainMapCom>>& MapComs() const { return _mapComs; }
    const MainMapCom* SelectedMapCom() const { return _selectMapCom; }

    bool CheckNewUnlockChapter(UiAction endAct);
    void CheckHardTypeUnlock();
    void InitDifBtn();
    void ClickHardType(int hardType, engine::Widget* item);
    void ChangeHardType(int hardType);
    void SetMapComChapterId();
    void ChangeSelectMap(MainMapCom& tile);
    void ClearOtherSelect(int chapterId);
    void ClickMap(MainMapCom& tile, int chapterId);
    void DragMapEnd();
    engine::Vec2 GetMapCenterPos(const MainMapCom& tile) const;
    void UnlockChapterTrans(MainMapCom& tile, UiAction endAct);
    void OnClickBtn_Setting();
    void OnClickBtn_Enter();
    void OnClickBtn_Vip() {}
    void OnClickBtn_Reward() {}
    void OnClickBtn_Sign() {}
    void OnClickBtn_Task() {}

    void OpenPanel() override;
    void ClosePanel() override;
    void AddEvent() override;
    void DelEvent() override;
    void SetText() override;
    void GetAllComponent() override;
    void OnUpdate() override;

protected:
    void OnInit() override;
    void OnShown() override;

private:
    void BtnDifficultyClick(engine::UiEvent& context);
    void SetState();
    void CancelHardType();
    void DifficultyClick(engine::Widget& item, engine::UiEvent& context);
    void ShowChooser(bool open);
    void MoveMapTo(const engine::Vec2& position);
    void ScrollMapTo(MainMapCom& tile, float delay, UiAction done);
    void SetDragBounds();
    void PrepareEffect();
    void SetEffectMaterial(int hardType);
    void AnimateEffect();
    MainMapCom* TileOf(int chapterId) const;
    template <typename W>
    void Listen(const engine::Handle<W>& widget, engine::UiSignal engine::Widget::*signal,
                engine::UiSignal::Listener listener) {
        if (!widget) return;
        const int id = ((*widget).*signal).Add(std::move(listener));
        _unbind.push_back([target = engine::Handle<engine::Widget>(widget), signal, id] {
            if (target) ((*target).*signal).Remove(id);
        });
    }
    void SelectStoredChapter();

    engine::Handle<engine::Container> Com_Map;
    engine::Handle<engine::Widget> Graph_DragRect;
    engine::Handle<engine::Controller> _Difficulty;
    engine::Handle<engine::Button> Btn_Vip, Btn_Reward, Btn_Sign, Btn_Task, Btn_Setting, Btn_Enter;
    engine::Handle<engine::Button> Btn_Difficulty0, Btn_Difficulty1, Btn_Difficulty2, Btn_Difficulty3;
    engine::Handle<engine::Button> Btn_Difficulty;
    engine::Handle<engine::ListView> List_Difficulty;
    engine::Handle<engine::Widget> difficultyClick;
    engine::Handle<engine::Widget> Graph_Effect;
    std::vector<std::unique_ptr<MainMapCom>> _mapComs;
    MainMapCom* _selectMapCom = nullptr;  // one of _mapComs, which live as long as the window
    engine::Handle<engine::GameObject> go;
    engine::Handle<engine::Wrapper3D> _wrapper;
    std::vector<std::function<void()>> _unbind;  // removes the listeners ListenClick does not cover
    std::shared_ptr<engine::Tween> _scroll;      // the map's running scroll, if any
};

}  // namespace game
