#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Widgets.h"

namespace game {

/// A role's health bar on the battle overlay: follows the role's projected position on screen and shows
/// its health ratio through the fill of "Image_Hp".
///
/// Made from the "Battle" package ("Com_HeroBlood", "Com_MonsterBlood") and lent by the UI pool: the
/// service takes one when a role is activated and parks it again when the role dies or is recycled, so a
/// bar may serve several roles in turn and starts each with the values its last role drew. The followed
/// object is held by handle; a bar whose object died simply stops moving.
class HpBarCom : public engine::Container {
public:
    /// Health changes smaller than these are not redrawn until they add up past them.
    static constexpr float HpRedrawStep = 1;
    static constexpr float RatioRedrawStep = 0.05f;
    /// Each later placement closes this share of the distance to the role's point.
    static constexpr float FollowFactor = 0.5f;

    float BloodHigh = 0;  ///< UI units from the role's projected point up to the bar's top

    void ConstructFromPackage() override;

    /// The object the bar follows when no position is handed in (see Update without one).
    void Follow(engine::Handle<engine::Transform> target) { _target = target; }
    const engine::Handle<engine::Transform>& Target() const { return _target; }

    virtual void ChangeHp(float curHp, float hpPro);
    virtual void Update(const engine::Vec3& world, float curHp, float hpPro, bool isFirst);
    /// The same at the followed object's position; only the health when that object is gone.
    void Update(float curHp, float hpPro);
    void UpdatePos(const engine::Vec3& world, bool isFirst);
    /// The middle of the bar's top edge, in root units: where its numbers and tips rise from.
    engine::Vec2 GetCenterPos() const;

    float DrawnHp() const { return _hpNum; }
    float DrawnRatio() const { return _hpPro; }

protected:
    /// The nearest whole number, a half going to the even neighbour.
    static long RoundEven(float value);

    engine::Handle<engine::Picture> _hpImage;

private:
    /// Redraws the health once it has moved past the steps since the last drawing.
    void RedrawHp(float curHp, float hpPro);

    float _hpNum = -1;
    float _hpPro = -1;
    engine::Handle<engine::Transform> _target;
};

/// The hero's bar: health, a mana strip ("Image_BlueBar") and the health as a number ("Text_Blood").
class HeroBarCom final : public HpBarCom {
public:
    void ConstructFromPackage() override;
    void ChangeHp(float curHp, float hpPro) override;

    void Init(const engine::Vec3& world, float high, float curHp, float hpPro, float mpPro);
    using HpBarCom::Update;
    void Update(const engine::Vec3& world, float curHp, float hpPro, float mpPro, bool isFirst);
    /// The mana strip alone; the per-frame update writes it too.
    void ChangeMp(float mpPro);

private:
    engine::Handle<engine::Picture> _mpImage;
    engine::Handle<engine::Label> _bloodText;
};

/// A monster's bar: hidden while the monster is unhurt, shown from its first damage until it is removed.
class MonsterBarCom final : public HpBarCom {
public:
    void Init(const engine::Vec3& world, float high, float curHp, float hpPro);
    using HpBarCom::Update;
    void Update(const engine::Vec3& world, float curHp, float hpPro, bool isFirst) override;
};

}  // namespace game
