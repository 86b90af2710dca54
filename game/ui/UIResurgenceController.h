#pragma once

#include <string>
#include <vector>

#include "engine/ui/Widgets.h"
#include "game/ui/BaseUi.h"

namespace engine {
class Controller;
class Transition;
}  // namespace engine

namespace game {

/// The offer to revive the fallen hero for diamonds, within a count-down of five one-second steps.
///
/// Made once by the window manager and opened by the hero service 1.2 s after the player's hero falls,
/// while a revive is left; each opening starts the count-down again from 5. The battle keeps running at
/// its normal time scale underneath, and the count-down follows that scaled time. The window leaves by a
/// revive (the hero stands up and the fight goes on), or by giving up or running out of time (the level
/// is lost).
class UIResurgenceController final : public BaseUi {
public:
    static constexpr int TotalCount = 5;        ///< one-second steps of the count-down
    static constexpr float StepSeconds = 1.0f;  ///< length of one step
    static constexpr int Price = 30;            ///< diamonds a revive costs
    static constexpr int NoDiamondText = 4000412;
    /// Pages of the revive button's "state": a free revive (after an advert) or one paid in diamonds.
    static constexpr int FreePage = 0;
    static constexpr int PricePage = 1;

    void OnUpdate() override;
    void AddEvent() override;
    void DelEvent() override;
    void GetAllComponent() override;
    void OpenPanel() override;

    /// The revive button: pays, revives the hero and leaves; too few diamonds only show a toast.
    void OnClickBtn_Resurgence();
    /// The give-up button, and the end of the count-down: the level is lost.
    void GiveUp();

    /// Steps left (shown), and seconds left in the current step.
    int CurrentCount() const { return _currentCount; }
    float CurrentTime() const { return _currentTime; }
    bool IsCountingDown() const { return _countDown; }

    /// The names this window binds in its package, for the cook's check.
    static std::vector<std::string> BoundChildren();

    engine::Handle<engine::Picture> Image_CountDown;
    engine::Handle<engine::Label> Text_Click;
    engine::Handle<engine::Button> Btn_Resurgence;
    engine::Handle<engine::Button> Btn_GiveUp;
    engine::Transition* Shake = nullptr;            // owned by the content pane, as long-lived as this
    engine::Controller* ResurgenceState = nullptr;  // owned by Btn_Resurgence

private:
    /// What the two buttons do after their click sound, which the click listener plays.
    void Revive();
    void LoseLevel();
    void ShowCount();

    int _totalCount = TotalCount;
    float _currentTime = 0;
    int _currentCount = 0;
    bool _countDown = false;
};

}  // namespace game
