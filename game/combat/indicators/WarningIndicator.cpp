#include "game/combat/indicators/WarningIndicator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/scene/Renderers.h"
#include "game/actors/RoleAiBase.h"
#include "game/combat/indicators/IndicatorServices.h"
#include "game/config/AttackTables.h"
#include "game/config/ConfigService.h"

namespace game {
namespace {

constexpr int ShootAttackType = 5;  ///< a shot: the area is its bullet's
constexpr int BoxArea = 1;
constexpr int SectorArea = 0, SphereArea = 2, RingArea = 3;
/// The area's alpha while its bar runs over it.
constexpr float UnderBarAlpha = 0.5f;

}  // namespace

void WarningIndicator::ShowWarning(const WarningAttack& attackBase) {
    const AttackConfig* a = attackBase.AttackConfig;
    if (a == nullptr) {
        engine::Log::Warning("a warning was asked for without an attack row");
        return;
    }
    const ConfigService& configs = ConfigService::sharedInstance();
    const AttackConfig* r = a->AttackType == ShootAttackType ? configs.Get<AttackConfig>(a->ColliderFind) : a;
    Config = r != nullptr ? configs.Get<ColliderFindConfig>(r->ColliderFind) : nullptr;
    if (Config == nullptr) {
        engine::Log::Warning("attack {} has no hit area to warn of", a->Id);
        return;
    }
    if (Config->ShowProgress == 1) {
        CreatProgressBar();
    } else if (ProgressBar) {
        ProgressBar->SetActive(false);
        ChangeAlpha(Renderer(), 1);
    }
    if (CheckSprite(Renderer().GetSprite(), Config->TextrueName))
        Renderer().SetSprite(SetIndicatorSprite(Config->TextrueName, AtlasBundle, AtlasBundle));
    if (Config->ShowProgress == 1) ProgressBarSprite->SetSprite(Renderer().GetSprite());
    Identify = attackBase.Identify;
    Object().SetName(std::to_string(Identify));
    SetWarningSize(attackBase, *Config);

    const std::shared_ptr<RoleAiBase>& monster = attackBase.Parent;
    if (monster == nullptr) return;
    const engine::Vec3 dir = GetVector3NoY(monster->Forward());
    std::shared_ptr<RoleAiBase> base = monster;
    if (Config->IndicatorConter != 0) {
        // Laid at the target: without a live one the area stays parked, out of sight, until hidden.
        if (!monster->IsTargetActive()) return;
        base = monster->Target();
    }
    engine::Vec3 pos = base->Position();
    if (Config->IndicatorOffset > 0) pos += dir * Config->IndicatorOffset;
    SetPos(pos, dir);
}

void WarningIndicator::CreatProgressBar() {
    if (ProgressBar) {
        ProgressBar->SetActive(true);
    } else {
        Object().GetTransform().SetRotation(engine::Quat(1, 0, 0, 0));
        engine::GameObject& bar = IndicatorServices::CreatSpriteRenderer(Object());
        bar.SetName("ProgressBarSprite");
        ProgressBarSprite =
            engine::Handle<engine::SpriteRenderer>(*bar.GetComponent<engine::SpriteRenderer>());
        // Just above the area, so that it lies over it and draws after it.
        bar.GetTransform().SetLocalPosition(
            {0, IndicatorServices::GroundLift + IndicatorServices::BarLift, 0});
        ProgressBarSprite->SortingOrder = Renderer().SortingOrder + 1;
        ProgressBar = engine::Handle<engine::GameObject>(bar);
        _tempVec2 = {0, 0};
    }
    ChangeAlpha(Renderer(), UnderBarAlpha);
}

void WarningIndicator::SetWarningSize(const WarningAttack& attackBase, const ColliderFindConfig& findConfig) {
    const AttackConfig& a = *attackBase.AttackConfig;
    const float travel = a.Durtion * a.Speed;
    if (findConfig.ShowProgress == 1) {
        // The bar runs the length an attack travels; an area that does not travel (a slam, a cleave)
        // would be no length at all, so it keeps its own size and the bar runs over that.
        if (findConfig.AreaType == BoxArea && travel > 0) {
            SetDistanceToSize(travel, findConfig.Width);
        } else {
            SetSize(findConfig);
            if (ProgressBarSprite) ProgressBarSprite->Size = {Size.x, 0};
        }
    } else if (findConfig.ShowProgress == 0) {
        SetSize(findConfig);
    }
}

void WarningIndicator::SetDistanceToSize(float size, float width) {
    Size = {width, size};
    Renderer().Size = Size;
    if (ProgressBarSprite) ProgressBarSprite->Size = {width, 0};
}

void WarningIndicator::SetSize(const ColliderFindConfig& findConfig) {
    const int area = findConfig.AreaType;
    // A ring's long side is its outer radius, like a sphere's: its picture holds the inner edge.
    if (area == SectorArea || area == SphereArea || area == RingArea)
        Size = {2 * findConfig.Long, 2 * findConfig.Long};
    else
        Size = {findConfig.Width, findConfig.Long};
    Renderer().Size = Size;
}

void WarningIndicator::SetPos(engine::Vec3 pos, engine::Vec3 dirction) {
    engine::Transform& transform = Object().GetTransform();
    transform.SetPosition(pos);
    if (glm::dot(dirction, dirction) > 0) transform.SetRotation(engine::LookRotation(dirction));
}

void WarningIndicator::ProgressBarStart(float time) {
    _tempTime = time;
    _currentTime = 0;
}

void WarningIndicator::Update() {
    _currentTime += engine::Time::DeltaTime();
    if (_tempTime <= _currentTime) {
        canUpdate = false;
        _currentTime = _tempTime;
        Hide();
    }
    // A bar of no duration is full at once rather than a division by zero.
    const float filled = _tempTime > 0 ? _currentTime / _tempTime : 1;
    _tempVec2 = {Size.x, Size.y * filled};
    if (ProgressBarSprite) ProgressBarSprite->Size = _tempVec2;
}

void WarningIndicator::Hide() {
    IndicatorServices::Instance().SetDefaultPos(*this);
    IndicatorServices::Instance().ReturnToWarningPool(
        std::static_pointer_cast<WarningIndicator>(shared_from_this()));
}

}  // namespace game
