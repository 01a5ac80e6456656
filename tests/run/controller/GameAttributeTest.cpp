/*
 * Pins down the arithmetic of a run's attributes: start speed, speed steps, restored speed,
 * multiplier, coins, lives and the commit into the player profile. Each test seeds the store, the
 * profile or a service hook, calls MakeRun, and then works on `attributes` and `manager`. Whatever
 * is read while the run is being made has to be in place before MakeRun; public fields are set on
 * the live object afterwards. Tests in which distance must grow add a FakePlayer, run one frame,
 * call Play and then step frames of a fixed length.
 */
#include "run/support/RunFixture.h"

#include "framework/storage/LocalStorage.h"

#include <cmath>
#include <cstdint>
#include <limits>

using namespace RunTestSupport;

namespace {

class GameAttributeTest : public RunTest {};

struct TierCase {
    int multiplier;
    float startSpeed;
};

class GameAttributeTierTest : public RunTest, public ::testing::WithParamInterface<TierCase> {};

}  // namespace

TEST_P(GameAttributeTierTest, StartSpeedFollowsTheScoreMultiplierTier)
{
    Store().SetInt("multiplier", GetParam().multiplier);
    MakeRun();
    EXPECT_FLOAT_EQ(attributes->PlayerSpeed, GetParam().startSpeed);
    // No tier starts at 1, so the second expectation passes only if Reset works the speed out
    // again.
    attributes->PlayerSpeed = 1;
    attributes->Reset();
    EXPECT_FLOAT_EQ(attributes->PlayerSpeed, GetParam().startSpeed);
}

// The pairs sit on both sides of each boundary: 10 still gives 5 and 11 gives 7, so the upper end
// belongs to the lower tier.
INSTANTIATE_TEST_SUITE_P(Boundaries, GameAttributeTierTest,
                         ::testing::Values(TierCase{0, 5}, TierCase{10, 5}, TierCase{11, 7}, TierCase{20, 7},
                                           TierCase{21, 9}, TierCase{30, 9}, TierCase{31, 11}),
                         [](const ::testing::TestParamInfo<TierCase>& tier) { return "multiplier" + std::to_string(tier.param.multiplier); });

TEST_F(GameAttributeTest, ResetCommitsTheRunOnceWithFractionsCut)
{
    MakeRun();
    PlayerProfile::SetCoins(10);
    // 12.9 is cut to 12, so the balance becomes 10 + 12 = 22; rounding would give 23 coins and a
    // distance of 101.
    attributes->coin = 12.9f;
    attributes->distance = 100.7f;

    attributes->Reset();
    EXPECT_EQ(PlayerProfile::Coins(), 22);
    EXPECT_EQ(PlayerProfile::Distance(), 100);
    EXPECT_EQ(PlayerProfile::SessionDistance(), 100);
    EXPECT_EQ(PlayerProfile::SessionCoins(), 12);
    EXPECT_EQ(PlayerProfile::CoinsEarnedInGame(), 12);
    EXPECT_EQ(attributes->coin, 0);
    EXPECT_EQ(attributes->distance, 0);

    // The first Reset zeroed both fields, so this one has nothing to add. SessionCoins keeps its
    // 12 instead of being overwritten with 0.
    attributes->Reset();
    EXPECT_EQ(PlayerProfile::Coins(), 22);
    EXPECT_EQ(PlayerProfile::Distance(), 100);
    EXPECT_EQ(PlayerProfile::SessionCoins(), 12);
}

TEST_F(GameAttributeTest, ANonNumberCommitsNothingAndAHugeNumberIsClamped)
{
    MakeRun();
    const int coins = PlayerProfile::Coins();
    // Converting a NaN to an integer is undefined in C++, so it has to be caught before the cast.
    // The distance of 3e12 is beyond the 32-bit range and ends at the largest value.
    attributes->coin = std::nanf("");
    attributes->distance = 3e12f;
    attributes->Reset();
    EXPECT_EQ(PlayerProfile::Coins(), coins);
    EXPECT_EQ(PlayerProfile::Distance(), std::numeric_limits<std::int32_t>::max());
}

TEST_F(GameAttributeTest, SpeedStepsEachUnitTravelledUpToTheCap)
{
    MakeRun();
    Engine::GameObject::Create("Player")->AddComponent<FakePlayer>();
    Frames(1);
    Play();
    const float start = attributes->distance;
    // 0.2 s at 5 units/s is one unit: one step per frame.
    float expected = start;
    float speed = attributes->PlayerSpeed;
    ASSERT_FLOAT_EQ(speed, 5);
    // From 5 in steps of 0.5 the cap of 20 is reached after 30 frames; the last ten frames stay
    // there but still raise SpeedIncrementCount to 40.
    for (int frame = 0; frame < 40; ++frame) {
        // Distance is added with the speed from before this frame's step, so `expected` has to
        // advance before `speed` does.
        expected += speed * attributes->MultiplierValue * 0.2f;
        Frames(1, 0.2f);
        speed = std::min(speed + 0.5f, 20.0f);
        ASSERT_FLOAT_EQ(attributes->PlayerSpeed, speed) << "frame " << frame;
    }
    EXPECT_FLOAT_EQ(attributes->PlayerSpeed, 20);
    EXPECT_NEAR(attributes->distance, expected, 1e-3f);
    EXPECT_EQ(attributes->SpeedIncrementCount, 40);
    EXPECT_NEAR(manager->PlayerGameStats->distance_in_run, attributes->distance - start, 1e-3f);
}

TEST_F(GameAttributeTest, AStepDueInAJumpIsSkippedButCountedForTheRestore)
{
    MakeRun();
    auto* player = Engine::GameObject::Create("Player")->AddComponent<FakePlayer>();
    Frames(1);
    Play();
    player->jumping = true;
    // Four frames of one unit each make four steps due. None is applied in the air, and the
    // restore then gives 5 + 4 * 0.5 = 7.
    Frames(4, 0.2f);
    EXPECT_FLOAT_EQ(attributes->PlayerSpeed, 5);
    EXPECT_EQ(attributes->SpeedIncrementCount, 4);
    player->jumping = false;
    attributes->RestoreSpeedAfterSprint();
    EXPECT_FLOAT_EQ(attributes->PlayerSpeed, 7);
}

TEST_F(GameAttributeTest, TheSpeedStepComesFromTheSaveStoreAndANonNumberFallsBack)
{
    MakeRun();
    EXPECT_FLOAT_EQ(attributes->SpeedIncrement(), 0.5f);
    // The run already exists here, so the step has to be read from the store on each call and not
    // kept from start-up.
    Store().SetFloat("speed_increment", 2.0f);
    EXPECT_FLOAT_EQ(attributes->SpeedIncrement(), 2.0f);
    Store().SetFloat("speed_increment", std::nanf(""));
    EXPECT_FLOAT_EQ(attributes->SpeedIncrement(), 0.5f);
}

TEST_F(GameAttributeTest, RestoredSpeedIsCappedWithAndWithoutABoard)
{
    RunServices::Get().boardSpeed = [](const RunServices::Record&) { return RunServices::BoardSpeed{1.0f, 0.5f}; };
    MakeRun();

    attributes->SpeedIncrementCount = 2;
    attributes->RestoreSpeedAfterSprint();
    EXPECT_FLOAT_EQ(attributes->PlayerSpeed, 6);

    // 5 + 100 * 0.5 would be 55, so the cap of 20 applies.
    attributes->SpeedIncrementCount = 100;
    attributes->RestoreSpeedAfterSprint();
    EXPECT_FLOAT_EQ(attributes->PlayerSpeed, 20);

    attributes->isBoardOn = true;
    attributes->SpeedIncrementCount = 2;
    attributes->RestoreSpeedAfterSprint();
    EXPECT_FLOAT_EQ(attributes->PlayerSpeed, 6 * 1.5f);

    // The board's factor of 1.5 lifts the cap too: 20 * 1.5 = 30.
    attributes->SpeedIncrementCount = 100;
    attributes->RestoreSpeedAfterSprint();
    EXPECT_FLOAT_EQ(attributes->PlayerSpeed, 30);

    // Under the jetpack the board does not count.
    attributes->isJetPackOn = true;
    attributes->RestoreSpeedAfterSprint();
    EXPECT_FLOAT_EQ(attributes->PlayerSpeed, 20);
}

TEST_F(GameAttributeTest, MultiplierAddsTheEventAndTheBooster)
{
    MakeRun();
    PlayerProfile::UpdateScoreMultiplier(1);
    PlayerProfile::SetEventMultiplier(2);
    attributes->UpdateMulitplier();
    EXPECT_FLOAT_EQ(attributes->MultiplierValue, 3);
    attributes->isScoreBoostOn = true;
    // The parts are added and not multiplied: 1 + 2 = 3, then 3 + 2 = 5, where a factor of 2 would
    // give 6.
    attributes->ScoreBoostValue = 2;
    attributes->UpdateMulitplier();
    EXPECT_FLOAT_EQ(attributes->MultiplierValue, 5);
}

TEST_F(GameAttributeTest, CoinDoublerCountsTwiceInTheRunAndItsStatistics)
{
    // The item is unlocked before MakeRun because the doubler is expected to be on as soon as the
    // run exists.
    PlayerProfile::AddToUnlockedItems("IAD-001");
    MakeRun();
    ASSERT_TRUE(attributes->isCoinMultiplyOn);
    attributes->IncrementCoinCountBy(1);
    EXPECT_FLOAT_EQ(attributes->coin, 2);
    EXPECT_FLOAT_EQ(manager->PlayerGameStats->coins_earned_in_race(), 2);
}

TEST_F(GameAttributeTest, LivesNeverGoBelowZero)
{
    MakeRun();
    attributes->ReduceLifeBy(10);
    attributes->ReduceCharacterLifeBy(10);
    EXPECT_EQ(attributes->PlayerLife, 0);
    EXPECT_EQ(attributes->CharacterLife, 0);
}
