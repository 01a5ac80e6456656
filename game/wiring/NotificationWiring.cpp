#include "game/wiring/NotificationWiring.h"

#include "analytics/notifications/LocalNotificationManager.h"

#include "ui/frontend/notifications/NotificationLink.h"

#include "framework/startup/GameInitializer.h"
#include "platform/sdk/push/PushClient.h"
#include "run/RunServices.h"

namespace NotificationWiring {

void Install()
{
    RunServices& run = RunServices::Get();
    run.setupBasicNotifications = [] { LocalNotificationManager::SetupBasicNotifications(); };
    run.setUpGameNotifications = [] { LocalNotificationManager::SetUpGameNotifications(); };
    run.cancelAllNotifications = [] { LocalNotificationManager::CancelAllNotification(); };
    // An opened push notification reaches the run core only as data the
    // game may act on. The ids are not asked for: the save keeps no push id.
    run.startPush = [](std::function<void(const Engine::Json&)> opened) {
        Sdk::PushClient::Instance().Start([opened = std::move(opened)](const Engine::Json& data) {
            if (const auto checked = NotificationLink::Checked(data); checked && opened) {
                opened(*checked);
            }
        });
    };
    run.sendPushTag = [](std::string_view key, std::string_view value) { Sdk::PushClient::Instance().SendTag(key, value); };
    GameInitializer::services().cancelAllNotifications = [] { LocalNotificationManager::CancelAllNotification(); };
}

}  // namespace NotificationWiring
