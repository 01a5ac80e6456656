/*
 * Brings the game up in two steps and defers part of the work on a first run. Awake claims the
 * single instance and tells a first run by the missing install date; Start then goes on to
 * InitAdManagers, except on a first run, where InitializePlugins does so later. The plug-in flag
 * keeps both paths from running that step twice on one object. Outside work goes through the
 * shared services table, which must be filled before Awake for activateFacebook to be called.
 */
#include "framework/startup/GameInitializer.h"

#include "framework/startup/Etcetera.h"
#include "framework/storage/LocalStorage.h"
#include "framework/util/Dispatcher.h"
#include "framework/util/Util.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/android/JavaBridge.h"

#include <algorithm>
#include <limits>

namespace {

void Call(const std::function<void()>& f)
{
    if (f) {
        f();
    }
}

// Off a device there is nobody to ask, and a check that cannot be made
// counts as a refusal, so asking would only log failures.
bool CanAskForPermissions() { return Sdk::AndroidBridge::IsAndroid(); }

// The host must outlive its scene, because InitAdManagers looks hosts up by name to tell whether
// the managers were already started.
Engine::GameObject& MakeAdHost(std::string_view name)
{
    Engine::GameObject* host = Engine::GameObject::Create(std::string(name));
    Engine::DontDestroyOnLoad(host);
    return *host;
}

}  // namespace

GameInitializer::Services& GameInitializer::services()
{
    static Services s;
    return s;
}

void GameInitializer::ResetServices() { services() = Services(); }

std::uint64_t GameInitializer::LocalNotificationEvent::Add(LocalNotificationHandler handler)
{
    // Ids start at 1, so 0 can mean "not added", and passing it to Remove matches nothing.
    if (!handler) {
        return 0;
    }
    const std::uint64_t id = next_++;
    handlers_.emplace_back(id, std::move(handler));
    return id;
}

void GameInitializer::LocalNotificationEvent::Remove(std::uint64_t id)
{
    std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
}

void GameInitializer::LocalNotificationEvent::Raise(const Engine::Json& data) const
{
    // A handler may detach itself while it runs.
    const auto handlers = handlers_;
    // Since the loop walks a copy, a handler added meanwhile waits for the next Raise, and one
    // removed by an earlier handler still runs this time.
    for (const auto& [id, handler] : handlers) {
        handler(data);
    }
}

void GameInitializer::Awake()
{
    // A second one (the first scene loaded again) would count the launch as
    // another first frame and start the plug-ins twice.
    if (Instance && Instance != this) {
        Engine::Destroy(this);
        return;
    }
    Instance = this;
    Engine::DontDestroyOnLoad(gameObject());

    Orvel::Dispatcher::Initialize();

    LocalStorage& store = LocalStorage::Instance();
    // The key's presence is the mark, not its value, so even a stored 0 counts as installed.
    if (!store.HasKey(INSTALLED_DATE_KEY)) {
        IsFirstTime = true;
        const std::int64_t now = Orvel::Util::CurrentUTCTimestamp();
        // Clamping keeps the narrowing harmless: 2147483648 is stored as 2147483647 instead of
        // wrapping negative.
        const auto seconds = static_cast<std::int32_t>(
            std::clamp<std::int64_t>(now, 0, std::numeric_limits<std::int32_t>::max()));
        store.SetInt(INSTALLED_DATE_KEY, seconds);
    }

    Call(services().activateFacebook);
}

void GameInitializer::Start()
{
    if (Instance != this) {
        return;
    }
    if (CanAskForPermissions()) {
        Etcetera::RequestBasicPermissions();
    }
    Call(services().cancelAllNotifications);
    if (!IsFirstTime) {
        InitAdManagers();
    }
}

void GameInitializer::OnDestroy()
{
    // A duplicate destroyed by Awake also gets here and must not clear the surviving instance.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void GameInitializer::InitAdManagers()
{
    if (_IsPluginInitialized) {
        return;
    }
    // Set before any service runs, so a service that calls back into this method returns at once.
    _IsPluginInitialized = true;
    Call(services().initAnalytics);

    // Hosts already there mean the managers were started by someone else.
    if (Engine::GameObject::Find(VIDEO_MANAGER_NAME) || Engine::GameObject::Find(INTERSTITIAL_MANAGER_NAME)) {
        // One host is enough to skip both managers; analytics has already been started by then.
        return;
    }
    Engine::GameObject& video = MakeAdHost(VIDEO_MANAGER_NAME);
    if (services().initVideoAds) {
        services().initVideoAds(video);
    }
    Engine::GameObject& interstitial = MakeAdHost(INTERSTITIAL_MANAGER_NAME);
    if (services().initInterstitialAds) {
        services().initInterstitialAds(interstitial);
    }
}

void GameInitializer::InitializePlugins()
{
    if (CanAskForPermissions()) {
        Etcetera::RequestAllPermissions();
    }
    Call(services().finishFirstRun);
    InitAdManagers();
}
