#pragma once

#include <cstdint>

#include "game/frame/Singleton.h"

namespace game {

/// The energy clock: one point comes back every `recoverTime` seconds up to the cap, measured against
/// the web-time clock. The player data store keeps one stamp, the Unix second at which energy will be
/// full (`RecoverEnergyFullTime`); this service moves it on every change of the balance and derives the
/// balance and the count-down from the distance between it and trusted now.
///
/// A service for the whole run; made at the latest when the store first changes energy. Its
/// constructor registers the recount that runs when web time first arrives, so it should exist before
/// the first answer (entering the home scene recounts anyway). Main thread only.
class EnergyCountServices final : public Singleton<EnergyCountServices> {
public:
    int recoverTime = 600;  ///< seconds per regained point

    /// Moves the full time after the balance changed by -changeNum points (spent points positive,
    /// granted ones negative). Before web time the change is only counted; answers the full time, or 0
    /// before web time.
    int64_t CountFullTime(int changeNum);
    /// The balance the clock gives now; the caller stores it in the store's `Energy`.
    int GetCurGasoline();
    /// Whether a point is due that the stored balance does not show yet. Never at or above the cap.
    bool GetIsRecover();
    /// Seconds until the next point, 1 to 600; 0 before web time, at the cap, or when one is due.
    int GetNextRecoverTime();
    /// Adds the one point that is due, never past the cap; answers whether it added one.
    bool RecoverOne();
    /// A clock found set back: the balance becomes 0 and a whole refill starts now.
    void UserChangeTime();
    /// The recount when web time first arrives.
    void GetWebTime();

private:
    friend class Singleton<EnergyCountServices>;
    EnergyCountServices();

    /// The full time that a balance of `energy` needs from `now`: now itself at or above the cap.
    int64_t FullTimeFor(int energy, int64_t now) const;
};

}  // namespace game
