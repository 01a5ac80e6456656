/*
 * Checks the link between the track generator and the player controller in both directions: what
 * one side writes the other reads back. With no player controller, the generator falls back on a
 * position of its own and RunTrackHost gives fixed answers.
 */
#include "run/controller/RunTrackHost.h"

#include "run/support/PlayerFixture.h"
#include "run/track/LevelDesigner.h"

#include <gtest/gtest.h>

namespace {

// A generator that is never woken: these tests only use its player seam.
class RunTrackHostTest : public TestSupport::PlayerTest {
protected:
    // The object is switched off before the component is added; in the opposite order the
    // generator would wake as it was attached.
    LevelDesigner& Designer()
    {
        Engine::GameObject* go = Engine::GameObject::Create("LevelDesigner");
        go->SetActive(false);
        return *go->AddComponent<LevelDesigner>();
    }
};

}  // namespace

TEST_F(RunTrackHostTest, TheGeneratorReadsAndWritesThePlayersRevivePlaceAndJetPackLanding)
{
    RunTrackHost track;
    player->StartZPosOnJetPack = 100.0f;
    player->TotalJetPackDist = 240.0f;
    player->didClearForJetPack = false;
    // The start at 100 plus the flight of 240 gives 340, and the clear position lies 10 beyond
    // that.
    EXPECT_FLOAT_EQ(track.JetPackClearPosition(), 350.0f);
    EXPECT_FALSE(track.DidClearForJetPack());
    track.SetDidClearForJetPack(true);
    EXPECT_TRUE(player->didClearForJetPack);

    LevelDesigner& d = Designer();
    EXPECT_EQ(d.Player(), &avatar->transform());
    d.SetLastPlayerPosition({4.0f, 1.0f, 57.0f});
    EXPECT_EQ(player->LastPlayerPosition, (Engine::Vector3{4.0f, 1.0f, 57.0f}));
    player->LastPlayerPosition = {0.0f, 2.0f, 80.0f};
    EXPECT_EQ(d.LastPlayerPosition(), (Engine::Vector3{0.0f, 2.0f, 80.0f}));
}

TEST_F(RunTrackHostTest, WithoutAPlayerControllerTheGeneratorKeepsItsOwnValues)
{
    Engine::Destroy(avatar);
    // Destruction takes effect with the frame, so the instance is not yet tested before it.
    Frames(1);
    ASSERT_EQ(PlayerControllerScript::instance, nullptr);
    RunTrackHost track;
    LevelDesigner& d = Designer();
    d.SetLastPlayerPosition({1.0f, 2.0f, 3.0f});
    EXPECT_EQ(d.LastPlayerPosition(), (Engine::Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(d.Player(), nullptr);
    // With no player the track counts as already cleared, at position 0.
    EXPECT_TRUE(track.DidClearForJetPack());
    EXPECT_FLOAT_EQ(track.JetPackClearPosition(), 0.0f);
}
