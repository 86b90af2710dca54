#pragma once

#include <string>
#include <string_view>

namespace game {

/// The game's named analytics events, sent through TrackEvent: skill and equipment upgrades, payments
/// and the load time.
///
/// Class-level; the only state is the moment a timed load began. Main thread only.
class TrackCustom {
public:
    /// One "UpgradeSkill" event {elementType: skillId} per level gained; none when `times` is 0 or less.
    static void TrackUpgradeSkill(int skillId, const std::string& elementType, int times);
    /// One "UpgradeEquip" event {equipType: equipId} per level gained.
    static void TrackUpgradeEquip(int equipId, const std::string& equipType, int times);
    static void StartPay(const std::string& payId);
    /// "EndPay" {"Id", "result"}; a successful payment is then reported as paid.
    static void EndPay(const std::string& payId, const std::string& transactionId,
                       const std::string& paymentType, const std::string& currencyType, float price,
                       bool result);
    /// 0 starts timing a load (game seconds, scaled); any other type reports the time since then.
    static void TrackLoadTime(int type);

    /// The load-time band of `seconds`: its event name and its "time" value.
    struct LoadTimeBand {
        std::string_view EventName;
        std::string_view Time;
    };
    static LoadTimeBand LoadTimeBandOf(float seconds);

private:
    static inline float _startLoadTime = 0;
};

}  // namespace game
