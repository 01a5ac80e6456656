#pragma once
// What the in-run interface reaches in the front end above it: the popup
// registry and the home panel. Each registers itself when it wakes
// (`RunUILinks::popups.Set(this, this)`) and reads as null until then and
// once destroyed; every caller skips the call when its link is null, so a
// run plays with no front end at all. Main thread only.

#include "run/RunLinks.h"
#include "run/controller/RunMission.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One row of the animated missions popup shown before a replay.
struct AnimatedMissionEntry {
    std::string text;
    bool done = false;     // done in an earlier run
    bool animate = false;  // done in the run just played
};

// The popup registry, as the in-run interface calls it.
class IRunPopups {
public:
    virtual ~IRunPopups() = default;
    // Whether the registry can show the animated missions popup at all.
    virtual bool HasAnimatedMissions() const = 0;
    virtual void ShowAnimatedMissions(std::vector<AnimatedMissionEntry> missions, std::string multiplierText,
                                      bool levelUp, std::function<void()> onClose) = 0;
    virtual void ShowNoInternetPopup(bool isDownload) = 0;
    virtual void ShowNotificationPopup(bool isNew) = 0;
    virtual void ShowWhatsNewPopup(std::string_view text) = 0;
    virtual void ShowDailyReward(std::string_view itemId, int value, bool fromCalendar) = 0;

    // The run's end. Each Show answers whether its popup is up (opened now
    // or already open); false means the scene has no such popup, and the
    // caller goes on as if it had been declined or had hidden.
    // The day's free revive: one button; true to the callback when tapped.
    virtual bool ShowFreeRevive(std::function<void(bool)> callback) = 0;
    // The paid or video revive; it routes a decline back to the run's end itself.
    virtual bool ShowResumePopup(std::function<void(bool)> callback) = 0;
    // The level status toast; the closing cutscene follows once it has hidden.
    virtual bool ShowGameEndStatus(bool isWin, std::string_view desc) = 0;
    // The partner app's popups; the callback runs when each closes.
    virtual void ShowVelvoTvPopup(std::function<void()> callback) = 0;
    virtual void ShowVelvoCPIPopup(std::function<void()> callback) = 0;
};

// The home panel, as the in-run interface forwards to it.
class IRunHome {
public:
    virtual ~IRunHome() = default;
    virtual bool IsShowing() const = 0;
    virtual void Show() = 0;
    virtual void GoToMap(bool value) = 0;
    virtual void ReloadMainMenu() = 0;
    virtual void ShowAllButtons(bool value) = 0;
    virtual void StartButtonTapped() = 0;
    virtual void ShowStoreItem(std::string_view gameElementId) = 0;
    virtual void ShowOffers() = 0;
    virtual void ShowMissions() = 0;
    virtual void ShowFacebookGift() = 0;
    virtual void ShowSpecials() = 0;
    virtual void ShowCoinStore() = 0;
};

// The economy's mystery-box popup: it draws and grants a reward of the draw
// type; its continue button leads on (the result in endless mode, else home).
class IRunMysteryBox {
public:
    virtual ~IRunMysteryBox() = default;
    virtual bool IsShowing() const = 0;
    virtual void ShowMysterybox(std::string_view spinType, bool isChallenge, bool openOnce) = 0;
};

// The economy's pre-run boosts panel: offered at a run's start and restart,
// taken away when the player goes home.
class IRunBoosts {
public:
    virtual ~IRunBoosts() = default;
    virtual void ShowBoosters() = 0;
    virtual void HideBoosters() = 0;
};

// The missions' banner that slides in with the mission in play: for a moment
// at a run's start, and held on the result of an endless run.
class IRunMissionBanner {
public:
    virtual ~IRunMissionBanner() = default;
    // The run controller's current mission.
    virtual void ShowCurrentMission(bool shouldHide, bool shouldAnim) = 0;
    // The mission given, or the active set's current one when none is.
    virtual void ShowMission(bool shouldHide, std::shared_ptr<IRunMission> mission) = 0;
    virtual void HideCurrentMission() = 0;
};

struct RunUILinks {
    static inline RunLink<IRunPopups> popups;
    static inline RunLink<IRunMissionBanner> missionBanner;
    static inline RunLink<IRunMysteryBox> mysteryBox;
    static inline RunLink<IRunBoosts> boosts;
    static inline RunLink<IRunHome> home;
    // Every level mission in map order, as the missions subsystem lists them
    // (the game fills it at start-up). Unset: the current mission is the only one.
    static inline std::function<std::vector<std::shared_ptr<IRunMission>>()> allMissions;
};
