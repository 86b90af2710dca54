/*
 * Switches a tile's door between wall and passage, and works out from the door's trigger which way
 * the hero walked. Init has to run first: it finds the smoke objects and the collider centre that
 * later calls use, and leaves the door closed. OpenDoor and CloseDoor change the collider and the
 * navigation obstacle at once, while animated smoke follows over a second. When the player leaves
 * the trigger, IsLeft tells stepping out of the tile from stepping into it, and the hero hooks,
 * the tile and the map service are called accordingly.
 */
#include "game/battle/DoorAi.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/scene/Renderers.h"
#include "game/battle/BattleMapServices.h"
#include "game/battle/MapAI.h"
#include "game/frame/LogHelper.h"
#include "game/frame/TagAndLayerHelper.h"

namespace game {
namespace {

constexpr float Smoke1Shown = 0.3f;  // alpha of the outer smoke on a closed door
constexpr float Smoke2Shown = 1;     // alpha of the inner smoke on a closed door

}  // namespace

void DoorAi::Fields(engine::FieldVisitor& visit) {
    visit.Visit("DoorType", DoorType, {"Left", "Top", "Right", "Down"});
}

void DoorAi::Init() {
    if (auto* shadow = Owner().GetComponentInParent<ShadowTool>()) {
        _posInfo = shadow->PosInfo;
    } else {
        LogHelper::LogError(Owner().Name() + ": a door needs the tile's ShadowTool above it");
    }
    if (auto* box = Owner().GetComponent<engine::BoxCollider>()) {
        // Kept in world space, so it holds only while the model stays where it is; a model placed
        // elsewhere needs Init again.
        _conlldierCenterPos = GetTransform().TransformPoint(box->Center());
    } else {
        LogHelper::LogError(Owner().Name() + ": a door needs a box collider");
        _conlldierCenterPos = GetTransform().Position();
    }
    engine::Transform* smoke1 = GetTransform().Find("Smoke01");
    engine::Transform* smoke2 = smoke1 != nullptr ? smoke1->Find("Smoke02") : nullptr;
    if (smoke1 == nullptr || smoke2 == nullptr)
        LogHelper::LogError(Owner().Name() + ": a door needs \"Smoke01\" with \"Smoke02\" under it");
    _smoke1 = smoke1 != nullptr ? engine::Handle<engine::GameObject>(smoke1->Owner())
                                : engine::Handle<engine::GameObject>();
    _smoke2 = smoke2 != nullptr ? engine::Handle<engine::GameObject>(smoke2->Owner())
                                : engine::Handle<engine::GameObject>();
    // Without a fade, so a reused model starts closed whatever state it was parked in.
    CloseDoor(true, false);
}

// A door without a box collider counts as open.
bool DoorAi::IsClosed() const {
    auto* box = Owner().GetComponent<engine::BoxCollider>();
    return box != nullptr && !box->IsTrigger();
}

// The way is free from this call on, even while the smoke is still fading.
void DoorAi::OpenDoor(bool isAni) {
    OpenDoorAni(isAni);
    if (auto* box = Owner().GetComponent<engine::BoxCollider>()) box->SetIsTrigger(true);
    if (auto* obstacle = Owner().GetComponent<engine::NavMeshObstacle>()) obstacle->SetEnabled(false);
}

// With isOpenSmoke false the door becomes a wall but its smoke stays as it was.
void DoorAi::CloseDoor(bool isOpenSmoke, bool isAni) {
    if (isOpenSmoke) CloseDoorAni(isAni);
    if (auto* box = Owner().GetComponent<engine::BoxCollider>()) box->SetIsTrigger(false);
    if (auto* obstacle = Owner().GetComponent<engine::NavMeshObstacle>()) obstacle->SetEnabled(true);
}

// Smoke02 hangs under Smoke01 and is hidden with it, so only the outer fade needs an end step.
// That step holds a copy of the handle, not the door, and tests it, because the object may be gone
// by then.
void DoorAi::OpenDoorAni(bool isAni) {
    engine::Handle<engine::GameObject> smoke1 = _smoke1;
    FadeSmoke(true, Smoke1Shown, 0, isAni, [smoke1] {
        if (smoke1) smoke1->SetActive(false);
    });
    FadeSmoke(false, Smoke2Shown, 0, isAni);
}

void DoorAi::CloseDoorAni(bool isAni) {
    // Comes before the fades, because an earlier opening left the object inactive, and the inner
    // smoke with it.
    if (_smoke1) _smoke1->SetActive(true);
    FadeSmoke(true, 0, Smoke1Shown, isAni);
    FadeSmoke(false, 0, Smoke2Shown, isAni);
}

void DoorAi::FadeSmoke(bool first, float from, float to, bool isAni, std::function<void()> done) {
    const engine::Handle<engine::GameObject>& smoke = first ? _smoke1 : _smoke2;
    if (!smoke) return;
    // A new fade takes over from one still running, which must not finish (and switch the smoke off) later.
    engine::Tweens::KillTarget(smoke);
    if (!isAni) {
        SetSmokeAlpha(first, to);
        if (done) done();
        return;
    }
    // The tween may outlive this component, so each step looks the door up through a handle
    // instead of a raw pointer.
    engine::Handle<DoorAi> self(this);
    auto tween = engine::Tweens::To(from, to, SmokeFadeSeconds, [self, first](float alpha) {
        if (DoorAi* door = self.Get()) door->SetSmokeAlpha(first, alpha);
    });
    tween->SetEase(engine::Ease::Linear).SetTarget(smoke);
    if (done) tween->OnComplete(std::move(done));
}

void DoorAi::SetSmokeAlpha(bool first, float alpha) {
    engine::Color& color = first ? _smokeColor1 : _smokeColor2;
    color.A = alpha;
    const engine::Handle<engine::GameObject>& smoke = first ? _smoke1 : _smoke2;
    if (!smoke) return;
    if (auto* renderer = smoke->GetComponent<engine::Renderer>()) {
        renderer->Block().SetColor(TintName, color);
    } else {
        LogHelper::LogError(smoke->Name() + ": door smoke needs a renderer");
    }
}

// Compares squared distances from the tile's centre, which needs no square root. With the door 10
// units out, a hero at 11 gives 121 > 100 and has left; at 9 it is 81 and the hero is inside.
bool DoorAi::IsLeft(const engine::Vec3& pos) const {
    auto parent = Parent.lock();
    if (!parent) return false;
    const engine::Vec3 center = parent->CenterPos;
    const engine::Vec3 toPos = pos - center, toDoor = _conlldierCenterPos - center;
    return glm::dot(toPos, toPos) > glm::dot(toDoor, toDoor);
}

void DoorAi::OnTriggerEnter(engine::Collider& other) {
    if (!other.Owner().CompareTag(TagAndLayerHelper::Player)) return;
    if (auto parent = Parent.lock()) BattleMapServices::Instance().OnMapChange(parent);
}

// Both directions of a crossing end here, so the position at the moment of leaving decides which
// one it was. The locked parent keeps the tile alive through the calls below.
void DoorAi::OnTriggerExit(engine::Collider& other) {
    if (!other.Owner().CompareTag(TagAndLayerHelper::Player)) return;
    auto parent = Parent.lock();
    if (!parent) return;
    if (IsLeft(other.GetTransform().Position())) {
        // Out of this door's tile: the hero crosses the passage on its own, and the way back closes.
        if (Hero.SetIsInPass) Hero.SetIsInPass(other, true);
        parent->CloseOutDoor();
        return;
    }
    if (parent->IsFinshed) return;  // stepped back onto the tile already won
    if (Hero.SetIsInPass) Hero.SetIsInPass(other, false);
    if (Hero.EnterTile) Hero.EnterTile(other);
    parent->CloseInDoor();
    BattleMapServices::Instance().PlayerGoIntoMap();
}

}  // namespace game
