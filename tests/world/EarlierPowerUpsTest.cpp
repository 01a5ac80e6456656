/*
 * Drives the four timed power-ups of the player component and reads their effect back from the
 * shared run attributes and the magnet object. The fixture wires both up and lets a frame pass
 * before a test starts a timer. The tests then cover how a restart counts, how a sprint borrows
 * the run speed, and what a reset clears.
 */
#include "world/PlayerScriptOld.h"

#include "platform/engine/GameObject.h"
#include "run/support/RunFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class EarlierPowerUpsTest : public RunTestSupport::RunTest {
protected:
    void SetUp() override
    {
        attributes = Engine::GameObject::Create("Run")->AddComponent<GameAttribute>();
        magnet = Engine::GameObject::Create("MagnetArea");
        player = Engine::GameObject::Create("Player")->AddComponent<PlayerScriptOld>();
        player->MagnetCollider = magnet;
        Frames(1);
    }

    Engine::GameObject* magnet = nullptr;
    PlayerScriptOld* player = nullptr;
};

}  // namespace

TEST_F(EarlierPowerUpsTest, EachPowerUpIsOnForItsTimeAndARestartReplacesTheTimeLeft)
{
    struct Case {
        const char* name;
        std::function<void(float)> start;
        std::function<bool()> on;
    };
    const Case cases[] = {
        {"double jump", [&](float d) { player->StartDoubleJump(d); }, [&] { return attributes->isDoubleJumpOn; }},
        {"sprint", [&](float d) { player->StartSprint(d, 30.0f); }, [&] { return attributes->isSprintOn; }},
        {"coins", [&](float d) { player->StartCoinMultiply(d, 3.0f); }, [&] { return attributes->isCoinMultiplyOn; }},
        {"magnet", [&](float d) { player->StartMagnet(d); },
         [&] { return attributes->isMagnetOn && magnet->activeSelf(); }},
    };
    // Traced from the first start: the restart comes at 3 s, the check at 7.9 s must still find it
    // on, and the one at 8.1 s must find it off. A first countdown left running would have ended
    // it at 5 s, and adding the 2 s left would have kept it on until 10 s.
    for (const Case& c : cases) {
        c.start(5.0f);
        Seconds(3.0f);
        c.start(5.0f);
        Seconds(4.9f);
        EXPECT_TRUE(c.on()) << c.name << ": 5 s from the restart, not 2 left";
        Seconds(0.2f);
        EXPECT_FALSE(c.on()) << c.name << ": not 7 s, nor a second countdown";
    }
    EXPECT_FALSE(magnet->activeSelf());
}

TEST_F(EarlierPowerUpsTest, ASprintSetsItsSpeedAndTheRunsSpeedComesBack)
{
    // Read before the sprint overwrites it, since this is the value that must come back.
    const float speed = attributes->PlayerSpeed;
    player->StartSprint(1.0f, 42.0f);
    EXPECT_FLOAT_EQ(attributes->PlayerSpeed, 42.0f);
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(attributes->PlayerSpeed, speed);
}

TEST_F(EarlierPowerUpsTest, AResetStopsEveryCountdownAndTheMagnetArea)
{
    player->StartMagnet(5.0f);
    player->StartDoubleJump(5.0f);
    player->Reset();
    EXPECT_FLOAT_EQ(player->MagnetTime, 0.0f);
    EXPECT_FLOAT_EQ(player->DoubleJumpTime, 0.0f);
    EXPECT_FALSE(magnet->activeSelf());
}
