#pragma once
// The ad facade: the one way the game asks for an ad. It is the configuration
// over "jsons/adconfigsettings" (the entry of CurrentApp chooses the networks),
// holds the video and interstitial managers, shows a rewarded video or, when
// none is ready and the entry allows it, an interstitial in its place, tags
// each show with its placement (VIA) in topics and counters, and moves every
// answer from the networks' threads to the main thread.
// Every show answers its callback exactly once, on the main thread: at once
// with false when nothing can be shown, else with the provider's result, with
// false when the ad closed without one, or with false after kShowTimeoutSeconds
// of silence; isShowingAd clears with that answer. Main thread but for the two
// atomic flags. Failure: never throws; a show that cannot start answers false.
// Sources: AdManager.cpp (shows), AdManagerConfig.cpp (the settings side).

#include "ads/config/ADsJSONFields.h"
#include "ads/config/AdSettingConfig.h"
#include "ads/managers/IAdManager.h"

#include "framework/core/BaseConfig.h"
#include "framework/messaging/AdTopics.h"
#include "platform/engine/Routine.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Orvel::Ads {

class LocalVideoScreen;

class AdManager : public Core::BaseConfig<AdManager, AdSettingConfig> {
public:
    using ResultCallback = std::function<void(bool watched)>;
    using CloseCallback = std::function<void()>;
    using EntryList = std::vector<std::shared_ptr<AdSettingConfig>>;

    static constexpr std::string_view kVideoStarted = AdTopics::Video_Started;
    static constexpr std::string_view kVideoWatched = AdTopics::Video_Watched;
    static constexpr std::string_view kInterStarted = AdTopics::Inter_Started;
    static constexpr std::string_view kInterWatched = AdTopics::Inter_Watched;
    static constexpr std::string_view kInterAppStartWatched = AdTopics::Inter_APPSTART_Watched;
    // Environment setting of the stand-in networks: "0" never fills.
    static constexpr const char* kFillVariable = "KODRAN_ADS_FILL";
    // The alert after a video that ended without its reward, each text
    // through the localisation lookup.
    static constexpr std::string_view kUnwatchedTitle = "Alert";
    static constexpr std::string_view kUnwatchedMessage = "You need to watch the entire video.";
    static constexpr std::string_view kUnwatchedButton = "OK";
    // Real seconds a show may stay silent before it is answered false.
    static constexpr float kShowTimeoutSeconds = 30.0f;

    std::string_view ResourceName() const override { return ADsJSONFields::JSONFileName; }
    std::string_view RootKey() const override { return ADsJSONFields::RootKey; }
    void Clear() override;

    // ---- configuration (AdManagerConfig.cpp) ----
    static std::string CurrentApp();
    static EntryList AdConfigList();
    static std::shared_ptr<AdSettingConfig> GetConfigForApp(std::string_view pkg);
    static std::shared_ptr<AdSettingConfig> GetConfigForAppName(std::string_view name);
    static std::shared_ptr<AdSettingConfig> CurrentConfig();
    static std::shared_ptr<AdConfig> GetAdConfigByAdTypeAndProv(std::string_view adType, std::string_view provider);
    static AdSettingConfig::ConfigList GetConfigsByAdTypeAndPriority(std::string_view adType);
    static AdSettingConfig::ConfigList GetActiveConfigsByType(std::string_view adType);
    static AdSettingConfig::ConfigList GetActiveConfigsByPriority();
    static void UpdateConfigDetails(std::string_view provider, std::string_view adType, std::string adId,
                                    std::string adKey, std::string screen);
    static void UpdateConfigDetails(std::string_view pkg, std::string_view provider, std::string_view adType,
                                    std::string adId, std::string adKey, std::string screen);
    static bool ChangeApp(std::string_view pkg);
    static bool ChangeAppWithName(std::string_view name);
    static void Init() {}

    // ---- the managers ----
    // Start-up hands each manager its kept host; a first use without start-up
    // makes the hosts itself.
    static void InitVideoManager(Engine::GameObject& host);
    static void InitInterstitialManager(Engine::GameObject& host);
    static IAdManager& Video();
    static IAdManager& Interstitial();

    // ---- shows ----
    static bool IsReady();
    // The internet is reachable and IsReady.
    static bool CanWatchAd();
    static void RefreshAds();
    // After a new ad configuration: names not yet listed get their wrapper.
    static void RefreshProviderList();
    static void FetchAd(std::string_view adType, const IAdProvider::FetchCallback& callback);
    static void FetchAd(const IAdProvider::FetchCallback& callback);
    static void FetchAdForProv(std::string_view provider, std::string_view adType, IAdProvider::FetchCallback callback,
                               bool shouldRefresh);
    static void InitAdProvider(std::string_view provider, std::string_view adType, std::shared_ptr<AdConfig> config);
    static bool IsAdProviderReady(std::string_view provider, std::string_view adType);
    static void ShowAdForProv(std::string_view provider, std::string_view adType, ResultCallback callback,
                              CloseCallback closeCallBack);
    static void ShowAd(ResultCallback callback, CloseCallback closeCallBack, std::string_view via);
    static void ShowAd(ResultCallback callback, std::string_view via);
    // The interstitial manager's own show, answered like every show but
    // without topics or counters (the run controller's home-screen interstitial).
    static void ShowInterstitial(ResultCallback callback);
    // The placement's own topic after a watched show ("SAVEME" gives
    // "//video/saveme"); "" for a placement without one. `type` "VIDEO" reads
    // the video column, anything else the interstitial one.
    static std::string GetEventForVIA(std::string_view type, std::string_view via);
    static void ShowUnwatchedVideoAlert();
    // A routine (run it on a component) that reports a finished show once
    // the game is in the foreground: clears the show flags, refreshes, counts
    // and publishes the watched topic (no placement topic) or shows the
    // alert for an unwatched video, then answers `callback`. Nothing in the
    // game runs it; the facade's shows answer for themselves.
    static Engine::Routine AdCompleted(std::string type, std::string Prov, bool status, ResultCallback callback,
                                       std::string via);
    // The run controller's pause hook: coming back closes what the networks left open.
    static void Pause(bool pauseStatus);

    static inline std::atomic<bool> isShowingAd{false};
    static inline std::atomic<bool> isShowingInterstitial{false};
    static inline std::atomic<bool> isPaused{false};

    // Devices whose ads come as test ads: a developer build's setting; a
    // player's build leaves it empty, so production requests name none.
    static inline std::vector<std::string> testDevices;

    // Launch-wide run counts for the show parameters; unset reads 0.
    static inline std::function<int()> currentRuns;
    static inline std::function<int()> currentMissionsDone;

    // ---- the stand-in networks ----
    // Builds the placeholder's full-screen panel over everything (the game
    // fills it with the HUD's UI root at hand); unset or null: ads play unseen.
    static inline std::function<LocalVideoScreen*()> videoScreen;
    // Whether the stand-in networks' loads fill; defaults to the environment.
    static void SetFill(bool fill);
    static bool Fill();
    // The player closes the ad on screen: a video before its end was not watched.
    static void CloseAd();
    static bool IsShowingVideo();
    // Main thread, from the pump: answers shows silent for too long.
    static void ExpireSilentShows(float realSeconds);
    // Forgets the managers, networks, shows and settings (tests).
    static void ResetForTests();
};

}  // namespace Orvel::Ads
