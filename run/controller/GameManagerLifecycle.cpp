// The run controller's side of the application's life: going to the
// background and coming back, the server's time and syncs, push set-up,
// notification deep links, the Facebook picture, the new-version notice and
// the interstitial rule. Everything above the run is reached through
// RunServices and skipped while it is not wired.

#include "run/controller/GameManager.h"

#include "run/RunServices.h"

#include "framework/startup/Etcetera.h"
#include "framework/startup/GameInitializer.h"
#include "framework/storage/LocalStorage.h"
#include "framework/storage/LocalStorageKeys.h"
#include "framework/util/Util.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "platform/sdk/android/JavaBridge.h"
#include "profile/GameElementManager.h"
#include "profile/GameSettingsManager.h"
#include "profile/PlayerProfile.h"
#include "profile/ProfileServices.h"

#include "framework/messaging/Messages.h"

#include <charconv>
#include <exception>

namespace {

constexpr std::string_view kInterstitialWatchedTopic = "//inter/appstart";
// The last Android level on which the push service cannot ask for itself.
constexpr int kLastLevelWithoutPushPrompt = 22;
constexpr std::size_t kMaxPushIdLength = 1024;

RunServices& App() { return RunServices::Get(); }

// Invoking an empty std::function throws, so optional hooks go through here or are tested by the
// caller.
void Call(const std::function<void()>& f)
{
    if (f) {
        f();
    }
}

// An unset hook answers false. The meaning depends on the question: an unset interstitialReady
// blocks the interstitial, while an unset isShowingAd lets the sync on return go ahead.
bool Ask(const std::function<bool()>& f) { return f && f(); }

bool TutorialRunning() { return PlayerProfile::ShouldShowTutorial(); }

bool LiveEventIsCurrent()
{
    const auto& current = ProfileServices::Get().currentEvent;
    return current && current().has_value();
}

void RequestLiveEvents()
{
    if (const auto& get = App().getEvents) {
        get(GameManager::kLiveEventsToFetch);
    }
}

// A text member of a notification's data, empty when absent or not a text.
std::string TextMember(const Engine::Json& data, std::string_view key)
{
    if (!data.is_object()) {
        return {};
    }
    const auto it = data.find(key);
    return it != data.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The quantity as a decimal integer; anything else (a stray sign, letters,
// a number too big) is no quantity at all, which the reward check refuses.
std::int32_t ParseValue(std::string_view text)
{
    // A missing quantity is ordinary, since a link may carry none, so it gives 0 without a
    // warning. IsGrantableReward refuses 0 as well.
    if (text.empty()) {
        return 0;
    }
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: "12abc" parses as 12 without an error but stops early, while
    // "99999999999" is consumed whole and reports out of range. "-5" does parse, and is refused
    // later by the quantity check.
    if (error != std::errc() || end != text.data() + text.size()) {
        Engine::Debug::LogWarning("[GameManager] notification value is not a whole number: " + std::string(text));
        return -1;
    }
    return value;
}

// Notification data comes from outside the game: only a catalogue element,
// in a sensible quantity, may be granted.
bool IsGrantableReward(std::string_view item, std::int32_t value)
{
    if (!GameElementManager::GetGameElementById(item)) {
        Engine::Debug::LogWarning("[GameManager] notification reward ignored: unknown element " + std::string(item));
        return false;
    }
    if (value < 1 || value > GameManager::NOTIFICATION_REWARD_LIMIT) {
        Engine::Debug::LogWarning("[GameManager] notification reward ignored: quantity " + std::to_string(value) +
                                  " for " + std::string(item));
        return false;
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------- life cycle

void GameManager::OnApplicationPause(bool pauseStatus)
{
    // Just the registered controller reacts; a second object receiving the same callback would
    // otherwise save and sync twice.
    if (instance != this) {
        return;
    }
    if (const auto& pause = App().pauseAds) {
        pause(pauseStatus);
    }
    if (pauseStatus) {
        ApplicationOnBackground();
    } else {
        ApplicationDidBecomeActive();
    }
}

void GameManager::ApplicationOnBackground()
{
    // Mission progress is saved before the notification work, because a mobile system may end a
    // background process without another callback.
    Call(RunServices::Get().persistMissionState);
    PlayerProfile::PersistMissionCompletion();
    // The stored flag is inverted: false means the player has notifications on.
    if (!PlayerProfile::ShowNotificationPopup()) {
        Call(App().setupBasicNotifications);
        Call(App().setUpGameNotifications);
    }
    Call(App().deactivateFacebook);
}

void GameManager::ApplicationDidBecomeActive()
{
    Call(App().activateFacebook);
    // Copied first, so both tests below judge the state the application came back to, even if the
    // pause tap changes it.
    const GameState state = m_GameState;
    // A run that was in progress comes back paused instead of moving on at once.
    if (state == GameState::GamePlay) {
        Call(App().pauseButtonTapped);
    }
    // During a run (or its pause) the server waits: a sync could change the
    // wallet under the run.
    if (state != GameState::GamePlay && state != GameState::Pause && !Ask(App().isShowingAd) &&
        !TutorialRunning()) {
        Call(App().syncData);
        Call(App().playerUpdate);
        Call(App().leaderboardUpdateStats);
        CheckAndClearFBCache();
        FetchServerTime();
        // Live events are requested only when none is current, so returning during an event does
        // not fetch the list again.
        if (AllowInfiniteRun && !LiveEventIsCurrent()) {
            RequestLiveEvents();
        }
    }
    // Done in every state, even during a run: the player is back, so reminders set up by
    // ApplicationOnBackground have served their purpose.
    Call(App().cancelAllNotifications);
}

// ---------------------------------------------------------------- server time

void GameManager::RequestServerTimeOnWake()
{
    const auto& get = App().getServerTime;
    if (!get) {
        return;
    }
    Engine::ObjectRef<GameManager> self(this);
    get([self](bool ok) {
        GameManager* manager = self.get();
        if (ok && manager && manager->AllowInfiniteRun) {
            RequestLiveEvents();
        }
    });
}

// Keeps one request in flight, guarded by a flag, a start time and a request number. The timeout
// frees the flag after a lost reply, and the number tells a late reply from the current one.
void GameManager::FetchServerTime()
{
    if (isFetchingServerTime) {
        // Without this limit a reply that never comes would keep the flag set and block further
        // requests for the rest of the session.
        if (Engine::Time::realtimeSinceStartupAsDouble - serverTimeAskedAt_ < kServerTimeReplyTimeout) {
            return;
        }
        Engine::Debug::LogWarning("[GameManager] no server time reply; asking again");
        isFetchingServerTime = false;
    }
    const auto& get = App().getServerTime;
    // Leaves before the flag and the number change, so being offline costs nothing and the next
    // call can try again.
    if (!get || !Orvel::Util::IsInternetReachable()) {
        return;
    }
    // Set before the call below: if the reply came inside that call, setting the flag afterwards
    // would undo its reset and hold up the next request until the timeout.
    isFetchingServerTime = true;
    const std::uint64_t request = ++serverTimeRequest_;
    serverTimeAskedAt_ = Engine::Time::realtimeSinceStartupAsDouble;
    Engine::ObjectRef<GameManager> self(this);
    get([self, request](bool ok) {
        GameManager* manager = self.get();
        // Suppose request 1 times out and request 2 is sent. A late reply to 1 finds the number at
        // 2 and is dropped, so it cannot clear the flag that belongs to 2.
        if (!manager || manager->serverTimeRequest_ != request) {
            return;
        }
        // Whatever the answer, the next call may ask again.
        manager->isFetchingServerTime = false;
        if (!ok) {
            Engine::Debug::LogWarning("[GameManager] server time request failed");
        }
    });
}

// ---------------------------------------------------------------- Facebook picture

void GameManager::Refresh() { UpdateFacebookPicture(Orvel::Util::GetFBAvatarURL(PlayerProfile::FacebookId())); }

// An empty address keeps the previous one. A new address is stored even when no download hook is
// set; the picture itself arrives later through OnImageLoaded.
void GameManager::UpdateFacebookPicture(const std::string& avatarURL)
{
    if (avatarURL.empty()) {
        return;
    }
    AvatarURL = avatarURL;
    if (const auto& download = App().downloadPicture) {
        Engine::ObjectRef<GameManager> self(this);
        download(avatarURL, [self](Engine::TextureRef texture) {
            if (GameManager* manager = self.get()) {
                manager->OnImageLoaded(texture);
            }
        });
    }
}

void GameManager::OnImageLoaded(Engine::TextureRef texture)
{
    // A failed download delivers no texture, and the picture already shown then stays.
    if (texture) {
        if (const auto& set = App().setPlayerFBTexture) {
            set(texture);
        }
    }
}

void GameManager::CheckAndClearFBCache()
{
    // A storage or cache failure is logged and swallowed, so ApplicationDidBecomeActive still goes
    // on to the server time and the notifications.
    try {
        const std::int64_t last = LocalStorage::Instance().GetIntOrDefault(LocalStorageKeys::FB_CACHE_CLEARED_TIMESTAMP);
        if (Orvel::Util::CurrentUTCTimestamp() - last > kPictureCacheSeconds) {
            if (const auto& clear = App().clearPictureCache) {
                clear(kPictureCacheFolder);
            }
            PlayerProfile::SetSessionDistance(0);
        }
    } catch (const std::exception& e) {
        Engine::Debug::LogWarning(std::string("[GameManager] picture cache clear failed: ") + e.what());
    }
}

// ---------------------------------------------------------------- new version

void GameManager::HandleOnNewVersionAvailable(std::string_view msg, std::string_view imgURL)
{
    if (Ask(App().isStoryPanelActive) || isInGame || m_GameState != GameState::Menu) {
        return;
    }
    const auto& show = App().showForceUpdate;
    if (!show) {
        return;
    }
    std::string message(msg);
    if (message.empty()) {
        const auto& localize = App().localize;
        message = localize ? localize(NEW_VERSION_MESSAGE_KEY, NEW_VERSION_MESSAGE) : std::string(NEW_VERSION_MESSAGE);
    }
    show("", message, imgURL, false);
}

// ---------------------------------------------------------------- notifications and push

void GameManager::AttachLocalNotifications()
{
    GameInitializer* initializer = GameInitializer::Instance;
    // A source already held means the handler is subscribed; adding it again would handle one
    // notification twice.
    if (!initializer || localNotificationSource_) {
        return;
    }
    // The source is remembered so that DetachLocalNotifications removes the handler from the very
    // object it was added to, whatever Instance points at by then.
    localNotificationSource_ = initializer;
    Engine::ObjectRef<GameManager> self(this);
    localNotificationHandler_ = initializer->OnLocalNotificationReceived.Add([self](const Engine::Json& data) {
        if (GameManager* manager = self.get()) {
            manager->HandleLocalNotificationReceived(data);
        }
    });
}

void GameManager::DetachLocalNotifications()
{
    // If the initializer is already gone the cast gives null and there is nothing to remove; the
    // fields are still reset, so a later attach can subscribe afresh.
    if (auto* initializer = dynamic_cast<GameInitializer*>(localNotificationSource_.get())) {
        initializer->OnLocalNotificationReceived.Remove(localNotificationHandler_);
    }
    localNotificationSource_.reset();
    localNotificationHandler_ = 0;
}

// Picks one of three cases: the popup was not shown before, a device reports a refused permission,
// or neither. The popup receives true the first time and false when it returns after a refusal.
void GameManager::AskNotificationPermission()
{
    const RunServices& app = App();
    if (!PlayerProfile::IsNotificationShown()) {
        if (app.showNotificationPopup) {
            app.showNotificationPopup(true);
        }
    } else if (Sdk::AndroidBridge::IsAndroid() &&
               Etcetera::IsAnyPermissionDenied(Etcetera::Permissions::POPUP_PERMISSIONS)) {
        // Off a device nothing can be granted, so every check reads as a
        // refusal; only a device's answer may bring the popup back.
        if (app.showNotificationPopup) {
            app.showNotificationPopup(false);
        }
    } else {
        if (!Ask(app.isPermissionPopupActive)) {
            Call(app.showWhatsNewPopup);
        }
        // An unknown level (-1) is no old device.
        const int level = Etcetera::GetAndroidDeviceSDKCode();
        // Level 21 starts push here and level 33 does not. The test for -1 is needed because -1
        // would also pass the upper limit.
        if (level != -1 && level <= kLastLevelWithoutPushPrompt) {
            SetUpOneSignal();
        }
    }
    // May follow a start made just above; SetUpOneSignal ignores the second call.
    if (!PlayerProfile::ShowNotificationPopup()) {
        SetUpOneSignal();
    }
}

void GameManager::SetUpOneSignal()
{
    if (isOneSignalInitialized) {
        return;
    }
    // Set before any hook runs, so a nested or repeated call stops at the test above. The hooks
    // must therefore be wired before the first call, as later ones do nothing.
    isOneSignalInitialized = true;
    const RunServices& app = App();
    if (app.startPush) {
        Engine::ObjectRef<GameManager> self(this);
        app.startPush([self](const Engine::Json& additionalData) {
            if (GameManager* manager = self.get()) {
                manager->HandleNotification(additionalData);
            }
        });
    }
    if (app.sendPushTag) {
        const std::string playerId = PlayerProfile::PlayerId();
        // A player without an id yet gets no "pid" tag, while the group tag is sent regardless.
        if (!playerId.empty()) {
            app.sendPushTag("pid", playerId);
        }
        app.sendPushTag("group_id", std::to_string(PlayerProfile::GroupId()));
    }
    UpdateOneSignalIds();
}

void GameManager::UpdateOneSignalIds()
{
    if (const auto& request = App().requestPushIds) {
        Engine::ObjectRef<GameManager> self(this);
        request([self](const std::string& userId, const std::string& pushToken) {
            if (GameManager* manager = self.get()) {
                manager->OneSignalIdsAvailable(userId, pushToken);
            }
        });
    }
}

void GameManager::OneSignalIdsAvailable(const std::string& userId, const std::string& pushToken)
{
    // The save is rewritten whole on every write: an oversized id from the
    // push service is not worth carrying in it.
    if (pushToken.size() > kMaxPushIdLength || userId.size() > kMaxPushIdLength) {
        Engine::Debug::LogWarning("[GameManager] push ids too long; not stored");
        return;
    }
    LocalStorage& store = LocalStorage::Instance();
    store.SetString(LocalStorageKeys::GCM_TOKEN, pushToken);
    store.SetString(LocalStorageKeys::ONE_SIGNAL_PID, userId);
    // Follows both writes, so an update that reads the store finds the new ids.
    Call(App().playerUpdate);
}

void GameManager::HandleNotification(const Engine::Json& additionalData)
{
    // Data that is empty or not an object skips the navigation, but the tap is still announced
    // below.
    if (additionalData.is_object() && !additionalData.empty()) {
        const std::string screen = TextMember(additionalData, "screen");
        const std::string item = TextMember(additionalData, "item");
        const std::int32_t value = ParseValue(TextMember(additionalData, "value"));
        NavigateTo(item, screen, value);
    }
    Orvel::MessageBroker::Publish(Orvel::Messages::OneSignalNotificationTap);
}

void GameManager::NavigateTo(std::string_view item, std::string_view screen, std::int32_t value)
{
    const RunServices& app = App();
    // Comes before the run check, so a valid reward is offered even during a run. "free" matches
    // no screen further down, so nothing else opens after it.
    if (screen == "free" && !item.empty() && IsGrantableReward(item, value)) {
        if (app.showOnesignalReward) {
            app.showOnesignalReward(std::string(item), value, false);
        }
    }
    // The state comes from the registered controller, which need not be this object; with none
    // registered the game counts as being in the menu.
    const GameManager* manager = instance;
    const GameState state = manager ? manager->m_GameState : GameState::Menu;
    // A link never takes the player out of a run.
    if (state == GameState::GamePlay || state == GameState::Pause) {
        return;
    }
    // The linked item wins, else the one in use now. With neither, the store hook receives an
    // empty id.
    const auto storeOn = [&](const std::optional<std::string>& current) {
        if (app.goToStoreItem) {
            app.goToStoreItem(item.empty() ? current.value_or("") : std::string(item));
        }
    };
    // An unknown screen name matches no branch and opens nothing.
    if (screen == "offer") {
        Call(app.showSpecialOfferScreen);
    } else if (screen == "cstore") {
        storeOn(PlayerProfile::CurrentOutfitId());
    } else if (screen == "fstore") {
        storeOn(PlayerProfile::CurrentBoardId());
    } else if (screen == "fbgift") {
        Call(app.showFBGift);
    } else if (screen == "miss") {
        Call(app.showMissions);
    } else if (screen == "leaderboard") {
        Call(app.showLeaderboard);
    } else if (screen == "spls") {
        Call(app.showSpecials);
    } else if (screen == "coins") {
        Call(app.showCoinStore);
    }
}

void GameManager::HandleLocalNotificationReceived(const Engine::Json& data)
{
    // The order matters: the member is indexed only after it is known to exist. Its text is not
    // used, its presence alone marks the tap.
    if (data.is_object() && data.contains("UserData") && data["UserData"].is_string()) {
        Orvel::MessageBroker::Publish(Orvel::Messages::LocalNotificationTap);
    }
}

// ---------------------------------------------------------------- interstitial

void GameManager::ShowInterstitial(bool force)
{
    const auto settings = GameSettingsManager::ConfigDetails();
    // A missing, zero or negative setting falls back to 2 here and 5 below, so the thresholds are
    // at least 1.
    const std::int32_t frequency =
        settings && settings->InterAdDispFrequency() > 0 ? settings->InterAdDispFrequency() : 2;
    const std::int32_t level = settings && settings->InterAdLevel() > 0 ? settings->InterAdLevel() : 5;
    const std::int32_t shown = PlayerProfile::InterShowCheck();
    // With the fallback values, a count of 2 at level 5 is due if InterCheck is positive; a count
    // of 1, or level 4, is not.
    const bool due = shown >= 1 && shown >= frequency && PlayerProfile::LevelComplete() >= level &&
                     PlayerProfile::InterCheck() > 0;
    if (!due && !(force && !didShowInterstitial)) {
        return;
    }
    const RunServices& app = App();
    // Missing settings do not block the interstitial; settings that are present must have
    // ShowAdOnAppStart equal to 1.
    if (TutorialRunning() || !Ask(app.interstitialReady) || PlayerProfile::IsAdsDisabled() ||
        !Orvel::Util::IsInternetReachable() || (settings && settings->ShowAdOnAppStart() != 1)) {
        return;
    }
    if (!app.showInterstitial) {
        return;
    }
    Engine::ObjectRef<GameManager> self(this);
    app.showInterstitial([self, force](bool ok) {
        GameManager* manager = self.get();
        // A failure changes nothing, so the counter stays due and a forced request may be made
        // again.
        if (!ok || !manager) {
            return;
        }
        // A forced interstitial leaves the counter alone and so does not postpone the next counted
        // one.
        if (!force) {
            PlayerProfile::SetInterShowCheck(0);
        }
        manager->didShowInterstitial = true;
        Orvel::MessageBroker::Publish(kInterstitialWatchedTopic);
    });
}

// The callback runs before this returns, and an empty one is accepted.
void GameManager::GetDictionaryFromLua(const Engine::Json& dictionary, const std::function<void(bool)>& callback)
{
    Engine::Debug::Log("Dictionary from lua = " + Engine::JsonIO::Dump(dictionary));
    if (callback) {
        callback(true);
    }
}
