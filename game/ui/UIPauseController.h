#pragma once

#include <functional>
#include <vector>

#include "engine/ui/ListView.h"
#include "game/frame/save/GameItem.h"
#include "game/ui/BaseUi.h"

namespace engine {
class Controller;
}

namespace game {
class UIConfirmBackController;

/// The steps of the pause window that other parts of the game own: the goods the battle's drops have
/// gathered so far, and the switch from the battle to the home screen. Installed by those parts; an
/// empty step lists nothing or leaves nothing.
struct PauseFlow {
    std::function<std::vector<GameItem>()> CollectedGoods;
    std::function<void()> BattleIntoIdle;
};

/// The pause window of a battle: the goods collected so far, the choice of the three skill-button
/// layouts, the music and sound switches, resume, and leaving for home after a confirmation.
///
/// Made once by the window manager and reopened by every press of the HUD's pause button. While open
/// the battle is paused with the time scale at 0 (SysPause) and the effect sounds are paused. Leaving
/// keeps the battle paused through the switch home (the time scale back at 1, so the switch runs),
/// until the battle's tear-down clears the pause.
class UIPauseController final : public BaseUi {
public:
    static constexpr int LeaveText = 4000408;
    static constexpr int PlayingText = 1000105;
    static constexpr int MutedText = 1000106;
    /// Skill-button layouts the three buttons choose.
    static constexpr int LeftLayout = 1;
    static constexpr int DownLayout = 0;
    static constexpr int RightLayout = 2;

    static inline PauseFlow Flow;

    void GetAllComponent() override;
    void AddEvent() override;
    void DelEvent() override;
    void SetText() override;
    void OpenPanel() override;
    void ClosePanel() override;

    void OnClickBtn_Left() { ChooseLayout(LeftLayout); }
    void OnClickBtn_Down() { ChooseLayout(DownLayout); }
    void OnClickBtn_Right() { ChooseLayout(RightLayout); }
    void OnClickBtn_Music();
    void OnClickBtn_Audio();
    void OnClickBtn_BackWorld();
    void OnClickBtn_Continue();

    engine::Handle<engine::ListView> List_Goods;
    engine::Handle<engine::Button> Btn_Left;
    engine::Handle<engine::Button> Btn_Down;
    engine::Handle<engine::Button> Btn_Right;
    engine::Handle<engine::Button> Btn_Music;
    engine::Handle<engine::Button> Btn_Audio;
    engine::Handle<engine::Button> Btn_BackWorld;
    engine::Handle<engine::Button> Btn_Continue;
    engine::Controller* setPos = nullptr;  // owned by the content pane, which lives as long as this window

private:
    void ChooseLayout(int layout);
    void InitRewardData();
    static void ShowState(engine::Button* button, bool muted);
    /// The player confirmed leaving: home, with the battle held still until its tear-down.
    static void LeaveForHome();

    std::vector<GameItem> _goods;
};

}  // namespace game
