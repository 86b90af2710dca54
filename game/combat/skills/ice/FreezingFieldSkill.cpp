/*
 * Runs two things side by side: interval strikes that gather chill on roles until they freeze, and
 * a rain of shards that never touches a role. The strikes depend on two lists of role ids, those
 * struck in the current pass and those of the pass before, to tell whether chill goes on or starts
 * over. The shards have their own timer and list, and since the field's end waits for that list to
 * empty, each landed or lost shard must leave it. Thunder changes the field in place, while a
 * landed rock ends it at once.
 */
#include "game/combat/skills/ice/FreezingFieldSkill.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/scene/Renderers.h"
#include "game/actors/ControlState.h"
#include "game/actors/RoleAiBase.h"
#include "game/combat/buffs/AddValueBuff.h"
#include "game/combat/buffs/BuffFactory.h"
#include "game/combat/skills/SkillEffectSwitch.h"
#include "game/combat/skills/earth/MeteoroliteSkill.h"
#include "game/combat/skills/ice/IceCombine.h"
#include "game/config/AttackTables.h"
#include "game/config/ConfigService.h"
#include "game/frame/EventServices.h"
#include "game/frame/MathHelper.h"
#include "game/frame/RandomHelper.h"
#include "game/frame/assets/ObjectPoolHelper.h"
#include "game/frame/assets/ResourcesService.h"
#include "game/frame/save/ElementType.h"

namespace game {

engine::Vec3 FreezingFieldSkill::GetStartPos(const SkillStartValue& skillStartValue) {
    const float reach = AttackConfig != nullptr ? AttackConfig->AttackDis : 0;
    // The stored distance is a share of the reach: 0.5 with a reach of 8 puts the field 4 units
    // along the aim. Without an attack row the reach is 0 and the field lies at the start.
    return skillStartValue.StartPos + skillStartValue.Dir * (skillStartValue.Dis * reach) +
           engine::Vec3(0, skillStartValue.EffectHigh, 0);
}

void FreezingFieldSkill::Init(const std::shared_ptr<RoleAiBase>& parent, int skillId, int skillLevel,
                              int elementType, const game::AttackConfig& attackConfig,
                              const std::string& modelName, const std::string& modelAb,
                              const SkillStartValue& skillStartValue, int index) {
    IntervalTimeSkill::Init(parent, skillId, skillLevel, elementType, attackConfig, modelName, modelAb,
                            skillStartValue, index);
    // The row may be missing; HitTarget then still strikes but gathers no chill.
    _frozenAttackConfig = ConfigService::sharedInstance().TryGet<game::AttackConfig>(FrozenAttack);
    _lastHitOnceIndentify.clear();
    _ice.clear();
    // A small shake for as long as the field lasts, in frames of 30 a second (halves to even).
    EventServices::Broadcast<int, int>(CustomEventType::CameraShack, 0,
                                       static_cast<int>(std::nearbyint(Durtion * 30)));
}

void FreezingFieldSkill::ShowShardLook(engine::GameObject& go) const {
    if (auto* looks = go.GetComponent<SkillEffectSwitch>())
        looks->StartChangeDataNow(_isCombineLei ? ElementType::Lei : ElementType::Bing);
}

void FreezingFieldSkill::UpdateTime() {
    // The shard timer starts at zero, so the first shard is due as soon as any battle time has
    // passed.
    _createIceTime -= engine::Time::DeltaTime() * GetAiTimeScale();
    IntervalTimeSkill::UpdateTime();
}

void FreezingFieldSkill::Update() {
    IntervalTimeSkill::Update();
    if (!IsActive()) return;
    // Once the duration is used up no new shard is made, while those in the air go on falling
    // below.
    if (Durtion > 0 && _createIceTime < 0) {
        // The wait is set afresh, not added to, so a long frame yields one shard and no burst of
        // late ones. It is also set when the model cannot be had, which spaces out the attempts.
        _createIceTime = ShardWait;
        ResourcesService* resources = ResourcesService::Instance();
        engine::Handle<engine::GameObject> shard =
            resources != nullptr ? resources->GetObjFromBundlePool(ShardModel, IceCombine::Bundle,
                                                                   Position() + engine::Vec3(0, ShardHeight, 0))
                                 : engine::Handle<engine::GameObject>{};
        if (shard) {
            for (auto* trail : shard->GetComponentsInChildren<engine::TrailRenderer>(true))
                trail->Clear();
            // The share of the radius is drawn before the heading.
            const int share = RandomHelper::RandomNumber(0, 100);
            const int heading = RandomHelper::RandomNumber(0, 360);
            const float radius = ColliderFindConfig != nullptr ? ColliderFindConfig->Long : 0;
            engine::Transform& at = shard->GetTransform();
            // A radius of 4 and a share of 50 give a factor of 4 * 50 * 0.01 = 2 on the heading's
            // vector.
            at.SetPosition(at.Position() + MathHelper::GetVecBySingle(static_cast<float>(heading)) *
                                               (radius * static_cast<float>(share) * 0.01f));
            at.SetRotation(engine::FromEuler({90, 0, 0}));  // its forward points straight down
            ShowShardLook(*shard);
            _ice.push_back(shard);
        }
    }
    // At normal pace a frame of 0.02 s drops a shard by 0.7 units. From 15 units above the ground
    // it takes about 0.43 s to land, so around three are in the air together.
    const float fall = engine::Time::DeltaTime() * ShardSpeed * GetAiScale();
    // The index moves on only past a shard that stays; after an erase the next one has slid into
    // the same place.
    for (size_t i = 0; i < _ice.size();) {
        engine::GameObject* shard = _ice[i].Get();
        if (shard == nullptr) {  // destroyed by the scene meanwhile
            _ice.erase(_ice.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        engine::Transform& at = shard->GetTransform();
        at.SetPosition(at.Position() + at.Forward() * fall);
        if (at.Position().y > 0) {
            ++i;
            continue;
        }
        if (engine::GameObject* splash =
                IceCombine::ShowEffect(ShardHitEffect, MathHelper::ToNoY(at.Position()), GetAiScale()).Get())
            ShowShardLook(*splash);
        IceCombine::PlaySound(IceCombine::ShardLandSound, at.Position());
        // The shard goes back to its pool before the erase, because its handle is read from the
        // list.
        ObjectPoolHelper::Instance().Push(_ice[i]);
        _ice.erase(_ice.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void FreezingFieldSkill::ClearHitOnce() {
    // The copy has to come before the clear, or the last pass would look empty and chill would
    // start over for everyone.
    _lastHitOnceIndentify = HitOnceIndentify;
    if (IsClearHitOnce()) HitOnceIndentify.clear();
}

bool FreezingFieldSkill::HitTarget(const std::shared_ptr<RoleAiBase>& ai, engine::Collider& collider) {
    if (!SkillAiBase::HitTarget(ai, collider)) return false;
    // A frozen role still takes the strike and counts as hit, but gathers no chill towards the
    // next freeze.
    if (ai->ControlState && ai->ControlState->IsFrozen()) return true;
    if (_frozenAttackConfig == nullptr || !ai->BuffFactory || AttackConfig == nullptr) return true;
    // Chill gathers over consecutive passes; a role missed in the last pass starts again from one interval.
    const bool isClear = std::find(_lastHitOnceIndentify.begin(), _lastHitOnceIndentify.end(), ai->Identify) ==
                         _lastHitOnceIndentify.end();
    auto chill = std::make_shared<AddValueBuff>(_frozenAttackConfig->AttackControl, AttackConfig->Interval, isClear,
                                                nullptr, nullptr, nullptr);
    ai->BuffFactory->AddBuff(chill);
    // The value is read after the buff has been added, and the limit itself is not enough: a chill
    // of 3 does not freeze yet, 3.5 does.
    if (chill->Value() > FreezeChill) {
        ai->AddControl(Parent, AttackConfigCategory::GetControlData(*_frozenAttackConfig, engine::Vec3(0)));
        IceCombine::PlaySound(IceCombine::FreezeSound, ai->Position());
        // The chill is spent by the freeze, so the role has to gather it anew once it thaws.
        ai->BuffFactory->RemoveBuff(*chill, false);
    }
    return true;
}

void FreezingFieldSkill::HitOtherSkill(SkillAiBase& otherSkill) {
    const int other = otherSkill.SkillId;
    // Pieces carry their spawner's id, so the id alone does not prove that this is the rock
    // itself. The cast does, and it gives access to the landing state.
    const auto* rock = dynamic_cast<const MeteoroliteSkill*>(&otherSkill);
    if (other == IceCombine::Meteorolite && rock != nullptr && rock->IsJustDrop()) {
        // A rock landing in the frost bursts it: what is inside is struck once more, and the field is gone.
        IceCombine::ShowEffect(BoomEffect, Position(), GetAiScale());
        EventServices::Broadcast<int, int>(CustomEventType::CameraShack, BoomShake, BoomShakeFrames);
        IceCombine::PlaySound(IceCombine::BoomSound, Position());
        BoomHurt();
        IsRecycle = true;
    } else if (IceCombine::IsThunderCharge(other)) {
        // The field keeps its own look; the shards it makes from now on fall as thunder.
        EndHurtIds.push_back(ThunderMarkHurt);
        // ShowShardLook reads this flag at each call, so a shard already in the air keeps its ice
        // look but splashes as thunder when it lands.
        _isCombineLei = true;
        IsCombineOther = true;
    }
}

void FreezingFieldSkill::Recycle() {
    IntervalTimeSkill::Recycle();
    for (const auto& shard : _ice) {
        // A burst can end the field with shards still in the air, and without this they would
        // never return to the pool. Empty handles belong to shards the scene has destroyed.
        if (shard) ObjectPoolHelper::Instance().Push(shard);
    }
    _ice.clear();
}

}  // namespace game
