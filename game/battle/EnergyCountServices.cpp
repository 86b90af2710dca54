#include "game/battle/EnergyCountServices.h"

#include "game/battle/PlayerDataServices.h"
#include "game/platform/TimeHelper.h"

namespace game {
namespace {

PlayerDataServices& Store() {
    return PlayerDataServices::Instance();
}

constexpr int Cap = PlayerDataServices::maxEnergy;

}  // namespace

EnergyCountServices::EnergyCountServices() {
    // The service lives for the run, so the callback may reach it through the shared instance.
    TimeHelper::FirstGetWebTime = [] { Instance().GetWebTime(); };
}

int64_t EnergyCountServices::FullTimeFor(int energy, int64_t now) const {
    // One second short of whole points, so that the balance right after a spend reads exactly and the
    // first point falls due a full `recoverTime` later.
    return energy < Cap ? now + int64_t{recoverTime} * (Cap - energy) - 1 : now;
}

int64_t EnergyCountServices::CountFullTime(int changeNum) {
    auto& store = Store();
    if (!TimeHelper::IsGetWebTime()) {
        store.OffLineUsePower.SetValue(store.OffLineUsePower.Value() + changeNum);
        return 0;
    }
    const int64_t now = TimeHelper::ClientNowSeconds();
    const int64_t full = store.RecoverEnergyFullTime.Value();
    const int energy = store.Energy.Value();
    int64_t result = now;
    if (energy < Cap) {
        const bool running = full > 0 && now < full;
        result = running ? full + int64_t{changeNum} * recoverTime : FullTimeFor(energy, now);
    }
    if (result != full) store.RecoverEnergyFullTime.SetValue(result);
    return result;
}

int EnergyCountServices::GetCurGasoline() {
    auto& store = Store();
    const int energy = store.Energy.Value();
    if (!TimeHelper::IsGetWebTime()) return energy;
    const int64_t now = TimeHelper::ClientNowSeconds();
    int64_t full = store.RecoverEnergyFullTime.Value();
    const int offline = store.OffLineUsePower.Value();
    if (offline != 0) {
        // Changes made before web time count from the later of now and the full time: a full time
        // long past means energy was full, and the points spent since must still come back.
        if (energy >= Cap)
            full = now;
        else
            full = (full > now ? full : now - 1) + int64_t{offline} * recoverTime;
        store.RecoverEnergyFullTime.SetValue(full);
        store.OffLineUsePower.SetValue(0);
    }
    if (now < full) {
        const int64_t missing = (full - now) / recoverTime;
        if (missing < Cap) return Cap - static_cast<int>(missing) - 1;
        UserChangeTime();  // only a clock set back puts the full time a whole refill ahead
        return 0;
    }
    return energy > Cap ? energy : Cap;
}

bool EnergyCountServices::GetIsRecover() {
    if (!TimeHelper::IsGetWebTime()) return false;
    auto& store = Store();
    const int energy = store.Energy.Value();
    if (energy >= Cap) return false;
    const int64_t now = TimeHelper::ClientNowSeconds();
    const int64_t full = store.RecoverEnergyFullTime.Value();
    if (now >= full) return true;
    return (full - now) / recoverTime + 1 < Cap - energy;
}

int EnergyCountServices::GetNextRecoverTime() {
    if (!TimeHelper::IsGetWebTime() || Store().Energy.Value() >= Cap) return 0;
    const int64_t left = Store().RecoverEnergyFullTime.Value() - TimeHelper::ClientNowSeconds();
    if (left <= 0) return 0;  // a point is due; the count-down never shows a negative time
    return static_cast<int>(left % recoverTime) + 1;
}

bool EnergyCountServices::RecoverOne() {
    if (!GetIsRecover()) return false;
    auto& store = Store();
    store.Energy.SetValue(store.Energy.Value() + 1);
    return true;
}

void EnergyCountServices::UserChangeTime() {
    // The game's answer to a clock turned back: the balance is forfeit and a whole refill starts now.
    auto& store = Store();
    store.Energy.SetValue(0);
    store.RecoverEnergyFullTime.SetValue(TimeHelper::ClientNowSeconds() + int64_t{recoverTime} * Cap);
}

void EnergyCountServices::GetWebTime() {
    Store().Energy.SetValue(GetCurGasoline());
}

}  // namespace game
