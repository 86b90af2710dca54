#pragma once

#include <functional>

#include "game/combat/indicators/IndicatorBase.h"

namespace game {

/// The hero's reach circle or aim while a skill button is held. Each battle step its move action
/// follows the hero, turns or moves the aim with the skill stick, or points the skill input at the
/// hero's target; the hero and the skill's reach come through the indicator service's seams.
///
/// The service makes two of these when the battle window first shows and destroys them when the battle
/// is torn down; between skill touches they are parked with no action. Size type, sprite and colour
/// stay from the last show.
class SkillIndicator final : public IndicatorBase {
public:
    using HandAction = std::function<void(engine::Vec3 heroPos)>;

    explicit SkillIndicator(engine::GameObject& gObj) : IndicatorBase(gObj) {}

    game::IndicatorSizeType IndicatorSizeType = game::IndicatorSizeType::Circle;
    IndicatorActionType ActionType = IndicatorActionType::Default;
    /// The step's action, called with the hero's position; none for Default.
    HandAction MoveHandAction;

    /// Size type and action from the hit area's type, the sprite of the "Indicators" atlas (none for an
    /// empty name), the size; placed at `pos` only when it has no action (the others at the next step).
    void Show(const std::string& assetName, int areaType, engine::Vec3 pos, float size, float width);
    void SetIndicatorAction(IndicatorActionType type);
    /// A box of `width` across (its current width when `width` ≤ 0) and `size` along the aim, or a
    /// circle of radius `size`.
    void SetSize(float size, float width) override;
    bool IsDefauwltAction() const { return ActionType == IndicatorActionType::Default; }
    /// No action, parked; the hero's indicators never go into a pool.
    void Hide() override;

    engine::Vec2 TempSize() const { return _tempSize; }

private:
    using IndicatorBase::Show;

    void MoveAction(engine::Vec3 heroPos);
    void RotateAction(engine::Vec3 heroPos);
    void OffsetMoveAction(engine::Vec3 heroPos);
    void Straight(engine::Vec3 heroPos);
    void SetForward(engine::Vec3 dir);

    engine::Vec2 _tempSize{0, 0};    // the last box size, width by length
    engine::Vec3 _tempPos{0, 0, 0};  // the last aim place
};

}  // namespace game
