/*
 * Keeps the store channel and service settings of the build, filled from build macros and then
 * from content, and offers the component that woke last to TrackEvent::StartServices.
 */
#include "game/platform/analytics/SDKConfig.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Fields.h"

namespace game {

namespace {

engine::Handle<SDKConfig> instance;

}  // namespace

std::string_view ChannelName(SDKChannel channel) {
    return channel == SDKChannel::OtherPhoneStore ? "OtherPhoneStore" : "PhoneStore";
}

SDKConfigData SDKConfigData::FromBuild() {
    // Only the ids and keys are filled in; the switches keep their default of true.
    SDKConfigData data;
    data.CrashReportAppId = NORVANE_CRASH_REPORT_APP_ID;
    data.AnalyticsAppKey = NORVANE_ANALYTICS_APP_KEY;
    data.AttributionAppId = NORVANE_ATTRIBUTION_APP_ID;
    data.AppEventsAppId = NORVANE_APP_EVENTS_APP_ID;
    return data;
}

void SDKConfigData::Fields(engine::FieldVisitor& visitor) {
    visitor.Visit("UseCrashReport", UseCrashReport);
    visitor.Visit("UseAnalytics", UseAnalytics);
    visitor.Visit("UseAttribution", UseAttribution);
    visitor.Visit("UseAppEvents", UseAppEvents);
}

SDKConfig* SDKConfig::Instance() {
    return instance.Get();
}

void SDKConfig::Fields(engine::FieldVisitor& visitor) {
    // The names stand in the order of the enum's values, 0 then 1.
    visitor.Visit("Channel", Channel, {"OtherPhoneStore", "PhoneStore"});
    SdkConfigData.Fields(visitor);
}

void SDKConfig::Register() {
    engine::ClassRegistry::AddComponent<SDKConfig>("SDKConfig");
}

void SDKConfig::Awake() {
    // A component that wakes later replaces the earlier one without a check.
    instance = engine::Handle<SDKConfig>(this);
}

}  // namespace game
