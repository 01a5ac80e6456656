/*
 * Connects the game to Android's dialogs, device facts, accounts and runtime permissions, and
 * builds the support mail. Screens go through DeviceServices, while many facts come from chains of
 * Java calls: ExecuteNative is given a start object, the steps to follow and a final read. Java
 * failures arrive as results to test with threw(), which the methods here turn into a log line or
 * a plain fallback. The alert callback, progress flag, versions and permission answers share one
 * State without a lock, and an alert's callback must be stored there before the alert is shown.
 */
#include "framework/startup/Etcetera.h"

#include "framework/storage/LocalStorage.h"
#include "framework/storage/LocalStorageKeys.h"
#include "framework/util/DateTime.h"
#include "framework/util/InvariantText.h"
#include "framework/util/Util.h"
#include "platform/engine/Debug.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/sdk/android/DeviceServices.h"
#include "platform/sdk/android/SafeUrl.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

using Sdk::AndroidBridge;
using Sdk::JavaObject;
using Sdk::JavaResult;

// The dollar sign is how Java's class lookup names a nested class; "Build.VERSION" would not be
// found.
constexpr std::string_view kBuildVersionClass = "android.os.Build$VERSION";
constexpr std::string_view kBuildClass = "android.os.Build";
constexpr std::string_view kLocaleClass = "java.util.Locale";
constexpr std::string_view kAccountManagerClass = "android.accounts.AccountManager";
constexpr std::string_view kContextCompatClass = "android.support.v4.content.ContextCompat";
constexpr std::string_view kActivityCompatClass = "android.support.v4.app.ActivityCompat";
constexpr std::string_view kGoogleAccountType = "com.google";

// An alertListener of 0 means not subscribed yet. bundleVersion starts as an empty string rather
// than nullopt, so callers get text before the first lookup. The two functions are optional
// sources, and SupportRequestMail has a fallback for each.
struct State {
    Etcetera::AlertCallback alertCallback;
    bool progressVisible = false;
    std::optional<std::string> bundleVersion = std::string();
    int bundleVersionCode = 0;
    int alertListener = 0;
    std::function<std::string()> playerName;
    std::function<float()> appVersion;
    // Latest answer per permission, in the order first asked about.
    std::vector<std::pair<std::string, bool>> status;
};

// Built at first use, so it is ready even for a call made while other statics are still being
// initialised.
State& S()
{
    static State state;
    return state;
}

// Subscribes once and keeps the listener's id. Without the test, each ShowAlert would add another
// listener and a single press would run the callback several times.
void EnsureSubscribed()
{
    if (S().alertListener == 0) {
        S().alertListener = Sdk::DeviceServices::AddAlertButtonClickedListener(
            [](const std::string& button) { Etcetera::HandleEtceteraAlertButtonClickedEvent(button); });
    }
}

void LogFailure(std::string_view operation, std::string_view message)
{
    Engine::Debug::LogError("[Etcetera] " + std::string(operation) + " ERROR: " + std::string(message));
}

// The activity, or none when the engine has none (or the platform is not Android).
JavaObject ActivityOrNone()
{
    auto activity = AndroidBridge::CurrentActivity();
    return activity.threw() ? JavaObject{} : *activity.value;
}

// The step runs later, inside ExecuteNative, so it owns its method name and arguments rather than
// referring to the caller's.
Etcetera::NativeStep CallStep(std::string method, JavaObject::Args args = {})
{
    return [method = std::move(method), args = std::move(args)](const JavaObject& o) {
        return o.Call<JavaObject>(method, args);
    };
}

// Ignores the object it is handed and starts again from a class. That is why a chain opening with
// this step can begin from an empty JavaObject. The name is copied because a string_view might not
// outlive the step.
Etcetera::NativeStep ClassStep(std::string_view className)
{
    return [name = std::string(className)](const JavaObject&) { return AndroidBridge::FindClass(name); };
}

// Ends at the PackageInfo of GAME_PACKAGE_ID, asked for with no extra flags; the caller's final
// read then picks versionName or versionCode.
std::vector<Etcetera::NativeStep> PackageInfoChain()
{
    return {CallStep("getPackageManager"), CallStep("getPackageInfo", {Etcetera::GAME_PACKAGE_ID, 0})};
}

// Sizes are compared first because std::equal gets no end for b and would read past a shorter one.
// The casts matter too: std::tolower is undefined for a negative char, which bytes above 0x7F can
// be.
bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Diagnostic values are outside text: control characters could forge lines.
std::string Printable(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        // Drops bytes below 0x20 and the DEL byte without putting anything in their place, so
        // "a\nb" becomes "ab". Bytes from 0x80 up are kept, which leaves UTF-8 names whole.
        if (u >= 0x20 && u != 0x7F) {
            out += c;
        }
    }
    return out;
}

// Month first and a 24-hour clock: 7 March 2024, five past nine, reads "03/07/2024 09:05:00". That
// is 19 characters, well within the buffer, and snprintf would cut off anything longer.
std::string GeneralUtcNow()
{
    const Orvel::DateTime now = Orvel::DateTime::UtcNow();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", now.Month(), now.Day(), now.Year(), now.Hour(),
                  now.Minute(), now.Second());
    return buf;
}

// Replaces {n} with values[n] and copies everything else as it stands. Inserted text goes straight
// to the output and is not scanned again, so a player named "{5}" stays "{5}" and does not pull in
// another value.
std::string Format(std::string_view pattern, const std::vector<std::string>& values)
{
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            const auto close = pattern.find('}', i);
            if (close != std::string_view::npos) {
                // The text between the braces must be a number within the list. Otherwise only the
                // '{' is copied below and scanning goes on from the next character, so "{x}" comes
                // out unchanged.
                const auto index = Orvel::InvariantText::ParseInt32(pattern.substr(i + 1, close - i - 1));
                if (index.ok() && index.value >= 0 && static_cast<std::size_t>(index.value) < values.size()) {
                    out += values[static_cast<std::size_t>(index.value)];
                    // Moves to the closing brace; the loop's own increment then steps past it.
                    i = close;
                    continue;
                }
            }
        }
        out += pattern[i];
    }
    return out;
}

// Walks from the activity to the "phone" system service and calls one of its text methods that
// takes no arguments. A Java failure is logged under operation and gives an empty string, as does
// a null answer or another platform, so the caller cannot tell these apart.
std::string TelephonyText(std::string_view operation, std::string_view method)
{
    if (!AndroidBridge::IsAndroid()) {
        return {};
    }
    auto activity = AndroidBridge::CurrentActivity();
    if (activity.threw()) {
        LogFailure(operation, activity.exception);
        return {};
    }
    auto manager = activity.value->Call<JavaObject>("getSystemService", {"phone"});
    // Released before the result is tested, so the failure path does not leak the handle. The
    // manager is treated the same way below.
    activity.value->Dispose();
    if (manager.threw()) {
        LogFailure(operation, manager.exception);
        return {};
    }
    auto text = manager.value->Call<std::optional<std::string>>(method);
    manager.value->Dispose();
    if (text.threw()) {
        LogFailure(operation, text.exception);
        return {};
    }
    return text.value->value_or(std::string());
}

// Reads a static text field. Nullopt means that Java threw and error holds the message; a field
// that is merely null gives an empty string, so callers can tell the two apart.
std::optional<std::string> BuildField(std::string_view className, std::string_view field, std::string& error)
{
    auto cls = AndroidBridge::FindClass(className);
    if (cls.threw()) {
        error = cls.exception;
        return std::nullopt;
    }
    auto value = cls.value->GetStatic<std::optional<std::string>>(field);
    cls.value->Dispose();
    if (value.threw()) {
        error = value.exception;
        return std::nullopt;
    }
    return value.value->value_or(std::string());
}

// Checking also records each answer in Permissions. What is missing goes out as a single request,
// and nothing is asked when the whole list is already granted.
void RequestMissing(std::span<const std::string_view> list)
{
    std::vector<std::string_view> missing;
    for (const auto permission : list) {
        if (!Etcetera::CheckIfPermissionGranted(permission)) {
            missing.push_back(permission);
        }
    }
    if (!missing.empty()) {
        Etcetera::RequestPermission(missing);
    }
}

}  // namespace

// ---- Dialogs and screens ------------------------------------------------------------

void Etcetera::ShowAlert(std::string_view title, std::string_view message, std::string_view positiveButton)
{
    // Passing an empty callback clears the one left by an earlier alert, which would otherwise run
    // for this alert's button.
    ShowAlert(title, message, positiveButton, AlertCallback{});
}

// Subscribing and storing the callback come before the alert is shown, so a press finds both in
// place. There is one slot for callbacks: showing a second alert replaces the first one's.
void Etcetera::ShowAlert(std::string_view title, std::string_view message, std::string_view positiveButton,
                         AlertCallback callback)
{
    EnsureSubscribed();
    S().alertCallback = std::move(callback);
    Sdk::DeviceServices::SetAlertDialogTheme(ALERT_THEME);
    Sdk::DeviceServices::ShowAlert(title, message, positiveButton);
}

// Both buttons lead to the same callback, which has to go by the string it receives.
void Etcetera::ShowAlert(std::string_view title, std::string_view message, std::string_view positiveButton,
                         std::string_view negativeButton, AlertCallback callback)
{
    EnsureSubscribed();
    S().alertCallback = std::move(callback);
    Sdk::DeviceServices::SetAlertDialogTheme(ALERT_THEME);
    Sdk::DeviceServices::ShowAlert(title, message, positiveButton, negativeButton);
}

// Runs for a button press on an alert. Immersive mode is restored and the popup flag lowered
// before the callback, so the callback sees the state after the dialog and may raise the flag
// again.
void Etcetera::HandleEtceteraAlertButtonClickedEvent(const std::string& button)
{
    EnableImmersiveMode();
    m_IsShowingNativePopup = false;
    // A copy: the callback may well show the next alert and replace itself.
    const AlertCallback callback = S().alertCallback;
    if (callback) {
        callback(button);
    }
}

// The flag is this code's own record, not a question to the platform, so showing and hiding must
// go through these methods for it to stay right.
void Etcetera::ShowProgressDialog(std::string_view title, std::string_view message)
{
    Sdk::DeviceServices::ShowProgressDialog(title, message);
    S().progressVisible = true;
}

void Etcetera::HideProgressDialog()
{
    S().progressVisible = false;
    Sdk::DeviceServices::HideProgressDialog();
    EnableImmersiveMode();
}

// A coroutine can outlive the call that started it, so text and callback are taken by value;
// references to the caller's strings could dangle.
Engine::Routine Etcetera::ShowProgressDialog(std::string title, std::string message, int timeoutInSeconds,
                                             std::function<void()> timeoutCallback)
{
    ShowProgressDialog(std::string_view(title), std::string_view(message));
    co_await Engine::WaitForSeconds{static_cast<float>(timeoutInSeconds)};
    // If the dialog was hidden during the wait, the flag is already false and the timeout callback
    // does not run.
    if (S().progressVisible) {
        HideProgressDialog();
        if (timeoutCallback) {
            timeoutCallback();
        }
    }
}

bool Etcetera::IsProgressDialogVisible() { return S().progressVisible; }

// Opens the checked form of the address, not the raw argument. The refusal is logged without the
// address itself.
void Etcetera::ShowWebView(std::string_view url)
{
    const auto checked = Sdk::SafeUrl::Checked(url);
    if (!checked) {
        LogFailure("ShowWebView", "refused an address with an unsupported scheme or form");
        return;
    }
    Sdk::DeviceServices::ShowWebView(*checked);
}

void Etcetera::ShowEmailCompose(std::string_view toAddress, std::string_view subject, std::string_view text,
                                bool isHTML)
{
    Sdk::DeviceServices::ShowEmailComposer(toAddress, subject, text, isHTML);
}

bool Etcetera::IsSMSAvailable() { return Sdk::DeviceServices::IsSMSAvailable(); }

void Etcetera::ShowSMSComposer(std::string_view body) { Sdk::DeviceServices::ShowSMSComposer(body); }

void Etcetera::EnableImmersiveMode()
{
    if (AndroidBridge::IsAndroid()) {
        Sdk::DeviceServices::EnableImmersiveMode(true);
    }
}

// The two unnamed flags are accepted but have no effect, and the scaling mode is fixed to Fill.
void Etcetera::playMovie(std::string_view pathOrUrl, std::uint32_t bgColor, bool showControls, bool, bool,
                         bool closeOnTouch)
{
    Sdk::DeviceServices::PlayMovie(pathOrUrl, bgColor, showControls, Sdk::DeviceServices::ScalingMode::Fill,
                                   closeOnTouch);
}

// The package id is escaped before it goes into the link, so its characters cannot change the
// link's structure. It is value {0} of the pattern.
void Etcetera::ShowRateUs()
{
    const std::string url = Format(MARKET_LINK_PATTERN, {Sdk::SafeUrl::EscapeComponent(GAME_PACKAGE_ID)});
    AndroidBridge::OpenUrl(url);
}

// ---- Account --------------------------------------------------------------------------

std::string Etcetera::AccountEmail() { return LocalStorage::Instance().GetStringOrDefault(LocalStorageKeys::EMAIL); }

// An empty address is ignored, so it cannot wipe one saved earlier.
void Etcetera::SetAccountEmail(std::string_view email)
{
    if (!email.empty()) {
        LocalStorage::Instance().SetString(LocalStorageKeys::EMAIL, email);
    }
}

// Looks for the first account of Google's type that has a name. Finding one also saves that name
// as the account e-mail, so this is more than a question. False covers no match, a Java failure
// and other platforms.
bool Etcetera::CheckIfAccountPresent()
{
    if (!AndroidBridge::IsAndroid()) {
        return false;
    }
    bool found = false;
    // Collects the handles obtained along the way, so that one loop at the end can release them
    // whichever way the search stops.
    std::vector<JavaObject> held;
    auto fail = [](std::string_view message) { LogFailure("CheckIfAccountPresent", message); };
    // The search sits in a lambda called on the spot: its early returns leave only the lambda and
    // still reach the release loop.
    [&] {
        auto activity = AndroidBridge::CurrentActivity();
        if (activity.threw()) {
            return fail(activity.exception);
        }
        held.push_back(*activity.value);
        auto cls = AndroidBridge::FindClass(kAccountManagerClass);
        if (cls.threw()) {
            return fail(cls.exception);
        }
        held.push_back(*cls.value);
        auto manager = cls.value->CallStatic<JavaObject>("get", {*activity.value});
        if (manager.threw()) {
            return fail(manager.exception);
        }
        held.push_back(*manager.value);
        auto accounts = manager.value->Call<std::optional<Sdk::JavaObjectArray>>("getAccounts");
        if (accounts.threw()) {
            return fail(accounts.exception);
        }
        // A null array and an empty one both count as no accounts.
        if (!*accounts.value || (*accounts.value)->empty()) {
            Engine::Debug::Log("[Etcetra] CheckIfAccountPresent, NO ACCOUNTS FOUND.");
            return;
        }
        const auto& list = **accounts.value;
        // Added before the walk begins, so accounts after the match, or after a failure, are
        // released as well.
        held.insert(held.end(), list.begin(), list.end());
        for (const auto& account : list) {
            if (account.isNull()) {
                continue;
            }
            // A failure on one account ends the whole search; only null entries are skipped.
            auto name = account.Get<std::optional<std::string>>("name");
            if (name.threw()) {
                return fail(name.exception);
            }
            auto type = account.Get<std::optional<std::string>>("type");
            if (type.threw()) {
                return fail(type.exception);
            }
            const std::string accountName = name.value->value_or(std::string());
            const std::string accountType = type.value->value_or(std::string());
            // The type is compared without regard to case, so "COM.GOOGLE" matches too. An account
            // whose name or type is null became an empty string above and cannot match.
            if (!accountName.empty() && !accountType.empty() && EqualsIgnoreCase(accountType, kGoogleAccountType)) {
                SetAccountEmail(accountName);
                found = true;
                return;
            }
            // The account's name is the player's e-mail: it never goes to the log.
            Engine::Debug::Log(std::string("[Etcetra] CheckIfAccountPresent: ") +
                               (name.value->has_value() ? "<account>" : "<NULL>") + " | " +
                               (type.value->has_value() ? Printable(accountType) : std::string("<NULL>")));
        }
    }();
    for (const auto& o : held) {
        o.Dispose();
    }
    return found;
}

// ---- App, device and launch data ----------------------------------------------------------------

std::optional<std::string> Etcetera::GetBundleVersion()
{
    // Only a version with text in it counts as cached. While it is empty or nullopt, each call on
    // Android asks again; other platforms get the stored value.
    State& s = S();
    if (!AndroidBridge::IsAndroid() || (s.bundleVersion && !s.bundleVersion->empty())) {
        return s.bundleVersion;
    }
    auto activity = AndroidBridge::CurrentActivity();
    if (activity.threw()) {
        LogFailure("GetBundleVersion", activity.exception);
        return s.bundleVersion;
    }
    // The outcome replaces the stored value even if it is nullopt, so callers must be ready for a
    // missing version.
    s.bundleVersion = ExecuteNative<std::optional<std::string>>(
        *activity.value, PackageInfoChain(),
        [](const JavaObject& info) { return info.Get<std::optional<std::string>>("versionName"); });
    return s.bundleVersion;
}

// Unlike the version name, the code is asked for on each call. The stored number serves only as
// the answer when there is no Android or no activity, and is 0 until a lookup has filled it.
int Etcetera::GetBundleVersionCode()
{
    State& s = S();
    if (!AndroidBridge::IsAndroid()) {
        return s.bundleVersionCode;
    }
    auto activity = AndroidBridge::CurrentActivity();
    if (activity.threw()) {
        Engine::Debug::LogError("[Etcetera] GetBundlerVersionCode ERROR: " + activity.exception);
        return s.bundleVersionCode;
    }
    s.bundleVersionCode = ExecuteNative<int>(*activity.value, PackageInfoChain(),
                                             [](const JavaObject& info) { return info.Get<int>("versionCode"); });
    return s.bundleVersionCode;
}

// -1 stands for not known yet. A failure returns it without storing or logging anything, so the
// next call tries again; once read, the level is kept, as it cannot change while the process runs.
int Etcetera::GetAndroidDeviceSDKCode()
{
    if (ANDROID_DEVICE_SDK_CODE != -1) {
        return ANDROID_DEVICE_SDK_CODE;
    }
    auto cls = AndroidBridge::FindClass(kBuildVersionClass);
    if (cls.threw()) {
        return -1;
    }
    auto level = cls.value->GetStatic<int>("SDK_INT");
    cls.value->Dispose();
    if (level.threw()) {
        return -1;
    }
    ANDROID_DEVICE_SDK_CODE = *level.value;
    return ANDROID_DEVICE_SDK_CODE;
}

// Asks the package manager for the intent that would start the given app. Android answers null
// when the package is not found or has nothing to launch, and the final read passes the intent on
// as it is.
JavaObject Etcetera::GetAppLaunchIntent(std::string_view bundleID)
{
    auto activity = AndroidBridge::CurrentActivity();
    if (activity.threw()) {
        Engine::Debug::LogError(activity.exception);
        return {};
    }
    return ExecuteNative<JavaObject>(*activity.value,
                                     {CallStep("getPackageManager"),
                                      CallStep("getLaunchIntentForPackage", {std::string(bundleID)})},
                                     [](const JavaObject& intent) { return JavaResult<JavaObject>::Ok(intent); });
}

// Installed here means launchable: a package without a launch activity counts as absent.
bool Etcetera::IsAppInstalled(std::string_view bundleID) { return !GetAppLaunchIntent(bundleID).isNull(); }

bool Etcetera::IsFacebookAppInstalled() { return IsAppInstalled(FACEBOOK_PACKAGE_ID); }

std::optional<std::string> Etcetera::GetLaunchNotificationData() { return GetIntentExtraString(NOTIFICATION_DATA_KEY); }

// Reads a text extra of the intent that the activity holds. An empty key, another platform or a
// failure to get the activity gives an empty string, while the optional leaves room for a null
// from getString, so callers should treat nullopt and empty alike unless they need the difference.
std::optional<std::string> Etcetera::GetIntentExtraString(std::string_view key)
{
    if (key.empty() || !AndroidBridge::IsAndroid()) {
        return std::string();
    }
    auto activity = AndroidBridge::CurrentActivity();
    if (activity.threw()) {
        LogFailure("GetIntentExtraString", activity.exception);
        return std::string();
    }
    return ExecuteNative<std::optional<std::string>>(
        *activity.value, {CallStep("getIntent"), CallStep("getExtras")},
        [key = std::string(key)](const JavaObject& extras) {
            return extras.Call<std::optional<std::string>>("getString", {key});
        });
}

std::optional<std::string> Etcetera::GetDefaultLanguage()
{
    if (!AndroidBridge::IsAndroid()) {
        return std::string();
    }
    // No activity is needed: the chain starts from an empty object because its first step finds
    // the Locale class by itself. The result is the language alone, "en" for a US English device.
    return ExecuteNative<std::optional<std::string>>(
        JavaObject{},
        {ClassStep(kLocaleClass),
         [](const JavaObject& cls) { return cls.CallStatic<JavaObject>("getDefault", {}); }},
        [](const JavaObject& locale) { return locale.Call<std::optional<std::string>>("getLanguage"); });
}

std::string Etcetera::GetDeviceCarrier() { return TelephonyText("GetDeviceCarrier", "getNetworkOperatorName"); }

// The country is that of the network the phone is registered on, not of its SIM, so it can change
// when roaming.
std::string Etcetera::GetDeviceCountry() { return TelephonyText("GetDeviceCountry", "getNetworkCountryIso"); }

std::string Etcetera::GetOsVersion()
{
    if (!AndroidBridge::IsAndroid()) {
        return {};
    }
    std::string error;
    auto release = BuildField(kBuildVersionClass, "RELEASE", error);
    if (!release) {
        LogFailure("GetOsVersion", error);
        return {};
    }
    return *release;
}

// Joins three build fields with commas, such as "Acme,X1,x1dev". A null field leaves its place
// empty, "Acme,,x1dev", but one that throws makes the whole answer empty, so a partial name is not
// returned.
std::string Etcetera::GetDeviceName()
{
    if (!AndroidBridge::IsAndroid()) {
        return {};
    }
    std::vector<std::string> parts;
    for (const std::string_view field : {"MANUFACTURER", "MODEL", "DEVICE"}) {
        std::string error;
        auto value = BuildField(kBuildClass, field, error);
        if (!value) {
            LogFailure("GetDeviceName", error);
            return {};
        }
        parts.push_back(*value);
    }
    return Format("{0},{1},{2}", parts);
}

// The result is an object that has a "pid" in every case. When there is no referrer, or it cannot
// be read, that is {"pid": "NA"}; failures are logged, apart from a missing activity.
Engine::Json Etcetera::GetInstallAttributionParams()
{
    const Engine::Json none = {{"pid", "NA"}};
    if (!AndroidBridge::IsAndroid()) {
        return none;
    }
    auto activity = AndroidBridge::CurrentActivity();
    if (activity.threw() || activity.value->isNull()) {
        return none;
    }
    std::optional<std::string> referrer;
    std::string error;
    auto cls = AndroidBridge::FindClass(INSTALL_TRACKER_CLASS);
    if (cls.threw()) {
        error = cls.exception;
    } else {
        auto text = cls.value->CallStatic<std::optional<std::string>>("getReferrer", {*activity.value});
        cls.value->Dispose();
        if (text.threw()) {
            error = text.exception;
        } else {
            referrer = *text.value;
        }
    }
    // The activity is an argument of getReferrer, so it is released only after that call, yet
    // before the error test that may return.
    activity.value->Dispose();
    // The text doubles as the failure flag. Should an exception carry no text, referrer is still
    // unset and the next test returns the same default.
    if (!error.empty()) {
        LogFailure("GetInstallAttributionParams", error);
        return none;
    }
    if (!referrer || referrer->empty()) {
        return none;
    }
    // Valid JSON is not enough: an array or a bare number is refused too, because the code below
    // needs an object to look up and add a key.
    auto parsed = Orvel::Util::DeSerializeJSON(*referrer);
    if (!parsed.document || !parsed.document->is_object()) {
        LogFailure("GetInstallAttributionParams", parsed.failed() ? parsed.error : "the referrer is not a JSON object");
        return none;
    }
    Engine::Json params = std::move(*parsed.document);
    // Fills the gap only: {"c":"x"} becomes {"c":"x","pid":"NA"}, while a "pid" already present
    // keeps its value.
    if (!params.contains("pid")) {
        params["pid"] = "NA";
    }
    return params;
}

std::string Etcetera::GetInstallReferrerJson() { return Engine::JsonIO::Dump(GetInstallAttributionParams()); }

// ---- Support ------------------------------------------------------------------------------------

std::pair<std::string, std::string> Etcetera::SupportRequestMail()
{
    // Returns the subject and the body. A name source, if set, wins over the saved player name.
    // The version comes from its own source, else from the bundle version read as a number, and is
    // 0 if that is missing or does not parse.
    State& s = S();
    std::string player =
        s.playerName ? s.playerName() : LocalStorage::Instance().GetStringOrDefault(LocalStorageKeys::PLAYER_NAME);
    float version = 0.0f;
    if (s.appVersion) {
        version = s.appVersion();
    } else if (const auto name = GetBundleVersion(); name) {
        const auto parsed = Orvel::InvariantText::ParseSingle(*name);
        version = parsed.ok() ? parsed.value : 0.0f;
    }
    // No graphics memory figure comes from the render back end yet.
    const int graphicsMemory = 0;
    // The position in this list is the number used in the braces of kLines, so a value inserted in
    // the middle shifts those after it; add new ones at the end. Text from the player or the
    // device goes through Printable so that it cannot start a false line.
    const std::vector<std::string> values = {
        Printable(player),
        GeneralUtcNow(),
        Orvel::InvariantText::FromFloat(version),
        "False",
        Printable(Engine::DeviceInfo::deviceModel()),
        Printable(Engine::DeviceInfo::deviceUniqueIdentifier()),
        std::to_string(graphicsMemory),
        Printable(Engine::DeviceInfo::operatingSystem()),
        std::to_string(Engine::DeviceInfo::systemMemorySize()),
        std::string(GAME_NAME),
    };
    // This order is the order in the mail and need not follow the values: the fourth line takes
    // {9}, the game's name. The array's size must match the number of lines, as spare entries
    // would print as blank ones.
    static constexpr std::array<std::string_view, 11> kLines = {
        "The following is some diagnostic information for us to better assist you.",
        "User Name: {0}",
        "UTC TIME : {1}",
        "Game : {9}",
        "Version : {2}",
        "ISFB : {3}",
        "Device Model : {4}",
        "Did : {5}",
        "Graphics Memory Size : {6}",
        "Operating System : {7}",
        "System Memory Size : {8}",
    };
    // The five newlines put the diagnostics on the sixth line, with empty space above them. Later
    // newlines go between lines only, so the body does not end with one.
    std::string body = "\n\n\n\n\n";
    for (std::size_t i = 0; i < kLines.size(); ++i) {
        if (i > 0) {
            body += '\n';
        }
        body += "\t\t" + Format(kLines[i], values);
    }
    // The subject has its own one-item list, so {0} is the game's name here and not the player's.
    return {Format("[Android] {0} Support", {std::string(GAME_NAME)}), body};
}

// Sent as plain text, since the layout rests on newlines and tabs, which HTML would run together.
void Etcetera::SendSupportRequest()
{
    const auto [subject, body] = SupportRequestMail();
    ShowEmailCompose(SUPPORT_EMAIL, subject, body, false);
}

// Passing an empty function brings back the saved name; for the version below, it brings back the
// bundle version.
void Etcetera::SetPlayerNameSource(std::function<std::string()> source) { S().playerName = std::move(source); }

void Etcetera::SetAppVersionSource(std::function<float()> source) { S().appVersion = std::move(source); }

void Etcetera::LogChainError(std::string_view message)
{
    Engine::Debug::LogError("[Etcetra] ExecuteNative ERROR: " + std::string(message));
}

// ---- Runtime permissions ----------------------------------------------------------------------------

bool Etcetera::CheckIfPermissionGranted(std::string_view permission)
{
    // Asks the system on each call and records the answer for Permissions. Whatever prevents an
    // answer, such as having no activity, counts as not granted.
    const JavaObject activity = ActivityOrNone();
    // checkSelfPermission is static and takes the activity as an argument, so the lambda captures
    // it while the chain itself runs on the class. The optional keeps a missing answer apart from
    // a number: Android's code for granted is 0, which a default int would equal.
    const auto answer = ExecuteNative<std::optional<int>>(
        activity, {ClassStep(kContextCompatClass)},
        [activity, permission = std::string(permission)](const JavaObject& cls) {
            auto r = cls.CallStatic<int>("checkSelfPermission", {activity, permission});
            return r.threw() ? JavaResult<std::optional<int>>::Thrown(std::move(r.exception))
                             : JavaResult<std::optional<int>>::Ok(*r.value);
        });
    const bool granted = answer.has_value() && *answer == PERMISSION_GRANTED;
    Permissions::SetStatus(permission, granted);
    return granted;
}

// Only sends the request. The player answers later, so the recorded status does not change here;
// call CheckIfPermissionGranted afterwards to refresh it.
void Etcetera::RequestPermission(std::span<const std::string_view> permissions)
{
    const JavaObject activity = ActivityOrNone();
    Sdk::JavaStringArray names(permissions.begin(), permissions.end());
    ExecuteNative<bool>(activity, {ClassStep(kActivityCompatClass)},
                        [activity, names = std::move(names)](const JavaObject& cls) {
                            // The Java method returns nothing, so the value is dropped and only a
                            // throw matters.
                            auto r = cls.CallStatic<Sdk::JavaValueBox>(
                                "requestPermissions", {activity, names, PERMISSION_REQUEST_CODE});
                            return r.threw() ? JavaResult<bool>::Thrown(std::move(r.exception))
                                             : JavaResult<bool>::Ok(true);
                        });
}

void Etcetera::RequestBasicPermissions() { RequestMissing(Permissions::BASIC_PERMISSIONS); }
void Etcetera::RequestAcctPermissions() { RequestMissing(Permissions::ACCT_PERMISSIONS); }
void Etcetera::RequestAllPermissions() { RequestMissing(Permissions::ALL_PERMISSIONS); }

// Stops at the first permission that is not granted, so those after it are not asked about and
// keep their old recorded status. An empty list gives false.
bool Etcetera::IsAnyPermissionDenied(std::span<const std::string_view> permissionList)
{
    for (const auto permission : permissionList) {
        if (!CheckIfPermissionGranted(permission)) {
            return true;
        }
    }
    return false;
}

// A known permission is updated in place, which keeps one entry per name and leaves the order
// alone.
void Etcetera::Permissions::SetStatus(std::string_view permission, bool status)
{
    auto& list = S().status;
    const auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.first == permission; });
    if (it == list.end()) {
        list.emplace_back(std::string(permission), status);
    } else {
        it->second = status;
    }
}

// Answers from the last recorded check without asking the system. A permission not yet checked
// reads as false, and a change made since then is not seen.
bool Etcetera::Permissions::IsGranted(std::string_view permission)
{
    const auto& list = S().status;
    const auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.first == permission; });
    return it != list.end() && it->second;
}

// A permission that was not checked appears neither here nor in DENIED_PERMISSIONS.
std::vector<std::string> Etcetera::Permissions::ALLOWED_PERMISSIONS()
{
    std::vector<std::string> out;
    for (const auto& [name, granted] : S().status) {
        if (granted) {
            out.push_back(name);
        }
    }
    return out;
}

std::vector<std::string> Etcetera::Permissions::DENIED_PERMISSIONS()
{
    std::vector<std::string> out;
    for (const auto& [name, granted] : S().status) {
        if (!granted) {
            out.push_back(name);
        }
    }
    return out;
}

// Refers to the live list: a later check can add to it and invalidate iterators, so copy it before
// checking permissions in a loop over it.
const std::vector<std::pair<std::string, bool>>& Etcetera::Permissions::Status() { return S().status; }

void Etcetera::ResetForTests()
{
    // The listener must go before the state is overwritten, as its id is kept there. Otherwise it
    // would stay registered, the next ShowAlert would add a second one, and each press would be
    // handled twice.
    if (S().alertListener != 0) {
        Sdk::DeviceServices::RemoveAlertButtonClickedListener(S().alertListener);
    }
    S() = State{};
    m_IsShowingNativePopup = false;
    ANDROID_DEVICE_SDK_CODE = -1;
}
