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

#include "run/GameState.h"
#include "run/RunLinks.h"
#include "run/RunMission.h"
#include "run/TeamPlayer.h"

#include "framework/messaging/MessageBroker.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector3.h"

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
    static inline const Engine::Vector3 kTeamCharacterOffset{0.0f, -0.38f, 0.0f};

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
    bool ShowCoins() const;

    // ---- engine ----
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;
    std::string TypeName() const override { return "GameManager"; }

private:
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

    Engine::ObjectRef<Engine::GameObject> avatar_;
    // What the controller last put on the avatar.
    Record avatarOutfit_;
    Record avatarBoard_;
    Orvel::Subscription characterDied_;
    Orvel::Subscription facebookConnected_;
};
