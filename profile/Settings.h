#pragma once
// The player's device-level choices (music, sound effects) and a few
// application values, beside PlayerProfile: each persisted property is one
// key of the save store with the store's defaults (0, false, empty), except
// where noted. The two sound switches save the store once more after their
// write. Alerts and the Android system version come through seams the
// device services fill; unset, the alert is dropped and the version is
// unknown.
// Thread: main. Failure: none thrown; an unreadable Android version is an
// error value with -1.

#include "framework/util/Checked.h"
#include "framework/util/DateTime.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class Settings {
public:
    Settings() = delete;

    static constexpr int MAX_FRIENDS_LIMIT = 200;
    // At most this much system memory (megabytes) makes a low-end device.
    static constexpr int LOW_END_MEMORY_MB = 512;
    static constexpr std::string_view PrivacyPolicyURL = "https://www.kodranrun.com/privacy-policy";
    static constexpr std::string_view FirstPurchaseNoticeTitle = "In-App Purchases";
    static constexpr std::string_view FirstPurchaseNoticeMessage =
        "Vorkett Dash is a free game, but some optional items can be purchased and will charge your account.";
    static constexpr std::string_view FirstPurchaseNoticeButton = "OK";

    // ---- persisted ----
    static bool IsBackgroundMusicOn();
    static void SetIsBackgroundMusicOn(bool value);
    static bool IsSoundFxOn();
    static void SetIsSoundFxOn(bool value);
    // Partner-link taps left before the partner's own offer shows; 2 until written.
    static std::int32_t iVelvoURLClickCount();
    static void SetiVelvoURLClickCount(std::int32_t value);
    static bool IsDetailedStatsEnabled();
    static void SetIsDetailedStatsEnabled(bool value);
    static std::string AdProvider();
    static void SetAdProvider(std::string_view value);
    static std::int32_t AdFrequency();
    static void SetAdFrequency(std::int32_t value);
    static std::int32_t AdId();
    static void SetAdId(std::int32_t value);
    static bool IsRated();
    static void SetIsRated(bool value);
    static std::int32_t RateUsFrequency();
    static void SetRateUsFrequency(std::int32_t value);

    // ---- server time ----
    // -1 before the first server answer; the stored long is read as an int.
    static std::int32_t ServerTimestamp();
    // The minimum date-time before the first server answer.
    static Orvel::DateTime ServerDateTime();

    // ---- application and device ----
    static std::string_view InAppIdentifier() { return "tesmar"; }
    static bool IsLowEndDevice();
    static bool IsLowEndDevice(int systemMemoryMb) { return systemMemoryMb <= LOW_END_MEMORY_MB; }
    static bool IsCurrentDeviceSupported() { return true; }
    static void ShowFirstTimeInAppPurchasesPopup();
    // The leading digit of the system's version text ("iPhone OS " removed);
    // 0 when it is not a digit.
    static float iOSVersion();
    static float iOSVersion(std::string_view operatingSystem);
    // Asked once through the reader and kept; a failed read keeps -1 and
    // is handed to the caller, and the next call asks again.
    static Orvel::Checked<int> AndroidOSVersion();

    // Static values of the process, reset with ResetStaticState.
    static inline bool m_DisableGoogleAnalytics = false;
    static inline std::string DeviceFullName;

    // ---- seams (device services) ----
    using AlertService = std::function<void(std::string_view title, std::string_view message, std::string_view button)>;
    using AndroidSdkReader = std::function<Orvel::Checked<int>()>;
    static void SetAlertService(AlertService service);
    static void SetAndroidSdkReader(AndroidSdkReader reader);
    // Back to the state of a new process (tests, tools).
    static void ResetStaticState();
};
