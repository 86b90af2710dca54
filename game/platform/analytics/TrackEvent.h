#pragma once

#include <string>

#include "game/frame/Dictionary.h"

namespace game {

/// The one way from the game to the outside services: crash reports, analytics, attribution and app
/// events. It starts them once at start-up and fans each event out to the services that take it.
///
/// Class-level state for the run; nothing is saved. Every call is fire-and-forget: before `Init` it does
/// nothing, a service switched off in the settings (or, for analytics, on a Simplified-Chinese device) is
/// never started or fed, and a service that fails is logged and never stops the game or the other
/// services. Main thread only.
class TrackEvent {
public:
    using TextMap = Dictionary<std::string, std::string>;

    /// Starts the services with the settings of the first scene. Runs once per run; later calls do nothing.
    static void Init();

    /// Analytics: the login days as label; attribution: no parameters; app events: no parameters.
    static void Event(const std::string& eventName);
    /// Analytics: "label @ days"; attribution {"type": label}; app events {"fb_description": label}.
    static void Event(const std::string& eventName, const std::string& eventLabel);
    /// Analytics only, with the map as it stands.
    static void Event(const std::string& eventName, const TextMap& data);
    /// Analytics and attribution, each with the one pair.
    static void Event(const std::string& eventName, const std::string& eventKey,
                      const std::string& eventValue);

    static void StartLevel(const std::string& levelId);
    static void FailLevel(const std::string& levelId);
    /// Analytics level finish, and attribution "af_level_achieved".
    static void FinishLevel(const std::string& levelId);
    /// A completed payment of `price` US dollars. The transaction, payment and currency kinds are not sent.
    static void Pay(const std::string& payId, const std::string& transactionId,
                    const std::string& paymentType, const std::string& currencyType, float price);
    static void StartPay(const std::string& id);
    static void EndPay(const std::string& id, const std::string& result);

    /// Days from the first login to today, both counted: 1 on the first day, and never less.
    static int GetLoginDays();

    static bool IsInit() { return _isInit; }
    /// Set by Init on a Simplified-Chinese device, where the analytics service is not used.
    static bool NotUseAnalytics() { return _notUseAnalytics; }

private:
    static void StartServices();
    static void WriteFirstLoginDay();

    static inline bool _isInit = false;
    static inline bool _notUseAnalytics = false;
    // Each service is fed only once it has started; a switch that is off leaves it false.
    static inline bool _useCrashReport = false;
    static inline bool _useAnalytics = false;
    static inline bool _useAttribution = false;
    static inline bool _useAppEvents = false;
};

}  // namespace game
