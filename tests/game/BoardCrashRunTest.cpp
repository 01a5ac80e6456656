// A crash while riding a board, on the game's real boot scene: the board
// takes the hit and the run goes on. Gone down on the first piece, the hero
// runs on from the run's start, in front of the camera, the dog at his heels,
// not from half a piece behind the start, where the camera waits for him.
// Crosses the run end's routing (ui/run), the track's resume and the
// player's placement (run/player).

#include "game/support/BootedGame.h"
#include "profile/PlayerProfile.h"
#include "run/camera/CameraFollowScript.h"
#include "run/chase/RunnerScript.h"
#include "run/controller/GameAttribute.h"
#include "run/player/PlayerControllerScript.h"
#include "ui/run/RunUIManager.h"

#include <gtest/gtest.h>

namespace {

class BoardCrashRunTest : public GameTestSupport::BootedGameTest {};

}  // namespace

TEST_F(BoardCrashRunTest, ABoardCrashOnTheFirstPieceGoesOnFromTheStartInFrontOfTheCamera)
{
    RunUIManager* ui = RunUIManager::instance;
    GameAttribute* run = GameAttribute::instance;
    PlayerControllerScript* player = PlayerControllerScript::instance;
    ASSERT_TRUE(ui && run && player);
    for (int i = 0; i < 600 && !run->isPlaying; ++i) {
        Frames(1);
    }
    PlayerProfile::SetFrisbees(3);
    Seconds(0.5f);
    ui->UseBoard();
    Seconds(1.0f);
    ASSERT_TRUE(run->isBoardOn);
    ASSERT_LT(player->transform().position().z, 35.0f) << "still on the first piece";
    // A barrier met head on, as the track's hit handler reports it.
    run->ShouldCatch = true;
    run->ReduceLifeBy(1);
    run->ReduceCharacterLifeBy(1);
    manager->ShakeCamera(false);
    ASSERT_EQ(run->GameResult, GameAttribute::Result::Null) << "the board did not take the hit";

    Seconds(1.0f);
    const float z = player->transform().position().z;
    EXPECT_GE(z, manager->PlayerStartPosition.z) << "put back behind the start";
    const float behind = z - CameraFollowScript::instace->transform().position().z;
    EXPECT_GT(behind, 0.0f) << "the camera is ahead of him: he runs unseen";
    EXPECT_LT(behind, 15.0f);
    const float gap = RunnerScript::instance->transform().position().z - z;
    EXPECT_LT(gap, 0.0f);
    EXPECT_GT(gap, -3.0f);
}
