// A run as the game plays it: the run controller resets the run and starts
// it, the track generator lays the real pattern files with the game's
// templates, and a stand-in runner moves at the run's own speed.

#include "game/support/TrackRun.h"
#include "run/track/TrackFloor.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class RunTrackSlowTest : public TrackRunTest {
protected:
    void SetUp() override { StartTrackRun(); }
};

}  // namespace

TEST_F(RunTrackSlowTest, SixtySecondsOfARunLayTrackAheadRecycleItBehindAndSpeedUp)
{
    manager->ResetGame(false);  // as the in-run interface does before a run
    Play();
    const float startSpeed = attributes->PlayerSpeed;
    float lastDistance = attributes->distance;
    float lastSpeed = startSpeed;
    std::size_t maxPieces = 0;
    for (int second = 0; second < 60; ++second) {
        Seconds(1.0f);
        ASSERT_TRUE(attributes->isPlaying) << "the run stopped at second " << second;
        const float z = runner->transform().position().z;
        ASSERT_FALSE(designer->ActiveFloorList.empty());
        const float ahead = designer->ActiveFloorList.back()->transform().position().z + 35.0f - z;
        EXPECT_GE(ahead, 150.0f) << "track ran out at z " << z;
        for (TrackFloor* f : designer->ActiveFloorList) {
            EXPECT_GT(f->transform().position().z + 160.0f + 70.0f, z) << "piece left behind at z " << z;
        }
        maxPieces = std::max(maxPieces, designer->ActiveFloorList.size());
        // Distance only grows, and speed never drops while nothing happens.
        EXPECT_GT(attributes->distance, lastDistance);
        EXPECT_GE(attributes->PlayerSpeed, lastSpeed);
        lastDistance = attributes->distance;
        lastSpeed = attributes->PlayerSpeed;
    }
    EXPECT_GT(attributes->PlayerSpeed, startSpeed);
    EXPECT_LE(attributes->PlayerSpeed, attributes->MaxSpeed);
    EXPECT_GT(runner->transform().position().z, 60.0f * startSpeed);
    EXPECT_LE(maxPieces, 12u);
    EXPECT_LE(Engine::GameObject::FindObjectsOfType<TrackFloor>().size(), 12u);
}

TEST_F(RunTrackSlowTest, TheRunReachesTheGeneratorsClearingOfTheTrackBeyondTheHorizon)
{
    manager->ResetGame(false);
    Play();
    Seconds(5.0f);
    const float horizon = runner->transform().position().z + LevelDesigner::kHorizon;
    auto itemsBeyond = [&] {
        std::size_t n = 0;
        for (TrackFloor* piece : designer->ActiveFloorList) {
            if (piece->transform().position().z > horizon) {
                n += piece->floorObject.Items.size();
            }
        }
        return n;
    };
    ASSERT_GT(itemsBeyond(), 0u);
    ASSERT_TRUE(RunLinks::track);
    RunLinks::track->ClearFloorsAfterHorizon();
    EXPECT_EQ(itemsBeyond(), 0u);
}
