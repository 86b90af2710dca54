/*
 * Keeps the game's clock by asking a time server once and storing how far its answer lies from the
 * device clock. A query goes out, its completion parses the answer, and then the time is either
 * accepted or asked for again after a growing delay. Until an answer is accepted, the time
 * functions fall back on the device clock. The rest does calendar arithmetic on a count of seconds
 * since 1970 and formats durations as text. Query state is static and shared, so the order in
 * which the flags change matters.
 */
#include "game/platform/TimeHelper.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <climits>
#include <ctime>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/host/Device.h"
#include "game/frame/LogHelper.h"
#include "game/frame/TimerService.h"
#include "game/platform/HttpSender.h"

#ifndef NORVANE_TIME_URL
#define NORVANE_TIME_URL ""
#endif
#ifndef NORVANE_TIME_BACKUP_URL
#define NORVANE_TIME_BACKUP_URL ""
#endif

namespace game {

// These are only the starting values: SetEndpoints replaces them, and GetWebTime swaps the two
// after a failure, so either may hold the other's address later.
std::string TimeHelper::_webTimeSite = NORVANE_TIME_URL;
std::string TimeHelper::_webTimeSiteBackup = NORVANE_TIME_BACKUP_URL;

namespace {

using namespace std::chrono;

constexpr int64_t SecondsPerDay = 86400;

// Rounds towards minus infinity where C++ division rounds towards zero. For -1 / 86400 the
// quotient is 0 and the correction makes it -1, so a second before 1970 falls on the day before,
// not on day 0.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

year_month_day Ymd(int64_t seconds) {
    return year_month_day{sys_days{days{FloorDiv(seconds, SecondsPerDay)}}};
}

// The floored day keeps this in 0 to 86399 even before 1970: -1 gives -1 + 86400 = 86399, the last
// second of its day.
int64_t SecondOfDay(int64_t seconds) {
    return seconds - FloorDiv(seconds, SecondsPerDay) * SecondsPerDay;
}

std::function<int64_t()>& DeviceClock() {
    // The device clock enters through the host, like every other fact of the device.
    static std::function<int64_t()> clock = [] { return engine::Time::DeviceMicros(); };
    return clock;
}

/// The time queries' own client: its body cap is far below the general one.
HttpSender& TimeSender() {
    static HttpSender sender = [] {
        HttpSender made("");
        made.SetMaxBodyBytes(TimeHelper::MaxAnswerBytes);
        return made;
    }();
    return sender;
}

/// A field of at least two digits: one leading "0" when its decimal text has one character.
std::string Two(int64_t value) {
    std::string text = std::to_string(value);
    return text.size() == 1 ? "0" + text : text;
}

/// Unix seconds in the text before the first ".", or -1 when that is not a plausible time.
int64_t ParseAnswer(const std::string& body) {
    std::string_view text(body);
    text = text.substr(0, text.find('.'));
    while (!text.empty() &&
           (text.front() == ' ' || text.front() == '\t' || text.front() == '\r' || text.front() == '\n'))
        text.remove_prefix(1);
    while (!text.empty() &&
           (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    int64_t seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return -1;
    if (seconds < TimeHelper::EarliestPlausibleSeconds || seconds > INT32_MAX) return -1;
    return seconds;
}

}  // namespace

// Throws for a date the calendar lacks, such as 2023-02-29, so callers that split packed numbers
// must expect an exception for malformed ones.
DateTime DateTime::FromDate(int year, int month, int day) {
    const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    if (!date.ok()) throw std::invalid_argument(fmt::format("no such date {}-{}-{}", year, month, day));
    return DateTime(int64_t{sys_days{date}.time_since_epoch().count()} * SecondsPerDay);
}

int DateTime::Year() const {
    return static_cast<int>(Ymd(_seconds).year());
}
int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(Ymd(_seconds).month()));
}
int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(Ymd(_seconds).day()));
}
int DateTime::Hour() const {
    return static_cast<int>(SecondOfDay(_seconds) / 3600);
}
int DateTime::Minute() const {
    return static_cast<int>(SecondOfDay(_seconds) % 3600 / 60);
}
int DateTime::Second() const {
    return static_cast<int>(SecondOfDay(_seconds) % 60);
}
DateTime DateTime::Date() const {
    return DateTime(_seconds - SecondOfDay(_seconds));
}

// Sunday is 0. Day 0 gives (0 + 7 + 4) % 7 = 4, Thursday, and day 3 gives 0. Adding 7 keeps the
// remainder positive for days before 1970.
int DateTime::DayOfWeek() const {
    // 1970-01-01 was a Thursday.
    return static_cast<int>((FloorDiv(_seconds, SecondsPerDay) % 7 + 7 + 4) % 7);
}

std::string DateTime::ToString() const {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", Year(), Month(), Day(), Hour(), Minute(),
                       Second());
}

void TimeHelper::SetEndpoints(std::string site, std::string backup) {
    _webTimeSite = std::move(site);
    _webTimeSiteBackup = std::move(backup);
}

// The function must not be empty: DeviceMicroseconds calls it without a test, and an empty
// std::function throws.
void TimeHelper::SetDeviceClock(std::function<int64_t()> unixMicroseconds) {
    DeviceClock() = std::move(unixMicroseconds);
}

int64_t TimeHelper::DeviceMicroseconds() {
    return DeviceClock()();
}

void TimeHelper::GetWebTime() {
    // Does nothing once a time is accepted or while a query is under way, so repeated calls and
    // late retries do no harm.
    if (_isGetWebTime || _isInGetTime) return;
    if (_webTimeSite.empty() && _webTimeSiteBackup.empty()) {
        // No time server in this build: the device clock is all there is.
        Accept(DeviceSeconds());
        return;
    }
    // Set before sending because HttpGet can complete inside the call when there is no network;
    // set afterwards, the flag would stay up and block every retry.
    _isInGetTime = true;
    _isGetWebTime = false;
    // After a failure the other endpoint is asked; the swap lasts, so the two alternate.
    if (_isLastSuccess == -1) std::swap(_webTimeSite, _webTimeSiteBackup);
    // Simplified Chinese devices start with the backup endpoint, others with the main one. If the
    // chosen address is empty the other is used, so a single configured endpoint is asked every
    // time.
    const bool chinese = engine::Device::Facts().SystemLanguage == engine::Language::ChineseSimplified;
    std::string url = chinese ? _webTimeSiteBackup : _webTimeSite;
    if (url.empty()) url = chinese ? _webTimeSite : _webTimeSiteBackup;
    // Counts the query as failed until Accept sets 1. Retry leaves this mark alone, and it is what
    // makes the next attempt swap endpoints.
    _isLastSuccess = -1;
    TimeSender().HttpGet({}, url, {}, &TimeHelper::GetWebTimeComplete, QueryTimeoutSeconds);
}

void TimeHelper::GetWebTimeComplete(const HttpResponse& response) {
    // Cleared before any Retry, since GetWebTime turns back while a query is marked as running.
    _isInGetTime = false;
    if (response.IsAnyError()) {
        Retry();
        return;
    }
    // Text has a value here because the error test above has already returned for each case in
    // which it is empty.
    const int64_t seconds = ParseAnswer(*response.Text());
    if (seconds < 0) {
        Retry();
        engine::Log::Error("时间格式错误");
        return;
    }
    Accept(seconds);
}

// The offset is the answer minus the device time: an answer of 1000 against a device reading of
// 940 stores 60, which ClientNowSeconds adds from then on. _netTime is shifted by UseTimeZone,
// while the offset stays in plain Unix seconds.
void TimeHelper::Accept(int64_t answer) {
    _isLastSuccess = 1;
    _netTime = DateTime(answer + UseTimeZone);
    _webTimeOffset = answer - DeviceSeconds();
    // Set before the handler runs, so that code reading the clock from inside it already gets the
    // accepted time.
    _isGetWebTime = true;
    _retryDelay = 0;
    if (FirstGetWebTime) {
        // An exception from the handler is logged here so that TomorrowSeconds below is still set.
        try {
            FirstGetWebTime();
        } catch (const std::exception& error) {
            LogHelper::LogError(error);
        }
    }
    TomorrowSeconds = static_cast<int>(TomorrowTime() - ClientNowSeconds());
    engine::Log::Info("获取网络时间完成 {0} {1} {2}", _webTimeOffset, _netTime.ToString(), answer);
}

void TimeHelper::Retry() {
    // The wait starts at FirstRetrySeconds and doubles with each failure up to MaxRetrySeconds;
    // Accept puts it back to 0.
    _retryDelay = _retryDelay == 0 ? FirstRetrySeconds : std::min(_retryDelay * 2, MaxRetrySeconds);
    TimerService::Instance().Decrease(
        _retryDelay, [] { GetWebTime(); }, 1);
}

DateTime TimeHelper::NetTime() {
    return _isGetWebTime ? _netTime : DateTime(DeviceSeconds());
}

int64_t TimeHelper::ClientNowSeconds() {
    if (!_isGetWebTime) return DeviceSeconds();
    return DeviceSeconds() + _webTimeOffset;
}

int64_t TimeHelper::ClientNowMillisecond() {
    if (!_isGetWebTime) return DeviceMicroseconds() / 1000;
    // The offset is held in whole seconds, hence the factor 1000; the milliseconds within the
    // second come from the device clock.
    return DeviceMicroseconds() / 1000 + _webTimeOffset * 1000;
}

int64_t TimeHelper::ClientNowmMicroseconds() {
    return DeviceMicroseconds() * 10;
}

// Packs the date into decimal digits, so 5 March 2024 becomes 20240305. DaysOfInterval takes
// numbers of this form.
int TimeHelper::ClintNow() {
    const DateTime now = NetTime();
    return now.Year() * 10000 + now.Month() * 100 + now.Day();
}

// Counts both end days: from 20240228 to 20240301 is 2 days apart, giving 3. A start of 0 means
// none is recorded and gives 1; a start after now gives zero or less.
int TimeHelper::DaysOfInterval(int now, int start) {
    if (start == 0) start = now;
    const auto date = [](int number) {
        return DateTime::FromDate(number / 10000, number / 100 % 100, number % 100);
    };
    return static_cast<int>((date(now).Seconds() - date(start).Seconds()) / SecondsPerDay) + 1;
}

int64_t TimeHelper::TodayTime() {
    return NetTime().Date().Seconds() - UseTimeZone;
}

int TimeHelper::ToTomorrowNeedSecond() {
    const int64_t midnight = NetTime().Date().Seconds();
    const int64_t zone =
        engine::Device::UtcOffsetSeconds(midnight);  // the device zone's offset at that midnight
    return static_cast<int>(midnight - zone + SecondsPerDay - ClientNowSeconds());
}

// Begins with yesterday, so on a Sunday the result is the Sunday a week earlier, not today.
// GetSundayStr handles that day itself.
DateTime TimeHelper::GetLastSunday() {
    DateTime day = NetTime().AddDays(-1);
    while (day.DayOfWeek() != 0)
        day = day.AddDays(-1);
    return day;
}

std::string TimeHelper::GetLastSundayStr() {
    const DateTime sunday = GetLastSunday();
    return fmt::format("{0}-{1}-{2}", sunday.Year(), Two(sunday.Month()), Two(sunday.Day()));
}

std::string TimeHelper::GetSundayStr() {
    const DateTime now = NetTime();
    if (now.DayOfWeek() != 0) return GetLastSundayStr();
    return fmt::format("{0}-{1}-{2}", now.Year(), Two(now.Month()), Two(now.Day()));
}

// Minutes do not roll over into hours: 3725 gives "62:05".
std::string TimeHelper::SencondToMins(int second) {
    return Two(second / 60) + ":" + Two(second % 60);
}

std::string TimeHelper::SencondToHours(int second) {
    return fmt::format("{}h {}m", second / 3600, second % 3600 / 60);
}

// Hours, minutes and seconds have at least two digits each: 3725 gives "01:02:05". Hours may grow
// beyond two.
std::string TimeHelper::SencondToHoursSplit(int timeSecond) {
    const int hours = timeSecond / 3600;
    const int minutes = timeSecond % 3600 / 60;
    const int seconds = timeSecond % 60;
    return (timeSecond < 36000 ? Two(hours) : std::to_string(hours)) + ":" +
           (timeSecond % 3600 < 600 ? Two(minutes) : std::to_string(minutes)) + ":" +
           (seconds < 10 ? Two(seconds) : std::to_string(seconds));
}

// The fields change meaning at 25 hours. Below that they are hours, minutes and seconds, so 86400
// gives "24:00:00"; from 90000 on they are days, hours and minutes, so 90000 gives "1:01:00".
std::string TimeHelper::SecondsToDays(int seconds) {
    if (seconds < 90000)
        return Two(seconds / 3600) + ":" + Two(seconds % 3600 / 60) + ":" + Two(seconds % 60);
    const int days = seconds / 86400;
    return fmt::format("{0}:{1}:{2}", days, Two(seconds / 3600 - 24 * days), Two(seconds % 3600 / 60));
}

// Shows what is left of eight hours (28800 seconds) after the given time: 3725 leaves 25075, shown
// as "06:57:55". The time should not exceed 28800, or the parts turn negative.
std::string TimeHelper::SencondToEightHours(int time) {
    const int left = 28800 - time;
    const int hours = left / 3600;
    return Two(hours) + ":" + Two((left - 3600 * hours) / 60) + ":" + Two((left - 3600 * hours) % 60);
}

}  // namespace game
