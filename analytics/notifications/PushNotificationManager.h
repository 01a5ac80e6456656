#pragma once
// Registers the device for push messages with the cloud-messaging plugin
// and keeps the payload of the notification that launched the game. Only a
// player who accepted the first-run notice is registered: after a No (or
// with the notice never answered) Register asks nothing of the plugin. The
// registration token goes to the save ("gcm_token"), where the server
// requests pick it up, and never to the log. Comes up on first use (the
// plugin's callbacks, its receiver, the launch payload). Main thread, but
// the received-message handlers may be changed from any thread. Failures:
// a registration error reaches the failure handler and leaves the token.

#include "platform/json/Json.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class PushNotificationManager {
public:
    static constexpr std::string_view LAUNCH_SCENE_NAME_KEY = "scene";
    static constexpr std::string_view LAUNCH_SCENE_SECTION_KEY = "scene_section";
    static constexpr std::string_view LAUNCH_ROOM_NAME_KEY = "room";
    static constexpr std::string_view LAUNCH_USER_NAME_KEY = "un";
    // The game's cloud-messaging project number, a setting of the build.
    static inline std::string GCMSenderId = "428519603377";

    using Handler = std::function<void(const std::string&)>;
    using MessageHandler = std::function<void(const Engine::Json& message)>;

    // Stores the token on success; a failure changes nothing.
    static void Register();
    static void Register(Handler onSuccess, Handler onFailure);
    static void UnRegister();

    static std::string NotificationIdentifier() { return GCMToken(); }
    static std::string GCMToken();
    static std::string APNSToken();
    static std::string ADPToken();

    static const std::optional<Engine::Json>& LaunchNotification();
    static void SetLaunchNotification(std::optional<Engine::Json> payload);
    static std::optional<std::string> LaunchSceneName();
    static std::optional<std::string> LaunchSceneSection();
    static std::optional<std::string> LaunchRoomName();
    static std::optional<std::string> LaunchUserName();
    static void ClearRoomOptions();
    static void ClearLaunchNotification();

    // Handlers of messages that arrive; the id removes one.
    static std::uint64_t AddNotificationReceived(MessageHandler handler);
    static void RemoveNotificationReceived(std::uint64_t id);

    // Forgets the set-up, so the next use starts again (tests).
    static void ResetForTests();
};
