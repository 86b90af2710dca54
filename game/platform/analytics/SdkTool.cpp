/*
 * Passes the game's requests to PhoneSystem inside Ask, which turns an exception into an error
 * line and a fallback answer, so callers never see a ServiceError from it.
 */
#include "game/platform/analytics/SdkTool.h"

#include <exception>
#include <string_view>

#include <fmt/format.h>

#include "game/frame/LogHelper.h"
#include "game/platform/analytics/OutsideServices.h"

namespace game {

namespace {

// The restart mode the application's own restart code expects.
constexpr int RestartMode = 1;

// Result is deduced from the fallback, and the answer is converted to it. The callable must return
// a value, so the actions below return true and their result is dropped.
template <typename Result, typename Question>
Result Ask(std::string_view what, Result fallback, Question&& ask) noexcept {
    try {
        return ask();
    } catch (const std::exception& error) {
        LogHelper::LogError(fmt::format("phone system {} failed: {}", what, error.what()));
    } catch (...) {
        LogHelper::LogError(fmt::format("phone system {} failed", what));
    }
    return fallback;
}

}  // namespace

std::string SdkTool::PackageId() {
    return NORVANE_PACKAGE_ID;
}

std::string SdkTool::StoreAppPackage() {
    return NORVANE_STORE_APP_PACKAGE;
}

void SdkTool::OpenRate() {
    Ask("OpenRate", false, [] {
        PhoneSystem::Instance().ViewUri(StoreLinkPrefix + PackageId(), StoreAppPackage());
        return true;
    });
}

bool SdkTool::IsOpenNotifySetting() {
    return Ask("IsOpenNotifySetting", true, [] { return PhoneSystem::Instance().NotificationsEnabled(); });
}

void SdkTool::OpenNotify() {
    Ask("OpenNotify", false, [] {
        PhoneSystem& system = PhoneSystem::Instance();
        system.OpenNotificationSettings(PackageId(), system.ApplicationUid());
        return true;
    });
}

std::string SdkTool::GetCountry() {
    // The fallback has to be a std::string: a plain literal would make Result a char pointer, to
    // which the country string does not convert.
    return Ask("GetCountry", std::string(), [] { return PhoneSystem::Instance().DefaultCountry(); });
}

void SdkTool::Restart() {
    Ask("Restart", false, [] {
        PhoneSystem::Instance().RestartApplication(RestartMode);
        return true;
    });
}

void SdkTool::SetSystemLocalData(const std::string&, const std::string&) {}

}  // namespace game
