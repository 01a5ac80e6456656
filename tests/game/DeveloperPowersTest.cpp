// The developer build's granted powers: the names it knows, and each run
// starting once with them running.

#include "game/DeveloperPowers.h"

#include "run/support/PlayerFixture.h"

#include "platform/engine/GameObject.h"
#include "run/controller/GameAttribute.h"
#include "run/player/PlayerControllerScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class DeveloperPowersTest : public TestSupport::PlayerTest {};

}  // namespace

TEST_F(DeveloperPowersTest, UnknownNamesAreLeftOutAndEachRunStartsOnceWithThePowers)
{
    auto* powers = Engine::GameObject::Create("DeveloperPowers")->AddComponent<DeveloperPowers>();
    EXPECT_FALSE(powers->SetPowers({"magnet", "wings", "multiplier"}));
    EXPECT_EQ(powers->powers(), (std::vector<std::string>{"magnet", "multiplier"}));

    GameAttribute* run = GameAttribute::instance;
    ASSERT_NE(run, nullptr);
    Frames(2);
    EXPECT_FALSE(run->isMagnetOn) << "nothing before the run is in play";

    run->isPlaying = true;
    Frames(1);
    EXPECT_TRUE(run->isMagnetOn);
    EXPECT_TRUE(run->isScoreMultiplyOn);
    EXPECT_NEAR(player->MagnetTime, DeveloperPowers::kSeconds, 0.1f);

    // Not again within the run: the clock runs down.
    Frames(60);
    EXPECT_LT(player->MagnetTime, DeveloperPowers::kSeconds - 0.5f);

    // The next run starts with them afresh.
    run->isPlaying = false;
    player->MagnetTime = 0.0f;
    Frames(1);
    run->isPlaying = true;
    Frames(1);
    EXPECT_GT(player->MagnetTime, 0.0f);
}
