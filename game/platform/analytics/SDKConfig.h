#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class FieldVisitor;
}

namespace game {

/// The store that distributes the build. Its member name is the channel id the analytics service is
/// started with.
enum class SDKChannel { OtherPhoneStore = 0, PhoneStore = 1 };

/// "OtherPhoneStore" or "PhoneStore".
std::string_view ChannelName(SDKChannel channel);

/// The settings of the outside services for one build: a switch for each service, and its id or key.
///
/// The ids and keys come from the build settings only, so that none is written in code or content; the
/// switches may be set in the first scene. A service switched off is never started or fed.
struct SDKConfigData {
    bool UseCrashReport = true;
    bool UseAnalytics = true;
    bool UseAttribution = true;
    bool UseAppEvents = true;

    std::string CrashReportAppId;
    std::string AnalyticsAppKey;
    std::string AttributionAppId;
    std::string AppEventsAppId;

    /// The switches on, with the ids and keys of this build's settings.
    static SDKConfigData FromBuild();
    /// The switches, as content sets them.
    void Fields(engine::FieldVisitor& visitor);
};

/// A list of service settings, one per build kind, kept as an asset; the running build uses its own.
struct SDKConfigDatas {
    std::vector<SDKConfigData> SdkConfigDatas;
};

/// Carries the store channel and the service settings of the build on an object of the first scene; the
/// analytics facade reads them when it starts the services.
///
/// One per run; `Instance()` is the last one that woke while it lives, and null before or after.
class SDKConfig final : public engine::Component {
public:
    SDKChannel Channel = SDKChannel::PhoneStore;
    SDKConfigData SdkConfigData = SDKConfigData::FromBuild();

    static SDKConfig* Instance();
    /// Whether the build serves the mainland market's stores; none of this build's channels does.
    bool IsMainlandChannel() const { return false; }

    void Fields(engine::FieldVisitor& visitor) override;
    /// Lets content make the component by its class name "SDKConfig".
    static void Register();

protected:
    void Awake() override;
};

}  // namespace game
