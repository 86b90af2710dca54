#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace game {

class HttpResponse;

/// A calendar date and time of day, kept as whole seconds since 1970-01-01 00:00:00 of its own clock
/// (UTC, or the game's UTC-8 wall clock: the value does not say which).
class DateTime {
public:
    DateTime() = default;
    explicit DateTime(int64_t seconds) : _seconds(seconds) {}
    static DateTime FromDate(int year, int month, int day);

    int64_t Seconds() const { return _seconds; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    /// Sunday 0 to Saturday 6.
    int DayOfWeek() const;
    /// Midnight of the same day.
    DateTime Date() const;
    DateTime AddSeconds(int64_t seconds) const { return DateTime(_seconds + seconds); }
    DateTime AddDays(int days) const { return AddSeconds(int64_t{days} * 86400); }
    /// "yyyy-MM-dd HH:mm:ss".
    std::string ToString() const;

    bool operator==(const DateTime&) const = default;

private:
    int64_t _seconds = 0;
};

/// The game's trusted clock and its calendar: web time once a time server has answered, the device clock
/// before, day numbers yyyymmdd of days that begin at midnight UTC-8, and duration texts.
///
/// All state is class-level and lives for the run; nothing is saved. Main thread only. The first good
/// answer fixes the offset between the server and the device clock; trusted time is the device clock plus
/// that offset from then on, so it keeps counting while the app sleeps in the background. No further
/// query is made in that run.
class TimeHelper {
public:
    /// Game days run from midnight to midnight at this offset from UTC.
    static constexpr int UseTimeZone = -28800;
    /// Seconds a time query may take.
    static constexpr int QueryTimeoutSeconds = 10;
    /// The first retry waits this long; each further one twice as long, up to the cap.
    static constexpr float FirstRetrySeconds = 2;
    static constexpr float MaxRetrySeconds = 60;
    /// A time answer is a few digits; anything longer is not one.
    static constexpr size_t MaxAnswerBytes = 64;
    /// Answers before this (2020-01-01 UTC) are a broken server or a wrong page, not the time.
    static constexpr int64_t EarliestPlausibleSeconds = 1577836800;

    /// Run once, at the first good answer (the energy recovery recounts then).
    static inline std::function<void()> FirstGetWebTime;
    /// Seconds from the answer to the next midnight UTC-8.
    static inline int TomorrowSeconds = 0;

    /// Starts one query unless one is in flight or web time is known.
    static void GetWebTime();
    /// The completion of a query.
    static void GetWebTimeComplete(const HttpResponse& response);

    static bool IsGetWebTime() { return _isGetWebTime; }
    static void SetIsGetWebTime(bool value) { _isGetWebTime = value; }
    /// The server's UTC-8 wall clock at the answer once web time is known; the device's UTC now before.
    static DateTime NetTime();
    static void SetNetTime(DateTime value) { _netTime = value; }

    /// Trusted Unix seconds: the device clock plus the server's offset once web time is known, the plain
    /// device clock before.
    static int64_t ClientNowSeconds();
    static int64_t ClientNowMillisecond();
    /// The device clock in 100-ns units since 1970, not corrected by web time.
    static int64_t ClientNowmMicroseconds();
    /// Server seconds minus device seconds, taken at the answer.
    static int64_t WebTimeOffset() { return _webTimeOffset; }

    static int ClintNow();
    static int DaysOfInterval(int now, int start);
    static int64_t TodayTime();
    static int64_t TomorrowTime() { return TodayTime() + 86400; }
    static int ToTomorrowNeedSecond();
    static int GetWeek() { return NetTime().DayOfWeek(); }
    static DateTime GetLastSunday();
    static std::string GetLastSundayStr();
    static std::string GetSundayStr();

    static std::string SencondToMins(int second);
    static std::string SencondToHours(int second);
    static std::string SencondToHoursSplit(int timeSecond);
    static std::string SecondsToDays(int seconds);
    static std::string SencondToEightHours(int time);
    static void UpdateTomorrowSeconds() { --TomorrowSeconds; }

    /// The time endpoints: the first is asked first unless the device speaks Simplified Chinese. Both
    /// empty: no time server, and the first query trusts the device clock.
    static void SetEndpoints(std::string site, std::string backup);
    static const std::string& WebTimeSite() { return _webTimeSite; }
    static const std::string& WebTimeSiteBackup() { return _webTimeSiteBackup; }
    /// The device's wall clock in microseconds since 1970 (the host's clock in the game).
    static void SetDeviceClock(std::function<int64_t()> unixMicroseconds);
    /// The wait before the retry that is now pending, or 0.
    static float RetryDelay() { return _retryDelay; }

private:
    static int64_t DeviceMicroseconds();
    static int64_t DeviceSeconds() { return DeviceMicroseconds() / 1000000; }
    static void Accept(int64_t answer);
    static void Retry();

    static inline bool _isGetWebTime = false;
    static inline DateTime _netTime;
    static std::string _webTimeSite;  // set from the build settings
    static std::string _webTimeSiteBackup;
    static inline int64_t _webTimeOffset = 0;
    static inline bool _isInGetTime = false;
    static inline int _isLastSuccess = 0;
    static inline float _retryDelay = 0;
};

}  // namespace game
