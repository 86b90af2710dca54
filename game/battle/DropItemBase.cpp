/*
 * Carries a drop from launch to pick-up as a small state machine, stepped through Update.
 * InitItemData fills in the goods, places the model and its glow and starts the bounce, which
 * passes on to spinning or flying by itself once the drop rests. SetAction swaps the function that
 * Update runs, except during the bounce, when a lock turns a request into a note for later. PickUp
 * ends the current state, hands the drop to the service's pool and pays out goods or health;
 * InitItemData can then start it again.
 */
#include "game/battle/DropItemBase.h"

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/actors/hero/HeroAi.h"
#include "game/actors/hero/HeroServices.h"
#include "game/battle/DropItemServices.h"
#include "game/battle/GameItemServices.h"
#include "game/config/ConfigService.h"
#include "game/config/EquipTables.h"
#include "game/config/ProgressTables.h"
#include "game/frame/Define.h"
#include "game/frame/assets/ResourcesService.h"
#include "game/frame/media/AudioServices.h"

namespace game {
namespace {

constexpr int HealType = 1;  // RecoverHp: a share of the maximum

bool Live(const engine::Handle<engine::GameObject>& object) {
    return object && !object->Destroying();
}

float Spread(float reach) {
    return DropItemServices::DropRandom().Range(-reach, reach);
}

}  // namespace

// Without a configuration row or the resource service GO stays empty. The drop still works as a
// record of goods, since the methods that move the model test it first.
DropItemBase::DropItemBase(game::GoodsId goodsId) : GoodsId(goodsId) {
    const auto* row = ConfigService::sharedInstance().TryGet<ItemConfig>(static_cast<int>(goodsId));
    ResourcesService* resources = ResourcesService::Instance();
    if (row == nullptr || resources == nullptr) return;
    GO = resources->GetObjFromBundlePool(row->ModelName, row->ABName);
    if (Live(GO)) GO->GetTransform().SetParent(&Define::DorpItem().GetTransform(), true);
}

engine::Vec3 DropItemBase::Position() const {
    return Live(GO) ? GO->GetTransform().Position() : engine::Vec3(0);
}

// The id names the equipment row and sets the quality for equipment; other goods take their
// quality from the row of their kind. A missing row leaves quality 0.
void DropItemBase::InitItemData(int num, engine::Vec3 pos, int id) {
    pos.x += Spread(Jitter);
    pos.z += Spread(Jitter);
    const ConfigService& config = ConfigService::sharedInstance();
    int quality = 0;
    if (GameItemServices::IsEquip(GoodsId)) {
        if (const auto* row = config.TryGet<EquipConfig>(id)) quality = row->Quality;
    } else if (const auto* row = config.TryGet<ItemConfig>(static_cast<int>(GoodsId))) {
        quality = row->Quality;
    }
    ItemData = GameItem::CreateGameItem(static_cast<int>(GoodsId), num, quality, id);
    DropItemServices& drops = DropItemServices::Instance();
    if (Live(GO)) {
        engine::Transform& transform = GO->GetTransform();
        transform.SetParent(&Define::DorpItem().GetTransform(), true);
        transform.SetPosition(pos);
        GO->SetActive(true);
        _particle = drops.GetQualityParticle(quality);
        if (Live(_particle)) {
            engine::Transform& glow = _particle->GetTransform();
            glow.SetPosition(pos + engine::Vec3(0, GlowHeight, 0));
            glow.SetParent(&transform, true);
        }
        // Roll includes both ends, hence the -1: the turn is -60 to 59 degrees.
        const float turn = static_cast<float>(DropItemServices::Roll(-TurnRange, TurnRange - 1));
        transform.SetRotation(glm::angleAxis(glm::radians(turn), engine::Up));
    }
    _direction = engine::Vec3(0);
    _targetDirection = {Spread(LaunchSpread), LaunchLift, Spread(LaunchSpread)};
    _lastPos = engine::Vec3(0);
    _tempDirection = engine::Vec3(0);
    _elasticCount = _currentElasticCount = DropItemServices::Roll(FewestBounces, MostBounces);
    _waitFly = false;
    // Cleared before the call below, because a locked SetAction would not start the bounce.
    _lockAction = false;
    SetAction(ItemActionState::Born, false);
}

// While locked, the requested state is ignored and only waitFly is kept. A sweep that asks for Fly
// in mid-bounce thus takes effect when Bounce lands the drop for the last time.
void DropItemBase::SetAction(ItemActionState state, bool waitFly) {
    if (_lockAction) {
        _waitFly = waitFly;
        return;
    }
    if (state == _actionState) return;
    _actionState = state;
    switch (state) {
        case ItemActionState::Idle:
            Action = nullptr;
            break;
        case ItemActionState::Born:
            Action = [this] { Bounce(); };
            _lockAction = true;
            break;
        case ItemActionState::Turn:
            Action = [this] { Spin(); };
            break;
        case ItemActionState::Fly:
            Action = [this] { Fly(); };
            break;
    }
}

void DropItemBase::Update() {
    if (Action) Action();
}

// Each frame moves the drop by the launch step minus the pull gathered so far: up by 0.8, then
// 0.7, 0.6 and so on, until it falls. The pull has no sideways part, so the drift stays even.
// Steps count frames, not seconds.
void DropItemBase::Bounce() {
    if (!Live(GO)) return;
    engine::Transform& transform = GO->GetTransform();
    _lastPos = transform.Position();
    engine::Vec3 next = _lastPos + _targetDirection - _direction;
    if (next.y > 0) {
        transform.SetPosition(next);
        _direction += engine::Vec3(0, PullStep, 0);
        return;
    }
    _tempDirection = {next.x, RestHeight, next.z};
    transform.SetPosition(_tempDirection);
    if (_currentElasticCount <= 0) {
        _direction = _tempDirection;  // the resting point
        // Unlocked first, or SetAction would merely store the flag and the drop would go on
        // bouncing.
        _lockAction = false;
        SetAction(_waitFly ? ItemActionState::Fly : ItemActionState::Turn, false);
        return;
    }
    const int before = _currentElasticCount;
    _currentElasticCount = before - 1;
    // Each landing keeps a larger share of the pull, so the bounces get lower. With 5 bounces the
    // shares are 0.2, 0.4, 0.6, 0.8 and 1. InitItemData rolls at least 5, so the divisor is not
    // zero.
    _direction *= 1 - static_cast<float>(before - 1) / static_cast<float>(_elasticCount);
}

void DropItemBase::Spin() {
    if (!Live(GO)) return;
    engine::Transform& transform = GO->GetTransform();
    transform.SetRotation(glm::angleAxis(glm::radians(SpinStep), engine::Up) * transform.Rotation());
}

// Moves by time, unlike the bounce and the spin, and hangs still while there is no active hero.
// Reaching the hero collects nothing here; the service's PickUpNear does that.
void DropItemBase::Fly() {
    if (!Live(GO)) return;
    std::shared_ptr<HeroAi> hero = HeroServices::Instance().GetMyHero();
    if (!hero || !hero->IsActive() || !hero->Transform) return;
    engine::Transform& transform = GO->GetTransform();
    const engine::Vec3 to = hero->Transform->Position() - transform.Position();
    // A drop exactly on the hero has no direction, and dividing by its zero length would spoil the
    // position.
    const float length = glm::length(to);
    if (length <= 0) return;
    transform.SetPosition(transform.Position() + to / length * (engine::Time::DeltaTime() * _flySpeed));
}

void DropItemBase::PickUp() {
    // Held: leaving the unpicked list may let go of the last other owner.
    std::shared_ptr<DropItemBase> self = shared_from_this();
    DropItemServices& drops = DropItemServices::Instance();
    if (Live(GO)) GO->GetTransform().SetPosition({0, DropItemServices::PickedHeight, 0});
    // Needs the quality the glow was fetched with, as the service parks glows by quality.
    if (_particle) drops.HideParticle(ItemData.Quality, _particle);
    _particle = {};
    drops.AddPool(self);
    // Zeroing the number after the reward keeps the same goods from being tallied twice. A health
    // item heals only when its number is 0; with a number it goes to the tally like other goods.
    if (ItemData.Number > 0) {
        drops.AddReward(ItemData);
        ItemData.Number = 0;
    } else if (ItemData.Type == game::GoodsId::HpItem) {
        AudioServices::Instance().Play2DSound(HealSound);
        // A potion picked up as the battle ends (or after the hero's recycling) heals no one.
        if (std::shared_ptr<HeroAi> hero = HeroServices::Instance().GetMyHero())
            hero->RecoverHp(HealShare, HealType);
    }
    _lockAction = false;  // a drop picked up mid-bounce starts its next bounce afresh
    SetAction(ItemActionState::Idle, false);
}

}  // namespace game
