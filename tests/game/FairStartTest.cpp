// A level's run on the game's real boot scene starts on open track: a level
// after the first starts its patterns anywhere in the first half of the
// file, and the piece the hero starts on may hold a train or a barrier right
// in front of him. Whatever the draw, that piece keeps only its coins when
// the run starts, on a first play and on a replay alike. Crosses the run
// start's routing (ui/run) and the track generator's first layout.

#include "game/support/BootedGame.h"
#include "missions/level/MissionManager.h"
#include "run/controller/GameManager.h"
#include "run/track/LevelDesigner.h"
#include "run/track/TrackFloor.h"
#include "run/track/TrackItem.h"
#include "ui/run/RunUIManager.h"

#include "platform/engine/Random.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Kind = TrackItem::ItemType;

class FairStartTest : public GameTestSupport::BootedGameTest {
protected:
    void SetUp() override
    {
        BootedGameTest::SetUp();
        ui = RunUIManager::instance;
        ASSERT_NE(ui, nullptr);
        ui->autoReplay = false;
        for (const auto& mission : Orvel::QuormKodran::Missions::MissionManager::Instance()->AllMissions()) {
            if (mission && mission->MissionId() == "M-001") {
                manager->CurrentMission = mission->AsRunMission();
            }
        }
        ASSERT_TRUE(manager->CurrentMission);
        manager->Level = 2;
        for (int i = 0; i < 300 && !(LevelDesigner::instance && !LevelDesigner::instance->isFirstTimeLoad &&
                                     LevelDesigner::instance->isLoadingComplete && manager->avatar());
             ++i) {
            Frames(1);
        }
    }
    // What the piece under the start holds: hitting items and coins.
    struct Start {
        int hits = 0;
        int coins = 0;
    };
    Start StartPiece() const
    {
        Start start;
        const TrackFloor* piece = LevelDesigner::instance->GetFloorForPosition(manager->PlayerStartPosition.z);
        if (!piece) {
            return start;
        }
        for (const TrackItem* item : piece->floorObject.Items) {
            start.hits += item && TrackItem::Blocks(item->itemType) ? 1 : 0;
            start.coins += item && item->itemType == Kind::Coin ? 1 : 0;
        }
        return start;
    }

    RunUIManager* ui = nullptr;
};

}  // namespace

TEST_F(FairStartTest, TheHeroStartsOnAPieceWithNothingToRunIntoButItsCoins)
{
    int coins = 0;
    for (int seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        LevelDesigner::RandomSource() = Engine::SystemRandom(seed);
        // A first play: the opening's end starts the run.
        ui->StartGame();
        Frames(2);
        EXPECT_EQ(StartPiece().hits, 0);
        coins += StartPiece().coins;
        // A replay from the result lays the track again and starts once it is laid.
        ui->RestartGame();
        for (int i = 0; i < 120 && !LevelDesigner::instance->isLoadingComplete; ++i) {
            Frames(1);
        }
        Frames(2);
        EXPECT_EQ(StartPiece().hits, 0) << "on the replay";
    }
    EXPECT_GT(coins, 0) << "the start lost its coins too";
}
