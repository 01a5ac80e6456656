#pragma once
// The run's one seam towards the subsystems built above it that are not
// scene components of the run (those are RunLinks): missions, economy, the
// run world, the story and analytics during play; the server, ads,
// notifications, Facebook, popups and screens in the application's life
// cycle. Each is a callback the higher subsystem fills at start-up (the game
// wires them); an empty one means the service does not exist yet, and the run
// skips the call or uses the stated fallback. Main thread: every callback
// given to a service is called back on it. Failure: none thrown; absent
// services give fallbacks.

#include "run/controller/RunMission.h"
#include "run/controller/TeamPlayer.h"

#include "framework/core/BaseModel.h"
#include "platform/engine/GameObject.h"
#include "platform/json/Json.h"
#include "platform/render/Textures.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class GameStats;

// A level-mission set as the run reads it.
struct RunMissionSet {
    std::string id;
    int sortId = 0;
    std::vector<std::shared_ptr<IRunMission>> missions;
};

// The endless mode's active daily mission.
struct RunDailyMission {
    std::string id;
    std::string displayValue;
    bool isComplete = false;
};

// What the animated mission card before a run shows: the first three
// missions of a set, which of them are done and which were done just now.
struct AnimatedMissionsCard {
    std::array<std::string, 3> texts;
    std::array<bool, 3> done{};
    std::array<bool, 3> animate{};
    std::string multiplierText;
    bool didLevelUp = false;
};

struct RunServices {
    using Record = std::shared_ptr<Orvel::Core::BaseModel>;
    using Done = std::function<void(bool ok)>;

    // ---- economy: outfits, boards and the avatar's look ----
    // The character (avatar) an outfit belongs to. Unset: every outfit
    // counts as the same character, so a change only swaps the look.
    std::function<std::string(const Record& outfit)> outfitCharacter;
    // The object template of the outfit's character; the outfit is null when
    // the profile wears none yet (a fresh install). Unset or empty: no avatar.
    std::function<std::string(const Record& outfit)> outfitTemplate;
    // Records the outfit on the avatar and switches its look to the outfit's
    // asset (by its short name).
    std::function<void(Engine::GameObject& avatar, const Record& outfit)> dressAvatar;
    std::function<void(Engine::GameObject& avatar, const Record& board)> changeAvatarBoard;
    // Shows or hides the avatar's board, and starts or stops its ride trail.
    // Unset: the board object is shown or hidden as it is; no trail.
    std::function<void(Engine::GameObject& avatar, bool show)> showAvatarBoard;
    std::function<void(Engine::GameObject& avatar, bool on)> startAvatarBoardTrail;
    // Stops the routines of the avatar's outfit and board components.
    std::function<void(Engine::GameObject& avatar)> stopAvatarRoutines;
    // A board's base speed b and speed increase factor k, and its ride's
    // length and cool-down stretch (seconds). Unset: b 1, k 0, no ride time.
    struct BoardSpeed {
        float baseSpeed = 1;
        float speedIncreaseFactor = 0;
        float baseDuration = 0;
        float durationIncreaseFactor = 0;
        float recoverSpeedFactor = 0;
    };
    std::function<BoardSpeed(const Record& board)> boardSpeed;
    // The wardrobe's outfit of that id, or null.
    std::function<Record(std::string_view outfitId)> outfitById;
    // An outfit's scale in the run. Unset: 1.
    std::function<float(const Record& outfit)> outfitGameScale;
    // The object template that follows or runs as the outfit's character
    // (chaser, evader). Unset or empty: the plain "Chaser" look when it is
    // registered.
    std::function<std::string(const Record& outfit)> followerTemplate;

    // The current mission's character team as outfit records, the outfit in
    // play first. Unset or empty: the player runs alone.
    std::function<std::vector<Record>()> missionTeam;
    // Told each time the run controller has built the character team from
    // missionTeam (each new run: the mission may have changed), before the
    // HUD shows it: the game fits the run's lives and the team row to it.
    std::function<void(const std::vector<TeamPlayer>& team)> teamBuilt;

    // ---- missions ----
    std::function<void()> persistMissionState;
    std::function<void()> updateTryouts;
    std::function<void()> resetMissionStatsForMap;
    // Re-evaluates the active mission set; true when it is complete.
    std::function<bool()> updateActiveMissionSetStatus;
    // Runs the mission's status check; true when it is complete. Unset: never.
    std::function<bool(IRunMission& mission)> updateMissionStatus;
    // Claims the completed active set and moves to the next; false when it is not complete.
    std::function<bool()> claimActiveMissionSet;
    // Endless mode, as a run is about to start: the controller's mission
    // follows the active set instead of replaying a done one by itself.
    std::function<void()> followActiveMissionSet;
    // The active mission set's missions in order, and its current mission.
    std::function<std::vector<std::shared_ptr<IRunMission>>()> activeMissionSet;
    std::function<std::shared_ptr<IRunMission>()> activeSetCurrentMission;
    // Sets by id and by sort id, and the active one; nothing when there is none.
    std::function<std::optional<RunMissionSet>(std::string_view id)> missionSetById;
    std::function<std::optional<RunMissionSet>(int sortId)> missionSetBySortId;
    std::function<std::optional<RunMissionSet>()> activeMissionSetRecord;

    // ---- daily missions (endless mode) ----
    // Unset: no daily mission is active.
    std::function<std::optional<RunDailyMission>()> activeDailyMission;
    std::function<void(const GameStats& stats)> updateDailyMission;
    std::function<bool()> claimDailyMission;
    // The next letter of the active daily set; nothing when there is none.
    std::function<std::optional<std::string>()> dailyNextAlphabet;

    // ---- run world ----
    std::function<void(std::string_view env)> loadPoolForEnvironment;
    std::function<void(std::string_view env)> loadSkySetting;
    // The template pool: a copy of the template (null for an unknown one),
    // and giving a copy back. Unset: a plain copy, and destroying it.
    std::function<Engine::GameObject*(std::string_view templateName)> spawnTemplate;
    std::function<void(Engine::GameObject& copy)> recycleObject;

    // ---- front end and analytics ----
    // The popup registry's animated missions card; `onClose` runs when it
    // closes. Unset: there is no such popup and play starts at once.
    std::function<void(const AnimatedMissionsCard& card, std::function<void()> onClose)> showAnimatedMissions;
    // Activates the story panel and starts the intro story.
    std::function<void()> startStory;
    // One screen view per state change, titled with the state's name.
    std::function<void(std::string_view title)> logScreenView;
    // The tutorial's hints go when the track starts the tutorial over.
    std::function<void()> hideTutorial;

    // ---- server facade ----
    // Calls back once: true after a valid reply (the facade has stored the
    // time), false after a failed or invalid one. A facade that never
    // answers is outwaited by the controller.
    std::function<void(Done callback)> getServerTime;
    std::function<void()> syncData;
    std::function<void()> playerUpdate;
    std::function<void()> leaderboardUpdateStats;
    std::function<void(int count)> getEvents;
    // Subscribes to the version check's news of a newer version (message,
    // picture address); the returned call unsubscribes. A check that found
    // one before the subscription is told at once. Unset: no news comes.
    using NewVersionHandler = std::function<void(const std::string& message, const std::string& pictureUrl)>;
    std::function<std::function<void()>(NewVersionHandler handler)> subscribeNewVersion;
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

    static RunServices& Get();
    // Back to "nothing wired" (tests, tools).
    static void Reset();
};
