#pragma once
// The run-state record: the run's result, lives, speed and its progression,
// distance score, coins and multiplier, and the flags of the active
// power-ups and hit kinds. One component of the main scene, reached as
// `GameAttribute::instance` (null once it is destroyed). Each Reset first
// commits the previous run's coins and distance to the profile, then clears.
// Main thread. Failure: none; missing collaborators are skipped.

#include "platform/engine/Component.h"

#include <cstdint>

class GameAttribute : public Engine::Component {
public:
    enum class Result { Null = 0, Win = 1, Lose = 2, Caught = 3 };

    // What the scene may set before the record wakes.
    struct Tuning {
        float PlayerInitialLife = 4;
        float PlayerInitialSpeed = 5;
        float CharacterInitalLife = 3;
        float MaxDistanceForSpeedChange = 1;
        float MaxSpeed = 20;
        float JumpAmount = 0;
        float JetPackHeight = 0;
        float gravity = 0;
    };

    static constexpr float kDefaultSpeedIncrement = 0.5f;

    GameAttribute() = default;
    explicit GameAttribute(const Tuning& tuning);

    static inline GameAttribute* instance = nullptr;

    // ---- fields, in declaration order ----
    Result GameResult = Result::Null;
    float PlayerInitialLife = 4;
    float PlayerInitialSpeed = 5;
    float PlayerSpeed = 5;
    float PlayerVerticalSpeed = 5;
    float CharacterInitalLife = 3;
    float CharacterLife = 3;
    float PlayerLife = 3;
    bool isPaused = false;
    bool isPlaying = false;
    float distance = 0;  // score-weighted: speed x multiplier x time
    float coin = 0;
    float diamonds = 0;
    int mirselsUsed = 0;
    bool isResuming = false;
    float MaxDistanceForSpeedChange = 1;
    float DistanceCheckForSpeed = 0;
    int SpeedIncrementCount = 0;
    float MaxSpeed = 20;
    bool isScoreMultiplyOn = false;
    float ScoreMultiplyValue = 1;
    float ScoreBoostValue = 0;
    float JumpAmount = 0;
    bool isDoubleJumpOn = false;
    bool isSprintOn = false;
    bool isMagnetOn = false;
    bool isJetPackOn = false;
    bool isHeadStartOn = false;
    bool isScoreBoostOn = false;
    bool isBoardOn = false;
    bool isBoardStarted = false;
    bool isCoinMultiplyOn = false;
    float CoinMultiplyValue = 1;
    float JetPackHeight = 0;
    float gravity = 0;
    bool IsHitByMovingObstacle = false;
    bool ShouldCatch = false;
    bool HitBuildingEdge = false;
    bool canHitDerrin = false;
    bool shouldCatchDerrin = true;
    float MultiplierValue = 1;

    // The speed bonus of the player's score-multiplier tier.
    float IncrementForSpeedChange() const;
    // The speed step, from the save store (scripts may change it).
    float SpeedIncrement() const;

    void Reset();
    void UpdateDistanceAndSpeed();
    void ResumeGame(bool didHitBuilding);
    void ResetAfterSecondLife();
    void RestoreSpeedAfterSprint();
    float JetPackDistance(float time) const { return PlayerSpeed * time; }
    void UpdateMulitplier();
    void IncrementCoinCountBy(float amount);
    void IncrementItemCountBy(int n);
    void IncrementDiamondCountBy(int n) { diamonds += static_cast<float>(n); }
    void ReduceLifeBy(int n);
    void ReduceCharacterLifeBy(int n);
    void Pause(bool value) { isPaused = value; }
    void Resume()
    {
        isPaused = false;
        isResuming = true;
    }
    void IncrementDistance(float amount);
    void UpdatePlayerProfileAndStats();

    void Awake() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "GameAttribute"; }

private:
    float StartSpeed() const { return PlayerInitialSpeed + IncrementForSpeedChange(); }
};
