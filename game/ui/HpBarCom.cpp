/*
 * Draws a role's health and keeps the bar near the role's point on screen. Update first redraws
 * the health if it has moved far enough from what was last drawn, then moves the bar. ChangeHp and
 * the four-argument Update are virtual, so the hero's number and the monster's first appearance
 * hook into that same path. Init sets BloodHigh before its first Update, since placement reads it.
 */
#include "game/ui/HpBarCom.h"

#include <cmath>
#include <string>

#include "engine/scene/Camera.h"
#include "game/battle/BattleServices.h"
#include "game/ui/UiCoordinates.h"
#include "game/ui/WidgetFind.h"

namespace game {

void HpBarCom::ConstructFromPackage() {
    Container::ConstructFromPackage();
    _hpImage = engine::Handle<engine::Picture>(FindChildAs<engine::Picture>(this, "Image_Hp"));
}

long HpBarCom::RoundEven(float value) {
    return std::lrint(value);  // the default rounding mode sends halves to the even neighbour
}

void HpBarCom::ChangeHp(float curHp, float hpPro) {
    if (_hpImage) _hpImage->SetFillAmount(hpPro);
    // Stored even without an image, as these are the values RedrawHp compares with.
    _hpNum = curHp;
    _hpPro = hpPro;
}

void HpBarCom::RedrawHp(float curHp, float hpPro) {
    // Compared with the last drawn values, so small losses add up: drawn at 100 of 1000, 99.6 and
    // 99.2 are skipped and 98.9 redraws. A new bar holds -1 for both, so its first health from 0
    // up is drawn.
    if (std::fabs(_hpNum - curHp) >= HpRedrawStep || std::fabs(_hpPro - hpPro) > RatioRedrawStep)
        ChangeHp(curHp, hpPro);
}

void HpBarCom::Update(const engine::Vec3& world, float curHp, float hpPro, bool isFirst) {
    RedrawHp(curHp, hpPro);
    UpdatePos(world, isFirst);
}

void HpBarCom::Update(float curHp, float hpPro) {
    if (const engine::Transform* target = _target.Get())
        Update(target->Position(), curHp, hpPro, false);
    else
        RedrawHp(curHp, hpPro);
}

void HpBarCom::UpdatePos(const engine::Vec3& world, bool isFirst) {
    const engine::Camera* camera = BattleServices::Instance().MainCamera();
    if (camera == nullptr) return;
    const engine::Vec3 screen = camera->WorldToScreenPoint(world);
    const engine::Vec2 point = ScreenToRoot({screen.x, screen.y});
    const engine::Vec2 target{point.x - Width() * Scale().x / 2, point.y - BloodHigh};
    // The first placement jumps; otherwise a reused bar would slide over from its last role's
    // place.
    if (isFirst) {
        SetPosition(target.x, target.y);
        return;
    }
    const engine::Vec2 now = Position();
    // Halves the distance per call, not per second: from 100 towards 200 it goes to 150, 175,
    // 187.5.
    const engine::Vec2 next = now + (target - now) * FollowFactor;
    SetPosition(next.x, next.y);
}

engine::Vec2 HpBarCom::GetCenterPos() const {
    // Adds back the half width UpdatePos took off.
    return Position() + engine::Vec2(Width() * Scale().x / 2, 0);
}

void HeroBarCom::ConstructFromPackage() {
    HpBarCom::ConstructFromPackage();
    _mpImage = engine::Handle<engine::Picture>(FindChildAs<engine::Picture>(this, "Image_BlueBar"));
    _bloodText = engine::Handle<engine::Label>(FindChildAs<engine::Label>(this, "Text_Blood"));
}

void HeroBarCom::ChangeHp(float curHp, float hpPro) {
    // A blow past zero, say to -12, shows 0; the ratio is passed on as it came.
    const float shown = std::max(curHp, 0.0f);
    HpBarCom::ChangeHp(shown, hpPro);
    if (_bloodText) _bloodText->SetText(std::to_string(RoundEven(shown)));
}

void HeroBarCom::Init(const engine::Vec3& world, float high, float curHp, float hpPro, float mpPro) {
    BloodHigh = high;
    Update(world, curHp, hpPro, mpPro, true);
}

void HeroBarCom::Update(const engine::Vec3& world, float curHp, float hpPro, float mpPro, bool isFirst) {
    HpBarCom::Update(world, curHp, hpPro, isFirst);
    ChangeMp(mpPro);
}

void HeroBarCom::ChangeMp(float mpPro) {
    if (_mpImage) _mpImage->SetFillAmount(mpPro);
}

void MonsterBarCom::Init(const engine::Vec3& world, float high, float curHp, float hpPro) {
    BloodHigh = high;
    Update(world, curHp, hpPro, true);
}

void MonsterBarCom::Update(const engine::Vec3& world, float curHp, float hpPro, bool isFirst) {
    // Nothing in this class hides the bar again, so healing back to full leaves it visible.
    if (hpPro < 1 && !Visible()) SetVisible(true);
    HpBarCom::Update(world, curHp, hpPro, isFirst);
}

}  // namespace game
