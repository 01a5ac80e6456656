#include "run/controller/RunTrackHost.h"

#include "run/support/PlayerFixture.h"

#include <gtest/gtest.h>

namespace {

class RunTrackHostTest : public TestSupport::PlayerTest {};

}  // namespace

TEST_F(RunTrackHostTest, TheGeneratorReadsAndWritesThePlayersRevivePlaceAndJetPackLanding)
{
    RunTrackHost track;
    player->StartZPosOnJetPack = 100.0f;
    player->TotalJetPackDist = 240.0f;
    player->didClearForJetPack = false;
    EXPECT_FLOAT_EQ(track.JetPackClearPosition(), 350.0f);
    EXPECT_FALSE(track.DidClearForJetPack());
    track.SetDidClearForJetPack(true);
    EXPECT_TRUE(player->didClearForJetPack);

    track.SetLastPlayerPosition({4.0f, 1.0f, 57.0f});
    EXPECT_EQ(player->LastPlayerPosition, (Engine::Vector3{4.0f, 1.0f, 57.0f}));
    player->LastPlayerPosition = {0.0f, 2.0f, 80.0f};
    EXPECT_EQ(track.LastPlayerPosition(), (Engine::Vector3{0.0f, 2.0f, 80.0f}));
}

TEST_F(RunTrackHostTest, WithoutAPlayerControllerTheGeneratorKeepsItsOwnValues)
{
    Engine::Destroy(avatar);
    Frames(1);
    ASSERT_EQ(PlayerControllerScript::instance, nullptr);
    RunTrackHost track;
    track.SetLastPlayerPosition({1.0f, 2.0f, 3.0f});
    EXPECT_EQ(track.LastPlayerPosition(), (Engine::Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_TRUE(track.DidClearForJetPack());
    EXPECT_FLOAT_EQ(track.JetPackClearPosition(), 0.0f);
}
