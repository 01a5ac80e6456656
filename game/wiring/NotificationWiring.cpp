#include "game/wiring/NotificationWiring.h"

#include "analytics/notifications/LocalNotificationManager.h"
#include "analytics/notifications/PushNotificationManager.h"

#include "ui/frontend/notifications/NotificationLink.h"
#include "ui/frontend/notifications/NotificationPopupScript.h"
#include "ui/run/RunUIManager.h"

#include "framework/startup/GameInitializer.h"
#include "framework/util/Dispatcher.h"
#include "platform/sdk/push/GcmPlugin.h"
#include "platform/sdk/push/PushClient.h"
#include "profile/ProfileServices.h"
#include "run/RunServices.h"
#include "ui/run/RunUIManager.h"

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
    // The screens a deep link (a notification's, a live event's) leads to,
    // through the in-run interface's forwarders to the home.
    const auto forward = [](void (RunUIManager::*screen)()) {
        return [screen] {
            if (RunUIManager* ui = RunUIManager::instance) {
                (ui->*screen)();
            }
        };
    };
    run.showSpecialOfferScreen = forward(&RunUIManager::ShowSpecialOfferScreen);
    run.showFBGift = forward(&RunUIManager::ShowFBGift);
    run.showMissions = forward(&RunUIManager::ShowMissions);
    run.showLeaderboard = forward(&RunUIManager::ShowLeaderboard);
    run.showSpecials = forward(&RunUIManager::ShowSpecials);
    run.showCoinStore = forward(&RunUIManager::ShowCoinStore);
    run.goToStoreItem = [](const std::string& elementId) {
        if (RunUIManager* ui = RunUIManager::instance) {
            ui->GoToStoreItem(elementId);
        }
    };
    GameInitializer::services().cancelAllNotifications = [] { LocalNotificationManager::CancelAllNotification(); };

    // The consent notice opens over the home through the in-run interface,
    // which hands the answer on to the start-up's plug-ins and the push service.
    run.showNotificationPopup = [](bool isNew) {
        if (RunUIManager* ui = RunUIManager::instance) {
            ui->ShowNotificationPopup(isNew);
        }
    };
    NotificationPopupScript::askNotificationPermissions = [](bool accepted) {
        if (RunUIManager* ui = RunUIManager::instance) {
            ui->AskNotificationPermissions(accepted);
        }
    };
    Sdk::GcmPlugin::Instance().post = [](std::function<void()> answer) {
        if (!Orvel::Dispatcher::ToMainThread(answer)) {
            answer();
        }
    };
    ProfileServices::Get().registerPush = [] { PushNotificationManager::Register(); };
}

}  // namespace NotificationWiring
