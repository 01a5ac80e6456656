#pragma once
// The track generator: lays the endless three-lane track ahead of the player
// out of 70-unit floor pieces, fills each from the next item pattern of the
// level-pattern files, adds the extras (mission drop items, letters, random
// pickups) and coin trails, and gives passed pieces back to the pool one
// item per frame. One long-lived scene component (`instance`), main thread
// only. It never fails: a missing template, pattern or file lays nothing
// for that slot and is logged with the "[LevelDesigner]" tag.
//
// Coordinates: the player runs towards +z; a piece's position is its centre
// and it covers centre - 35 .. centre + 35. Items stand in five columns at
// local x -4, -2, 0, 2, 4 and in 70 slots at local z -35 + k.
//
// The pool and the run around the track are seams (ITrackPool, TrackHost).
// The game always gives it the world's pool; without one the generator lays
// nothing and says so once. Without a host it answers as a bare TrackHost.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Random.h"
#include "platform/engine/Vector3.h"
#include "run/track/FloorPattern.h"
#include "run/track/ItemPattern.h"
#include "run/track/LevelDesignItem.h"
#include "run/track/LevelPatternFiles.h"
#include "run/track/TrackHost.h"
#include "run/track/ITrackPool.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class FloorReuseChecker;
class TrackFloor;
class TrackItem;

class LevelDesigner : public Engine::Component {
public:
    static constexpr std::string_view kTag = "[LevelDesigner]";
    static constexpr float kHorizon = 130.0f;
    static constexpr std::string_view kDefaultEnv = "HouseEnv";
    static constexpr std::string_view kLevelItemName = "LevelItem";
    static constexpr std::string_view kAlphabetName = "AlphabetPrefab";
    static constexpr std::string_view kPickupName = "RandomPickup";
    static constexpr std::string_view kCoinName = "CoinPrefab";
    static constexpr std::string_view kCoinPatternFile = "coinPatterns";
    static constexpr std::array<float, 5> kColumnX = {-4.0f, -2.0f, 0.0f, 2.0f, 4.0f};
    static constexpr std::array<int, 5> kColumnLanes = {-1, -1, 0, 1, 1};

    static LevelDesigner* instance;

    LevelDesigner();
    ~LevelDesigner() override;

    // --- scene values
    bool isDesignMode = false;
    bool isRoofTopMode = false;
    std::vector<LevelDesignItem> ItemTemplateList;
    std::vector<std::string> FloorTemplateList;
    // The jet-pack's coin trail; read from kCoinPatternFile at wake-up
    // unless the scene set its own.
    std::vector<ItemPattern> CoinPatternList;
    std::string FloorReuseCheckerTemplate = "FloorReuseChecker";

    // --- constants of the layout
    float NextFloorZPosition = 70.0f;
    float FloorGap = 10.0f;
    Engine::Vector3 StartPosition{-100.0f, -100.0f, -100.0f};
    Engine::Vector3 LastFloorPosition{0.0f, 0.0f, 0.0f};

    std::vector<Engine::Vector3> LeftItemPositionList;
    std::vector<Engine::Vector3> SubLeftItemPositionList;
    std::vector<Engine::Vector3> MiddleItemPositionList;
    std::vector<Engine::Vector3> SubRightItemPositionList;
    std::vector<Engine::Vector3> RightItemPositionList;

    // --- patterns
    std::vector<ItemPattern> ItemPatternList;
    std::vector<FloorPattern> FloorPatternList;
    LevelPatternFiles patternFiles;  // holds `levels` and `levelDict`
    std::string PatternFileToUpdate = "itemPatterns_v0";
    int currentLevelNumber = 0;
    int currentPatternIndex = 0;
    int RandomItemPattern = 0;
    float Gap = 0.0f;
    int currentFloorPatternIndex = 0;
    int currentFloorIndex = 0;
    bool ShouldRefreshLevels = false;
    bool isPatternDone = false;
    bool isFirstTimeLoad = true;
    bool isLoadingComplete = false;
    float LoadingPercent = 0.0f;

    // --- the laid track
    std::vector<TrackFloor*> ActiveFloorList;
    Engine::GameObject* FloorReuseCheckerObject = nullptr;
    FloorReuseChecker* floorReuseCheckerScript = nullptr;
    TrackFloor* ResumeFloor = nullptr;
    int HitItemIndex = 0;

    // --- item placement
    std::map<std::string, float, std::less<>> ObjectHistory;
    int CoinAngle = 0;
    int currentDistance = 0;
    bool ShouldAddCoins = false;
    int lastCoinIndex = 0;
    TrackFloor* coinFloor = nullptr;
    int CoinPatternIndex = 0;

    // --- seams; neither is owned. A null host gives back the bare one; a
    // null pool leaves the track empty.
    void SetObjectPool(ITrackPool* pool) { pool_ = pool; }
    void SetHost(TrackHost* host) { host_ = host; }
    ITrackPool* Pool() const { return pool_; }
    TrackHost& Host() { return host_ ? *host_ : defaultHost_; }

    // --- the player, through RunLinks::player
    // The player the track is laid ahead of: the player controller's object,
    // else (a bare scene) the object tagged "Player".
    Engine::Transform* Player();
    // Where a revived player restarts; without a player controller the
    // generator keeps the place itself.
    Engine::Vector3 LastPlayerPosition() const;
    void SetLastPlayerPosition(Engine::Vector3 position);
    // A copy of the template from the pool, or null; a missing pool is
    // logged once, a missing template is left to the caller.
    Engine::GameObject* TakeFromPool(std::string_view name, std::string_view path);
    // Back to the pool; with none left (it went first) the copy is destroyed.
    void GiveToPool(Engine::GameObject& obj, std::string_view path);

    // --- engine callbacks
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // --- layout and recycling
    void InitializeCollections();
    void LoadLevels(std::string_view fileName);
    void Reset();
    void ClearScene();
    void ResumeGame();
    void SetResumeFloor();
    void ResetTutorial();
    void ClearFloorsAfterHorizon();
    void ClearFloorForJetPack();
    TrackFloor* GetFloorForPosition(float z) const;
    TrackFloor* GetNextFloorAfter(const TrackFloor& piece) const;
    void HandleFloorReset(TrackFloor& piece);
    void CheckFloor();
    int GetNextItemPatternIndex();
    void LoadNextLevel();
    void SetFloor(TrackFloor& piece);
    void ReturnItemWithType(TrackItem& item);
    void ReturnFloorToPool(TrackFloor& piece);
    void ClearFloorData(TrackFloor& piece, bool clearRamp, bool clearCoin);
    // Leaves at least `count` idle copies of a template in the pool, made now
    // rather than in the frame that lays the first track.
    void WarmPool(std::string_view name, int count);

    Engine::Routine SetupInitialGameLayout();
    Engine::Routine AddFloor();
    Engine::Routine AddNextFloor();
    Engine::Routine AddAllFloors();
    Engine::Routine ClearFloor(TrackFloor* piece);

    // --- item placement
    void AddItem(TrackFloor& piece, std::vector<ItemPattern>& patterns, int patternIndex);
    void SetItemToParent(TrackItem& child, Engine::GameObject& parent, float height, float zPos, float xPos,
                         float speed);
    void AddCoinToItem(int startSlot, TrackItem& item, int column);
    void AddDropItemToPattern(TrackFloor& piece, ItemPattern* pattern);
    void AddPickupToPattern(TrackFloor& piece, ItemPattern* pattern);
    void AddAlphabetItemToPattern(TrackFloor& piece, ItemPattern* pattern);
    void AddAllDropItems(TrackFloor& piece, ItemPattern* pattern);
    bool CanSpawnItem(std::string_view itemTypeName, float distance, float minDistance, float probability);
    void AddPickupTo(std::string_view templateName, TrackItem& parentItem, std::string_view elementId, int quantity,
                     std::string_view envPath);
    std::string AddDropItemTo(const std::vector<std::string>* itemTypes, TrackItem& parentItem,
                              std::string_view elementId, int quantity, std::string_view envPath);
    void AddCoinItemToCurve(float startZ, float intervalLength, TrackItem& item, int numCoins);
    void AddCoinPattern(TrackFloor* piece, int distance);
    // The built-in trail patterns of "Levels/coinPatterns", in key order;
    // empty (logged) when the file is missing or holds none.
    static std::vector<ItemPattern> ReadCoinPatterns();
    void AddJetPackCoins(int startSlot, int distance, TrackFloor& piece);
    void AddRemainingJetPackCoins(TrackFloor& piece, int startSlot, int distance);
    float GetRandomNumber(float minimum, float maximum);
    int GetRandomNumber(int minimum, int maximum);

    // The layout's chance draws (patterns, chances of the extras): fresh each
    // launch, or started from the launch seed itself, so a seed keeps naming
    // the track it always named. Where the extras go has a stream of its own.
    static Engine::SystemRandom& RandomSource();

    // The 70 slot positions of a column 0..4.
    const std::vector<Engine::Vector3>& ItemPositions(int column) const;
    std::string EnvType() { return Host().EnvType(); }

private:
    Engine::GameObject* TakeOrWarn(std::string_view name, std::string_view path);
    TrackItem* TakeItem(std::string_view name, std::string_view path);
    void LayFloorSlot(int value, bool fillItems, bool fillWithoutResultTest);
    void ParkBuildings(TrackFloor& piece);
    void LayCoinRow(const ItemPattern& pattern, int row, TrackFloor& piece, int slot, float height);
    void ReleaseReuseMarker();
    int IndexOf(const TrackFloor* piece) const;

    ITrackPool* pool_ = nullptr;
    TrackHost* host_ = nullptr;
    TrackHost defaultHost_;
    bool toldNoPool_ = false;
    Engine::ObjectRef<Engine::GameObject> taggedPlayer_;
    Engine::Vector3 lastPlayerPosition_;
    std::map<TrackFloor*, std::uint64_t> resetSubscriptions_;
};
