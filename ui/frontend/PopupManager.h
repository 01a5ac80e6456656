#pragma once
// The popup registry: the one way the game opens a popup. One Show... per
// popup, each with its texts and a callback that gets the player's answer;
// nothing is queued: a Show either opens its popup at once or does nothing
// (most refuse while the same popup is open). It also owns the loading
// label, native alerts and the UI character beside the rate-us popup.
// `Instance` is the first registry to wake; it registers as the in-run
// interface's popup link. Main thread. Failure: a popup missing from the
// scene makes its Show do nothing (logged once per call).
//
// Invariant: every native alert opened and not yet answered has its own
// entry in pendingAlerts_, the topmost alert last; an answer belongs to the
// top entry, because a device stacks a second dialog over the first.

#include "ui/frontend/ForceUpdatePopup.h"
#include "ui/frontend/PopupScript.h"
#include "ui/frontend/RateUsPopupScript.h"
#include "ui/frontend/SingleButtonPopupScript.h"
#include "ui/frontend/notifications/NotificationPopupScript.h"
#include "ui/run/NotificationToastScript.h"
#include "ui/run/ResumePopup.h"
#include "ui/run/RunUILinks.h"

#include "ads/local/WatchAdScript.h"

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector3.h"
#include "platform/widgets/UILabel.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class GameElement;

// The free gift popup as the registry opens it; the popup lives above this
// library (it grants through the economy), so it registers through this face.
class IFreeGiftPopup {
public:
    virtual ~IFreeGiftPopup() = default;
    virtual void Show(const std::shared_ptr<GameElement>& element, std::string_view msg, std::string_view header,
                      int value, bool isDaily) = 0;
};

// The end-of-run missions panel as the registry opens it; it lives with the
// missions above this library.
class IAnimatedMissionsPopup {
public:
    virtual ~IAnimatedMissionsPopup() = default;
    virtual bool IsShowing() const = 0;
    virtual void SetMissionList(std::vector<AnimatedMissionEntry> missions, std::string multiplierText,
                                bool didLevelUp, std::function<void()> callback) = 0;
};

class PopupManager : public Engine::Component, public IRunPopups {
public:
    static constexpr std::string_view kWinStatus = "LEVEL SUCCESSFUL";
    static constexpr std::string_view kLoseStatus = "LEVEL FAILED";
    static constexpr std::string_view kNoInternetHeader = "Alert";
    static constexpr std::string_view kNoInternetText = "Check your internet connection to download more characters";
    static constexpr std::string_view kFreeReviveText = "Here's a Free Revive for you!";
    static constexpr std::string_view kFreeReviveButton = "REVIVE";
    static constexpr std::string_view kWatchAdHeader = "FREE REWARD";
    static constexpr std::string_view kWatchAdText = "Watch a video to get your reward now!";
    static constexpr std::string_view kWatchAdButton = "WATCH";
    static constexpr std::string_view kWatchAdClose = "LATER";

    static inline PopupManager* Instance = nullptr;

    Engine::ObjectRef<PopupScript> PopupAlert;
    Engine::ObjectRef<RateUsPopupScript> RateUsPopup;
    Engine::ObjectRef<ForceUpdatePopup> ForceUpdatePanel;
    Engine::ObjectRef<Engine::UILabel> StatusLabel;
    Engine::ObjectRef<Engine::GameObject> UICharacter;
    Engine::ObjectRef<SingleButtonPopupScript> NoInternetPopup;
    Engine::ObjectRef<SingleButtonPopupScript> SingleButtonPopup;
    Engine::ObjectRef<SingleButtonPopupScript> FreeRevivePopup;
    Engine::ObjectRef<Engine::GameObject> StationPanel;
    // The login calendar's panel; ShowCalendar shows it.
    Engine::ObjectRef<Engine::GameObject> CalendarPanel;
    float playerScale = 100.0f;
    Engine::Vector3 CharacterStartPos{};
    Engine::ObjectRef<NotificationToastScript> GameEndStatusToast;
    Engine::ObjectRef<ResumePopup> ResumePanel;
    Engine::ObjectRef<Orvel::Ads::WatchAdScript> watchAdPopup;
    // The first-run notice of ads and permissions.
    Engine::ObjectRef<NotificationPopupScript> PermissionPopup;
    // The two free gift popups: the daily reward, and gifts that come with a
    // notification or a live event's action.
    RunLink<IFreeGiftPopup> DailyRewardPanel;
    RunLink<IFreeGiftPopup> OnesignalRewardPanel;
    RunLink<IAnimatedMissionsPopup> AnimatedMissionsPanel;

    // Asked when the status toast starts hiding: the closing cutscene.
    std::function<void()> playGameOverTimeLine;
    // The outfit popups live above this library: the unlocked-outfit popup
    // (by outfit id) and the Facebook free gift (with its close callback).
    // Unset: the Show calls are logged and skipped.
    std::function<void(std::string_view outfitId)> characterUnlockPopup;
    std::function<void(std::function<void()>)> facebookGiftPopup;
    // Whether the intro story shows; unset: the run services' answer.
    std::function<bool()> isStoryPanelActive;

    // ---- popups ----
    void ShowCustomPopup(std::string_view icon, std::string_view title, std::string_view message,
                         std::string_view positiveButtonText, std::string_view negativeButtonText,
                         std::function<void(bool)> callback);
    void ShowPopup(std::string_view icon, std::string_view title, std::string_view message,
                   std::string_view positiveButtonText, std::string_view negativeButtonText,
                   std::function<void(bool)> callback);
    void ShowNativePopup(std::string_view icon, std::string_view title, std::string_view message,
                         std::string_view positiveButtonText, std::string_view negativeButtonText,
                         std::function<void(bool)> callback);
    // A native alert's button came back, as its caption.
    void NativeAlertPopupCallback(const std::string& pressedButton);
    std::size_t pendingNativeAlerts() const { return pendingAlerts_.size(); }

    void ShowRateUs(std::function<void()> closeCallback);
    void ShowSingleButtonPopup(std::string_view text, std::string_view btnText, std::function<void(bool)> callback);
    void ShowNoInternetPopup(bool value) override;
    bool ShowFreeRevive(std::function<void(bool)> callback) override;
    bool ShowGameEndStatus(bool isWin, std::string_view desc) override;
    void ShowChallenges();
    void ShowCharacter(bool value);

    // The revive offer; nothing while it is open.
    bool ShowResumePopup(std::function<void(bool)> callback) override;
    // Popups whose screens are not in the game yet: accepted and logged.
    // No partner offer is made: the callback runs at once, as when offline.
    void ShowVelvoTvPopup(std::function<void()> callback) override;
    void ShowVelvoCPIPopup(std::function<void()> callback) override;
    // Header "Daily Reward", message "{amount} {currency name}" with the amount
    // value x the element's value; nothing for an id that names no element.
    void ShowDailyReward(std::string_view itemId, int value, bool isDaily) override;
    void ShowOnesignalReward(std::string_view itemId, int value, bool isDaily);
    void ShowFBGiftPopup(std::function<void()> closeCallback);
    void ShowNotificationPopup(bool value) override;
    void ShowCharacterUnlock(std::string_view outfitId);
    // The watch-ad prompt (watchAdPopup), or without one the generic alert:
    // its yes shows a rewarded video and answers whether it was watched
    // (false at once when none is ready); its no closes it and answers false.
    void ShowWatchAd(std::string_view via, std::function<void(bool)> callback);
    // Shows the login calendar's panel when the scene has one.
    void ShowCalendar();
    // The update popup, required (no way to close it but the store) or not.
    void ShowForceUpdate(std::string_view buttonText, std::string_view descText, std::string_view imgURL,
                         bool isForce);
    // Accepted and show nothing, by design.
    void ShowWhatsNewPopup(std::string_view text) override;
    void ShowVelvoNativeAd();
    bool HasAnimatedMissions() const override { return AnimatedMissionsPanel.get() != nullptr; }
    // Nothing while the panel is already open: its own play leads on.
    void ShowAnimatedMissions(std::vector<AnimatedMissionEntry> missions, std::string multiplierText, bool levelUp,
                              std::function<void()> onClose) override;

    // ---- loading label ----
    void ShowLoading(std::string_view message);
    void HideLoading();
    bool IsShowingLoading() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "PopupManager"; }

private:
    struct PendingAlert {
        std::function<void(bool)> callback;
        std::string positive;
        std::string negative;
    };
    void HandleGameEndStatusHidden();
    static void LogSkipped(std::string_view operation);

    std::vector<PendingAlert> pendingAlerts_;
};
