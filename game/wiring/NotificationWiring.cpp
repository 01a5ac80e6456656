#include "game/wiring/NotificationWiring.h"

#include "analytics/notifications/LocalNotificationManager.h"

#include "framework/startup/GameInitializer.h"
#include "run/RunServices.h"

namespace NotificationWiring {

void Install()
{
    RunServices& run = RunServices::Get();
    run.setupBasicNotifications = [] { LocalNotificationManager::SetupBasicNotifications(); };
    run.setUpGameNotifications = [] { LocalNotificationManager::SetUpGameNotifications(); };
    run.cancelAllNotifications = [] { LocalNotificationManager::CancelAllNotification(); };
    GameInitializer::services().cancelAllNotifications = [] { LocalNotificationManager::CancelAllNotification(); };
}

}  // namespace NotificationWiring
