/*
 * Keeps the numbers of a run moving. UpdateDistanceAndSpeed turns speed, multiplier and frame time
 * into score distance and raises the speed in steps, while the coin methods feed both the running
 * total and the run's GameStats. Reset hands the totals to PlayerProfile and then clears them, so
 * it marks the border between two runs. Start speed and multiplier derive from the profile, which
 * is why they are worked out again on waking and on each reset. ResumeGame, the revive path,
 * itself leaves distance, coins and speed as they were.
 */
#include "run/controller/GameAttribute.h"

#include "run/controller/GameManager.h"
#include "run/RunLinks.h"
#include "run/RunServices.h"

#include "framework/storage/LocalStorage.h"
#include "framework/storage/LocalStorageKeys.h"
#include "platform/engine/Time.h"
#include "profile/GameStats.h"
#include "profile/PlayerProfile.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The profile takes whole numbers. A float past the int range (or a NaN
// from a bad speed step a script wrote) would be undefined to convert, and
// would corrupt the lifetime totals, so it is clamped and NaN counts as 0.
std::int32_t WholePart(float value)
{
    // Infinities go to the limit of their sign; NaN fails both comparisons and falls through to 0.
    if (!std::isfinite(value)) {
        return value > 0 ? std::numeric_limits<std::int32_t>::max()
                         : (value < 0 ? std::numeric_limits<std::int32_t>::min() : 0);
    }
    // Clamped as double because a float cannot hold 2147483647: it rounds up to 2147483648, which
    // is already outside the int range.
    const double t = std::trunc(static_cast<double>(value));
    return static_cast<std::int32_t>(std::clamp(t, static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                                                static_cast<double>(std::numeric_limits<std::int32_t>::max())));
}

// Null without a run controller, and also before its Awake has created the statistics, so callers
// test the result.
GameStats* RunStats()
{
    GameManager* gm = GameManager::instance;
    return gm ? gm->PlayerGameStats.get() : nullptr;
}

}  // namespace

GameAttribute::GameAttribute(const Tuning& tuning)
    : PlayerInitialLife(tuning.PlayerInitialLife),
      PlayerInitialSpeed(tuning.PlayerInitialSpeed),
      CharacterInitalLife(tuning.CharacterInitalLife),
      MaxDistanceForSpeedChange(tuning.MaxDistanceForSpeedChange),
      MaxSpeed(tuning.MaxSpeed),
      JumpAmount(tuning.JumpAmount),
      JetPackHeight(tuning.JetPackHeight),
      gravity(tuning.gravity)
{
    CharacterLife = CharacterInitalLife;
}

// Tiers have inclusive upper bounds: a multiplier of 10 gives 0, 11 to 20 gives 2, 21 to 30 gives
// 4, and 31 or more gives 6. StartSpeed adds this to PlayerInitialSpeed, so a multiplier of 25
// with the default 5 starts a run at 9.
float GameAttribute::IncrementForSpeedChange() const
{
    const std::int32_t m = PlayerProfile::ScoreMultiplier();
    if (m <= 10) {
        return 0;
    }
    if (m <= 20) {
        return 2;
    }
    if (m <= 30) {
        return 4;
    }
    return 6;
}

float GameAttribute::SpeedIncrement() const
{
    const float step = LocalStorage::Instance().GetFloatOrDefault(LocalStorageKeys::SPEED_INCREMENT,
                                                                  kDefaultSpeedIncrement);
    // Scripts can write this key; a non-number would poison speed and score.
    return std::isfinite(step) ? step : kDefaultSpeedIncrement;
}

// The boost is added to the multipliers, not multiplied in. With m = 5, e = 2 and
// ScoreMultiplyValue = 1 the result is 7; a ScoreBoostValue of 3 makes it 10.
void GameAttribute::UpdateMulitplier()
{
    const std::int32_t m = PlayerProfile::ScoreMultiplier();
    const std::int32_t e = PlayerProfile::EventMultiplier();
    if (isScoreBoostOn) {
        MultiplierValue = ScoreMultiplyValue * (static_cast<float>(m) + ScoreBoostValue + static_cast<float>(e));
    } else {
        MultiplierValue = ScoreMultiplyValue * static_cast<float>(m + e);
    }
}

void GameAttribute::Awake()
{
    instance = this;
    // A negative gravity has no launch speed; treat it as none rather than NaN.
    PlayerVerticalSpeed = std::sqrt(std::max(0.0f, 8.0f * gravity));
    PlayerLife = PlayerInitialLife;
    PlayerSpeed = StartSpeed();
    ScoreMultiplyValue = 1;
    ScoreBoostValue = 0;
    isPaused = isResuming = false;
    distance = coin = diamonds = 0;
    // Reset leaves this flag and CoinMultiplyValue alone, so whatever they hold carries over into
    // the next run.
    isCoinMultiplyOn = PlayerProfile::IsCoinsDoublerEnabled();
    CoinMultiplyValue = isCoinMultiplyOn ? 2.0f : 1.0f;
    isBoardOn = false;
    GameResult = Result::Null;
    isDoubleJumpOn = isSprintOn = isMagnetOn = isJetPackOn = false;
    IsHitByMovingObstacle = ShouldCatch = false;
    UpdateMulitplier();
}

void GameAttribute::OnDestroy()
{
    // Awake overwrites the pointer without a check, so an older record destroyed later must not
    // clear its successor's.
    if (instance == this) {
        instance = nullptr;
    }
}

// Fractions are dropped, so 12.9 coins are handed over as 12. The fields keep their values here; a
// caller that does not zero them afterwards, as Reset does, would hand over the same amounts
// again.
void GameAttribute::UpdatePlayerProfileAndStats()
{
    const std::int32_t coins = WholePart(coin);
    const std::int32_t dist = WholePart(distance);
    PlayerProfile::UpdateCoins(coins);
    PlayerProfile::UpdateDistance(dist);
    PlayerProfile::UpdateSessionDistance(dist);
    PlayerProfile::UpdateSessionCoin(coins);
    PlayerProfile::UpdateCoinsEarnedInGame(coins);
}

void GameAttribute::Reset()
{
    canHitDerrin = false;
    // Has to come before coin and distance are zeroed below, or the finished run would be lost. A
    // second Reset in a row just hands over zeros.
    UpdatePlayerProfileAndStats();
    PlayerLife = PlayerInitialLife;
    CharacterLife = CharacterInitalLife;
    PlayerSpeed = StartSpeed();
    isPaused = isPlaying = false;
    DistanceCheckForSpeed = 0;
    SpeedIncrementCount = 0;
    HitBuildingEdge = false;
    GameResult = Result::Null;
    distance = coin = diamonds = 0;
    mirselsUsed = 0;
    isResuming = false;
    isBoardOn = isHeadStartOn = isScoreBoostOn = isDoubleJumpOn = isSprintOn = isMagnetOn = isJetPackOn = false;
    ScoreMultiplyValue = 1;
    IsHitByMovingObstacle = ShouldCatch = false;
    // Runs after isScoreBoostOn is cleared, so it takes the branch without ScoreBoostValue, which
    // may therefore be zeroed afterwards.
    UpdateMulitplier();
    ScoreBoostValue = 0;
}

void GameAttribute::UpdateDistanceAndSpeed()
{
    if (PlayerProfile::ShouldShowTutorial()) {
        return;
    }
    UpdateMulitplier();
    const float dt = Engine::Time::deltaTime;
    // At speed 5, multiplier 3 and a frame of 0.02 s the score distance grows by 0.3, while
    // DistanceCheckForSpeed below grows by 0.1. Leaving the multiplier out there keeps a high
    // multiplier from speeding up the runner sooner.
    const float s = PlayerSpeed * MultiplierValue * dt;
    distance += s;

    GameManager* gm = GameManager::instance;
    if (gm && gm->CurrentHighScoreItem) {
        if (IRunInterface* ui = RunLinks::ui.get()) {
            ui->UpdateHighScoreBy(s);
        }
    }

    DistanceCheckForSpeed += PlayerSpeed * dt;
    if (DistanceCheckForSpeed >= MaxDistanceForSpeedChange) {
        IPlayerController* player = RunLinks::player.get();
        const bool jumping = player && player->isJumping();
        // A step due in the air is skipped but counted, so a later restore
        // of the speed still includes it.
        if (!isJetPackOn && !jumping) {
            PlayerSpeed = std::min(PlayerSpeed + SpeedIncrement(), MaxSpeed);
        }
        // Starts again from 0 instead of carrying the excess over, so a long frame yields one step
        // at the most.
        DistanceCheckForSpeed = 0;
        SpeedIncrementCount += 1;
    }

    if (GameStats* stats = RunStats()) {
        stats->distance_in_run += s;
        if (stats->coins_earned_in_race() == 0) {
            stats->distance_in_run_no_coins += s;
        } else {
            stats->distance_in_run_no_coins = 0;
        }
    }
}

// Rebuilds the speed from the start speed and the counted steps instead of remembering the old
// one. With a start of 5, 4 steps of 0.5 and no board it returns 7; a board of base 1 and factor
// 0.2 makes that 8.4. The step is read anew, so a changed step size applies to the steps already
// counted too.
void GameAttribute::RestoreSpeedAfterSprint()
{
    float k = 0;
    float f = 1;
    const bool riding = isBoardOn && !isJetPackOn;
    if (riding) {
        RunServices::BoardSpeed board;
        if (const auto& speedOf = RunServices::Get().boardSpeed) {
            board = speedOf(PlayerProfile::CurrentBoard());
        }
        k = board.speedIncreaseFactor;
        f = board.baseSpeed + board.baseSpeed * k;
    }
    PlayerSpeed = (StartSpeed() + static_cast<float>(SpeedIncrementCount) * SpeedIncrement()) * f;
    if (PlayerSpeed > MaxSpeed) {
        PlayerSpeed = riding ? MaxSpeed + MaxSpeed * k : MaxSpeed;
    }
}

void GameAttribute::IncrementCoinCountBy(float amount)
{
    if (isCoinMultiplyOn) {
        amount *= CoinMultiplyValue;
    }
    coin += amount;
    GameStats* stats = RunStats();
    if (!stats) {
        return;
    }
    // Statistics count whole coins, rounded up: 1.5 counts as 2 there, while coin itself gains
    // 1.5.
    const float whole = std::ceil(amount);
    if (isBoardOn && !isJetPackOn) {
        stats->UpdateCoinsEarnedWithBoardOn(WholePart(whole));
    }
    IPlayerController* player = RunLinks::player.get();
    stats->UpdateCoinsEarnedInRace(whole, player ? player->PlayerLane() : 0);
}

void GameAttribute::IncrementItemCountBy(int n)
{
    if (GameStats* stats = RunStats()) {
        stats->UpdateItemCollectedBy(n);
    }
}

void GameAttribute::ReduceLifeBy(int n) { PlayerLife = std::max(PlayerLife - static_cast<float>(n), 0.0f); }

void GameAttribute::ReduceCharacterLifeBy(int n)
{
    CharacterLife = std::max(CharacterLife - static_cast<float>(n), 0.0f);
}

// The amount is a rate per second, and neither the multiplier nor the run statistics are involved.
void GameAttribute::IncrementDistance(float amount) { distance += Engine::Time::deltaTime * amount; }

void GameAttribute::ResetAfterSecondLife()
{
    PlayerLife = PlayerInitialLife;
    isPaused = isResuming = false;
    isPlaying = true;
    GameResult = Result::Null;
    IsHitByMovingObstacle = ShouldCatch = HitBuildingEdge = false;
    if (IPlayerController* player = RunLinks::player.get()) {
        player->ResetAfterSecondLife();
    }
}

void GameAttribute::ResumeGame(bool didHitBuilding)
{
    if (!didHitBuilding) {
        if (IRunInterface* ui = RunLinks::ui.get()) {
            ui->ShowTransitionEffect();
        }
    }
    // The flags and lives are restored first, so the player controller resumes into a record that
    // is playing, unpaused and without a result.
    ResetAfterSecondLife();
    if (IPlayerController* player = RunLinks::player.get()) {
        player->ResumeGameAfterDeath(didHitBuilding);
    }
}
