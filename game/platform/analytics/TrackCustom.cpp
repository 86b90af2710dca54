/*
 * Translates upgrades, payments and load times into TrackEvent calls. The overload chosen decides
 * who hears of an event: a TextMap goes to analytics only, while a name alone or with a label also
 * goes to attribution and app events.
 */
#include "game/platform/analytics/TrackCustom.h"

#include <array>

#include "engine/core/Runtime.h"
#include "game/platform/analytics/TrackEvent.h"

namespace game {

namespace {

// Sends one event per level, all with the same id; a count of 0 or less skips the loop.
void SendTimes(const std::string& eventName, const std::string& key, int id, int times) {
    for (int i = 0; i < times; ++i)
        TrackEvent::Event(eventName, TrackEvent::TextMap{{key, std::to_string(id)}});
}

}  // namespace

void TrackCustom::TrackUpgradeSkill(int skillId, const std::string& elementType, int times) {
    SendTimes("UpgradeSkill", elementType, skillId, times);
}

void TrackCustom::TrackUpgradeEquip(int equipId, const std::string& equipType, int times) {
    SendTimes("UpgradeEquip", equipType, equipId, times);
}

void TrackCustom::StartPay(const std::string& payId) {
    TrackEvent::Event("StartPay", payId);
}

void TrackCustom::EndPay(const std::string& payId, const std::string&, const std::string&, const std::string&,
                         float price, bool result) {
    TrackEvent::Event("EndPay", TrackEvent::TextMap{{"Id", payId}, {"result", result ? "True" : "False"}});
    // The result event goes out either way, but the price is reported only for a successful
    // payment.
    if (result) TrackEvent::Pay(payId, {}, {}, {}, price);
}

TrackCustom::LoadTimeBand TrackCustom::LoadTimeBandOf(float seconds) {
    struct Band {
        float UpTo;  // seconds, inclusive
        LoadTimeBand Sent;
    };
    static constexpr std::array<Band, 5> bands{{
        {5, {"SYS_LoadTime_5s", "time_5s"}},
        {10, {"SYS_LoadTime_10s", "time_10s"}},
        {15, {"SYS_LoadTime_15s", "time_15s"}},
        {20, {"SYS_LoadTime_20s", "time_20s"}},
        {25, {"SYS_LoadTime_25s", "time_25s"}},
    }};
    // The bands ascend, so the first match is the tightest: 10 s gives time_10s, 10.1 s gives
    // time_15s, and anything above 25 s falls through to time_30s.
    for (const Band& band : bands)
        if (seconds <= band.UpTo) return band.Sent;
    return {"SYS_LoadTime_30s", "time_30s"};
}

void TrackCustom::TrackLoadTime(int type) {
    const auto now = static_cast<float>(engine::Time::Now());
    if (type == 0) {
        _startLoadTime = now;
        return;
    }
    // The start moment is not cleared, so a further report measures from the same start.
    const LoadTimeBand band = LoadTimeBandOf(now - _startLoadTime);
    TrackEvent::Event(std::string(band.EventName));
    TrackEvent::Event("SYS_LoadTime", TrackEvent::TextMap{{"time", std::string(band.Time)}});
}

}  // namespace game
