#pragma once

#include <memory>

#include "game/combat/indicators/IndicatorBase.h"

namespace game {

class Clock;
class RoleAiBase;
struct AttackConfig;
struct ColliderFindConfig;

/// What a warning reads of the monster attack it warns of: the attack's row, its run-unique identity
/// (which names the warning until a bullet takes it over) and the monster that attacks. Read only while
/// the warning is shown; nothing of it is kept.
struct WarningAttack {
    const game::AttackConfig* AttackConfig = nullptr;
    int Identify = 0;
    std::shared_ptr<RoleAiBase> Parent;
};

/// A monster's warning area on the ground, laid where its attack will land, optionally with a bar that
/// grows over the area until the blow.
///
/// Pooled by the indicator service: it cycles between the warning pool and the shown list, and sits in
/// the update list as well while its bar runs. Its bar object is made on first need and kept; the area's
/// sprite is reloaded only when the name changes.
class WarningIndicator final : public IndicatorBase {
public:
    explicit WarningIndicator(engine::GameObject& gObj) : IndicatorBase(gObj) {}

    std::shared_ptr<game::Clock> Clock;                      ///< not used: the bar counts frame time itself
    IndicatorSizeType SizeType = IndicatorSizeType::Circle;  ///< not used
    /// The bar's object, or none until a warning first needs one.
    engine::Handle<engine::GameObject> ProgressBar;
    engine::Handle<engine::SpriteRenderer> ProgressBarSprite;
    /// The area sprite's width and length, in units.
    engine::Vec2 Size{0, 0};
    /// The area's hit-area row; null until shown.
    const ColliderFindConfig* Config = nullptr;
    /// False once the bar is full; nothing reads it.
    bool canUpdate = true;

    /// Lays the area of the attack: row, bar, sprite, identity, size, place and direction.
    void ShowWarning(const WarningAttack& attackBase);
    /// Shows the bar (made on first need) and halves the area's alpha so that the bar stands out.
    void CreatProgressBar();
    void SetWarningSize(const WarningAttack& attackBase, const ColliderFindConfig& findConfig);
    /// An area `size` long and `width` across; the bar starts at no length.
    void SetDistanceToSize(float size, float width);
    /// The area's own size: a square of its diameter for round areas, else width by length.
    void SetSize(const ColliderFindConfig& findConfig);
    void SetPos(engine::Vec3 pos, engine::Vec3 dirction);
    static engine::Vec3 GetVector3NoY(engine::Vec3 baseData) { return {baseData.x, 0, baseData.z}; }
    /// The bar fills over `time` seconds from now.
    void ProgressBarStart(float time);

    /// Grows the bar by the frame's time; hides the area when full.
    void Update() override;
    /// Parks the area and returns it to the warning pool.
    void Hide() override;

    float TempTime() const { return _tempTime; }
    float CurrentTime() const { return _currentTime; }

private:
    using IndicatorBase::SetPos;
    using IndicatorBase::SetSize;

    float _tempTime = 0;           // seconds the bar takes to fill
    float _currentTime = 0;        // seconds filled
    engine::Vec2 _tempVec2{0, 0};  // the bar's current size
};

}  // namespace game
