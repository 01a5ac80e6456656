// A caught run revived on the game's real boot scene and seeded track, one
// revive of each kind (the day's free one, one bought with mirsels, one
// earned with a video): the hero runs on from the revive, the dog runs at his
// heels again, and the next obstacle can catch him again; caught on the
// first piece, he runs on from the start, in front of the camera. Crosses the run
// end's routing (ui/run), the revive popups, the run controller's resume
// (run/controller) and the chaser (run/chase).

#include "game/wiring/PickupWiring.h"
#include "game/support/BootedGame.h"
#include "run/camera/CameraFollowScript.h"
#include "run/chase/RunnerScript.h"
#include "run/controller/GameManager.h"
#include "run/controller/GameAttribute.h"
#include "run/player/PlayerControllerScript.h"
#include "run/track/LevelDesigner.h"
#include "ui/frontend/PopupManager.h"
#include "ui/frontend/SingleButtonPopupScript.h"
#include "ui/run/ResumePopup.h"
#include "ui/run/RunUIManager.h"

#include "ads/AdManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "profile/PlayerProfile.h"

#include <gtest/gtest.h>

namespace {

using Result = GameAttribute::Result;

enum class Kind { Free, Mirsels, Video };

const char* Name(Kind kind)
{
    switch (kind) {
    case Kind::Free: return "Free";
    case Kind::Mirsels: return "Mirsels";
    case Kind::Video: return "Video";
    }
    return "";
}

class ReviveRunSlowTest : public GameTestSupport::BootedGameTest, public ::testing::WithParamInterface<Kind> {
protected:
    void SetUp() override
    {
        Engine::Time::timeScale = 1.0f;
        // The seeded track of the end-to-end runs: a hero who never swerves
        // is caught at the train in the middle lane from z 65 on, and, run
        // on from there, at the next one.
        LevelDesigner::RandomSource() = Engine::SystemRandom(5);
        PickupWiring::Seed(5);
        Orvel::Ads::AdManager::ResetForTests();
        Orvel::Ads::AdManager::SetFill(true);
        BootedGameTest::SetUp();
        ui = RunUIManager::instance;
        ASSERT_NE(ui, nullptr);
        ui->autoReplay = false;
        run = GameAttribute::instance;
        player = PlayerControllerScript::instance;
        chaser = RunnerScript::instance;
        popups = PopupManager::Instance;
        ASSERT_TRUE(run && player && chaser && popups);
        // Today's free revive is still there for the free kind only.
        PlayerProfile::SetDidShowFreeRevive(GetParam() != Kind::Free);
        PlayerProfile::SetFreeReviveTime(static_cast<std::int32_t>(now));
        PlayerProfile::SetMirsels(5);
        // The video offer needs a video loaded before it opens.
        Orvel::Ads::AdManager::RefreshAds();
        for (int i = 0; i < 600 && !run->isPlaying; ++i) {
            Frames(1);
        }
        ASSERT_TRUE(run->isPlaying);
    }
    void TearDown() override
    {
        Orvel::Ads::AdManager::ResetForTests();
        Engine::Time::timeScale = 1.0f;
    }

    bool OfferShowing() const
    {
        const SingleButtonPopupScript* free = popups->FreeRevivePopup.get();
        const ResumePopup* paid = popups->ResumePanel.get();
        return (free && free->isOpen()) || (paid && paid->isShowing());
    }
    // Steps until a revive is offered; false when none comes within `seconds`.
    bool RunToOffer(float seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !OfferShowing(); ++i) {
            Frames(1);
        }
        return OfferShowing();
    }
    // Takes the offer showing the way the player does, then steps until the
    // run is under way again (a video and its countdown take some seconds).
    void TakeRevive(Kind kind)
    {
        switch (kind) {
        case Kind::Free:
            popups->FreeRevivePopup->OKButtonTapped(nullptr);
            break;
        case Kind::Mirsels:
            popups->ResumePanel->MirselButtonTapped();
            break;
        case Kind::Video:
            popups->ResumePanel->VideoButtonTapped();
            break;
        }
        for (int i = 0; i < 60 * 12 && (run->GameResult != Result::Null || run->isPaused || ui->showSumGUI); ++i) {
            Frames(1);
        }
    }
    float Z() const { return player->transform().position().z; }

    RunUIManager* ui = nullptr;
    GameAttribute* run = nullptr;
    PlayerControllerScript* player = nullptr;
    RunnerScript* chaser = nullptr;
    PopupManager* popups = nullptr;
};

}  // namespace

TEST_P(ReviveRunSlowTest, TheRevivedHeroRunsOnWithTheDogAtHisHeelsAndCanBeCaughtAgain)
{
    ASSERT_TRUE(RunToOffer(15.0f));
    const float caughtAt = Z();
    const float distance = run->distance;
    TakeRevive(GetParam());
    ASSERT_EQ(run->GameResult, Result::Null);
    ASSERT_FALSE(ui->showSumGUI);

    const float from = Z();
    const float runTime = player->runTime;
    Seconds(2.0f);
    EXPECT_EQ(run->GameResult, Result::Null) << "caught again at once";
    EXPECT_FALSE(ui->showSumGUI) << "the run stands still on a stale end";
    EXPECT_TRUE(player->m_fixedUpdate);
    EXPECT_GT(player->runTime, runTime + 1.5f) << "his run time stands still";
    EXPECT_GT(Z(), from + 15.0f) << "he stands still while the track runs on";
    EXPECT_GT(Z(), caughtAt - 40.0f) << "put back far behind the catch";
    EXPECT_GT(run->distance, distance + 15.0f);
    // The dog runs just behind him, as before the catch.
    const float gap = chaser->transform().position().z - Z();
    EXPECT_LT(gap, 0.0f);
    EXPECT_GT(gap, -3.0f);
    EXPECT_FALSE(chaser->shouldCatch);

    // Never swerving, he runs into the next train and is caught again.
    EXPECT_TRUE(RunToOffer(20.0f)) << "no later catch";
    EXPECT_NE(run->GameResult, Result::Null);
    EXPECT_GT(Z(), from + 40.0f);
}

TEST_P(ReviveRunSlowTest, CaughtOnTheFirstPieceTheHeroRunsOnFromTheStartInFrontOfTheCamera)
{
    // Past the first piece's middle, within reach of its margin: its start
    // is half a piece behind the run's start.
    for (int i = 0; i < 600 && Z() < 38.0f; ++i) {
        Frames(1);
    }
    ASSERT_EQ(run->GameResult, Result::Null);
    // A barrier met head on, as the track's hit handler reports it.
    run->ShouldCatch = true;
    run->ReduceLifeBy(1);
    run->ReduceCharacterLifeBy(1);
    manager->ShakeCamera(false);
    ASSERT_TRUE(RunToOffer(5.0f));
    TakeRevive(GetParam());
    ASSERT_EQ(run->GameResult, Result::Null);

    Seconds(1.0f);
    const float start = manager->PlayerStartPosition.z;
    EXPECT_GE(Z(), start) << "revived behind the start";
    const CameraFollowScript* camera = CameraFollowScript::instace;
    ASSERT_NE(camera, nullptr);
    const float behind = Z() - camera->transform().position().z;
    EXPECT_GT(behind, 0.0f) << "the camera is ahead of him: he runs unseen";
    EXPECT_LT(behind, 15.0f);
}

INSTANTIATE_TEST_SUITE_P(EachKind, ReviveRunSlowTest, ::testing::Values(Kind::Free, Kind::Mirsels, Kind::Video),
                         [](const ::testing::TestParamInfo<Kind>& kind) { return std::string(Name(kind.param)); });
