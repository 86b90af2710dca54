#pragma once

#include "game/actors/AiBase.h"

namespace game {

struct HeroDataConfig;

/// The hero's link from its model (and its colliders) back to the hero, with the hero's own row.
///
/// Lives on the hero's model for as long as the model; the hero may go first, so the link stays weak.
class HeroMonoBase final : public AiMonoBase {
public:
    /// The held row as the hero's; null before Init. A row of another table is a fault and throws.
    const HeroDataConfig* GetConfig() const;
};

}  // namespace game
