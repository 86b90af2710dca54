#pragma once

#include <functional>
#include <memory>

#include "game/ui/BaseUi.h"

namespace engine {
class Transition;
}

namespace game {
class Clock;

/// The cover that hides the map while the next level of a chapter is set up and its skills load.
///
/// Opened with [opened action, close action]. Once shown it runs the opened action, waits 0.2 s, starts
/// the skill loads and plays "LoadTrans", holds its last frame 0.5 s, then closes in the first frame in
/// which every queued bundle load is done; its own close runs the close action. A cover swept away by a
/// switch (HideReason::CloseAll) runs neither its pending steps nor the close action. The count-downs run
/// on the fixed step, so they wait while the game is paused. Made once and reused by every level switch.
class UIChangeLevelMaskController final : public BaseUi {
public:
    static constexpr float StartDelay = 0.2f;  ///< seconds after shown before the loads start
    static constexpr float HoldTime = 0.5f;    ///< seconds the cover holds after "LoadTrans"

    /// Queues the coming level's skill bundles; set by the battle code, which lives above this library.
    static std::function<void(bool)>& SkillLoader();
    /// Answers whether every queued bundle load is done (by default the resource service's flag).
    static std::function<bool()>& LoadsDone();

    void GetAllComponent() override;
    void OpenPanel() override;
    void SetValues(const UiValues& values) override;
    void OnUpdate() override;

    void StartLoad();
    void LoadComplete();
    bool IsAllSourceLoaded() const;
    bool IsActComplete() const { return _isActComplete; }

protected:
    void OnShown() override;
    void OnHide() override;

private:
    /// Runs `step` only while the same opening is still on screen.
    std::function<void()> WhileOpen(std::function<void()> step);

    UiAction _openedAction;
    UiAction _closeAction;
    engine::Transition* _loadTrans =
        nullptr;  // owned by the content pane, which lives as long as this window
    bool _isActComplete = false;
    int _opening = 0;
};

}  // namespace game
