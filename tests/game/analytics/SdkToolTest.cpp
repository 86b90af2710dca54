/*
 * Checks the helpers that ask the phone for something, such as the store page, the notification
 * settings or the country, and the settings component that a scene can hold. The phone system is a
 * recording object whose answers and failures the tests choose. Each helper is run once with it
 * working and once with it failing.
 */
#include <gtest/gtest.h>

#include "game/platform/analytics/SdkTool.h"
#include "tests/game/analytics/AnalyticsFixture.h"

namespace {

using analyticstest::AnalyticsTest;
using game::OutsideService;
using game::PhoneSystem;
using game::SdkTool;
using game::ServiceCallLog;

TEST_F(AnalyticsTest, TheHelpersAskThePhoneSystemWithTheBuildSettings) {
    PhoneSystem::Instance().SetNotificationsEnabled(false);
    PhoneSystem::Instance().SetDefaultCountry("NZ");
    SdkTool::OpenRate();
    EXPECT_FALSE(SdkTool::IsOpenNotifySetting());
    SdkTool::OpenNotify();
    EXPECT_EQ(SdkTool::GetCountry(), "NZ");
    SdkTool::Restart();

    // Comparing the full list also shows that setting the answers above leaves no record and that
    // no helper makes a second call.
    EXPECT_EQ(Texts(), (std::vector<std::string>{
                           "phone system ViewUri market://details?id=" + SdkTool::PackageId() + " " +
                               SdkTool::StoreAppPackage(),
                           "phone system NotificationsEnabled",
                           "phone system OpenNotificationSettings " + SdkTool::PackageId() + " 0",
                           "phone system DefaultCountry", "phone system RestartApplication 1"}));
    EXPECT_FALSE(SdkTool::PackageId().empty());
}

TEST_F(AnalyticsTest, AFailingPhoneSystemIsLoggedAndGivesTheSafeAnswers) {
    // The failure stays set, so each of the five helpers below meets it.
    ServiceCallLog::Instance().SetFailure(OutsideService::PhoneSystem, "no such class");
    // These answers are the opposite of the expected ones, so the results below can come only from
    // the fallback in the helpers.
    PhoneSystem::Instance().SetNotificationsEnabled(false);
    PhoneSystem::Instance().SetDefaultCountry("NZ");
    EXPECT_NO_THROW(SdkTool::OpenRate());
    EXPECT_TRUE(SdkTool::IsOpenNotifySetting());
    EXPECT_NO_THROW(SdkTool::OpenNotify());
    EXPECT_EQ(SdkTool::GetCountry(), "");
    EXPECT_NO_THROW(SdkTool::Restart());
    // One error for each helper; a failed call is not entered in the call record.
    EXPECT_EQ(Count(engine::LogLevel::Error), 5);
    EXPECT_EQ(CallCount(), 0u);
}

TEST_F(AnalyticsTest, TheSettingsComponentPublishesItselfAndNoChannelIsMainland) {
    EXPECT_EQ(game::SDKConfig::Instance(), nullptr);
    game::SDKConfig& config = AddConfig();
    EXPECT_EQ(game::SDKConfig::Instance(), &config);
    for (auto channel : {game::SDKChannel::OtherPhoneStore, game::SDKChannel::PhoneStore}) {
        config.Channel = channel;
        EXPECT_FALSE(config.IsMainlandChannel());
    }
    SdkTool::SetSystemLocalData("data", "1.0");
    EXPECT_EQ(SdkTool::GetSystemLocalData(), "");
}

TEST_F(AnalyticsTest, TheSettingsComponentIsMadeByClassNameWithTheBuildSettings) {
    // Registration has to come first, since the component is then created from its class name
    // alone.
    game::SDKConfig::Register();
    auto* made = engine::Runtime::Get().CreateObject("Init").AddComponent("SDKConfig");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(game::SDKConfig::Instance(), made);
    const auto& data = game::SDKConfig::Instance()->SdkConfigData;
    EXPECT_TRUE(data.UseCrashReport && data.UseAnalytics && data.UseAttribution && data.UseAppEvents);
    EXPECT_EQ(data.AnalyticsAppKey, NORVANE_ANALYTICS_APP_KEY_FOR_TEST);
}

}  // namespace
