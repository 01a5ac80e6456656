#pragma once
// The start-up component of the first scene: wakes before everything else,
// survives every scene change and does the once-per-process work (the
// dispatcher, the first-run mark "installed_date", the basic permissions,
// clearing old local notifications, analytics and the two ad managers). On
// the first run of an installation analytics and ads wait for the home
// screen's notification-permission step (InitializePlugins).
// Main thread. Failure: none reported here; every service that is not wired
// (Services) is skipped, and the services report their own outcomes.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/json/Json.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

class GameInitializer : public Engine::Component {
public:
    static constexpr std::string_view INSTALLED_DATE_KEY = "installed_date";
    static constexpr std::string_view VIDEO_MANAGER_NAME = "VideoManager";
    static constexpr std::string_view INTERSTITIAL_MANAGER_NAME = "IntersitialManager";

    // What start-up calls in the libraries above the framework. The game
    // fills these once at start-up; an empty one is skipped.
    struct Services {
        std::function<void()> activateFacebook;
        std::function<void()> cancelAllNotifications;
        std::function<void()> initAnalytics;
        // Start the ad manager on its host object.
        std::function<void(Engine::GameObject& host)> initVideoAds;
        std::function<void(Engine::GameObject& host)> initInterstitialAds;
        // The profile's first-time flag cleared and the profile saved.
        std::function<void()> finishFirstRun;
    };
    static Services& services();
    // Back to "nothing wired" (tests, tools).
    static void ResetServices();

    // A handler of local-notification data (a JSON object).
    using LocalNotificationHandler = std::function<void(const Engine::Json& data)>;

    // An event the run controller listens to; nothing in the game raises it.
    class LocalNotificationEvent {
    public:
        std::uint64_t Add(LocalNotificationHandler handler);
        void Remove(std::uint64_t id);
        void Raise(const Engine::Json& data) const;
        std::size_t size() const { return handlers_.size(); }

    private:
        std::vector<std::pair<std::uint64_t, LocalNotificationHandler>> handlers_;
        std::uint64_t next_ = 1;
    };

    static inline GameInitializer* Instance = nullptr;

    LocalNotificationEvent OnLocalNotificationReceived;
    // This launch stored "installed_date": the first run of the installation.
    bool IsFirstTime = false;

    // Analytics and the two ad managers, once per process.
    void InitAdManagers();
    // The home screen's notification-permission step was answered.
    void InitializePlugins();
    bool IsPluginInitialized() const { return _IsPluginInitialized; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "GameInitializer"; }

private:
    bool _IsPluginInitialized = false;
};
