/*
 * Attaches a RotateScript to a coin with a two-second turn and follows the coin's heading frame by
 * frame. SetRotateValues gives the starting phase, PlayRotateAnimation starts the turn from it,
 * and ResetAnimation stops it and puts the coin back at that phase. Expected angles assume 60
 * frames a second, which makes 3 degrees a frame.
 */
#include "world/RotateScript.h"

#include "platform/engine/Time.h"
#include "platform/widgets/TweenRotation.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// The heading of the object's forward axis, 0..360 degrees about +y.
float Heading(const Engine::GameObject& object)
{
    // With x and z passed to atan2 in this order, +z reads 0 and +x reads 90. Angles come back as
    // -180..180, so -90 is wrapped to 270.
    const Engine::Vector3 f = object.transform().rotation() * Engine::Vector3::forward();
    float deg = std::atan2(f.x, f.z) * 180.0f / std::numbers::pi_v<float>;
    return deg < 0.0f ? deg + 360.0f : deg;
}

class RotateScriptTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Engine::Time::timeScale = 1.0f;
        coin = Engine::GameObject::Create("Coin");
        spin = RotateScript::Attach(*coin, 2.0f);
    }
    void TearDown() override
    {
        // Time scale is global and the pause test sets it to 0; left there, later tests would
        // stand still.
        Engine::Time::timeScale = 1.0f;
        EngineFixture::TearDown();
    }

    Engine::GameObject* coin = nullptr;
    RotateScript* spin = nullptr;
};

}  // namespace

TEST_F(RotateScriptTest, APlayedSpinTurnsAtItsRateFromTheGivenPhase)
{
    spin->SetRotateValues(25.0f);
    spin->PlayRotateAnimation("Spin");
    ASSERT_TRUE(spin->isPlaying);
    // No frame has run yet, so playing must apply the phase at once.
    EXPECT_NEAR(Heading(*coin), 25.0f, 0.1f);
    // A two-second turn: 180 degrees a second.
    Frames(30);
    // 30 frames are half a second, so 25 + 90 = 115.
    EXPECT_NEAR(Heading(*coin), 115.0f, 0.5f);
    // Past a full turn it keeps going rather than stopping at the end.
    Frames(75);
    // 75 more frames add 225 degrees: 115 + 225 = 340.
    EXPECT_NEAR(Heading(*coin), 340.0f, 0.5f);
    Frames(30);
    // Another 90 degrees reaches 430, which wraps to 70.
    EXPECT_NEAR(Heading(*coin), 25.0f + 45.0f, 0.5f);
}

TEST_F(RotateScriptTest, ASpinStandsStillWhileTheGameIsPausedAndUntilItIsPlayed)
{
    Frames(30);
    EXPECT_NEAR(Heading(*coin), 0.0f, 0.1f) << "not played yet";

    spin->PlayRotateAnimation("Spin");
    Engine::Time::timeScale = 0.0f;
    Frames(60);
    EXPECT_NEAR(Heading(*coin), 0.0f, 0.1f) << "time scale 0";

    Engine::Time::timeScale = 1.0f;
    Frames(30);
    EXPECT_NEAR(Heading(*coin), 90.0f, 0.5f);
}

TEST_F(RotateScriptTest, PlayingAgainKeepsThePhaseAndAResetStopsAtTheStart)
{
    spin->SetRotateValues(50.0f);
    spin->PlayRotateAnimation("Spin");
    Frames(30);
    spin->PlayRotateAnimation("Spin");
    Frames(1);
    // 30 frames before the second play and one after it make 31 frames at 3 degrees, so 93.
    EXPECT_NEAR(Heading(*coin), 50.0f + 93.0f, 0.5f) << "a second play must not restart the turn";

    spin->ResetAnimation();
    EXPECT_FALSE(spin->isPlaying);
    EXPECT_FALSE(spin->tweenRotation->enabled());
    EXPECT_NEAR(Heading(*coin), 50.0f, 0.1f);
    Frames(30);
    EXPECT_NEAR(Heading(*coin), 50.0f, 0.1f);

    // A pooled coin placed again starts over at its new phase.
    spin->SetRotateValues(75.0f);
    spin->PlayRotateAnimation("Spin");
    EXPECT_NEAR(Heading(*coin), 75.0f, 0.1f);
}

TEST_F(RotateScriptTest, WithoutARotationTweenTheSpinDoesNothing)
{
    Engine::GameObject* bare = Engine::GameObject::Create("Bare");
    auto* lone = bare->AddComponent<RotateScript>();
    lone->SetRotateValues(10.0f);
    lone->PlayRotateAnimation("Spin");
    lone->ResetAnimation();
    Frames(10);
    EXPECT_FALSE(lone->isPlaying);
    // Each call must tolerate the missing tween, and even the phase of 10 is not applied.
    EXPECT_NEAR(Heading(*bare), 0.0f, 0.1f);
}
