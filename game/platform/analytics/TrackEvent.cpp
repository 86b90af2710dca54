/*
 * Fans the game's events, levels and payments out to the analytics, attribution and app-events
 * services. Init must run first: it settles the first login day, starts the services that are
 * switched on and sets a flag for each one that started. The sending methods do nothing before
 * Init and then go by those flags. Each service's part runs in its own Guarded call, so one that
 * throws does not keep the next from being told.
 */
#include "game/platform/analytics/TrackEvent.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <stdexcept>
#include <string_view>

#include <fmt/format.h>

#include "engine/host/Device.h"
#include "game/battle/PlayerDataServices.h"
#include "game/frame/LogHelper.h"
#include "game/platform/TimeHelper.h"
#include "game/platform/analytics/OutsideServices.h"
#include "game/platform/analytics/SDKConfig.h"

namespace game {

namespace {

/// Runs one service's part of a call; whatever that service throws is logged and goes no further, so the
/// game and the other services carry on.
template <typename Part>
void Guarded(OutsideService service, std::string_view call, Part&& part) noexcept {
    // The noexcept on this function means callers need no handler of their own. Work that may
    // throw belongs inside the part, not in the arguments, which are evaluated before this try.
    try {
        part();
    } catch (const std::exception& error) {
        LogHelper::LogError(fmt::format("{} {} failed: {}", OutsideServiceName(service), call, error.what()));
    } catch (...) {
        LogHelper::LogError(fmt::format("{} {} failed", OutsideServiceName(service), call));
    }
}

/// The price as the shortest decimal that reads back as the same float, so that 0.99 is sent as 0.99.
std::string PriceText(float price) {
    return fmt::format("{}", price);
}

// Reads back the text made by PriceText. Going through text matters: the float 0.99 widened
// directly to double is about 0.99000001, while parsing "0.99" gives the double nearest to 0.99.
// Text that does not parse leaves 0.
double PriceAmount(const std::string& text) {
    double amount = 0;
    std::from_chars(text.data(), text.data() + text.size(), amount);  // not the locale's decimal mark
    return amount;
}

/// Whether a stored day number yyyymmdd names a real date (a damaged save may hold anything).
bool IsDayNumber(int day) {
    try {
        // 20240315 splits into 2024, 3 and 15. The result is not needed: the call is made for the
        // std::invalid_argument that marks an impossible date.
        DateTime::FromDate(day / 10000, day / 100 % 100, day % 100);
        // Turns away zero and negative numbers even if FromDate took their parts.
        return day > 0;
    } catch (const std::invalid_argument&) {
        return false;
    }
}

}  // namespace

void TrackEvent::Init() {
    if (_isInit) return;
    // On a device set to Simplified Chinese analytics is not started, whatever its switch says;
    // the other services are not affected.
    _notUseAnalytics = engine::Device::Facts().SystemLanguage == engine::Language::ChineseSimplified;
    // A save that cannot be written costs only the stored day; the services still start.
    try {
        WriteFirstLoginDay();
    } catch (const std::exception& error) {
        LogHelper::LogError(fmt::format("the first login day was not stored: {}", error.what()));
    }
    // Set whether or not the day was stored, so a repeated Init returns at once and starts no
    // service twice.
    _isInit = true;
    StartServices();
}

void TrackEvent::WriteFirstLoginDay() {
    // Stored once, on the first start-up, so that the login days count real days from then on.
    LocalDataInt& firstLoginDay = PlayerDataServices::Instance().FirstLoginDay;
    // A valid day is kept for good; an unset or damaged one, such as 20241340 with its month 13,
    // is replaced by today.
    if (IsDayNumber(firstLoginDay.Value())) return;
    const int today = TimeHelper::ClintNow();
    // A day number of 0 or less is not stored, which leaves the choice to a later run.
    if (today > 0) firstLoginDay.SetValue(today);
}

// Starts each service that is switched on, using the component's settings when one has woken and
// the build's otherwise. The scene's SDKConfig therefore has to be awake before Init, or its
// channel and switches are not seen.
void TrackEvent::StartServices() {
    SDKChannel channel = SDKChannel::PhoneStore;
    SDKConfigData settings = SDKConfigData::FromBuild();
    if (const SDKConfig* config = SDKConfig::Instance()) {
        channel = config->Channel;
        settings = config->SdkConfigData;
    } else {
        LogHelper::LogWarning(
            "no SDKConfig in the first scene: the outside services use the build's settings");
    }
    if (settings.UseCrashReport)
        Guarded(OutsideService::CrashReport, "start", [&] {
            CrashReportService::Instance().Start(settings.CrashReportAppId);
            CrashReportService::Instance().EnableExceptionHandler();
            // Comes last in the part, so a start that throws never turns the flag on and the
            // sending methods do not use that service. The three parts below follow the same
            // order.
            _useCrashReport = true;
        });
    if (settings.UseAnalytics && !_notUseAnalytics)
        Guarded(OutsideService::Analytics, "start", [&] {
            AnalyticsService::Instance().SetLogEnabled(false);
            AnalyticsService::Instance().Start(settings.AnalyticsAppKey, std::string(ChannelName(channel)));
            _useAnalytics = true;
        });
    if (settings.UseAttribution)
        Guarded(OutsideService::Attribution, "start", [&] {
            AttributionService::Instance().Start(settings.AttributionAppId);
            _useAttribution = true;
        });
    if (settings.UseAppEvents)
        Guarded(OutsideService::AppEvents, "start", [&] {
            AppEventsService::Instance().Start(settings.AppEventsAppId);
            _useAppEvents = true;
        });
}

void TrackEvent::Event(const std::string& eventName) {
    if (!_isInit) return;
    // Analytics gets the login day as the label. It is worked out inside the guarded part, so an
    // error in reading the save does not stop the other services.
    if (_useAnalytics)
        Guarded(OutsideService::Analytics, eventName,
                [&] { AnalyticsService::Instance().Event(eventName, std::to_string(GetLoginDays())); });
    if (_useAttribution)
        Guarded(OutsideService::Attribution, eventName,
                [&] { AttributionService::Instance().Event(eventName, {}); });
    if (_useAppEvents)
        Guarded(OutsideService::AppEvents, eventName, [&] {
            // IsStarted is not recorded, so asking leaves no trace in the call log.
            if (AppEventsService::Instance().IsStarted()) AppEventsService::Instance().LogEvent(eventName);
        });
}

void TrackEvent::Event(const std::string& eventName, const std::string& eventLabel) {
    if (!_isInit) return;
    if (_useAnalytics)
        Guarded(OutsideService::Analytics, eventName, [&] {
            // The login day is joined to the label: "shop" on login day 3 is sent as "shop @ 3".
            // Attribution and app events below get the bare label.
            AnalyticsService::Instance().Event(eventName, fmt::format("{} @ {}", eventLabel, GetLoginDays()));
        });
    if (_useAttribution)
        Guarded(OutsideService::Attribution, eventName, [&] {
            AttributionService::Instance().Event(eventName, {{"type", eventLabel}});
        });
    if (_useAppEvents)
        Guarded(OutsideService::AppEvents, eventName, [&] {
            if (AppEventsService::Instance().IsStarted())
                AppEventsService::Instance().LogEvent(eventName,
                                                      ServiceParameters{{"fb_description", eventLabel}});
        });
}

void TrackEvent::Event(const std::string& eventName, const TextMap& data) {
    // Map events go to analytics alone, so they are dropped when it is off, for instance on a
    // Simplified Chinese device.
    if (!_isInit || !_useAnalytics) return;
    Guarded(OutsideService::Analytics, eventName,
            [&] { AnalyticsService::Instance().Event(eventName, data); });
}

void TrackEvent::Event(const std::string& eventName, const std::string& eventKey,
                       const std::string& eventValue) {
    if (!_isInit) return;
    // One map serves both services, so they receive the same pair; app events is not told of this
    // form.
    const ServiceParameters pair{{eventKey, eventValue}};
    if (_useAnalytics)
        Guarded(OutsideService::Analytics, eventName,
                [&] { AnalyticsService::Instance().Event(eventName, pair); });
    if (_useAttribution)
        Guarded(OutsideService::Attribution, eventName,
                [&] { AttributionService::Instance().Event(eventName, pair); });
}

void TrackEvent::StartLevel(const std::string& levelId) {
    if (!_isInit || !_useAnalytics) return;
    Guarded(OutsideService::Analytics, "StartLevel",
            [&] { AnalyticsService::Instance().StartLevel(levelId); });
}

void TrackEvent::FailLevel(const std::string& levelId) {
    if (!_isInit || !_useAnalytics) return;
    Guarded(OutsideService::Analytics, "FailLevel", [&] { AnalyticsService::Instance().FailLevel(levelId); });
}

void TrackEvent::FinishLevel(const std::string& levelId) {
    if (!_isInit) return;
    if (_useAnalytics)
        Guarded(OutsideService::Analytics, "FinishLevel",
                [&] { AnalyticsService::Instance().FinishLevel(levelId); });
    if (_useAttribution)
        Guarded(OutsideService::Attribution, "FinishLevel", [&] {
            // The attribution service has no level calls, so a finished level is sent to it as a
            // named event. Starting or failing a level is not reported there.
            AttributionService::Instance().Event("af_level_achieved", {{"af_level", levelId}});
        });
}

void TrackEvent::Pay(const std::string& payId, const std::string&, const std::string&, const std::string&,
                     float price) {
    if (!_isInit) return;
    // The payment source code the analytics service files these purchases under; nothing is bought with
    // virtual coins.
    constexpr int PaySource = 8;
    // Both services work from this one text, so the amount analytics gets and the revenue
    // attribution gets agree.
    const std::string priceText = PriceText(price);
    if (_useAnalytics)
        Guarded(OutsideService::Analytics, "Pay",
                [&] { AnalyticsService::Instance().Pay(PriceAmount(priceText), PaySource, 0); });
    if (_useAttribution)
        Guarded(OutsideService::Attribution, "Pay", [&] {
            AttributionService::Instance().Event(
                "af_purchase", {{"af_content_id", payId}, {"af_revenue", priceText}, {"af_currency", "USD"}});
        });
}

void TrackEvent::StartPay(const std::string& id) {
    // Naming TextMap selects the map overload, so this event and the one in EndPay reach analytics
    // only.
    Event("pur_send", TextMap{{"Id", id}, {"numbers", "1"}});
}

void TrackEvent::EndPay(const std::string& id, const std::string& result) {
    Event("pur_return", TextMap{{"Id", id}, {"numbers", "1"}, {"result", result}});
}

// Gives the login day that Event attaches to analytics events; the result is never below 1.
int TrackEvent::GetLoginDays() {
    const int firstLoginDay = PlayerDataServices::Instance().FirstLoginDay.Value();
    // A damaged day, or one after today (the device clock was set back), counts as the first day.
    if (!IsDayNumber(firstLoginDay)) return 1;
    // Both values are yyyymmdd day numbers, so they cannot simply be subtracted: 20240301 minus
    // 20240229 is 72, though the days are adjacent.
    return std::max(1, TimeHelper::DaysOfInterval(TimeHelper::ClintNow(), firstLoginDay));
}

}  // namespace game
