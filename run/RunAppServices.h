#pragma once
// What the run controller's application life cycle, navigation and server
// hooks call in the subsystems above the run: the server facade, the ad
// managers, push and local notifications, the Facebook wrapper, the popup
// registry and the front-end screens. Each is a callback the game fills at
// start-up; an empty one means the service does not exist yet and the call
// is skipped (a query reads as the stated fallback).
// Main thread: every callback given to a service is called back on it.
// Failure: none thrown; absent services give fallbacks.

#include "platform/json/Json.h"
#include "platform/render/Textures.h"

#include <functional>
#include <string>
#include <string_view>

struct RunAppServices {
    using Done = std::function<void(bool ok)>;

    // ---- server facade ----
    // Calls back once: true after a valid reply (the facade has stored the
    // time), false after a failed or invalid one. A facade that never
    // answers is outwaited by the controller.
    std::function<void(Done callback)> getServerTime;
    std::function<void()> syncData;
    std::function<void()> playerUpdate;
    std::function<void()> leaderboardUpdateStats;
    std::function<void(int count)> getEvents;
    // The live event now playing; unset: none.
    std::function<bool()> hasCurrentEvent;

    // ---- ads ----
    std::function<void(bool paused)> pauseAds;
    std::function<bool()> isShowingAd;  // unset: false
    std::function<bool()> interstitialReady;  // unset: false
    std::function<void(Done callback)> showInterstitial;

    // ---- notifications and push ----
    std::function<void()> setupBasicNotifications;
    std::function<void()> setUpGameNotifications;
    std::function<void()> cancelAllNotifications;
    // Starts the push service; `opened` gets the additional data of a
    // notification the player opened (a JSON object, maybe empty).
    std::function<void(std::function<void(const Engine::Json& additionalData)> opened)> startPush;
    std::function<void(std::string_view key, std::string_view value)> sendPushTag;
    std::function<void(std::function<void(const std::string& userId, const std::string& pushToken)>)> requestPushIds;

    // ---- Facebook ----
    std::function<void()> activateFacebook;
    std::function<void()> deactivateFacebook;
    std::function<void(const std::string& url, std::function<void(Engine::TextureRef)> loaded)> downloadPicture;
    std::function<void(const std::string& url)> removePictureCallback;
    // Deletes the cached pictures of the folder and stores the time it did.
    std::function<void(std::string_view folder)> clearPictureCache;

    // ---- popups ----
    std::function<void(const std::string& item, int value, bool fromGame)> showOnesignalReward;
    std::function<void(std::string_view button, std::string_view message, std::string_view imageUrl, bool)>
        showForceUpdate;
    std::function<void()> showWhatsNewPopup;
    // The localised text of a message key; unset: the English text.
    std::function<std::string(std::string_view key, std::string_view english)> localize;

    // ---- in-run interface and front-end screens ----
    std::function<void()> pauseButtonTapped;
    std::function<void(bool isNew)> showNotificationPopup;
    std::function<bool()> isPermissionPopupActive;  // unset: false
    std::function<bool()> isStoryPanelActive;       // unset: false
    std::function<void(Engine::TextureRef)> setPlayerFBTexture;
    std::function<void()> showSpecialOfferScreen;
    std::function<void(const std::string& elementId)> goToStoreItem;
    std::function<void()> showFBGift;
    std::function<void()> showMissions;
    std::function<void()> showLeaderboard;
    std::function<void()> showSpecials;
    std::function<void()> showCoinStore;

    static RunAppServices& Get();
    // Back to "nothing wired" (tests, tools).
    static void Reset();
};
