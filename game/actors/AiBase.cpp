/*
 * Gives each actor its id at construction, parks its model in the pool on recycling, and derives
 * pace factors from two global scales.
 */
#include "game/actors/AiBase.h"

#include "engine/core/Transform.h"
#include "game/battle/BattleServices.h"
#include "game/config/IConfig.h"
#include "game/frame/Define.h"
#include "game/frame/IdGenerate.h"
#include "game/frame/assets/ObjectPoolHelper.h"

namespace game {

AiBase::AiBase() : Identify(IdGenerate::GenerateGameId()) {}

bool AiBase::IsActive() const {
    return ActiveState == 1 && GO && Transform;
}

void AiBase::Recycle() {
    if (GO) {
        ObjectPoolHelper::Instance().Push(GO);
        // Both handles are dropped once the model is pooled, so a second Recycle skips the push
        // and cannot pool the same model twice.
        GO.Reset();
        Transform.Reset();
    }
    ActiveState = 0;
}

float AiBase::GetAiTimeScale() {
    return BattleServices::BATTLESCALE * Define::BaseScale;
}

float AiBase::GetAiScale() const {
    return AiSacle * BattleServices::BATTLESCALE * Define::BaseScale;
}

AiMonoBase::AiMonoBase() = default;
AiMonoBase::~AiMonoBase() = default;

void AiMonoBase::Init(const std::shared_ptr<RoleAiBase>& parent, const IConfig& config, int identify) {
    _parent = parent;
    _config = config.Clone();
    Identify = identify;
}

}  // namespace game
