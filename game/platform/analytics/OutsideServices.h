#pragma once

#include <array>
#include <deque>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/frame/Dictionary.h"
#include "game/frame/Singleton.h"

namespace game {

/// The outside services the game reports to, and the phone's own system.
enum class OutsideService { CrashReport, Analytics, Attribution, AppEvents, PhoneSystem };

/// "crash report", "analytics", "attribution", "app events", "phone system".
std::string_view OutsideServiceName(OutsideService service);

/// Named parameters of a call, in the order they were added.
using ServiceParameters = Dictionary<std::string, std::string>;

/// One call that a stand-in received: what would have been sent.
struct ServiceCall {
    OutsideService Service = OutsideService::Analytics;
    std::string Name;                    ///< the operation: "Event", "StartLevel", "Start"...
    std::vector<std::string> Arguments;  ///< its plain arguments in order (an event's name, a label...)
    ServiceParameters Parameters;        ///< the parameter map it carried, if any
};

/// What a stand-in throws when it has been told to fail.
class ServiceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The record of every call the stand-ins of the outside services received, in order, for the tests and
/// the playtest driver to read. This build has no outside service: each stand-in writes one info line
/// naming the call and keeps it here, and nothing leaves the machine.
///
/// A service for the whole run; only the newest `MaxKeptCalls` calls are kept. Main thread only.
class ServiceCallLog final : public Singleton<ServiceCallLog> {
public:
    static constexpr size_t MaxKeptCalls = 4096;

    const std::deque<ServiceCall>& Calls() const { return _calls; }
    std::vector<ServiceCall> CallsTo(OutsideService service) const;
    void Clear() { _calls.clear(); }

    /// Until set back to empty, every call to `service` throws ServiceError with `reason` and is not
    /// recorded: how a test or the driver sees the game cope with a broken service.
    void SetFailure(OutsideService service, std::string reason);

    /// Throws when the service is told to fail; else logs the call and keeps it. The arguments at the
    /// positions in `hidden` (ids and keys) are logged only as set or empty, never by value.
    void Record(OutsideService service, std::string name, std::vector<std::string> arguments = {},
                ServiceParameters parameters = {}, std::initializer_list<size_t> hidden = {});

private:
    friend class Singleton<ServiceCallLog>;
    ServiceCallLog() = default;

    std::deque<ServiceCall> _calls;
    std::array<std::string, 5> _failures;  // by OutsideService
};

/// Stand-in of the crash-report service. Lives for the run.
class CrashReportService final : public Singleton<CrashReportService> {
public:
    void Start(const std::string& appId);
    /// Asks the service to report exceptions that nothing caught.
    void EnableExceptionHandler();
    bool IsStarted() const { return _started; }

private:
    bool _started = false;
};

/// Stand-in of the analytics service: events with a label or a parameter map, levels and payments.
/// Lives for the run.
class AnalyticsService final : public Singleton<AnalyticsService> {
public:
    /// The service's own diagnostic output.
    void SetLogEnabled(bool enabled);
    void Start(const std::string& appKey, const std::string& channelId);
    bool IsStarted() const { return _started; }
    void Event(const std::string& name, const std::string& label);
    void Event(const std::string& name, const ServiceParameters& parameters);
    void StartLevel(const std::string& levelId);
    void FailLevel(const std::string& levelId);
    void FinishLevel(const std::string& levelId);
    /// `source` is the service's code of where the money came from; `virtualCoin` what it bought in game.
    void Pay(double amount, int source, double virtualCoin);

private:
    bool _started = false;
};

/// Stand-in of the attribution service: named events with a parameter map. Lives for the run.
class AttributionService final : public Singleton<AttributionService> {
public:
    void Start(const std::string& appId);
    bool IsStarted() const { return _started; }
    void Event(const std::string& name, const ServiceParameters& parameters);

private:
    bool _started = false;
};

/// Stand-in of the app-events service: named events, with no value to sum and optional parameters.
/// Lives for the run.
class AppEventsService final : public Singleton<AppEventsService> {
public:
    void Start(const std::string& appId);
    /// A question to the service, not a call that sends anything; it is not recorded.
    bool IsStarted() const { return _started; }
    void LogEvent(const std::string& name, const std::optional<ServiceParameters>& parameters = {});

private:
    bool _started = false;
};

/// Stand-in of the phone's system helpers: its store, notification settings, locale and restart. The
/// answers it gives can be set, as a phone would have them. Lives for the run.
class PhoneSystem final : public Singleton<PhoneSystem> {
public:
    /// Asks the system to show `uri`, in the app of `appPackage` when that is not empty.
    void ViewUri(const std::string& uri, const std::string& appPackage);
    bool NotificationsEnabled();
    void OpenNotificationSettings(const std::string& packageId, int applicationUid);
    /// The country code of the default locale ("" when the system gives none).
    std::string DefaultCountry();
    /// Asks the application to restart itself; `mode` is passed on to it.
    void RestartApplication(int mode);
    /// The system's user id of this application.
    int ApplicationUid() const { return _uid; }

    void SetNotificationsEnabled(bool enabled) { _notificationsEnabled = enabled; }
    void SetDefaultCountry(std::string country) { _country = std::move(country); }

private:
    bool _notificationsEnabled = true;
    std::string _country;
    int _uid = 0;
};

}  // namespace game
