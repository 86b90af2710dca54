/*
 * Points a HUD marker at a world position. SetIndicatorData shows the view, lets SetData swap the
 * icon when the type changes, then SetDirction measures from the hero for the distance text and
 * arrow turn, and projects the target through the main camera to place the view inside the
 * margins. SetData has to run first, because it decides whether the distance label is visible and
 * so gets a text.
 */
#include "game/ui/UIPosIndicator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Root.h"
#include "game/frame/StringHelper.h"
#include "game/ui/MorvHelper.h"
#include "game/ui/UiCoordinates.h"
#include "game/ui/WidgetFind.h"

namespace game {
namespace {

/// Degrees from `from` to `to`, counter-clockwise positive, in (-180, 180].
float SignedAngle(const engine::Vec2& from, const engine::Vec2& to) {
    const float cross = from.x * to.y - from.y * to.x;
    const float dot = from.x * to.x + from.y * to.y;
    // For a target due +x, from (0, 1) to (1, 0), cross is -1 and dot 0, giving -90; the caller
    // negates it to 90, a quarter turn clockwise.
    return glm::degrees(std::atan2(cross, dot));
}

}  // namespace

std::function<engine::Handle<engine::Transform>()>& UIPosIndicator::MyHero() {
    static std::function<engine::Handle<engine::Transform>()> hero;
    return hero;
}

UIPosIndicator::UIPosIndicator(BaseUi* parent, engine::Widget* view)
    : Parent(parent),
      View(view),
      Loader_Icon(FindChildAs<engine::Loader>(view, "Loader_PosIndicator")),
      Text_Distance(FindChildAs<engine::Label>(view, "Text_Distance")) {}

void UIPosIndicator::SetIndicatorData(DicatorType type, const engine::Vec3& dirction) {
    if (View) View->SetVisible(true);
    SetData(type);
    SetDirction(dirction);
}

void UIPosIndicator::Hide() {
    if (View) View->SetVisible(false);
}

void UIPosIndicator::SetData(DicatorType type) {
    // Repeated calls with the same type stop here, so the icon is not set again each frame.
    if (type == _type) return;
    _type = type;
    switch (type) {
        case DicatorType::Monster:
            if (Loader_Icon) Loader_Icon->SetUrl(std::string(MorvHelper::Battle) + MonsterIcon);
            if (Text_Distance) Text_Distance->SetVisible(true);
            break;
        case DicatorType::Exit:
            if (Loader_Icon) Loader_Icon->SetUrl(std::string(MorvHelper::Battle) + ExitIcon);
            if (Text_Distance) Text_Distance->SetVisible(false);
            break;
        case DicatorType::None:
            if (Loader_Icon) Loader_Icon->SetUrl("");
            break;
    }
}

void UIPosIndicator::SetDirction(const engine::Vec3& target) {
    engine::Vec3 hero(0);
    if (MyHero()) {
        if (engine::Handle<engine::Transform> transform = MyHero()()) hero = transform->Position();
    }
    // The distance includes the height difference, while the arrow below uses x and z alone.
    _tempPos = target - hero;
    if (Text_Distance && Text_Distance->Visible())
        Text_Distance->SetText(StringHelper::Fmt("{0}m", StringHelper::F0(glm::length(_tempPos))));
    const float length = glm::length(_tempPos);
    // A target exactly on the hero has no direction; the zero vector avoids dividing by 0 and
    // leaves the arrow pointing up.
    const engine::Vec3 unit = length > 0 ? _tempPos / length : engine::Vec3(0);
    _tempVec2 = {unit.x, unit.z};
    // Drawn pointing up: world +z is screen up and +x screen right, so the arrow turns clockwise.
    if (Loader_Icon) Loader_Icon->SetRotation(-SignedAngle({0, 1}, _tempVec2));

    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr || !View) return;
    _tempPos = camera->WorldToScreenPoint(target);
    if (_tempPos.z <= 0) {
        // Behind the camera the projection mirrors through the centre; the sign flip keeps the side.
        _tempPos.x = -_tempPos.x;
        _tempPos.y = -_tempPos.y;
    }
    engine::Vec2 point = ScreenToRoot({_tempPos.x, _tempPos.y});
    const float height = engine::UiRoot::Instance().Height();
    // At a width of 750, x stays within 75 to 675, so a point at 900 lands on 675.
    point.x = std::clamp(point.x, SideMargin, engine::UiRoot::DesignWidth - SideMargin);
    point.y = std::clamp(point.y, SideMargin, height - BottomMargin);
    View->SetPosition(point.x, point.y);
}

}  // namespace game
