#pragma once
// The run controller: the one long-lived component of the main scene that
// owns the run. It holds the game state, comes up with the main scene
// (save-store check, run and session statistics, subscriptions, avatar,
// character team), carries out the run sequence the in-run interface drives
// (reset, mission start, play, movement, restart), advances distance and
// speed every frame, and decides what a hit means (stumble window, board
// save, team hand-over, catch, revive offer, revive). `instance` is the first
// controller to wake, null once it is destroyed. Main thread. Failure: every
// collaborator that is missing (RunLinks, RunServices) is skipped.

#include "run/controller/GameState.h"
#include "run/RunLinks.h"
#include "run/controller/RunMission.h"
#include "run/controller/TeamPlayer.h"

#include "framework/messaging/MessageBroker.h"
#include "platform/engine/Component.h"
#include "platform/json/Json.h"
#include "platform/render/Textures.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector3.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class GameStats;

class GameManager : public Engine::Component {
public:
    using Record = std::shared_ptr<Orvel::Core::BaseModel>;

    static constexpr float kStumbleWindowSeconds = 5.0f;
    static constexpr float kShowGameOverDelay = 1.0f;
    static constexpr float kMissionCheckSeconds = 1.0f;
    // Progress toasts: one per quarter, and only on the first levels.
    static constexpr float kToastStepPercent = 25.0f;
    static constexpr int kToastMaxLevel = 5;
    // The animated mission card shows after this many views even without news.
    static constexpr int kMissionViewsForCard = 12;
    static constexpr int kMaxMultiplierNumber = 30;
    static inline const Engine::Vector3 kTeamCharacterOffset{0.0f, -0.38f, 0.0f};
    // A reward that a notification or launch link carries is granted only
    // for a catalogue element and at most this many of it.
    static constexpr std::int32_t NOTIFICATION_REWARD_LIMIT = 10'000;
    // A server-time request without an answer after this long (real
    // seconds) is given up, so the next call asks again.
    static constexpr float kServerTimeReplyTimeout = 30.0f;
    static constexpr int kLiveEventsToFetch = 50;
    static constexpr std::int64_t kPictureCacheSeconds = 86'400;
    static constexpr std::string_view kPictureCacheFolder = "fbcache";
    static constexpr std::string_view ONESIGNAL_APP_ID = "6f1c2a8e-4b7d-4e21-9a53-0c7d2e5b9f14";
    static constexpr std::string_view PUSH_SENDER_ID = "418820467215";
    static constexpr std::string_view NEW_VERSION_MESSAGE_KEY = "NEW_VERSION_MESSAGE";
    static constexpr std::string_view NEW_VERSION_MESSAGE =
        "Good news! \n\n A new version of the game is available.\n\n You must update to continue playing!";

    GameManager();
    ~GameManager() override;

    static inline GameManager* instance = nullptr;

    // ---- fields that carry behaviour, in declaration order ----
    RunLink<IPlayerController> playerInstance;  // the controller on the current avatar
    Engine::ObjectRef<Engine::GameObject> MainCamera;
    std::string AvatarURL;
    std::unique_ptr<GameStats> PlayerGameStats;  // this run
    std::unique_ptr<GameStats> TotalStats;       // this session
    GameState m_GameState = GameState::Menu;
    Engine::Vector3 PlayerStartPosition{0.0f, 0.5f, 0.0f};
    float playerScale = 1;
    std::shared_ptr<IRunMission> CurrentMission;
    int Level = 1;
    bool isReplayingMission = false;
    bool AllowInfiniteRun = false;
    std::vector<TeamPlayer> players;
    int currentPlayer = -1;  // index into players; recorded, not read
    Engine::ObjectRef<Engine::GameObject> EnemyFollower;
    Engine::ObjectRef<Engine::GameObject> EnemyRunner;
    std::string EnvType = "HouseEnv";
    Engine::ObjectRef<Engine::GameObject> IntStartPlatform;
    Engine::ObjectRef<Engine::GameObject> ExtStartPlatform;
    bool isInGame = false;
    int challengerIndex = 0;
    Record CurrentHighScoreItem;  // the score to beat now shown, or none
    bool didShowInterstitial = false;
    float currentSeconds = 0;
    bool isFetchingServerTime = false;
    float prevPercent = 0;
    bool isDizzy = false;
    float dizzyTimer = 0;
    bool isOneSignalInitialized = false;

    // ---- run sequence ----
    void ResetGame(bool shouldClearLevel);
    void StartMission();
    // Starts a run unless one is playing.
    void StartPlaying();
    void StartMoving();
    void RestartGame();
    void StartGame();
    void ChangeGameState(GameState state);
    void UpdateEnemy();
    void ShowEnvironment(std::string_view type);
    void ResetSky();
    void UpdatePlayerOutfit(const Record& outfit, const Record& board);
    Engine::GameObject* avatar() const { return avatar_.get(); }

    // ---- hits, team, catch, revive ----
    void ShakeCamera(bool hitObstacle);
    void CheckGameEnd();
    void ShowDizzy();
    void ShowGameEnd();
    void ShowGameOver();
    void ShowNextCharacter();
    // Continues the run after a revive.
    void ResumeGame();
    void SetUpTeam();
    void ResetTeamHealth();
    void ShowTeamCharacter();
    // Indices into players, or nothing.
    std::optional<std::size_t> GetNextAvailableCharacter() const;
    std::optional<std::size_t> GetNextAvailableRunner() const;
    void ReduceHealth(std::size_t member, float amount);
    void SwitchTeamCharacter(std::size_t member) { currentPlayer = static_cast<int>(member); }

    // ---- live events, server, missions ----
    void CheckMuliplierEvent();
    void FetchChallengers();
    void UpdateMission();
    // A letter item was picked up.
    void HandleCollectLetter(const std::string& letter);
    // The letter track items should show next; empty when none.
    std::string NextAlphabet() const;
    bool ShowCoins() const;
    void ClearTotalStats();

    // ---- application life cycle, navigation, server hooks ----
    void ApplicationOnBackground();
    void ApplicationDidBecomeActive();
    // Asks once at a time and only with internet reachability.
    void FetchServerTime();
    void Refresh();
    void UpdateFacebookPicture(const std::string& avatarURL);
    void OnImageLoaded(Engine::TextureRef texture);
    void HandleOnNewVersionAvailable(std::string_view msg, std::string_view imgURL);
    void CheckAndClearFBCache();
    // Once per process.
    void SetUpOneSignal();
    void UpdateOneSignalIds();
    void OneSignalIdsAvailable(const std::string& userId, const std::string& pushToken);
    // The additional data of an opened push notification.
    void HandleNotification(const Engine::Json& additionalData);
    // A screen of the game for a notification's screen, item and value.
    static void NavigateTo(std::string_view item, std::string_view screen, std::int32_t value);
    void HandleLocalNotificationReceived(const Engine::Json& data);
    void ShowInterstitial(bool force);
    static void GetDictionaryFromLua(const Engine::Json& dictionary, const std::function<void(bool)>& callback);

    // ---- engine ----
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;
    void OnApplicationPause(bool pauseStatus) override;
    std::string TypeName() const override { return "GameManager"; }

private:
    void ResetRunTargets();
    Engine::Routine LoadingWatcher();
    Engine::Routine CreateAvatar();
    Engine::Routine StartCoolOff();
    void EndStumbleWindow();
    void OnCharacterDied(const Orvel::MessageParameters* parameters);
    void MarkAlreadyDoneMissions();
    void DressChaserAs(const TeamPlayer& member);
    IPlayerController* Player() const;
    Engine::Transform* PlayerTransform() const;
    static bool TrackLoaded();
    void RequestServerTimeOnWake();
    void AttachLocalNotifications();
    void DetachLocalNotifications();
    void AskNotificationPermission();

    Engine::ObjectRef<Engine::GameObject> avatar_;
    // What the controller last put on the avatar.
    Record avatarOutfit_;
    Record avatarBoard_;
    Orvel::Subscription characterDied_;
    Orvel::Subscription facebookConnected_;
    Orvel::Subscription appFacebookConnected_;
    std::function<void()> leaveNewVersion_;
    // The server-time request in flight: its number and when it was asked,
    // so the answer of one given up on cannot clear a newer one.
    std::uint64_t serverTimeRequest_ = 0;
    double serverTimeAskedAt_ = 0;
    Engine::ObjectRef<Engine::Component> localNotificationSource_;
    std::uint64_t localNotificationHandler_ = 0;
};
