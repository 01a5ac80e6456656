/*
 * Plays an Android device in memory: one Device, built from JSON settings, answers Java calls,
 * alerts and other plug-in requests, and records what was asked. A Java call passes Gate, which
 * can refuse it, and then goes to a lookup by class and member name; objects made for the answer
 * count as live references until disposed. Settings load on first use, so code that reads them
 * runs EnsureLoaded under the device lock first. Callbacks into the game are posted to the main
 * thread and run without that lock, because they may call back in here and the mutex is not
 * recursive.
 */
#include "platform/sdk/android/AndroidStandIn.h"

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MainThread.h"
#include "platform/sdk/android/DeviceServices.h"
#include "platform/sdk/android/JavaBridge.h"
#include "platform/sdk/android/SafeUrl.h"

#include <algorithm>
#include <limits>
#include <mutex>
#include <set>
#include <utility>

namespace Sdk {

// A stand-in Java object: its class and what it carries (the fields of a
// record such as PackageInfo, the extras of an intent).
struct JavaInstance {
    std::string className;
    // True for what FindClass returns. Such an object takes static calls only and the others take
    // instance calls only; the wrong kind ends in NoSuchMethodError.
    bool isClass = false;
    Engine::Json data;
};

namespace {

constexpr std::string_view kNotAndroid = "not Android";
constexpr std::string_view kTag = "[Android stand-in] ";

constexpr std::string_view kActivity = "android.app.Activity";
constexpr std::string_view kPackageManager = "android.content.pm.PackageManager";
constexpr std::string_view kPackageInfo = "android.content.pm.PackageInfo";
constexpr std::string_view kIntent = "android.content.Intent";
constexpr std::string_view kBundle = "android.os.Bundle";
constexpr std::string_view kTelephony = "android.telephony.TelephonyManager";
constexpr std::string_view kLocale = "java.util.Locale";
constexpr std::string_view kAccountManager = "android.accounts.AccountManager";
constexpr std::string_view kAccount = "android.accounts.Account";
constexpr std::string_view kBuild = "android.os.Build";
constexpr std::string_view kBuildVersion = "android.os.Build$VERSION";
constexpr std::string_view kContextCompat = "android.support.v4.content.ContextCompat";
constexpr std::string_view kActivityCompat = "android.support.v4.app.ActivityCompat";
constexpr std::string_view kInstallTracker = "InstallTrackerReceiver";

using Result = JavaResult<JavaValueBox>;

// The state behind D(). Helpers that take a Device& expect the caller to hold mutex and do not
// lock it again.
struct Device {
    std::mutex mutex;
    bool loaded = false;
    bool isAndroid = false;
    Engine::Json settings = Engine::Json::object();
    std::set<std::string> granted;
    // Numbers of the references handed out and not yet disposed; Gate refuses an object whose
    // number is not in here.
    std::set<std::uint64_t> live;
    // Not set back by Apply, so a reference from before a Configure cannot match a newer one.
    std::uint64_t nextRef = 1;
    StandInRecord record;
    // Alerts on screen, the topmost last: a device stacks a second dialog over
    // the first, and a press always answers the one on top.
    std::vector<std::vector<std::string>> alertButtons;
    // Listeners and the permission handler belong to the game rather than to the device, so Apply
    // leaves them in place.
    std::vector<std::pair<int, DeviceServices::AlertButtonListener>> listeners;
    int nextListener = 1;
    AndroidBridge::PermissionResultHandler permissionHandler;
};

Device& D()
{
    static Device device;
    return device;
}

// Lock held. Swaps in new settings and drops what belonged to the old device: grants, references,
// record and open alerts. Objects the game still holds then fail in Gate, even if the new device
// is Android too.
void Apply(Device& d, const Engine::Json& settings)
{
    d.settings = settings.is_object() ? settings : Engine::Json::object();
    const auto it = d.settings.find("isAndroid");
    // Only a JSON true switches the device on; the text "true" or the number 1 leaves it not
    // Android.
    d.isAndroid = it != d.settings.end() && it->is_boolean() && it->get<bool>();
    d.granted.clear();
    if (const auto g = d.settings.find("granted"); g != d.settings.end() && g->is_array()) {
        for (const auto& p : *g) {
            if (p.is_string()) {
                d.granted.insert(p.get<std::string>());
            }
        }
    }
    d.live.clear();
    d.record = {};
    d.alertButtons.clear();
    // Keeps EnsureLoaded from replacing settings given through Configure with those of the file.
    d.loaded = true;
}

// Lock held.
void EnsureLoaded(Device& d)
{
    if (d.loaded) {
        return;
    }
    const auto path = Engine::Application::persistentDataPath() / std::string(AndroidStandIn::kSettingsFile);
    std::error_code ec;
    // A missing file is silent, while one that does not parse or is not an object is logged. Both
    // end in empty settings with loaded set, so the file is not tried again until Reload. The
    // error_code form keeps a file system error from throwing; it counts as missing.
    if (!std::filesystem::exists(path, ec)) {
        Apply(d, Engine::Json::object());
        return;
    }
    auto parsed = Engine::JsonIO::ParseFile(path);
    if (!parsed || !parsed.value->is_object()) {
        Engine::Debug::LogError(std::string(kTag) + "ignoring " + std::string(AndroidStandIn::kSettingsFile) +
                                ": " + (parsed ? std::string("not a JSON object") : parsed.error));
        Apply(d, Engine::Json::object());
        return;
    }
    Apply(d, *parsed.value);
}

// Gives the text after the last dot, so "android.os.Build$VERSION" becomes "Build$VERSION", the
// form used in query and "throws" keys. A name without a dot comes back whole.
std::string ShortName(std::string_view className)
{
    const auto dot = className.rfind('.');
    return std::string(dot == std::string_view::npos ? className : className.substr(dot + 1));
}

// Lock held. Registers the new object's number as live; it stays there until Dispose or a new
// configuration removes it.
JavaObject Make(Device& d, std::string_view className, Engine::Json data = Engine::Json::object(),
                bool isClass = false)
{
    auto instance = std::make_shared<JavaInstance>();
    instance->className = std::string(className);
    instance->isClass = isClass;
    instance->data = std::move(data);
    const std::uint64_t ref = d.nextRef++;
    d.live.insert(ref);
    return JavaObject(std::move(instance), ref);
}

// Points into d.settings, so the result is good only under the lock and until the settings change.
// Null means the key is absent; a JSON null is present and gives a pointer.
const Engine::Json* Setting(const Device& d, std::string_view key)
{
    const auto it = d.settings.find(key);
    return it == d.settings.end() ? nullptr : &*it;
}

// A settings value as the device would hand it over.
JavaValueBox FromJson(const Engine::Json& v)
{
    if (v.is_null()) {
        return JavaNull{};
    }
    if (v.is_boolean()) {
        return v.get<bool>();
    }
    // An integer that fits an int becomes one. A larger one such as 3000000000 falls through to
    // the last line and is handed over as its JSON text, like fractions, arrays and objects.
    if (v.is_number_integer()) {
        const auto n = v.get<std::int64_t>();
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) {
            return static_cast<int>(n);
        }
    }
    if (v.is_string()) {
        return v.get<std::string>();
    }
    return Engine::JsonIO::Dump(v);
}

// The fallback covers an absent key only: an explicit null in the settings comes back as Java
// null.
JavaValueBox SettingOr(const Device& d, std::string_view key, JavaValueBox fallback)
{
    const Engine::Json* v = Setting(d, key);
    return v ? FromJson(*v) : std::move(fallback);
}

// Unlike SettingOr this insists on a string, since the result is compared with package names.
std::string OwnPackage(const Device& d)
{
    const Engine::Json* v = Setting(d, "packageName");
    return (v && v->is_string()) ? v->get<std::string>() : Engine::Application::identifier();
}

// Null both for a missing argument and for one of another type, so callers need a single check.
const std::string* ArgString(const JavaObject::Args& args, std::size_t i)
{
    return i < args.size() ? std::get_if<std::string>(&args[i].v) : nullptr;
}

const JavaObject* ArgObject(const JavaObject::Args& args, std::size_t i)
{
    return i < args.size() ? std::get_if<JavaObject>(&args[i].v) : nullptr;
}

// Java finds a method by name and argument types, so a wrong argument list gets the same answer as
// an unknown name.
Result NoSuch(const JavaInstance& self, std::string_view member)
{
    return Result::Thrown("java.lang.NoSuchMethodError: " + self.className + "." + std::string(member));
}

Result NullContext() { return Result::Thrown("java.lang.NullPointerException: context is null"); }

// Lock held. Checks what every call has in common; empty when it may go on.
std::optional<Result> Gate(Device& d, const JavaObject& target, std::string_view member)
{
    EnsureLoaded(d);
    if (!d.isAndroid) {
        return Result::Thrown(std::string(kNotAndroid));
    }
    // Has to come before the class name is read below, as a null object has no instance to read it
    // from.
    if (target.isNull()) {
        return Result::Thrown("java.lang.NullPointerException: Attempt to invoke " + std::string(member) +
                              " on a null object reference");
    }
    if (!d.live.contains(target.reference())) {
        return Result::Thrown("java.lang.IllegalStateException: use of a released local reference");
    }
    const std::string key = ShortName(target.instance()->className) + "." + std::string(member);
    // Counted after the refusals above but before the configured exception: a call on a released
    // reference leaves no trace, while one that "throws" makes fail still counts.
    ++d.record.queries[key];
    if (const auto t = d.settings.find("throws"); t != d.settings.end() && t->is_object()) {
        if (const auto m = t->find(key); m != t->end()) {
            // An entry that is not text still throws, with the key itself as the message.
            return Result::Thrown(m->is_string() ? m->get<std::string>() : key);
        }
    }
    return std::nullopt;
}

Result CallInstance(Device& d, const JavaInstance& self, std::string_view method, const JavaObject::Args& args,
                    std::vector<std::function<void()>>& after)
{
    (void)after;
    // Each class branch returns for the methods it knows; whatever matches nothing drops to NoSuch
    // at the end.
    const std::string_view cls = self.className;
    if (cls == kActivity) {
        if (method == "getPackageManager") {
            return Result::Ok(Make(d, kPackageManager));
        }
        if (method == "getIntent") {
            Engine::Json data = Engine::Json::object();
            if (const Engine::Json* extras = Setting(d, "launchExtras"); extras && extras->is_object()) {
                data["extras"] = *extras;
            }
            return Result::Ok(Make(d, kIntent, std::move(data)));
        }
        if (method == "getSystemService") {
            const std::string* name = ArgString(args, 0);
            if (!name) {
                return NoSuch(self, method);
            }
            // The phone service is the only one here. Another name gives null, as Android does for
            // a service it does not have.
            return *name == "phone" ? Result::Ok(Make(d, kTelephony)) : Result::Ok(JavaNull{});
        }
    } else if (cls == kPackageManager) {
        if (method == "getPackageInfo") {
            const std::string* pkg = ArgString(args, 0);
            if (!pkg || args.size() != 2 || !std::holds_alternative<int>(args[1].v)) {
                return NoSuch(self, method);
            }
            // Package info exists for the game's own package alone. Others listed in
            // installedPackages throw here, although getLaunchIntentForPackage finds them.
            if (*pkg != OwnPackage(d)) {
                return Result::Thrown("android.content.pm.PackageManager$NameNotFoundException: " + *pkg);
            }
            Engine::Json info = Engine::Json::object();
            info["versionName"] = Setting(d, "versionName") ? *Setting(d, "versionName") : Engine::Json("1.0");
            info["versionCode"] = Setting(d, "versionCode") ? *Setting(d, "versionCode") : Engine::Json(1);
            return Result::Ok(Make(d, kPackageInfo, std::move(info)));
        }
        if (method == "getLaunchIntentForPackage") {
            const std::string* pkg = ArgString(args, 0);
            if (!pkg) {
                return NoSuch(self, method);
            }
            // The game's own package counts as installed even when the list leaves it out.
            bool installed = *pkg == OwnPackage(d);
            if (const Engine::Json* list = Setting(d, "installedPackages"); list && list->is_array()) {
                installed = installed || std::any_of(list->begin(), list->end(), [&](const Engine::Json& p) {
                                return p.is_string() && p.get<std::string>() == *pkg;
                            });
            }
            return installed ? Result::Ok(Make(d, kIntent)) : Result::Ok(JavaNull{});
        }
    } else if (cls == kIntent) {
        if (method == "getExtras") {
            const auto it = self.data.find("extras");
            // Missing and empty extras both give null, so the game meets a null bundle and not an
            // empty one.
            if (it == self.data.end() || it->empty()) {
                return Result::Ok(JavaNull{});
            }
            return Result::Ok(Make(d, kBundle, *it));
        }
    } else if (cls == kBundle) {
        if (method == "getString") {
            const std::string* key = ArgString(args, 0);
            if (!key) {
                return NoSuch(self, method);
            }
            // A device's bundle gives null for a value that is not a string.
            const auto it = self.data.find(*key);
            if (it == self.data.end() || !it->is_string()) {
                return Result::Ok(JavaNull{});
            }
            return Result::Ok(it->get<std::string>());
        }
    } else if (cls == kTelephony) {
        if (method == "getNetworkOperatorName") {
            return Result::Ok(SettingOr(d, "carrier", std::string()));
        }
        if (method == "getNetworkCountryIso") {
            return Result::Ok(SettingOr(d, "networkCountry", std::string()));
        }
    } else if (cls == kLocale) {
        if (method == "getLanguage") {
            return Result::Ok(SettingOr(d, "language", std::string("en")));
        }
    } else if (cls == kAccountManager) {
        if (method == "getAccounts") {
            JavaObjectArray accounts;
            // Without the setting the game gets an empty array; a setting that is not an array
            // gives null in its place.
            if (const Engine::Json* list = Setting(d, "accounts")) {
                if (!list->is_array()) {
                    return Result::Ok(JavaNull{});
                }
                for (const auto& a : *list) {
                    // An entry that is not an object becomes a null element, so the length is
                    // kept: one account followed by null gives two elements, the second null.
                    accounts.push_back(a.is_object() ? Make(d, kAccount, a) : JavaObject{});
                }
            }
            return Result::Ok(std::move(accounts));
        }
    }
    return NoSuch(self, method);
}

// Lock held, called once Gate has let the call pass. Work that must wait for the lock to be
// released goes into after, which the caller runs.
Result CallStaticOn(Device& d, const JavaInstance& self, std::string_view method, const JavaObject::Args& args,
                    std::vector<std::function<void()>>& after)
{
    const std::string_view cls = self.className;
    if (cls == kLocale && method == "getDefault") {
        return Result::Ok(Make(d, kLocale));
    }
    if (cls == kAccountManager && method == "get") {
        const JavaObject* context = ArgObject(args, 0);
        // A null reference and an argument of another kind both count as no context.
        if (!context || context->isNull()) {
            return NullContext();
        }
        return Result::Ok(Make(d, kAccountManager));
    }
    if (cls == kContextCompat && method == "checkSelfPermission") {
        const JavaObject* context = ArgObject(args, 0);
        const std::string* permission = ArgString(args, 1);
        if (!permission) {
            return NoSuch(self, method);
        }
        if (!context || context->isNull()) {
            return NullContext();
        }
        // 0 and -1 are Android's PERMISSION_GRANTED and PERMISSION_DENIED.
        return Result::Ok(d.granted.contains(*permission) ? 0 : -1);
    }
    if (cls == kActivityCompat && method == "requestPermissions") {
        const JavaObject* activity = ArgObject(args, 0);
        // Both pointers stay null unless there are exactly three arguments of the right types, so
        // a short call reads as an unknown signature.
        const auto* permissions = args.size() == 3 ? std::get_if<JavaStringArray>(&args[1].v) : nullptr;
        const int* code = args.size() == 3 ? std::get_if<int>(&args[2].v) : nullptr;
        if (!permissions || !code) {
            return NoSuch(self, method);
        }
        if (!activity || activity->isNull()) {
            return NullContext();
        }
        d.record.permissionRequests.push_back({*permissions, *code});
        // The user answers at once; a permission without an answer keeps its state.
        std::vector<int> results;
        // Example: permission A is held, the answers are A false and B true, and both are
        // requested. A is erased and B inserted, the results are -1 and 0, and a later
        // checkSelfPermission agrees with them.
        const Engine::Json* answers = Setting(d, "answers");
        for (const auto& p : *permissions) {
            if (answers && answers->is_object()) {
                if (const auto a = answers->find(p); a != answers->end() && a->is_boolean()) {
                    if (a->get<bool>()) {
                        d.granted.insert(p);
                    } else {
                        d.granted.erase(p);
                    }
                }
            }
            results.push_back(d.granted.contains(p) ? 0 : -1);
        }
        if (d.permissionHandler) {
            // Everything is captured by copy, since the arguments may be gone when this runs. The
            // handler is the one set at the time of the request, so replacing it later does not
            // redirect this answer.
            after.push_back([handler = d.permissionHandler, requestCode = *code, perms = *permissions, results] {
                Engine::MainThread::Post([=] { handler(requestCode, perms, results); });
            });
        }
        return Result::Ok(JavaNull{});
    }
    // Matched by short name, as in FindClass, so the class is found in whatever package the game
    // names.
    if (ShortName(cls) == kInstallTracker && method == "getReferrer") {
        const JavaObject* activity = ArgObject(args, 0);
        if (!activity || activity->isNull()) {
            return NullContext();
        }
        return Result::Ok(SettingOr(d, "referrer", JavaNull{}));
    }
    return NoSuch(self, method);
}

// Lock held. Build constants are read from a class object, package and account fields from an
// instance; other combinations are a NoSuchFieldError.
Result GetField(Device& d, const JavaInstance& self, std::string_view field)
{
    if (self.isClass) {
        if (self.className == kBuildVersion) {
            if (field == "SDK_INT") {
                // Goes with the default release "9" below, as Android 9 is API level 28; change
                // the two together.
                return Result::Ok(SettingOr(d, "sdkLevel", 28));
            }
            if (field == "RELEASE") {
                return Result::Ok(SettingOr(d, "release", std::string("9")));
            }
        } else if (self.className == kBuild) {
            if (field == "MANUFACTURER") {
                return Result::Ok(SettingOr(d, "manufacturer", std::string("Orvel")));
            }
            if (field == "MODEL") {
                return Result::Ok(SettingOr(d, "model", std::string("Stand-in")));
            }
            if (field == "DEVICE") {
                return Result::Ok(SettingOr(d, "device", std::string("standin")));
            }
        }
    } else if (self.className == kPackageInfo || self.className == kAccount) {
        const auto it = self.data.find(field);
        // A field absent from the record reads as null rather than as an error, so an account can
        // come without a type.
        return Result::Ok(it == self.data.end() ? JavaValueBox(JavaNull{}) : FromJson(*it));
    }
    return Result::Thrown("java.lang.NoSuchFieldError: " + self.className + "." + std::string(field));
}

// Call it without the device lock: the queued work reaches into other parts of the engine.
void RunAfter(std::vector<std::function<void()>>& after)
{
    for (auto& f : after) {
        f();
    }
}

// Takes the lock itself, so code that already holds it must read isAndroid directly.
bool Android()
{
    Device& d = D();
    std::lock_guard lock(d.mutex);
    EnsureLoaded(d);
    return d.isAndroid;
}

void NotAndroid(std::string_view call) { Engine::Debug::Log(std::string(kTag) + "not Android: " + std::string(call)); }

// Names FindClass accepts besides the install tracker. A new class with static members needs an
// entry here as well as its branch in CallStaticOn or GetField, or the lookup fails before the
// game can use it.
const std::vector<std::string_view> kKnownClasses = {kBuild,          kBuildVersion,   kLocale,
                                                     kAccountManager, kContextCompat,  kActivityCompat,
                                                     kActivity,       kPackageManager, kIntent};

}  // namespace

// ---- Java bridge ------------------------------------------------------------

namespace JavaConvert {
std::string KindName(const JavaValue& v)
{
    // The case numbers are positions of the alternatives in JavaValue; reordering or inserting one
    // there shifts these names.
    switch (v.index()) {
    case 0:
        return "null";
    case 1:
        return "java.lang.Boolean";
    case 2:
        return "java.lang.Integer";
    case 3:
        return "java.lang.String";
    case 4:
        return "java.lang.String[]";
    case 5:
        return "java.lang.Object";
    default:
        return "java.lang.Object[]";
    }
}
}  // namespace JavaConvert

std::string JavaObject::className() const { return instance_ ? instance_->className : std::string(); }

// Finds the answer under the lock and runs the queued work after releasing it. Gate has turned
// null objects away before instance_ is used, and it has counted the query even if the object then
// proves to be a class.
JavaResult<JavaValueBox> JavaObject::CallValue(std::string_view method, const Args& args) const
{
    Device& d = D();
    std::vector<std::function<void()>> after;
    Result r = Result::Thrown({});
    {
        std::lock_guard lock(d.mutex);
        if (auto stop = Gate(d, *this, method)) {
            return *stop;
        }
        r = instance_->isClass ? NoSuch(*instance_, method) : CallInstance(d, *instance_, method, args, after);
    }
    RunAfter(after);
    return r;
}

// The mirror of CallValue: only class objects get an answer, and an instance gets
// NoSuchMethodError.
JavaResult<JavaValueBox> JavaObject::CallStaticValue(std::string_view method, const Args& args) const
{
    Device& d = D();
    std::vector<std::function<void()>> after;
    Result r = Result::Thrown({});
    {
        std::lock_guard lock(d.mutex);
        if (auto stop = Gate(d, *this, method)) {
            return *stop;
        }
        r = instance_->isClass ? CallStaticOn(d, *instance_, method, args, after) : NoSuch(*instance_, method);
    }
    RunAfter(after);
    return r;
}

JavaResult<JavaValueBox> JavaObject::GetValue(std::string_view field) const
{
    Device& d = D();
    std::lock_guard lock(d.mutex);
    if (auto stop = Gate(d, *this, field)) {
        return *stop;
    }
    return GetField(d, *instance_, field);
}

// One lookup serves both, because GetField tells a class from an instance by isClass.
JavaResult<JavaValueBox> JavaObject::GetStaticValue(std::string_view field) const { return GetValue(field); }

// Removes only the number, after which Gate refuses calls through this reference. A second Dispose
// finds nothing to erase and does no harm.
void JavaObject::Dispose() const
{
    if (!instance_) {
        return;
    }
    Device& d = D();
    std::lock_guard lock(d.mutex);
    d.live.erase(ref_);
}

bool AndroidBridge::IsAndroid() { return Android(); }

// Having no activity shows in two ways: off Android the result is thrown, while "activity": false
// gives an Ok result with a null object. Callers have to check both. Each activity handed out is a
// new live reference.
JavaResult<JavaObject> AndroidBridge::CurrentActivity()
{
    Device& d = D();
    std::lock_guard lock(d.mutex);
    EnsureLoaded(d);
    if (!d.isAndroid) {
        return JavaResult<JavaObject>::Thrown(std::string(kNotAndroid));
    }
    const Engine::Json* has = Setting(d, "activity");
    if (has && has->is_boolean() && !has->get<bool>()) {
        return JavaResult<JavaObject>::Ok(JavaObject{});
    }
    return JavaResult<JavaObject>::Ok(Make(d, kActivity));
}

JavaResult<JavaObject> AndroidBridge::FindClass(std::string_view className)
{
    Device& d = D();
    std::lock_guard lock(d.mutex);
    EnsureLoaded(d);
    if (!d.isAndroid) {
        return JavaResult<JavaObject>::Thrown(std::string(kNotAndroid));
    }
    const bool known = std::find(kKnownClasses.begin(), kKnownClasses.end(), className) != kKnownClasses.end() ||
                       ShortName(className) == kInstallTracker;
    if (!known) {
        return JavaResult<JavaObject>::Thrown("java.lang.ClassNotFoundException: " + std::string(className));
    }
    // The true sets isClass, which makes the object accept static calls.
    return JavaResult<JavaObject>::Ok(Make(d, className, Engine::Json::object(), true));
}

// True means the address was accepted, not that something opened: a market address returns true
// without a launch, and the outcome of OpenURL is not looked at. Only an accepted address enters
// the record, in its checked form.
bool AndroidBridge::OpenUrl(std::string_view url)
{
    if (!Android()) {
        NotAndroid("OpenUrl");
        return false;
    }
    const auto checked = SafeUrl::Checked(url);
    if (!checked) {
        Engine::Debug::LogError(std::string(kTag) + "refused to open an address with an unsupported form");
        return false;
    }
    {
        Device& d = D();
        std::lock_guard lock(d.mutex);
        d.record.openedUrls.push_back(*checked);
    }
    // This machine has no store app: a market address is only recorded.
    if (SafeUrl::SchemeOf(*checked) != "market") {
        Engine::Application::OpenURL(*checked);
    }
    return true;
}

void AndroidBridge::SetPermissionResultHandler(PermissionResultHandler handler)
{
    Device& d = D();
    std::lock_guard lock(d.mutex);
    // There is one handler at a time. With an empty one, requests still change the grants but no
    // result is delivered.
    d.permissionHandler = std::move(handler);
}

// ---- Device-services plug-in --------------------------------------------------

int DeviceServices::AddAlertButtonClickedListener(AlertButtonListener listener)
{
    Device& d = D();
    std::lock_guard lock(d.mutex);
    // Ids count up from 1 and are not handed out again, so removing an old id cannot hit a newer
    // listener.
    const int id = d.nextListener++;
    d.listeners.emplace_back(id, std::move(listener));
    return id;
}

void DeviceServices::RemoveAlertButtonClickedListener(int id)
{
    Device& d = D();
    std::lock_guard lock(d.mutex);
    // An unknown id is ignored. A press already being delivered works on its own copy of the list
    // and can still reach the listener removed here.
    std::erase_if(d.listeners, [id](const auto& e) { return e.first == id; });
}

namespace {

// Copied into each alert as it is shown. It lives outside Device, so Configure and Reload clear it
// separately from Apply.
int gTheme = 0;  // guarded by the device lock

void Show(std::string_view title, std::string_view message, std::vector<std::string> buttons)
{
    // Carries the decision out of the locked block: -2 is not Android, -1 waits for a press, 0 is
    // positive and 1 negative. The press has to come after the block, because PressAlertButton
    // takes the same lock.
    int autoPress = -1;
    {
        Device& d = D();
        std::lock_guard lock(d.mutex);
        EnsureLoaded(d);
        if (!d.isAndroid) {
            autoPress = -2;
        } else {
            // The record takes a copy of buttons first, as the alert stack below moves them away.
            d.record.alerts.push_back({std::string(title), std::string(message), buttons, gTheme});
            d.record.alertShowing = true;
            d.alertButtons.push_back(std::move(buttons));
            if (const Engine::Json* a = Setting(d, "alertAnswer"); a && a->is_string()) {
                // With "negative" and a single button the index 1 is out of range, so the press is
                // refused and the alert stays up.
                autoPress = *a == "positive" ? 0 : (*a == "negative" ? 1 : -1);
            }
        }
    }
    if (autoPress == -2) {
        NotAndroid("ShowAlert");
    } else if (autoPress >= 0) {
        AndroidStandIn::PressAlertButton(autoPress);
    }
}

// Runs the body under the lock when the stand-in plays a device.
template <class F>
bool OnDevice(std::string_view call, F&& body)
{
    {
        Device& d = D();
        std::lock_guard lock(d.mutex);
        EnsureLoaded(d);
        if (d.isAndroid) {
            // The body runs under the lock and must not call anything that takes it again, such as
            // Android().
            body(d);
            return true;
        }
    }
    NotAndroid(call);
    return false;
}

}  // namespace

void DeviceServices::SetAlertDialogTheme(int themeResourceId)
{
    OnDevice("SetAlertDialogTheme", [&](Device&) { gTheme = themeResourceId; });
}

void DeviceServices::ShowAlert(std::string_view title, std::string_view message, std::string_view positiveButton)
{
    Show(title, message, {std::string(positiveButton)});
}

void DeviceServices::ShowAlert(std::string_view title, std::string_view message, std::string_view positiveButton,
                               std::string_view negativeButton)
{
    Show(title, message, {std::string(positiveButton), std::string(negativeButton)});
}

void DeviceServices::ShowProgressDialog(std::string_view, std::string_view)
{
    // The texts are not kept. Two shows in a row count as two, yet one hide clears the visible
    // flag.
    OnDevice("ShowProgressDialog", [](Device& d) {
        d.record.progressVisible = true;
        ++d.record.progressShown;
    });
}

void DeviceServices::HideProgressDialog()
{
    OnDevice("HideProgressDialog", [](Device& d) { d.record.progressVisible = false; });
}

void DeviceServices::ShowWebView(std::string_view url)
{
    // Recorded before the check, so an address refused below still appears in webViews, unlike in
    // OpenUrl.
    if (!OnDevice("ShowWebView", [&](Device& d) { d.record.webViews.emplace_back(url); })) {
        return;
    }
    // The desktop's browser stands in for the web view: only web addresses.
    if (const auto checked = SafeUrl::Checked(url, SafeUrl::kWeb)) {
        Engine::Application::OpenURL(*checked);
    } else {
        Engine::Debug::LogError(std::string(kTag) + "the web view refused an address that is not http(s)");
    }
}

void DeviceServices::ShowEmailComposer(std::string_view toAddress, std::string_view subject, std::string_view body,
                                       bool isHTML)
{
    if (!OnDevice("ShowEmailComposer", [&](Device& d) {
            d.record.mails.push_back({std::string(toAddress), std::string(subject), std::string(body), isHTML});
        })) {
        return;
    }
    // Opened after OnDevice has released the lock. The isHTML flag reaches the record only, since
    // the mailto address does not carry it.
    Engine::Application::OpenURL(SafeUrl::Mailto(toAddress, subject, body));
}

bool DeviceServices::IsSMSAvailable()
{
    bool available = false;
    OnDevice("IsSMSAvailable", [&](Device& d) {
        const Engine::Json* s = Setting(d, "sms");
        // Available unless the setting is a boolean false; a missing or mistyped value reads as
        // true. Off Android the body does not run and the answer stays false.
        available = !(s && s->is_boolean()) || s->get<bool>();
    });
    return available;
}

void DeviceServices::ShowSMSComposer(std::string_view body)
{
    OnDevice("ShowSMSComposer", [&](Device& d) { d.record.smsBodies.emplace_back(body); });
}

void DeviceServices::EnableImmersiveMode(bool enabled)
{
    // Counts the calls that switch the mode on; switching it off adds nothing and takes nothing
    // away.
    OnDevice("EnableImmersiveMode", [&](Device& d) { d.record.immersiveOn += enabled ? 1 : 0; });
}

void DeviceServices::PlayMovie(std::string_view pathOrUrl, std::uint32_t bgColor, bool showControls, ScalingMode mode,
                               bool closeOnTouch)
{
    // Nothing is played; the request is only recorded, with the scaling mode as a plain int.
    OnDevice("PlayMovie", [&](Device& d) {
        d.record.movies.push_back(
            {std::string(pathOrUrl), bgColor, showControls, static_cast<int>(mode), closeOnTouch});
    });
}

// ---- Stand-in control ----------------------------------------------------------

void AndroidStandIn::Configure(const Engine::Json& settings)
{
    Device& d = D();
    std::lock_guard lock(d.mutex);
    Apply(d, settings);
    gTheme = 0;
}

void AndroidStandIn::Reload()
{
    Device& d = D();
    std::lock_guard lock(d.mutex);
    // Clearing the flag makes EnsureLoaded read the file at once, under the same lock, so another
    // thread cannot see the device half loaded.
    d.loaded = false;
    gTheme = 0;
    EnsureLoaded(d);
}

void AndroidStandIn::Reset() { Configure(Engine::Json::object()); }

StandInRecord AndroidStandIn::Record()
{
    Device& d = D();
    std::lock_guard lock(d.mutex);
    // A copy, so later calls do not show in it; take a new one after each step.
    return d.record;
}

// Expects the short class name, as in "TelephonyManager.getNetworkOperatorName"; with the full
// package name the answer is 0.
int AndroidStandIn::Queries(std::string_view classAndMember)
{
    Device& d = D();
    std::lock_guard lock(d.mutex);
    const auto it = d.record.queries.find(std::string(classAndMember));
    return it == d.record.queries.end() ? 0 : it->second;
}

std::size_t AndroidStandIn::LiveReferences()
{
    Device& d = D();
    std::lock_guard lock(d.mutex);
    return d.live.size();
}

bool AndroidStandIn::HoldsPermission(std::string_view permission)
{
    Device& d = D();
    std::lock_guard lock(d.mutex);
    EnsureLoaded(d);
    // Looks at the grants alone, so it can be true while the device is set to not Android.
    return d.granted.contains(std::string(permission));
}

bool AndroidStandIn::PressAlertButton(int index)
{
    std::string caption;
    {
        Device& d = D();
        std::lock_guard lock(d.mutex);
        // The index is checked against the topmost alert's own buttons, so 1 is refused for an
        // alert with one button.
        if (d.alertButtons.empty() || index < 0 || index >= static_cast<int>(d.alertButtons.back().size())) {
            return false;
        }
        // Copied before pop_back destroys the strings. The alert leaves the stack at once, while
        // the listeners hear of it later on the main thread.
        caption = d.alertButtons.back()[static_cast<std::size_t>(index)];
        d.alertButtons.pop_back();
        d.record.alertShowing = !d.alertButtons.empty();
    }
    Engine::MainThread::Post([caption] {
        // The list is read when the post runs, so a listener added since the press is told too. It
        // is copied and called without the lock, because a listener may show another alert or
        // remove itself.
        std::vector<DeviceServices::AlertButtonListener> listeners;
        {
            Device& d = D();
            std::lock_guard lock(d.mutex);
            for (const auto& [id, l] : d.listeners) {
                listeners.push_back(l);
            }
        }
        for (const auto& l : listeners) {
            if (l) {
                l(caption);
            }
        }
    });
    return true;
}

}  // namespace Sdk
