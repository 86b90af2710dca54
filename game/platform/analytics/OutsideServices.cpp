/*
 * Turns calls to the outside services and the phone system into log lines and kept records. A
 * method of a service class packs its arguments as text and hands them to the local Record, which
 * forwards them to the one ServiceCallLog; nothing is sent from here. A failure set for a service
 * makes Record throw ServiceError, so a method changes its state or gives its answer only after
 * Record has returned. Callers have to catch that error, as Guarded in TrackEvent.cpp and Ask in
 * SdkTool.cpp do.
 */
#include "game/platform/analytics/OutsideServices.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/frame/LogHelper.h"

namespace game {

namespace {

// Builds the single log line of a call. An analytics Start with a key and "PhoneStore", hidden
// {0}, gives: analytics: Start (set) "PhoneStore". A hidden argument still shows whether it was
// empty. The positions count Arguments only; Parameters are written out in full.
std::string Describe(const ServiceCall& call, std::initializer_list<size_t> hidden) {
    std::string line = fmt::format("{}: {}", OutsideServiceName(call.Service), call.Name);
    for (size_t i = 0; i < call.Arguments.size(); ++i) {
        const bool secret = std::find(hidden.begin(), hidden.end(), i) != hidden.end();
        const std::string& value = call.Arguments[i];
        line += secret ? (value.empty() ? " (empty)" : " (set)") : fmt::format(" \"{}\"", value);
    }
    // An empty map adds no braces; a single pair ends the line like {"Fire": "12"}.
    if (!call.Parameters.Empty()) {
        line += " {";
        bool first = true;
        for (const auto& [key, value] : call.Parameters) {
            line += fmt::format("{}\"{}\": \"{}\"", first ? "" : ", ", key, value);
            first = false;
        }
        line += "}";
    }
    return line;
}

// std::to_string would write 0.99 as 0.990000; this gives the shortest text that reads back as the
// same double.
std::string Decimal(double value) {
    return fmt::format("{}", value);
}

}  // namespace

std::string_view OutsideServiceName(OutsideService service) {
    switch (service) {
        case OutsideService::CrashReport:
            return "crash report";
        case OutsideService::Analytics:
            return "analytics";
        case OutsideService::Attribution:
            return "attribution";
        case OutsideService::AppEvents:
            return "app events";
        case OutsideService::PhoneSystem:
            return "phone system";
    }
    return "unknown service";
}

// Copies the matching calls, oldest first, so the result stays valid when the log later drops or
// clears its own.
std::vector<ServiceCall> ServiceCallLog::CallsTo(OutsideService service) const {
    std::vector<ServiceCall> found;
    for (const ServiceCall& call : _calls)
        if (call.Service == service) found.push_back(call);
    return found;
}

void ServiceCallLog::SetFailure(OutsideService service, std::string reason) {
    // The enumerator's value is the index, so a new OutsideService needs a larger _failures; at()
    // throws std::out_of_range for a value beyond it.
    _failures.at(static_cast<size_t>(service)) = std::move(reason);
}

void ServiceCallLog::Record(OutsideService service, std::string name, std::vector<std::string> arguments,
                            ServiceParameters parameters, std::initializer_list<size_t> hidden) {
    const std::string& failure = _failures.at(static_cast<size_t>(service));
    // Checked before anything else, so a failing call leaves neither a log line nor a record.
    if (!failure.empty()) throw ServiceError(failure);
    ServiceCall call{service, std::move(name), std::move(arguments), std::move(parameters)};
    // Described before the move below empties the call. Hiding affects this line only; the kept
    // call holds its arguments as given.
    LogHelper::Log(Describe(call, hidden));
    // Drops the oldest call to make room, so the log never exceeds 4096 calls. One call is added
    // at a time, so testing for equality is enough.
    if (_calls.size() == MaxKeptCalls) _calls.pop_front();
    _calls.push_back(std::move(call));
}

namespace {

void Record(OutsideService service, std::string name, std::vector<std::string> arguments = {},
            ServiceParameters parameters = {}, std::initializer_list<size_t> hidden = {}) {
    ServiceCallLog::Instance().Record(service, std::move(name), std::move(arguments), std::move(parameters),
                                      hidden);
}

}  // namespace

void CrashReportService::Start(const std::string& appId) {
    Record(OutsideService::CrashReport, "Start", {appId}, {}, {0});
    // Not reached when Record throws, so a failed start leaves IsStarted() as it was.
    _started = true;
}

void CrashReportService::EnableExceptionHandler() {
    Record(OutsideService::CrashReport, "EnableExceptionHandler");
}

void AnalyticsService::SetLogEnabled(bool enabled) {
    Record(OutsideService::Analytics, "SetLogEnabled", {enabled ? "True" : "False"});
}

void AnalyticsService::Start(const std::string& appKey, const std::string& channelId) {
    Record(OutsideService::Analytics, "Start", {appKey, channelId}, {}, {0});
    _started = true;
}

void AnalyticsService::Event(const std::string& name, const std::string& label) {
    Record(OutsideService::Analytics, "Event", {name, label});
}

void AnalyticsService::Event(const std::string& name, const ServiceParameters& parameters) {
    Record(OutsideService::Analytics, "Event", {name}, parameters);
}

void AnalyticsService::StartLevel(const std::string& levelId) {
    Record(OutsideService::Analytics, "StartLevel", {levelId});
}

void AnalyticsService::FailLevel(const std::string& levelId) {
    Record(OutsideService::Analytics, "FailLevel", {levelId});
}

void AnalyticsService::FinishLevel(const std::string& levelId) {
    Record(OutsideService::Analytics, "FinishLevel", {levelId});
}

void AnalyticsService::Pay(double amount, int source, double virtualCoin) {
    Record(OutsideService::Analytics, "Pay", {Decimal(amount), std::to_string(source), Decimal(virtualCoin)});
}

void AttributionService::Start(const std::string& appId) {
    Record(OutsideService::Attribution, "Start", {appId}, {}, {0});
    _started = true;
}

void AttributionService::Event(const std::string& name, const ServiceParameters& parameters) {
    Record(OutsideService::Attribution, "Event", {name}, parameters);
}

void AppEventsService::Start(const std::string& appId) {
    Record(OutsideService::AppEvents, "Start", {appId}, {}, {0});
    _started = true;
}

void AppEventsService::LogEvent(const std::string& name, const std::optional<ServiceParameters>& parameters) {
    // Absent parameters become an empty map, so the record does not tell them from an empty map
    // that was passed.
    Record(OutsideService::AppEvents, "LogEvent", {name}, parameters.value_or(ServiceParameters{}));
}

void PhoneSystem::ViewUri(const std::string& uri, const std::string& appPackage) {
    Record(OutsideService::PhoneSystem, "ViewUri", {uri, appPackage});
}

bool PhoneSystem::NotificationsEnabled() {
    // The question is recorded like a command, so a failure set for the phone system throws here
    // instead of giving an answer.
    Record(OutsideService::PhoneSystem, "NotificationsEnabled");
    return _notificationsEnabled;
}

void PhoneSystem::OpenNotificationSettings(const std::string& packageId, int applicationUid) {
    Record(OutsideService::PhoneSystem, "OpenNotificationSettings",
           {packageId, std::to_string(applicationUid)});
}

std::string PhoneSystem::DefaultCountry() {
    Record(OutsideService::PhoneSystem, "DefaultCountry");
    return _country;
}

void PhoneSystem::RestartApplication(int mode) {
    Record(OutsideService::PhoneSystem, "RestartApplication", {std::to_string(mode)});
}

}  // namespace game
