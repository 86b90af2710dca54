#pragma once

#include "game/combat/indicators/IndicatorBase.h"

namespace game {

/// A sprite that spins above the player's hero (a state mark). Pooled with the plain indicators and in
/// the service's update list while shown.
class StateIndicator final : public IndicatorBase {
public:
    explicit StateIndicator(engine::GameObject& obj) : IndicatorBase(obj) {}

    static constexpr float TurnDegrees = 10;  ///< turn per battle step, about the up axis
    static constexpr float HeightAboveHero = 3;

    /// Turns and follows the hero; stays put while there is none.
    void Update() override;
    void Hide() override;
};

}  // namespace game
