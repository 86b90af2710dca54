#pragma once

#include <memory>

#include "engine/math/Math.h"
#include "game/actors/AiBase.h"

namespace game {

class MonsterAi;
struct MonsterDataConfig;

/// The link from a monster's model (and its colliders) back to the monster, with the monster's private
/// copy of its row, its attack pause and where it was placed.
///
/// Lives on the model's root and is pooled with it; the next monster on that model initialises it again.
class MonsterMonoBase final : public AiMonoBase {
public:
    /// Seconds until the next attack may start; counted down only outside attack states.
    float AttackWaitTime = 0;
    engine::Vec3 BornPos{0};

    /// The stored row as the monster's; null before Init.
    const MonsterDataConfig* GetConfig() const;
    std::shared_ptr<MonsterAi> GetParent() const;
};

}  // namespace game
