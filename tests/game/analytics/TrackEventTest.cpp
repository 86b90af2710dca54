/*
 * Checks how one game event is spread over the outside services, and when it is held back.
 * Start-up reads the scene settings, starts the services that are switched on and stores the first
 * login day; from then on each kind of event goes to its own set of services. The tests read the
 * recorded calls as text, so service, order, arguments and parameters are all compared. Further
 * cases cover failing services, the count of login days and the bands into which load times are
 * sorted.
 */
#include <gtest/gtest.h>

#include "game/battle/PlayerDataServices.h"
#include "game/frame/save/DataSaveHelper.h"
#include "game/platform/analytics/TrackCustom.h"
#include "game/platform/analytics/TrackEvent.h"
#include "tests/game/analytics/AnalyticsFixture.h"

namespace {

using analyticstest::AnalyticsTest;
using game::OutsideService;
using game::ServiceCallLog;
using game::TrackCustom;
using game::TrackEvent;
using Strings = std::vector<std::string>;

/// Started with settings of its own, and the start-up calls forgotten.
class StartedTest : public AnalyticsTest {
protected:
    // The order matters: the base gives the save folder and the clock that start-up uses, the
    // settings must exist before Init or it warns, and the record is cleared last so that tests
    // see only their own calls.
    void SetUp() override {
        AnalyticsTest::SetUp();
        AddConfig();
        TrackEvent::Init();
        ServiceCallLog::Instance().Clear();
    }
};

TEST_F(AnalyticsTest, InitStartsEachServiceOnceWithTheSceneSettingsAndLogsNoKey) {
    game::SDKConfig& config = AddConfig();
    config.Channel = game::SDKChannel::OtherPhoneStore;
    config.SdkConfigData.CrashReportAppId = "crash-id-7";
    config.SdkConfigData.AnalyticsAppKey = "analytics-key-9";
    TrackEvent::Init();
    // The second call must add nothing; the list below has each start just once.
    TrackEvent::Init();

    EXPECT_EQ(Texts(),
              (Strings{"crash report Start crash-id-7", "crash report EnableExceptionHandler",
                       "analytics SetLogEnabled False", "analytics Start analytics-key-9 OtherPhoneStore",
                       "attribution Start ", "app events Start "}));
    EXPECT_TRUE(TrackEvent::IsInit());
    EXPECT_EQ(Count(engine::LogLevel::Info), 6);  // one line a call
    // The call record keeps the ids in full, but the log shows only whether one was set.
    EXPECT_FALSE(LogMentions("crash-id-7"));
    EXPECT_FALSE(LogMentions("analytics-key-9"));
    EXPECT_TRUE(LogMentions("analytics: Start (set) \"OtherPhoneStore\""));
}

TEST_F(AnalyticsTest, WithoutSettingsComponentInitWarnsAndUsesTheBuildSettings) {
    TrackEvent::Init();
    EXPECT_EQ(Count(engine::LogLevel::Warning), 1);
    // The build's ids are empty by default: the stand-ins still start and record.
    EXPECT_EQ(Calls(OutsideService::Analytics).at(1).Arguments, (Strings{"", "PhoneStore"}));
    EXPECT_TRUE(LogMentions("crash report: Start (empty)"));
    TrackEvent::Event("Opened");
    // The start itself and the one event.
    EXPECT_EQ(Calls(OutsideService::AppEvents).size(), 2u);
}

TEST_F(AnalyticsTest, BeforeInitNoCallReachesAnyService) {
    // Goes through the facade and the custom events built on it, as both have to stay silent until
    // Init has run.
    TrackEvent::Event("a");
    TrackEvent::Event("a", "label");
    TrackEvent::Event("a", TrackEvent::TextMap{{"k", "v"}});
    TrackEvent::Event("a", "k", "v");
    TrackEvent::StartLevel("1");
    TrackEvent::FailLevel("1");
    TrackEvent::FinishLevel("1");
    TrackEvent::Pay("p", "t", "c", "u", 1);
    TrackEvent::StartPay("p");
    TrackEvent::EndPay("p", "ok");
    TrackCustom::TrackUpgradeSkill(10032, "Huo", 2);
    TrackCustom::TrackUpgradeEquip(5, "Weapon", 1);
    TrackCustom::StartPay("p");
    TrackCustom::EndPay("p", "", "", "", 1, true);
    TrackCustom::TrackLoadTime(0);
    TrackCustom::TrackLoadTime(1);
    EXPECT_EQ(CallCount(), 0u);
}

TEST_F(StartedTest, EachEventKindReachesItsServicesInOrder) {
    // The event is wrapped in a function so that the loop can clear the record before sending it.
    struct Case {
        std::function<void()> Send;
        Strings Expected;
    };
    // A bare name or a name with a label goes to three services, a key with a value to two, a map
    // to analytics alone. Only analytics gets the login day behind the label, here "abc @ 1". A
    // failed EndPay reports just the result, while a successful one also sends the payment and the
    // purchase. An upgrade by several levels sends one event per level: 3 gives three equal
    // events, 0 gives none.
    const Case cases[] = {
        {[] { TrackEvent::Event("Opened"); },
         {"analytics Event Opened 1", "attribution Event Opened", "app events LogEvent Opened"}},
        {[] { TrackEvent::Event("Tap", "abc"); },
         {"analytics Event Tap abc @ 1", "attribution Event Tap {type=abc;}",
          "app events LogEvent Tap {fb_description=abc;}"}},
        {[] {
             // The keys are given out of alphabetical order to show that the map keeps the order
             // of insertion.
             TrackEvent::Event("Map", TrackEvent::TextMap{{"b", "2"}, {"a", "1"}});
         },
         {"analytics Event Map {b=2;a=1;}"}},
        {[] { TrackEvent::Event("Pair", "k", "v"); },
         {"analytics Event Pair {k=v;}", "attribution Event Pair {k=v;}"}},
        {[] { TrackEvent::StartLevel("10001"); }, {"analytics StartLevel 10001"}},
        {[] { TrackEvent::FailLevel("10001"); }, {"analytics FailLevel 10001"}},
        {[] { TrackEvent::FinishLevel("10001"); },
         {"analytics FinishLevel 10001", "attribution Event af_level_achieved {af_level=10001;}"}},
        {[] { TrackEvent::StartPay("gem"); }, {"analytics Event pur_send {Id=gem;numbers=1;}"}},
        {[] { TrackEvent::EndPay("gem", "fail"); },
         {"analytics Event pur_return {Id=gem;numbers=1;result=fail;}"}},
        {[] { TrackCustom::StartPay("gem"); },
         {"analytics Event StartPay gem @ 1", "attribution Event StartPay {type=gem;}",
          "app events LogEvent StartPay {fb_description=gem;}"}},
        {[] { TrackCustom::EndPay("gem", "t", "p", "c", 0.99f, false); },
         {"analytics Event EndPay {Id=gem;result=False;}"}},
        {[] { TrackCustom::EndPay("gem", "t", "p", "c", 0.99f, true); },
         {"analytics Event EndPay {Id=gem;result=True;}", "analytics Pay 0.99 8 0",
          "attribution Event af_purchase {af_content_id=gem;af_revenue=0.99;af_currency=USD;}"}},
        {[] { TrackCustom::TrackUpgradeSkill(10032, "Huo", 0); }, {}},
        {[] { TrackCustom::TrackUpgradeSkill(10032, "Huo", 3); },
         {"analytics Event UpgradeSkill {Huo=10032;}", "analytics Event UpgradeSkill {Huo=10032;}",
          "analytics Event UpgradeSkill {Huo=10032;}"}},
        {[] { TrackCustom::TrackUpgradeEquip(7, "Weapon", 1); },
         {"analytics Event UpgradeEquip {Weapon=7;}"}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        ServiceCallLog::Instance().Clear();
        cases[i].Send();
        EXPECT_EQ(Texts(), cases[i].Expected) << "case " << i;
    }
}

TEST_F(AnalyticsTest, TheFirstStartUpStoresTheFirstLoginDayAndLaterOnesKeepIt) {
    // With no day stored yet, the count is already 1.
    EXPECT_EQ(TrackEvent::GetLoginDays(), 1);
    AddConfig();
    TrackEvent::Init();
    // The first login day is saved under this key.
    EXPECT_EQ(game::DataSaveHelper::GetInt("113", 0), analyticstest::TodayNumber);

    // A later run, four days on: the stored day stays and the label counts both ends.
    game::TimeHelper::SetDeviceClock([] { return (analyticstest::Today + 4 * 86400) * 1000000; });
    // From the 5th to the 9th with both ends counted: 4 + 1 = 5.
    EXPECT_EQ(TrackEvent::GetLoginDays(), 5);
    TrackEvent::Event("Tap", "abc");
    EXPECT_EQ(Calls(OutsideService::Analytics).back().Arguments, (Strings{"Tap", "abc @ 5"}));
}

TEST_F(AnalyticsTest, AStoredFirstDayIsKeptAndOneAfterTodayCountsAsTheFirstDay) {
    game::PlayerDataServices::Instance().FirstLoginDay.SetValue(20231230);
    AddConfig();
    TrackEvent::Init();
    EXPECT_EQ(game::DataSaveHelper::GetInt("113", 0), 20231230);
    // The count crosses the end of the year: two days of December and five of January. It has to
    // go by calendar days, as the plain difference of the two numbers would be far off.
    EXPECT_EQ(TrackEvent::GetLoginDays(), 7);

    // A day in the future, as after the clock is set back, must not give a zero or negative count.
    game::PlayerDataServices::Instance().FirstLoginDay.SetValue(20240301);
    EXPECT_EQ(TrackEvent::GetLoginDays(), 1);
}

TEST_F(AnalyticsTest, ADamagedFirstDayIsReplacedAtStartUpAndCountsAsTheFirstDay) {
    // Month 13 and day 45 make no date. Unlike a valid stored day, which start-up keeps, this one
    // is overwritten with today.
    game::PlayerDataServices::Instance().FirstLoginDay.SetValue(20241345);
    EXPECT_EQ(TrackEvent::GetLoginDays(), 1);
    AddConfig();
    TrackEvent::Init();
    EXPECT_EQ(game::DataSaveHelper::GetInt("113", 0), analyticstest::TodayNumber);
}

TEST_F(AnalyticsTest, OnASimplifiedChineseDeviceAnalyticsIsNeverStartedOrFed) {
    // Must come before Init, which decides by the language whether analytics is started.
    SetLanguage(engine::Language::ChineseSimplified);
    AddConfig();
    TrackEvent::Init();
    ServiceCallLog::Instance().Clear();

    // Of these three events only FinishLevel has a part for another service, so a single
    // attribution call remains.
    TrackEvent::FinishLevel("10003");
    TrackEvent::StartLevel("10003");
    TrackCustom::TrackUpgradeSkill(10032, "Huo", 1);
    EXPECT_TRUE(TrackEvent::NotUseAnalytics());
    EXPECT_EQ(Texts(), (Strings{"attribution Event af_level_achieved {af_level=10003;}"}));
    EXPECT_FALSE(game::AnalyticsService::Instance().IsStarted());
}

TEST_F(AnalyticsTest, AServiceSwitchedOffIsNeverStartedOrFed) {
    game::SDKConfig& config = AddConfig();
    // Three of the four are switched off, so attribution alone is started and fed.
    config.SdkConfigData.UseAnalytics = false;
    config.SdkConfigData.UseAppEvents = false;
    config.SdkConfigData.UseCrashReport = false;
    TrackEvent::Init();
    TrackEvent::Event("Tap", "abc");
    TrackEvent::FinishLevel("1");
    EXPECT_EQ(Texts(), (Strings{"attribution Start ", "attribution Event Tap {type=abc;}",
                                "attribution Event af_level_achieved {af_level=1;}"}));
}

TEST_F(StartedTest, AFailingServiceIsLoggedAndTheOthersStillGetTheEvent) {
    // Attribution comes between the other two in the sending order, so the app events call below
    // shows that a failure does not end the round.
    ServiceCallLog::Instance().SetFailure(OutsideService::Attribution, "no route");
    TrackEvent::Event("Tap", "abc");
    EXPECT_EQ(Texts(),
              (Strings{"analytics Event Tap abc @ 1", "app events LogEvent Tap {fb_description=abc;}"}));
    EXPECT_TRUE(LogMentions("attribution Tap failed: no route"));

    ServiceCallLog::Instance().SetFailure(OutsideService::Analytics, "down");
    EXPECT_NO_THROW(TrackEvent::Event("Map", TrackEvent::TextMap{{"k", "v"}}));
    EXPECT_NO_THROW(TrackEvent::Pay("gem", "", "", "", 1.5f));
    EXPECT_NO_THROW(TrackCustom::TrackUpgradeSkill(10032, "Huo", 2));
    // Both failures are still set by now: 1 for Tap, 1 for Map, 2 for Pay with its analytics and
    // attribution parts, and 2 for the two skill levels.
    EXPECT_EQ(Count(engine::LogLevel::Error), 6);  // each failed part once
}

TEST_F(AnalyticsTest, AServiceThatFailsToStartIsNotFedAndTheRestStart) {
    AddConfig();
    ServiceCallLog::Instance().SetFailure(OutsideService::Analytics, "refused");
    EXPECT_NO_THROW(TrackEvent::Init());
    // The failure is lifted before any event is sent, so the empty analytics record below is due
    // to the failed start and not to a refusal of the events.
    ServiceCallLog::Instance().SetFailure(OutsideService::Analytics, "");
    TrackEvent::StartLevel("1");
    TrackEvent::FinishLevel("1");
    EXPECT_TRUE(Calls(OutsideService::Analytics).empty());
    // Its start and the finished level; StartLevel goes to analytics only. App events has no part
    // in levels and keeps just its start.
    EXPECT_EQ(Calls(OutsideService::Attribution).size(), 2u);
    EXPECT_EQ(Calls(OutsideService::AppEvents).size(), 1u);
}

TEST(LoadTimeBand, EachBandHasItsOwnNameAndValue) {
    // Each band includes its upper end: 5 is still in the first, 5.01 falls into the next.
    const std::pair<float, std::string> cases[] = {
        {0, "SYS_LoadTime_5s time_5s"},       {5, "SYS_LoadTime_5s time_5s"},
        {5.01f, "SYS_LoadTime_10s time_10s"}, {15, "SYS_LoadTime_15s time_15s"},
        {17.5f, "SYS_LoadTime_20s time_20s"}, {20, "SYS_LoadTime_20s time_20s"},
        {24, "SYS_LoadTime_25s time_25s"},    {25.5f, "SYS_LoadTime_30s time_30s"},
    };
    for (const auto& [seconds, expected] : cases) {
        const auto band = TrackCustom::LoadTimeBandOf(seconds);
        EXPECT_EQ(std::string(band.EventName) + " " + std::string(band.Time), expected) << seconds;
    }
}

TEST_F(StartedTest, TheLoadTimeIsMeasuredInGameSecondsFromTheStartMark) {
    // Moves game time off zero before the mark, so the result has to be a difference and not the
    // time since the runtime began.
    engine::Runtime::Get().Frame(1.0 / 30);
    // Zero sets the start mark and sends nothing; one ends the measurement and reports it.
    TrackCustom::TrackLoadTime(0);
    EXPECT_EQ(CallCount(), 0u);
    // 525 frames of 1/30 s make 17.5 s, the middle of the band from 15 to 20, so small rounding
    // errors in the sum cannot change the result.
    for (int frame = 0; frame < 525; ++frame)  // 17.5 s
        engine::Runtime::Get().Frame(1.0 / 30);
    TrackCustom::TrackLoadTime(1);
    // The name of the band goes out as a bare event to all three services, then analytics alone
    // gets the common event with the band as its value.
    EXPECT_EQ(Texts(), (Strings{"analytics Event SYS_LoadTime_20s 1", "attribution Event SYS_LoadTime_20s",
                                "app events LogEvent SYS_LoadTime_20s",
                                "analytics Event SYS_LoadTime {time=time_20s;}"}));
}

}  // namespace
