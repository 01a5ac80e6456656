#pragma once
// The game's one way to the Android device: native alerts and progress
// dialogs, composers and the web view (the device-services plug-in), and
// queries of the Android runtime (package, SDK level, accounts, telephony,
// locale, launch intent, install referrer, runtime permissions).
//
// Main thread only; all state is static and lives for the process. Failure
// is a value: each query returns its fixed default (empty text, none, 0,
// false, -1) and logs "[Etcetera] <Operation> ERROR: <message>". Off Android
// every query gives its default. Device accounts are never written to the log.

#include "platform/engine/Routine.h"
#include "platform/json/Json.h"
#include "platform/sdk/android/JavaBridge.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Etcetera {
public:
    Etcetera() = delete;

    using AlertCallback = std::function<void(const std::string& button)>;
    using NativeStep = std::function<Sdk::JavaResult<Sdk::JavaObject>(const Sdk::JavaObject&)>;
    template <class T>
    using NativeSelector = std::function<Sdk::JavaResult<T>(const Sdk::JavaObject&)>;

    // ---- Settings of the build ------------------------------------------------
    static constexpr std::string_view SUPPORT_EMAIL = "support@kodranrun.example";
    static constexpr std::string_view GAME_NAME = "Kodran Run";
    static constexpr std::string_view GAME_PACKAGE_ID = "com.orvel.kodranrun";
    static constexpr std::string_view MARKET_LINK_PATTERN = "market://details?id={0}";
    static constexpr std::string_view INSTALL_TRACKER_PACKAGE = "com.orvel.installtracker";
    static constexpr std::string_view INSTALL_TRACKER_CLASS = "com.orvel.installtracker.InstallTrackerReceiver";
    static constexpr std::string_view FACEBOOK_PACKAGE_ID = "com.facebook.katana";
    static constexpr std::string_view AppUrl = "https://play.google.com/store/apps/details?id=com.orvel.kodrandash";
    static constexpr std::string_view ShareURL =
        "https://play.google.com/store/apps/details?id=com.orvel.kodranrun&referrer=utm_source%3Dshare";
    static constexpr std::string_view AppImageURL = "https://kodranrun.example/share/kodran.png";

    static constexpr std::string_view NOTIFICATION_DATA_KEY = "Notification_Data";
    static constexpr int ALERT_THEME = 16974130;
    static constexpr int PERMISSION_GRANTED = 0;
    static constexpr int PERMISSION_DENIED = -1;
    static constexpr int PERMISSION_REQUEST_CODE = 123;

    // ---- State ----------------------------------------------------------------
    // Raised by the code that opened a native alert while it is up.
    static inline bool m_IsShowingNativePopup = false;
    // The cached SDK level; -1 until GetAndroidDeviceSDKCode first succeeds.
    static inline int ANDROID_DEVICE_SDK_CODE = -1;

    // ---- Dialogs and screens (plug-in) -----------------------------------------
    static void ShowAlert(std::string_view title, std::string_view message, std::string_view positiveButton);
    static void ShowAlert(std::string_view title, std::string_view message, std::string_view positiveButton,
                          AlertCallback callback);
    static void ShowAlert(std::string_view title, std::string_view message, std::string_view positiveButton,
                          std::string_view negativeButton, AlertCallback callback);
    static void HandleEtceteraAlertButtonClickedEvent(const std::string& button);

    static void ShowProgressDialog(std::string_view title, std::string_view message);
    static void HideProgressDialog();
    // Start it on a component: hides the dialog after the time-out and calls
    // back, unless the dialog was hidden before.
    static Engine::Routine ShowProgressDialog(std::string title, std::string message, int timeoutInSeconds,
                                              std::function<void()> timeoutCallback);
    static bool IsProgressDialogVisible();

    // Only http(s), mailto and market addresses are handed on.
    static void ShowWebView(std::string_view url);
    static void ShowEmailCompose(std::string_view toAddress, std::string_view subject, std::string_view text,
                                 bool isHTML);
    static bool IsEmailAvailable() { return true; }
    static bool IsSMSAvailable();
    static void ShowSMSComposer(std::string_view body);
    static void EnableImmersiveMode();
    static void playMovie(std::string_view pathOrUrl, std::uint32_t bgColor, bool showControls,
                          bool supportLandscape, bool supportPortrait, bool closeOnTouch);
    static void ShowRateUs();
    static void setBadgeCount(int) {}
    static void ShareMessage(std::string_view) {}
    static std::string getInfoPlistValue(std::string_view) { return {}; }

    // ---- Account ----------------------------------------------------------------
    static std::string AccountEmail();
    // An empty value is ignored.
    static void SetAccountEmail(std::string_view email);
    static bool CheckIfAccountPresent();

    // ---- App, device and launch data ------------------------------------------------
    static std::optional<std::string> GetBundleVersion();
    static int GetBundleVersionCode();
    static int GetAndroidDeviceSDKCode();
    // The intent's handle is released with its chain: only its presence says anything.
    static Sdk::JavaObject GetAppLaunchIntent(std::string_view bundleID);
    static bool IsAppInstalled(std::string_view bundleID);
    static bool IsFacebookAppInstalled();
    static std::optional<std::string> GetLaunchNotificationData();
    static std::optional<std::string> GetIntentExtraString(std::string_view key);
    static std::optional<std::string> GetDefaultLanguage();
    static std::string GetDeviceCarrier();
    static std::string GetDeviceCountry();
    static std::string GetOsVersion();
    static std::string GetDeviceName();
    static Engine::Json GetInstallAttributionParams();
    static std::string GetInstallReferrerJson();

    // ---- Support ----------------------------------------------------------------------
    static void SendSupportRequest();
    // The subject and body that SendSupportRequest sends.
    static std::pair<std::string, std::string> SupportRequestMail();

    // ---- Seams the higher libraries fill at start-up ------------------------------------
    // The player's name (the profile's Username); unset: the save store's "player_name".
    static void SetPlayerNameSource(std::function<std::string()> source);
    // The app version number the server facade reports; unset: the version
    // name read as a float, 0 when it does not read as one.
    static void SetAppVersionSource(std::function<float()> source);

    // ---- Native call chain ----------------------------------------------------------------
    // Runs the steps from `initialParam`, each on what the one before gave;
    // the selector turns the last object into the result. A missing link, a
    // Java exception or no steps give T's default. Every object gathered,
    // the initial one included, is released.
    template <class T>
    static T ExecuteNative(Sdk::JavaObject initialParam, const std::vector<NativeStep>& actions,
                           const NativeSelector<T>& resultSelector);

    // ---- Runtime permissions -----------------------------------------------------------------
    // A check that cannot be made (no activity, no platform, an error) counts
    // as not granted: asking again is harmless, assuming a grant is not.
    static bool CheckIfPermissionGranted(std::string_view permission);
    static void RequestPermission(std::span<const std::string_view> permissions);
    static void RequestBasicPermissions();
    static void RequestAcctPermissions();
    static void RequestAllPermissions();
    static bool IsAnyPermissionDenied(std::span<const std::string_view> permissionList);

    class Permissions {
    public:
        Permissions() = delete;

        static constexpr std::string_view INTERNET = "android.permission.INTERNET";
        static constexpr std::string_view WAKE_LOCK = "android.permission.WAKE_LOCK";
        static constexpr std::string_view BILLING = "com.android.vending.BILLING";
        static constexpr std::string_view GET_TASKS = "android.permission.GET_TASKS";
        static constexpr std::string_view ACCESS_NETWORK_STATE = "android.permission.ACCESS_NETWORK_STATE";
        static constexpr std::string_view VIBRATE = "android.permission.VIBRATE";
        static constexpr std::string_view GET_ACCOUNTS = "android.permission.GET_ACCOUNTS";
        static constexpr std::string_view READ_PHONE_STATE = "android.permission.READ_PHONE_STATE";
        static constexpr std::string_view READ_EXTERNAL_STORAGE = "android.permission.READ_EXTERNAL_STORAGE";
        static constexpr std::string_view WRITE_EXTERNAL_STORAGE = "android.permission.WRITE_EXTERNAL_STORAGE";
        static constexpr std::string_view RECORD_AUDIO = "android.permission.RECORD_AUDIO";
        static constexpr std::string_view ACCESS_COARSE_LOCATION = "android.permission.ACCESS_COARSE_LOCATION";
        static constexpr std::string_view ACCESS_FINE_LOCATION = "android.permission.ACCESS_FINE_LOCATION";
        static constexpr std::string_view WRITE_SETTINGS = "android.permission.WRITE_SETTINGS";
        static constexpr std::string_view RECEIVE_BOOT_COMPLETED = "android.permission.RECEIVE_BOOT_COMPLETED";
        static constexpr std::string_view ACCESS_WIFI_STATE = "android.permission.ACCESS_WIFI_STATE";
        static constexpr std::string_view USE_CREDENTIALS = "android.permission.USE_CREDENTIALS";
        static constexpr std::string_view ACCESS_LOCATION_EXTRA_COMMANDS =
            "android.permission.ACCESS_LOCATION_EXTRA_COMMANDS";

        static constexpr std::array<std::string_view, 6> BASIC_PERMISSIONS = {
            INTERNET, WAKE_LOCK, BILLING, GET_TASKS, ACCESS_NETWORK_STATE, VIBRATE};
        static constexpr std::array<std::string_view, 1> ACCT_PERMISSIONS = {GET_ACCOUNTS};
        static constexpr std::array<std::string_view, 5> POPUP_PERMISSIONS = {
            READ_PHONE_STATE, READ_EXTERNAL_STORAGE, WRITE_EXTERNAL_STORAGE, RECORD_AUDIO, ACCESS_COARSE_LOCATION};
        static constexpr std::array<std::string_view, 15> ALL_PERMISSIONS = {
            READ_PHONE_STATE, READ_EXTERNAL_STORAGE, WRITE_EXTERNAL_STORAGE, ACCESS_COARSE_LOCATION,
            ACCESS_FINE_LOCATION, WRITE_SETTINGS, RECEIVE_BOOT_COMPLETED, ACCESS_WIFI_STATE, ACCESS_NETWORK_STATE,
            INTERNET, WAKE_LOCK, VIBRATE, BILLING, GET_TASKS, RECORD_AUDIO};

        static void SetStatus(std::string_view permission, bool status);
        static bool IsGranted(std::string_view permission);
        // In the order the permissions were first asked about.
        static std::vector<std::string> ALLOWED_PERMISSIONS();
        static std::vector<std::string> DENIED_PERMISSIONS();
        static const std::vector<std::pair<std::string, bool>>& Status();
    };

    // Back to the state of a fresh process (tests only).
    static void ResetForTests();

private:
    static void LogChainError(std::string_view message);
};

template <class T>
T Etcetera::ExecuteNative(Sdk::JavaObject initialParam, const std::vector<NativeStep>& actions,
                          const NativeSelector<T>& resultSelector)
{
    if (actions.empty()) {
        initialParam.Dispose();
        return T{};
    }
    std::vector<Sdk::JavaObject> gathered{initialParam};
    std::optional<std::string> error;
    T result{};
    try {
        for (std::size_t i = 0; i < actions.size(); ++i) {
            if (i > 0 && gathered.back().isNull()) {
                break;
            }
            if (!actions[i]) {
                error = "missing step";
                break;
            }
            auto next = actions[i](gathered.back());
            if (next.threw()) {
                error = std::move(next.exception);
                break;
            }
            gathered.push_back(std::move(*next.value));
        }
        if (!error && gathered.size() == actions.size() + 1 && !gathered.back().isNull()) {
            auto selected = resultSelector ? resultSelector(gathered.back())
                                           : Sdk::JavaResult<T>::Thrown("missing result selector");
            if (selected.threw()) {
                error = std::move(selected.exception);
            } else {
                result = std::move(*selected.value);
            }
        }
    } catch (const std::exception& e) {
        error = e.what();
    }
    for (const auto& o : gathered) {
        o.Dispose();
    }
    if (error) {
        LogChainError(*error);
        return T{};
    }
    return result;
}
