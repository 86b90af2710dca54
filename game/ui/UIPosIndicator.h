#pragma once

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Widgets.h"

namespace game {
class BaseUi;

/// What the pointer points at; the HUD shows monsters, nothing asks for the exit yet.
enum class DicatorType { None = 0, Monster = 1, Exit = 2 };

/// The arrow at the edge of the battle screen that points toward the hero's target while the target is
/// outside the camera's view, with the distance to it in metres.
///
/// Not a window: the battle HUD builds one on its "Com_PosIndicator" and, each frame its hero has a
/// monster target, calls SetIndicatorData or Hide. Lives as long as the HUD; holds the view and its
/// children by handle. Works in the UI root's units (750 wide).
class UIPosIndicator {
public:
    /// The anchor keeps this far from the left, right and top edges, and BottomMargin from the bottom.
    static constexpr float SideMargin = 75;
    static constexpr float BottomMargin = 125;
    static constexpr const char* MonsterIcon = "guaiwuchuxian";
    static constexpr const char* ExitIcon = "chukouzhishi";

    /// The player's hero, whose position the distance and direction are measured from. The hero
    /// service fills it once the battle has a hero; empty, the pointer measures from the world origin.
    static std::function<engine::Handle<engine::Transform>()>& MyHero();

    UIPosIndicator(BaseUi* parent, engine::Widget* view);

    void SetIndicatorData(DicatorType type, const engine::Vec3& dirction);
    void Hide();

    BaseUi* Parent = nullptr;  ///< the HUD that owns the pointer (and outlives it)
    engine::Handle<engine::Widget> View;
    engine::Handle<engine::Loader> Loader_Icon;
    engine::Handle<engine::Label> Text_Distance;

    DicatorType Type() const { return _type; }

private:
    void SetData(DicatorType type);
    void SetDirction(const engine::Vec3& target);

    DicatorType _type = DicatorType::None;
    engine::Vec3 _tempPos{0};
    engine::Vec2 _tempVec2{0};
};

}  // namespace game
