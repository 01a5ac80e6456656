/*
 * Connects the cloud-messaging plugin to handlers kept here and turns the launch payload into a
 * JSON object that can be queried by key. The calls that use the plugin or the payload run Init
 * first, which does its work once. Register stores its handlers, and the plugin's answer comes
 * back to them through the callbacks Init installed. That state has no lock and belongs to the
 * main thread, while the message handlers sit apart in Receivers, under a mutex.
 */
#include "analytics/notifications/PushNotificationManager.h"

#include "framework/startup/Etcetera.h"
#include "framework/storage/LocalStorage.h"
#include "framework/storage/LocalStorageKeys.h"
#include "platform/engine/Debug.h"
#include "platform/sdk/push/GcmPlugin.h"
#include "profile/PlayerProfile.h"

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace {

// Launch payloads are small; a bigger one is no notification of ours.
constexpr std::size_t kMaxLaunchPayload = 16 * 1024;

struct State {
    bool initialised = false;
    PushNotificationManager::Handler onSuccess;
    PushNotificationManager::Handler onFailure;
    std::optional<Engine::Json> launch;
};

State& S()
{
    static State state;
    return state;
}

// The received-message handlers are replaced whole under the lock, so a
// message being delivered keeps the list it started with.
struct Receivers {
    // Guards list and next. The vector behind list is replaced and not edited, so a reader needs
    // the lock just long enough to copy the pointer.
    std::mutex lock;
    std::shared_ptr<const std::vector<std::pair<std::uint64_t, PushNotificationManager::MessageHandler>>> list =
        std::make_shared<const std::vector<std::pair<std::uint64_t, PushNotificationManager::MessageHandler>>>();
    std::uint64_t next = 1;
};

Receivers& R()
{
    static Receivers receivers;
    return receivers;
}

void OnMessage(const Engine::Json& message)
{
    decltype(R().list) handlers;
    {
        // The lock is released before the handlers run, so a handler may add or remove handlers
        // without deadlock. One removed during a delivery can still get the current message.
        std::lock_guard guard(R().lock);
        handlers = R().list;
    }
    if (handlers->empty() || !message.is_object()) {
        return;
    }
    for (const auto& [id, handler] : *handlers) {
        if (handler) {
            // A fresh copy per handler, so they do not share one object.
            handler(Engine::Json(message));
        }
    }
}

void Init()
{
    State& s = S();
    if (s.initialised) {
        return;
    }
    // Set before the plugin is touched, so a call back into this class during set-up returns at
    // the check above and does not start over.
    s.initialised = true;
    Sdk::GcmPlugin& plugin = Sdk::GcmPlugin::Instance();
    plugin.onRegistered = [](const std::string& token) {
        // Cleared before the handler runs, on success and on error alike, even when no handler is
        // set.
        Etcetera::m_IsShowingNativePopup = false;
        // Copied out first: a handler that calls Register replaces the stored one, which would
        // otherwise destroy the function while it runs.
        if (const auto handler = S().onSuccess) {
            handler(token);
        }
    };
    plugin.onError = [](const std::string& error) {
        Etcetera::m_IsShowingNativePopup = false;
        if (const auto handler = S().onFailure) {
            handler(error);
        }
    };
    plugin.onMessage = &OnMessage;
    plugin.onUnregistered = [](const std::string&) {};
    // Comes after the callbacks are in place, so a message delivered at once finds them.
    plugin.InitReceiver();

    const std::optional<std::string> data = Etcetera::GetLaunchNotificationData();
    if (!data || data->empty()) {
        return;
    }
    if (data->size() > kMaxLaunchPayload) {
        Engine::Debug::LogWarning("[PushNotificationManager] launch notification too long; ignored");
        return;
    }
    Engine::JsonResult parsed = Engine::JsonIO::Parse(*data);
    // Anything but an object is dropped, since LaunchText looks up keys in it.
    if (parsed && parsed.value->is_object()) {
        s.launch = std::move(*parsed.value);
    } else {
        Engine::Debug::LogWarning("[PushNotificationManager] launch notification is not a JSON object; ignored");
    }
}

std::optional<std::string> LaunchText(std::string_view key)
{
    Init();
    const auto& launch = S().launch;
    if (!launch) {
        return std::nullopt;
    }
    const auto it = launch->find(key);
    // A null value counts as a missing key.
    if (it == launch->end() || it->is_null()) {
        return std::nullopt;
    }
    // Text comes back without quotes and other values as their JSON text, so a room of 42 reads
    // "42".
    return it->is_string() ? it->get<std::string>() : it->dump();
}

}  // namespace

void PushNotificationManager::Register()
{
    Register([](const std::string& token) { LocalStorage::Instance().SetString(LocalStorageKeys::GCM_TOKEN, token); },
             [](const std::string&) {});
}

void PushNotificationManager::Register(Handler onSuccess, Handler onFailure)
{
    // The profile's flag reads "not accepted": a refusal is respected, and a
    // notice never answered is no consent either.
    if (PlayerProfile::ShowNotificationPopup()) {
        Engine::Debug::Log("[PushNotificationManager] not registering: notifications were not accepted");
        return;
    }
    // Init installs the callbacks and the handlers are stored before the request goes out, so an
    // answer that arrives during the call finds both.
    Init();
    // One pair of handlers is kept: a second Register replaces the first pair even if its answer
    // is still due.
    S().onSuccess = std::move(onSuccess);
    S().onFailure = std::move(onFailure);
    Sdk::GcmPlugin::Instance().Register(GCMSenderId);
}

void PushNotificationManager::UnRegister()
{
    Init();
    Sdk::GcmPlugin::Instance().Unregister();
}

std::string PushNotificationManager::GCMToken()
{
    return LocalStorage::Instance().GetStringOrDefault(LocalStorageKeys::GCM_TOKEN);
}

std::string PushNotificationManager::APNSToken() { return LocalStorage::Instance().GetStringOrDefault("apns_token"); }

std::string PushNotificationManager::ADPToken() { return LocalStorage::Instance().GetStringOrDefault("adp_token"); }

const std::optional<Engine::Json>& PushNotificationManager::LaunchNotification()
{
    Init();
    return S().launch;
}

void PushNotificationManager::SetLaunchNotification(std::optional<Engine::Json> payload)
{
    // Init has to come first: run later, it could read the launch data and overwrite the payload
    // set here.
    Init();
    S().launch = std::move(payload);
}

std::optional<std::string> PushNotificationManager::LaunchSceneName() { return LaunchText(LAUNCH_SCENE_NAME_KEY); }
std::optional<std::string> PushNotificationManager::LaunchSceneSection()
{
    return LaunchText(LAUNCH_SCENE_SECTION_KEY);
}
std::optional<std::string> PushNotificationManager::LaunchRoomName() { return LaunchText(LAUNCH_ROOM_NAME_KEY); }
std::optional<std::string> PushNotificationManager::LaunchUserName() { return LaunchText(LAUNCH_USER_NAME_KEY); }

void PushNotificationManager::ClearRoomOptions()
{
    Init();
    // A payload handed to SetLaunchNotification need not be an object. The other keys, such as the
    // scene, stay.
    if (auto& launch = S().launch; launch && launch->is_object()) {
        launch->erase(std::string(LAUNCH_ROOM_NAME_KEY));
        launch->erase(std::string(LAUNCH_USER_NAME_KEY));
    }
}

void PushNotificationManager::ClearLaunchNotification()
{
    // Without this, a later first use would bring the launch payload back.
    Init();
    S().launch.reset();
}

std::uint64_t PushNotificationManager::AddNotificationReceived(MessageHandler handler)
{
    Init();
    std::lock_guard guard(R().lock);
    // The change is made on a copy that then replaces the list, so a delivery under way keeps its
    // own.
    auto next = std::make_shared<std::vector<std::pair<std::uint64_t, MessageHandler>>>(*R().list);
    // Ids start at 1 and count up, so a removed handler's id is not given out again.
    const std::uint64_t id = R().next++;
    next->emplace_back(id, std::move(handler));
    R().list = std::move(next);
    return id;
}

void PushNotificationManager::RemoveNotificationReceived(std::uint64_t id)
{
    std::lock_guard guard(R().lock);
    auto next = std::make_shared<std::vector<std::pair<std::uint64_t, MessageHandler>>>(*R().list);
    // An unknown id matches nothing and leaves the handlers as they were.
    std::erase_if(*next, [id](const auto& entry) { return entry.first == id; });
    R().list = std::move(next);
}

void PushNotificationManager::ResetForTests()
{
    S() = State{};
    std::lock_guard guard(R().lock);
    // The id counter runs on, so an id from before the reset cannot remove a handler added after
    // it.
    R().list = std::make_shared<const std::vector<std::pair<std::uint64_t, MessageHandler>>>();
}
