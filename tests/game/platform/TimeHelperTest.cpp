/*
 * Checks how TimeHelper obtains trusted time from web endpoints, retries after bad answers, and
 * turns the result into day numbers, calendar dates and duration texts. The WebTime fixture
 * replaces the network and the device clock, so a test decides both what a server answers and what
 * the device believes. Trusted time is the device clock plus an offset taken when an answer is
 * accepted, while the game day stays that of the answer. TimeHelper is static, so the web tests
 * need to begin in a state where no answer has been accepted yet. The TimeCalendar tests use no
 * fixture and set the time they need directly.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/host/Device.h"
#include "game/platform/TimeHelper.h"
#include "tests/game/platform/PlatformFixture.h"

using engine::Time;
using game::DateTime;
using game::TimeHelper;
using gametest::Platform;

namespace {

constexpr int64_t Answer = 1700000000;
const std::string Site = "https://time.test/ts.php";
const std::string Backup = "https://ours.test:11443/RV_Server_Time/getServerTime.json";

/// A web-time clock on the fake network, with a device clock the test sets and that runs with game time.
class WebTime : public Platform {
protected:
    void SetUp() override {
        Platform::SetUp();
        // This has to follow the base SetUp, which puts the real transport back.
        UseFake();
        TimeHelper::SetEndpoints(Site, Backup);
        // The clock counts in microseconds and moves in whole seconds, because the game time is
        // truncated before it is added. At game time 0 it gives Device times 1000000.
        TimeHelper::SetDeviceClock(
            [this] { return (Device + static_cast<int64_t>(Time::RealNow())) * 1000000; });
        TimeHelper::FirstGetWebTime = [this] { ++FirstCalls; };
        engine::Log::SetListener([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) Errors.emplace_back(line);
        });
    }
    void TearDown() override {
        // The listener writes into this fixture, so it is removed first; lines logged while the
        // runtime shuts down are not collected.
        engine::Log::SetListener({});
        Platform::TearDown();
    }

    int64_t Device = Answer;  // device seconds at game time 0
    int FirstCalls = 0;
    std::vector<std::string> Errors;
};

}  // namespace

TEST_F(WebTime, AGoodAnswerSetsTrustedTimeAndTheGameDayOnce) {
    // The fraction is accepted but has no effect on the whole-second values checked below.
    Fake->Answer(Site, 200, "1700000000.25");
    TimeHelper::GetWebTime();
    TimeHelper::GetWebTime();  // one query in flight is enough
    ASSERT_TRUE(RunUntil([] { return TimeHelper::IsGetWebTime(); }));
    EXPECT_EQ(Fake->Requested(), std::vector<std::string>{Site});
    // 1700000000 is 22:13:20 UTC, and the net time reads eight hours earlier. The game day
    // therefore changes at 08:00 UTC.
    EXPECT_EQ(TimeHelper::NetTime().ToString(), "2023-11-14 14:13:20");
    EXPECT_EQ(TimeHelper::ClintNow(), 20231114);
    // The net time is 14:13:20 into its day, which is 51200 seconds, and 1700000000 - 51200 =
    // 1699948800. This is a real Unix time, with the eight hours put back.
    EXPECT_EQ(TimeHelper::TodayTime(), 1699948800);
    EXPECT_EQ(TimeHelper::TomorrowTime(), 1700035200);
    // The seconds left to the next game day: 1700035200 - 1700000000 = 35200.
    EXPECT_EQ(TimeHelper::TomorrowSeconds, 35200);
    EXPECT_EQ(FirstCalls, 1);
    TimeHelper::GetWebTime();
    RunFor(5);
    EXPECT_EQ(Fake->Requested().size(), 1u) << "no query after success";
    EXPECT_EQ(FirstCalls, 1);
    EXPECT_TRUE(Errors.empty());
}

TEST_F(WebTime, TrustedTimeIsTheDeviceClockPlusTheOffsetTakenAtTheAnswer) {
    Device = Answer - 3600;
    Fake->Answer(Site, 200, std::to_string(Answer));
    TimeHelper::GetWebTime();
    ASSERT_TRUE(RunUntil([] { return TimeHelper::IsGetWebTime(); }));
    // The device is an hour slow, so the offset is 1700000000 - 1699996400 = 3600. The exact
    // figure needs the answer to arrive within the first second of game time, before the truncated
    // device clock ticks.
    EXPECT_EQ(TimeHelper::WebTimeOffset(), 3600);
    const int64_t first = TimeHelper::ClientNowSeconds();
    EXPECT_EQ(first, Answer);
    const int day = TimeHelper::ClintNow();
    // An hour in the background: no frame runs, but the device clock goes on, and so does trusted time.
    Device += 3600;
    EXPECT_EQ(TimeHelper::ClientNowSeconds(), first + 3600);
    EXPECT_EQ(TimeHelper::ClientNowMillisecond(), (first + 3600) * 1000);
    RunFor(3);
    // One second of tolerance covers the truncation, since three seconds of frames may end just
    // before or just after a whole second.
    EXPECT_NEAR(TimeHelper::ClientNowSeconds() - first, 3603, 1);
    EXPECT_EQ(TimeHelper::WebTimeOffset(), 3600) << "the offset is taken once";
    EXPECT_EQ(TimeHelper::ClintNow(), day) << "the game day is the day of the answer";
}

TEST_F(WebTime, WrongAnswersAreRejectedAndRetriedWithBackOffAlternatingTheEndpoints) {
    // Each answer in turn; the last good one ends the retries.
    const std::vector<std::string> bodies = {"abc",           "",   "12",     "99999999999",
                                             "1700000000abc", "-5", "<html>", std::to_string(Answer)};
    std::vector<double> asked;
    // Both endpoints use this one function, so the bodies are handed out in the order of asking,
    // whichever address is asked.
    auto next = [&] {
        asked.push_back(Time::RealNow());
        // The time is recorded first, so the first query sees size 1 and gets index 0. The minimum
        // repeats the last body if more queries come than there are bodies.
        return bodies[std::min(asked.size(), bodies.size()) - 1];
    };
    Fake->Answer(Site, 200, next);
    Fake->Answer(Backup, 200, next);
    TimeHelper::GetWebTime();
    // The waits add up to 182 seconds, well inside this limit.
    ASSERT_TRUE(RunUntil([] { return TimeHelper::IsGetWebTime(); }, 400));
    ASSERT_EQ(asked.size(), bodies.size());
    EXPECT_EQ(Errors.size(), bodies.size() - 1);
    EXPECT_EQ(Errors.front(), "时间格式错误");
    // The delay doubles from 2 seconds and is capped at 60, so 32 is followed by 60 and not by 64.
    const std::vector<double> waits = {2, 4, 8, 16, 32, 60, 60};
    for (size_t i = 0; i < waits.size(); ++i) {
        // A query starts on a frame, so the gap may run slightly over the delay; the added 0.05
        // centres the tolerance on that.
        EXPECT_NEAR(asked[i + 1] - asked[i], waits[i] + 0.05, 0.1) << i;
        EXPECT_EQ(Fake->Requested()[i], i % 2 == 0 ? Site : Backup) << i;
    }
    EXPECT_EQ(TimeHelper::ClientNowSeconds(), Answer);
    EXPECT_EQ(FirstCalls, 1);
}

TEST_F(WebTime, AStallAndANonNumberOnRealHttpsAreRejectedAndRetried) {
    // SetUp installed the fake, so the real transport has to be put back before the first query.
    // It also makes RunUntil sleep between frames, which gives the server time to answer.
    UseLoopback();
    TimeHelper::SetEndpoints(Server.Url("/stall"), Server.Url("/hello"));
    const double start = Time::RealNow();
    TimeHelper::GetWebTime();
    ASSERT_TRUE(RunUntil([&] { return Server.Stalled() == 1; }, 5));
    // The stall ends at the 10-s time-out, then 2 s pass before the other endpoint answers "hello".
    ASSERT_TRUE(RunUntil([&] { return !Errors.empty(); }, 20));
    // The first error line comes with the \"hello\" answer at about 12 seconds, so the time-out
    // itself logged no error.
    EXPECT_NEAR(Time::RealNow() - start, TimeHelper::QueryTimeoutSeconds + 2, 0.5);
    // Two failures in a row have doubled the delay from 2 to 4 seconds.
    EXPECT_FLOAT_EQ(TimeHelper::RetryDelay(), 4);
    // The third query goes back to the first endpoint after those 4 seconds, which fits the limit
    // of 6.
    ASSERT_TRUE(RunUntil([&] { return Server.Stalled() == 2; }, 6));
    EXPECT_FALSE(TimeHelper::IsGetWebTime());
    EXPECT_EQ(TimeHelper::ClientNowSeconds(), TimeHelper::NetTime().Seconds())
        << "the device clock, until then";
}

TEST_F(WebTime, ASimplifiedChineseDeviceAsksTheGamesServerFirst) {
    // The facts are copied and only the language is changed, so everything else about the device
    // stays as it was.
    engine::DeviceFacts facts = engine::Device::Facts();
    facts.SystemLanguage = engine::Language::ChineseSimplified;
    engine::Device::SetFacts(facts);
    Fake->Answer(Backup, 200, std::to_string(Answer));
    TimeHelper::GetWebTime();
    ASSERT_TRUE(RunUntil([] { return TimeHelper::IsGetWebTime(); }));
    EXPECT_EQ(Fake->Requested(), std::vector<std::string>{Backup});
}

TEST_F(WebTime, WithNoTimeServerTheDeviceClockIsTrustedAtOnce) {
    TimeHelper::SetEndpoints("", "");
    // No frame is run after this call, so the checks show that the time is accepted, and the
    // first-time callback fired, inside it.
    TimeHelper::GetWebTime();
    EXPECT_TRUE(TimeHelper::IsGetWebTime());
    EXPECT_EQ(TimeHelper::WebTimeOffset(), 0);
    EXPECT_EQ(TimeHelper::ClientNowSeconds(), Answer);
    EXPECT_EQ(FirstCalls, 1);
    EXPECT_TRUE(Fake->Requested().empty());
}

TEST(TimeCalendar, DayNumbersAndSundays) {
    struct Interval {
        int Now, Start, Days;
    };
    // Both ends are counted, so 1 to 5 January is 5 days, and 28 February to 1 March 2024 is 3
    // because of the leap day. A start of 0 gives 1. Reversed dates give the negative difference
    // plus one: -4 + 1 = -3.
    for (const Interval c : {Interval{20240105, 0, 1}, Interval{20240105, 20240101, 5},
                             Interval{20240301, 20240228, 3}, Interval{20240101, 20240105, -3}})
        EXPECT_EQ(TimeHelper::DaysOfInterval(c.Now, c.Start), c.Days) << c.Now << " " << c.Start;
    // 31 February is refused although the start of 0 needs no subtraction.
    EXPECT_THROW(TimeHelper::DaysOfInterval(20240231, 0), std::invalid_argument);

    TimeHelper::SetIsGetWebTime(true);
    TimeHelper::SetNetTime(DateTime::FromDate(2024, 1, 7).AddSeconds(3600 * 5));  // a Sunday, 05:00
    EXPECT_EQ(TimeHelper::GetWeek(), 0);
    // On a Sunday the last Sunday is a full week back with the time of day kept, while
    // GetSundayStr gives the day itself.
    EXPECT_EQ(TimeHelper::GetLastSunday().ToString(), "2023-12-31 05:00:00");
    EXPECT_EQ(TimeHelper::GetLastSundayStr(), "2023-12-31");
    EXPECT_EQ(TimeHelper::GetSundayStr(), "2024-01-07");
    TimeHelper::SetNetTime(DateTime::FromDate(2024, 1, 10));  // a Wednesday
    EXPECT_EQ(TimeHelper::GetWeek(), 3);
    // Wednesday has week number 3, and the 10th less 3 days is the 7th.
    EXPECT_EQ(TimeHelper::GetSundayStr(), "2024-01-07");
    EXPECT_EQ(TimeHelper::ClintNow(), 20240110);
    EXPECT_EQ(TimeHelper::TodayTime(), DateTime::FromDate(2024, 1, 10).Seconds() + 28800);
}

TEST(TimeCalendar, SecondsToTheDevicesMidnightFollowItsZone) {
    // The C library takes up a changed TZ only through tzset, so the two calls belong together.
    setenv("TZ", "Asia/Tokyo", 1);  // UTC+9, no summer time
    tzset();
    // The clock stands at 01:00 UTC, which is 10:00 in Tokyo, so 14 hours or 50400 seconds remain.
    TimeHelper::SetDeviceClock(
        [] { return DateTime::FromDate(2024, 1, 10).AddSeconds(3600).Seconds() * 1000000; });
    // Before any answer the date is the device's UTC date; its midnight in Tokyo came 9 h before UTC's.
    EXPECT_EQ(TimeHelper::ToTomorrowNeedSecond(), 86400 - 3600 - 9 * 3600);
}

TEST(TimeCalendar, DurationTexts) {
    struct Case {
        std::string (*Format)(int);
        int Seconds;
        const char* Text;
    };
    // SencondToMins lets minutes pass 60, and SencondToHours drops the seconds. SecondsToDays
    // shows hours, minutes and seconds up to 24:59:59 and switches to days, hours and minutes at
    // 90000: 200000 is 2 days, 7 hours and 33 minutes, with 20 seconds dropped.
    // SencondToEightHours counts down from 28800, so 100 leaves 28700, or 07:58:20.
    const Case cases[] = {
        {TimeHelper::SencondToMins, 5, "00:05"},
        {TimeHelper::SencondToMins, 75, "01:15"},
        {TimeHelper::SencondToMins, 6000, "100:00"},
        {TimeHelper::SencondToHours, 59, "0h 0m"},
        {TimeHelper::SencondToHours, 3700, "1h 1m"},
        {TimeHelper::SencondToHours, 90061, "25h 1m"},
        {TimeHelper::SencondToHoursSplit, 65, "00:01:05"},
        {TimeHelper::SencondToHoursSplit, 36000, "10:00:00"},
        {TimeHelper::SencondToHoursSplit, 40000, "11:06:40"},
        {TimeHelper::SecondsToDays, 3725, "01:02:05"},
        {TimeHelper::SecondsToDays, 89999, "24:59:59"},
        {TimeHelper::SecondsToDays, 90000, "1:01:00"},
        {TimeHelper::SecondsToDays, 200000, "2:07:33"},
        {TimeHelper::SencondToEightHours, 0, "08:00:00"},
        {TimeHelper::SencondToEightHours, 100, "07:58:20"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.Format(c.Seconds), c.Text) << c.Seconds;
}
