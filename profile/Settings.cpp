/*
 * Reads and writes player settings straight through the shared LocalStorage, with no copy held
 * here, so a getter sees the latest stored value. What is not persisted, namely the two device
 * callbacks and the Android version once read, sits in one function-local state object. Device
 * services should set the callbacks before the popup or the Android version is asked for.
 */
#include "profile/Settings.h"

#include "profile/ScriptLocalization.h"

#include "framework/storage/LocalStorage.h"
#include "framework/util/Util.h"
#include "platform/engine/DeviceInfo.h"

#include <utility>

namespace {

LocalStorage& S() { return LocalStorage::Instance(); }

struct SettingsState {
    Settings::AlertService alert;
    Settings::AndroidSdkReader androidSdk;
    // -1 means not read yet; AndroidOSVersion asks the reader only while this holds.
    int androidSdkVersion = -1;
};

SettingsState& State()
{
    static SettingsState state;
    return state;
}

}  // namespace

bool Settings::IsBackgroundMusicOn() { return S().GetBool("IS_BG_MUSIC_ON"); }
void Settings::SetIsBackgroundMusicOn(bool value)
{
    S().SetBool("IS_BG_MUSIC_ON", value);
    S().Save();
}
bool Settings::IsSoundFxOn() { return S().GetBool("IS_SOUND_FX_ON"); }
void Settings::SetIsSoundFxOn(bool value)
{
    S().SetBool("IS_SOUND_FX_ON", value);
    S().Save();
}

std::int32_t Settings::iVelvoURLClickCount()
{
    // The key check tells a stored 0 from a missing key: a count that has reached 0 stays 0 and
    // does not jump back to 2.
    return S().HasKey("velvo_url_clik_count") ? S().GetInt("velvo_url_clik_count") : 2;
}
void Settings::SetiVelvoURLClickCount(std::int32_t value) { S().SetInt("velvo_url_clik_count", value); }
bool Settings::IsDetailedStatsEnabled() { return S().GetBool("detailed_stats"); }
void Settings::SetIsDetailedStatsEnabled(bool value) { S().SetBool("detailed_stats", value); }
std::string Settings::AdProvider() { return S().GetStringOrDefault("ad_provider"); }
void Settings::SetAdProvider(std::string_view value) { S().SetString("ad_provider", value); }
std::int32_t Settings::AdFrequency() { return S().GetInt("ad_frequency"); }
void Settings::SetAdFrequency(std::int32_t value) { S().SetInt("ad_frequency", value); }
std::int32_t Settings::AdId() { return S().HasKey("last_ad_id") ? S().GetInt("last_ad_id") : 0; }
void Settings::SetAdId(std::int32_t value) { S().SetInt("last_ad_id", value); }
bool Settings::IsRated() { return S().GetBool("is_rated"); }
void Settings::SetIsRated(bool value) { S().SetBool("is_rated", value); }
std::int32_t Settings::RateUsFrequency() { return S().GetInt("rate_us_frequency"); }
void Settings::SetRateUsFrequency(std::int32_t value) { S().SetInt("rate_us_frequency", value); }

std::int32_t Settings::ServerTimestamp()
{
    return S().HasKey("server_utc_time") ? S().GetInt("server_utc_time") : -1;
}

Orvel::DateTime Settings::ServerDateTime()
{
    const std::int32_t timestamp = ServerTimestamp();
    // -1 is the marker for no server time, so it must not be converted, or it would give one
    // second before the Unix epoch.
    return timestamp == -1 ? Orvel::DateTime{} : Orvel::Util::FromUnixTimestamp(timestamp);
}

bool Settings::IsLowEndDevice() { return IsLowEndDevice(Engine::DeviceInfo::systemMemorySize()); }

void Settings::ShowFirstTimeInAppPurchasesPopup()
{
    if (const auto& alert = State().alert) {
        alert(ScriptLocalization::Get(FirstPurchaseNoticeTitle), FirstPurchaseNoticeMessage,
              ScriptLocalization::Get(FirstPurchaseNoticeButton));
    }
}

float Settings::iOSVersion() { return iOSVersion(Engine::DeviceInfo::operatingSystem()); }

float Settings::iOSVersion(std::string_view operatingSystem)
{
    constexpr std::string_view prefix = "iPhone OS ";
    std::string text(operatingSystem);
    // The search resumes at the erase position because the following text has moved there. "iPhone
    // OS 9.3" becomes "9.3", and the result is 9.
    for (auto at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at)) {
        text.erase(at, prefix.size());
    }
    if (text.empty() || text[0] < '0' || text[0] > '9') {
        return 0.0f;
    }
    return static_cast<float>(text[0] - '0');
}

Orvel::Checked<int> Settings::AndroidOSVersion()
{
    SettingsState& s = State();
    if (s.androidSdkVersion != -1) {
        return Orvel::Checked<int>::Of(s.androidSdkVersion);
    }
    // Calling an empty std::function would throw, so a missing reader becomes an error value
    // instead.
    if (!s.androidSdk) {
        return Orvel::Checked<int>{-1, Orvel::ValueError::Argument};
    }
    const Orvel::Checked<int> read = s.androidSdk();
    if (!read) {
        return Orvel::Checked<int>{-1, read.error};
    }
    // Reached only after a successful read, so a failure leaves -1 in place and the next call
    // retries.
    s.androidSdkVersion = read.value;
    return read;
}

void Settings::SetAlertService(AlertService service) { State().alert = std::move(service); }

// A version already read is kept, so a new reader is not asked until ResetStaticState clears it.
void Settings::SetAndroidSdkReader(AndroidSdkReader reader) { State().androidSdk = std::move(reader); }

void Settings::ResetStaticState()
{
    // Drops both callbacks and the kept version together; settings in LocalStorage are untouched.
    State() = SettingsState{};
    m_DisableGoogleAnalytics = false;
    DeviceFullName.clear();
}
